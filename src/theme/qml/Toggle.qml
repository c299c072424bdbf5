import QtQuick
import QtQuick.Templates as T
import "."

// An on-off switch.
T.Switch {
    id: toggle

    implicitWidth: Theme.px(104)
    implicitHeight: Theme.touchSize

    indicator: Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: toggle.width
        height: Theme.px(60)
        radius: height / 2
        color: toggle.checked ? Theme.accent : "#c3cad6"
        border.width: toggle.visualFocus ? Theme.px(4) : 0
        border.color: Theme.accentPressed

        Rectangle {
            x: y + toggle.visualPosition * (parent.width - parent.height)
            y: Theme.px(6)
            width: height
            height: parent.height - 2 * y
            radius: height / 2
            color: Theme.surface

            Behavior on x {
                NumberAnimation { duration: Theme.transitionTime / 2 }
            }
        }
    }
}
