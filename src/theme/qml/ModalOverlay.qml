import QtQuick
import "."

// Dims its parent and keeps all pointer input from what lies beneath. A pop-up goes inside it.
Rectangle {
    anchors.fill: parent
    color: Theme.overlay

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        onWheel: wheel => wheel.accepted = true
    }
}
