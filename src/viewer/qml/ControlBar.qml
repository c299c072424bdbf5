import QtQuick
import "qrc:/qml/theme"

// The toolbar. Collapsed, it leaves only a faint handle over the dashboard, and a tap on its strip brings it back.
Item {
    id: bar

    required property var application
    readonly property var chrome: application.chrome
    readonly property var sizes: chrome.sizes
    // 1 while expanded and 0 while collapsed.
    property real expansion: chrome.toggleOptionsBarIsOpen ? 1 : 0

    component ActionButton: ImageButton {
        property string toolbarAction

        width: bar.sizes.iconsWidth
        height: bar.sizes.heightBase
        onClicked: bar.application.handleToolbarEvent(toolbarAction)
    }

    objectName: "mainControlBarContainer"
    height: sizes.heightMin + expansion * (sizes.height - sizes.heightMin)

    Behavior on expansion {
        NumberAnimation {
            duration: Theme.transitionTime
            easing.type: Easing.OutCubic
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: bar.chrome.toggleOptionsBar("open")
    }

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: height
        width: 2 * bar.sizes.iconsWidth
        height: bar.sizes.heightMin / 6
        radius: height / 2
        color: Theme.bar
        border.color: Theme.surface
        opacity: 0.3 * (1 - bar.expansion)
    }

    Rectangle {
        objectName: "mainControlBar"
        anchors.fill: parent
        visible: bar.expansion > 0
        opacity: bar.expansion
        color: Theme.surface

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: "#d1d1d1"
        }

        Row {
            id: leading

            x: bar.sizes.iconsGap / 2
            anchors.verticalCenter: parent.verticalCenter
            spacing: bar.sizes.iconsGap

            ActionButton {
                objectName: "backbutton"
                upIcon: "back"
                text: bar.chrome.text("Back")
                toolbarAction: "Close"
            }

            ImageButton {
                objectName: "closebutton"
                width: bar.sizes.iconsWidth
                height: bar.sizes.heightBase
                upIcon: "close"
                text: bar.chrome.text("CloseDashboard")
                enabled: bar.application.tabs.count > 0
                onClicked: bar.application.removeDashboard()
            }
        }

        ThemedText {
            objectName: "title"
            anchors.centerIn: parent
            width: parent.width - 2 * (Math.max(leading.width, trailing.width) + bar.sizes.iconsGap)
            text: bar.chrome.dashboardname
            font.pixelSize: bar.sizes.titleFontSize
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
        }

        Row {
            id: trailing

            x: parent.width - width - bar.sizes.iconsGap / 2
            anchors.verticalCenter: parent.verticalCenter
            spacing: bar.sizes.iconsGap

            ActionButton {
                objectName: "screenbutton"
                visible: bar.chrome.shelfVisible
                upIcon: "screen"
                text: bar.chrome.text("ShowDashboard")
                toolbarAction: "Screen"
            }

            ActionButton {
                objectName: "shelfbutton"
                visible: !bar.chrome.shelfVisible
                enabled: !bar.chrome.dashboardrefresh
                upIcon: "shelf"
                text: bar.chrome.text("ShowShelf")
                toolbarAction: "Shelf"
            }

            ActionButton {
                objectName: "refreshbutton"
                upIcon: "refresh"
                text: bar.chrome.text("Refresh")
                toolbarAction: "Update"
            }

            ActionButton {
                objectName: "pausebutton"
                visible: bar.chrome.dashboardrefresh
                upIcon: "pause"
                color: Theme.accent
                text: bar.chrome.text("StopRefresh")
                toolbarAction: "ToggleUpdate"
            }

            ActionButton {
                objectName: "playbutton"
                visible: !bar.chrome.dashboardrefresh
                upIcon: "play"
                text: bar.chrome.text("StartRefresh")
                toolbarAction: "ToggleUpdate"
            }
        }
    }
}
