import QtQuick
import "qrc:/qml/theme"

// Keeps the user's hands off the viewer while it waits for the server. The dashboard keeps its colours meanwhile.
ModalOverlay {
    id: popUp

    property real spinnerScale: 1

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
}
