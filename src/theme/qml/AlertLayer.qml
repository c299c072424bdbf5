import QtQuick
import QtQuick.Window
import "."

// Shows the newest of the process's alerts, and takes the keyboard until the last of them is closed.
ModalOverlay {
    id: layer

    property Item formerFocus: null

    objectName: "alertLayer"
    visible: alerts.count > 0
    onVisibleChanged: {
        if (visible) {
            formerFocus = Window.activeFocusItem
            forceActiveFocus()
        } else if (formerFocus) {
            formerFocus.forceActiveFocus()
        }
    }

    Keys.onShortcutOverride: event => event.accepted = true
    Keys.onPressed: event => {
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
