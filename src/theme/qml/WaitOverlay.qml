import QtQuick
import "."

// Dims what lies beneath while something is awaited, with the spinner and a way out: the cancel button, which the
// Escape and back keys stand for.
ModalOverlay {
    id: overlay

    signal cancelled()

    DialogFrame {
        width: Theme.px(360)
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

        TextButton {
            objectName: "cancelWait"
            width: parent.width
            text: "Cancel"
            onClicked: overlay.cancelled()
        }
    }
}
