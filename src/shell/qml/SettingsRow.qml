import QtQuick
import "qrc:/qml/theme"

// A row of the settings group: a label, and its control at the right.
Item {
    id: row

    property alias label: caption.text
    default property alias control: accessory.data

    width: parent.width
    height: Theme.px(112)

    ThemedText {
        id: caption

        anchors { left: parent.left; right: accessory.left; margins: Theme.px(32); verticalCenter: parent.verticalCenter }
    }

    Row {
        id: accessory

        anchors { right: parent.right; margins: Theme.px(32); verticalCenter: parent.verticalCenter }
    }

    Rectangle {
        anchors { left: caption.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.line
    }
}
