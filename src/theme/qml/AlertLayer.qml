import QtQuick
import QtQuick.Window
import "."

// Shows the newest of the process's alerts, and takes the keyboard until the last of them is closed.
ModalOverlay {
    id: layer

    property Item formerFocus: null

    function takeKeyboard() {
        if (!visible || activeFocus)
            return
        formerFocus = Window.activeFocusItem
        forceActiveFocus()
    }

    objectName: "alertLayer"
    visible: alerts.count > 0
    onVisibleChanged: {
        if (visible)
            takeKeyboard()
        else if (formerFocus)
            formerFocus.forceActiveFocus()
    }
    // A screen that opens beneath the alert asks for the keyboard, and has to wait for it.
    Window.onActiveFocusItemChanged: if (Window.activeFocusItem) Qt.callLater(takeKeyboard)

    // Once closed it may keep the focus, when nothing had it before; the keys are then the window's again.
    Keys.onShortcutOverride: event => event.accepted = visible
    Keys.onPressed: event => {
        if (!visible)
            return
        if ([Qt.Key_Return, Qt.Key_Enter, Qt.Key_Space, Qt.Key_Escape, Qt.Key_Back].includes(event.key))
            alerts.dismiss()
        event.accepted = true
    }

    DialogFrame {
        title: alerts.title

        ThemedText {
            width: parent.width
            visible: text !== ""
            text: alerts.message
            color: Theme.mutedText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 14
        }

        TextButton {
            objectName: "alertOk"
            width: parent.width
            text: "OK"
            primary: true
            onClicked: alerts.dismiss()
        }
    }
}
