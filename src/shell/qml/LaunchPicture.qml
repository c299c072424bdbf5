import QtQuick
import "qrc:/qml/theme"

// Covers the screen while the application starts.
MouseArea {
    id: launch

    property alias text: progress.text
    property real designScale: 1

    objectName: "launchPicture"

    Backdrop {
        source: "qrc:/assets/shell/background.svg"
    }

    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -Theme.px(60)
        spacing: Theme.px(20)

        Logo {
            anchors.horizontalCenter: parent.horizontalCenter
            size: Theme.px(300)
        }
        ThemedText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Yorvex"
            color: Theme.bar
            font.pixelSize: Theme.px(132)
            font.weight: Font.DemiBold
        }
        ThemedText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Live dashboards for your network"
            color: Theme.mutedText
            font.pixelSize: Theme.px(42)
            font.weight: Font.Light
        }
    }

    ThemedText {
        id: progress

        anchors.horizontalCenter: parent.horizontalCenter
        y: launch.height - 100
        color: "black"
        font.pixelSize: Math.max(1, 32 * launch.designScale)
        font.weight: Font.DemiBold
    }
}
