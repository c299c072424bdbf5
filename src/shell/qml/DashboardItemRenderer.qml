import QtQuick
import Yorvex.Shell
import "qrc:/qml/theme"

// One tile: the thumbnail above a strip with the name, the star and the open button. When it is selected the strip
// grows to show the description, if there is one.
Rectangle {
    id: tile

    required property var item
    required property var metrics
    property bool isSelected: false

    readonly property int containerInitialHeight: Theme.px(160)
    readonly property int containerFullHeight: Theme.px(230)
    readonly property bool expanded: isSelected && item.description !== ""
    readonly property int frame: Math.max(1, metrics.lscaleX)
    readonly property int inset: Math.max(10 * metrics.lscaleX, Theme.px(24))
    // More than ever fits. Shaping all of a huge text from the server would hold up the turn of the page.
    readonly property int longestText: 500

    signal tapped()
    signal confirmed()
    signal favoriteToggled(bool favorite)

    objectName: "tile:" + item.duid
    radius: Theme.radius
    color: "#8f8f8f"

    Rectangle {
        z: -1
        anchors { fill: parent; topMargin: Theme.px(6); bottomMargin: -Theme.px(6) }
        radius: tile.radius
        color: Theme.bar
        opacity: 0.08
    }

    // What shows where there is no picture.
    Rectangle {
        anchors { fill: parent; margins: tile.frame }
        radius: tile.radius - tile.frame
        color: Theme.accentSoft

        Icon {
            anchors.centerIn: thumbnail
            visible: !thumbnail.ready
            path: "qrc:/assets/shell/icons/dashboard.svg"
            color: Theme.barMutedText
            size: Theme.px(110)
        }

        Thumbnail {
            id: thumbnail

            objectName: "thumbnail"
            width: parent.width
            height: parent.height - tile.containerInitialHeight
            radius: parent.radius
            item: tile.item
            opacity: ready ? 1 : 0

            Behavior on opacity {
                NumberAnimation { duration: 250; easing.type: Easing.OutQuad }
            }
        }
    }

    // The band at the bottom belongs to the buttons.
    MouseArea {
        anchors { fill: parent; bottomMargin: Theme.touchSize }
        onClicked: tile.tapped()
    }

    Rectangle {
        id: panel

        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: tile.frame }
        height: tile.expanded ? tile.containerFullHeight : tile.containerInitialHeight
        radius: tile.radius - tile.frame
        color: Theme.surface

        Behavior on height {
            NumberAnimation { duration: Theme.transitionTime; easing.type: Easing.OutQuad }
        }

        // Squares the upper corners.
        Rectangle {
            width: parent.width
            height: parent.radius
            color: parent.color

            Rectangle {
                width: parent.width
                height: 1
                color: Theme.line
            }
        }

        ThemedText {
            id: name

            x: tile.inset
            y: Theme.px(16)
            width: parent.width - 2 * x
            text: tile.item.label.slice(0, tile.longestText)
            color: Theme.accent
            font.pixelSize: Theme.titleFontSize
            font.weight: Font.DemiBold
            maximumLineCount: 1
        }

        ThemedText {
            objectName: "details"
            anchors { top: name.bottom; topMargin: Theme.px(4); left: name.left; right: name.right; bottom: star.top }
            visible: tile.expanded
            text: tile.item.description.slice(0, tile.longestText)
            color: Theme.mutedText
            font.pixelSize: Theme.smallFontSize
            wrapMode: Text.Wrap
        }

        IconButton {
            id: star

            objectName: "starBlueButton"
            x: tile.inset - (width - iconSize) / 2
            anchors.bottom: parent.bottom
            text: "Favourite"
            iconPath: "qrc:/assets/shell/icons/" + (tile.item.favorite ? "star-filled.svg" : "star.svg")
            color: tile.item.favorite ? Theme.highlight : Theme.accent
            onClicked: tile.favoriteToggled(!tile.item.favorite)
        }

        TextButton {
            objectName: "openBlueButton"
            anchors { right: parent.right; rightMargin: tile.inset - Theme.px(8); bottom: parent.bottom }
            height: Theme.touchSize
            topInset: Theme.px(10)
            bottomInset: Theme.px(16)
            bottomPadding: bottomInset - topInset
            text: "Open"
            primary: true
            onClicked: tile.confirmed()
        }
    }
}
