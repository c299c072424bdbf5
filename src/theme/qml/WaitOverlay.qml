import QtQuick
import "."

// Dims what lies beneath while something is awaited, with the spinner and a way out: the cancel button, which the
// Escape and back keys stand for.
ModalOverlay {
    id: overlay

    property alias text: caption.text

    signal cancelled()

    DialogFrame {
        width: Theme.px(440)
        padding: Theme.px(40)

        Item {
            width: parent.width
            height: spinner.height

            Spinner {
                id: spinner

                anchors.centerIn: parent
                color: Theme.text
            }
        }

        ThemedText {
            id: caption

            width: parent.width
            visible: text !== ""
            color: Theme.mutedText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 3
        }

        TextButton {
            objectName: "cancelWait"
            width: parent.width
            text: "Cancel"
            onClicked: overlay.cancelled()
        }
    }
}
