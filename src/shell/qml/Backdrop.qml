import QtQuick

// A drawing that covers its parent. It is drawn once at its own size, so resizing the window costs nothing.
Image {
    anchors.fill: parent
    fillMode: Image.PreserveAspectCrop
    mipmap: true
}
