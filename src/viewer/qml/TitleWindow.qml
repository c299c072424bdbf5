import QtQuick
import "qrc:/qml/theme"

// A modal dialog with a title and a close button. Its children are stacked in a column.
ModalOverlay {
    id: window

    required property var chrome
    property alias title: frame.title
    default property alias content: frame.content

    visible: false

    DialogFrame {
        id: frame
    }

    IconButton {
        objectName: window.objectName + "Close"
        x: frame.x + frame.width * (1 + frame.scale) / 2 - width
        y: frame.y + frame.height * (1 - frame.scale) / 2
        iconPath: "qrc:/assets/viewer/icons/close.svg"
        color: Theme.mutedText
        text: window.chrome.text("Close")
        onClicked: window.visible = false
    }
}
