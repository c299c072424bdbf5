import QtQuick

// The product's mark.
Image {
    property int size

    width: size
    height: size
    sourceSize: Qt.size(size, size)
    source: "qrc:/assets/shell/logo.svg"
}
