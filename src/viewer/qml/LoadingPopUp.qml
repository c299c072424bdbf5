import QtQuick
import "qrc:/qml/theme"

// Keeps the user's hands off the dashboards while the viewer waits for the server, which they keep their colours
// meanwhile. The toolbar stays within reach, and the wait can be given up.
ModalOverlay {
    id: popUp

    property real spinnerScale: 1
    property alias cancelText: cancel.text

    signal cancelled()

    objectName: "loadingPopUp"
    color: "transparent"

    Rectangle {
        anchors.centerIn: parent
        width: 64
        height: 64
        radius: 14
        scale: Math.max(1, popUp.spinnerScale)
        color: Theme.surface
        border.color: Theme.line
        opacity: 0.94

        ActivityIndicator {
            anchors.centerIn: parent
        }
    }

    TextButton {
        id: cancel

        objectName: "loadingCancel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.verticalCenter
        anchors.topMargin: 64 * Math.max(1, popUp.spinnerScale) / 2 + Theme.gap
        onClicked: popUp.cancelled()
    }
}
