import QtQuick
import "."

// A bundled SVG drawing, such as "qrc:/assets/shell/icons/star.svg", in one colour.
Image {
    property string path
    property color color: Theme.text
    property int size: Theme.iconSize

    width: size
    height: size
    sourceSize: Qt.size(size, size)
    fillMode: Image.PreserveAspectFit
    source: path ? "image://icon/" + String(color).slice(1) + path.slice(path.indexOf(":") + 1) : ""
}
