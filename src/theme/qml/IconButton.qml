import QtQuick
import QtQuick.Templates as T
import "."

// A round touch target around an Icon. `text` is not drawn: it names the button for screen readers.
T.AbstractButton {
    id: button

    property string iconPath
    property color color: Theme.barText
    property int iconSize: Theme.iconSize

    implicitWidth: Theme.touchSize
    implicitHeight: Theme.touchSize
    opacity: enabled ? 1 : 0.35
    hoverEnabled: true
    focusPolicy: Qt.NoFocus

    background: Rectangle {
        anchors.centerIn: parent
        width: Math.min(button.width, button.height)
        height: width
        radius: width / 2
        color: button.color
        opacity: button.down ? 0.24 : button.checked ? 0.16 : button.hovered ? 0.1 : 0
    }

    Icon {
        anchors.centerIn: parent
        path: button.iconPath
        color: button.color
        size: button.iconSize
    }
}
