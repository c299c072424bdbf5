import QtQuick
import QtQuick.Templates as T
import "."

// A one-line text input.
T.TextField {
    id: field

    implicitWidth: Theme.px(600)
    implicitHeight: Theme.px(72)
    leftPadding: Theme.px(20)
    rightPadding: leftPadding
    verticalAlignment: TextInput.AlignVCenter
    color: Theme.text
    selectionColor: Theme.accent
    selectedTextColor: Theme.surface
    selectByMouse: true
    font.family: Theme.fontFamily
    font.pixelSize: Theme.fontSize

    background: Rectangle {
        radius: Theme.px(10)
        color: field.activeFocus ? Theme.surface : "#f7f8fb"
        border.width: field.activeFocus ? Theme.px(4) : 1
        border.color: field.activeFocus ? Theme.accent : Theme.line
    }
}
