import QtQuick
import "qrc:/qml/theme"

// The bar above the list: the mark, the server's title and the four buttons.
Rectangle {
    id: header

    required property var list
    required property var viewer
    property alias spacing: buttons.spacing

    readonly property string icons: "qrc:/assets/shell/icons/"

    height: Theme.px(132)
    color: Theme.bar

    Row {
        id: brand

        x: Theme.px(64)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.px(20)

        Logo {
            size: Theme.px(72)
        }
        ThemedText {
            anchors.verticalCenter: parent.verticalCenter
            text: "Yorvex"
            color: Theme.surface
            font.pixelSize: Theme.px(44)
            font.weight: Font.DemiBold
        }
    }

    ThemedText {
        anchors.centerIn: parent
        width: Math.max(0, 2 * (buttons.x - Theme.gap) - parent.width)
        text: header.list.title
        color: Theme.barText
        font.pixelSize: Theme.px(38)
        horizontalAlignment: Text.AlignHCenter
    }

    Row {
        id: buttons

        anchors.right: parent.right
        anchors.rightMargin: Theme.px(48)
        anchors.verticalCenter: parent.verticalCenter

        IconButton {
            objectName: "starButton"
            text: "Show favourites only"
            iconPath: header.icons + (checked ? "star-filled.svg" : "star.svg")
            color: checked ? Theme.highlight : Theme.barText
            checkable: true
            checked: header.list.isFiltered
            onToggled: header.list.isFiltered = checked
        }

        IconButton {
            objectName: "openButton"
            text: "Show the open dashboards"
            iconPath: header.icons + "dashboard.svg"
            onClicked: header.viewer.handleDashboardOpenFinished()

            Rectangle {
                x: parent.width - height
                visible: badge.text !== ""
                width: Math.max(height, badge.width + height / 2)
                height: Theme.px(38)
                radius: height / 2
                color: Theme.danger

                ThemedText {
                    id: badge

                    objectName: "openButtonBadge"
                    anchors.centerIn: parent
                    text: header.viewer.badgeLabel
                    color: Theme.surface
                    font.pixelSize: Theme.smallFontSize
                    font.weight: Font.Bold
                }
            }
        }

        IconButton {
            objectName: "refreshButton"
            text: "Refresh the list"
            iconPath: header.icons + "refresh.svg"
            onClicked: header.list.getDashboardsList()
        }

        IconButton {
            objectName: "settingsButton"
            text: "Settings"
            iconPath: header.icons + "settings.svg"
            onClicked: header.list.settingsPopUp.open()
        }
    }
}
