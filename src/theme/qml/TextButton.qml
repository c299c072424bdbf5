import QtQuick
import QtQuick.Templates as T
import "."

// A labelled button. The `primary` one of a group is filled with the accent colour.
T.Button {
    id: button

    property bool primary: false

    implicitWidth: Math.max(Theme.px(180), implicitContentWidth + 2 * padding)
    implicitHeight: Theme.px(80)
    padding: Theme.px(32)
    verticalPadding: 0
    opacity: enabled ? 1 : 0.4
    hoverEnabled: true
    focusPolicy: Qt.TabFocus

    contentItem: ThemedText {
        text: button.text
        color: button.primary ? Theme.surface : Theme.accent
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        readonly property color restColor: button.primary ? Theme.accent : Theme.accentSoft

        radius: Theme.px(12)
        color: Qt.darker(restColor, button.down ? 1.2 : button.hovered ? 1.06 : 1)
        border.width: button.visualFocus ? Theme.px(4) : 0
        border.color: Theme.accentPressed
    }
}
