import QtQuick
import "qrc:/qml/theme"

// Says in the middle of its parent why there is no dashboard to look at.
Column {
    id: notice

    property alias text: label.text
    property color color: Theme.mutedText

    anchors.centerIn: parent
    spacing: Theme.gap

    Icon {
        anchors.horizontalCenter: parent.horizontalCenter
        path: "qrc:/assets/viewer/icons/screen.svg"
        color: notice.color
        size: Theme.px(200)
        opacity: 0.5
    }

    ThemedText {
        id: label

        color: notice.color
        font.pixelSize: Theme.px(40)
    }
}
