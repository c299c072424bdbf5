import QtQuick
import "qrc:/qml/theme"

// The tiles in rows, a screenful to a page. Only the page on show and its two neighbours exist.
ListView {
    id: pages

    required property var list
    required property var metrics
    required property real shorterScreenSide

    // A copy, because every look at the list's own property would fetch all of it again.
    readonly property var items: Array.from(list.items)
    // The one tile that is expanded.
    property QtObject selectedItem: null

    readonly property int tileWidth: Theme.px(600)
    readonly property int tileHeight: Theme.px(470)
    readonly property int gap: shorterScreenSide * 0.03
    readonly property int topPadding: shorterScreenSide * 0.04
    readonly property int columns: Math.max(1, Math.floor((width - gap) / (tileWidth + gap)))
    readonly property int rows: Math.max(1, Math.floor((height - topPadding) / (tileHeight + gap)))
    readonly property int tilesPerPage: columns * rows

    objectName: "tilePages"
    model: Math.ceil(items.length / tilesPerPage)
    orientation: ListView.Horizontal
    snapMode: ListView.SnapOneItem
    highlightRangeMode: ListView.StrictlyEnforceRange
    highlightMoveDuration: 350
    highlightResizeDuration: 0
    flickableDirection: Flickable.HorizontalFlick
    cacheBuffer: Math.max(0, width)
    pixelAligned: true
    keyNavigationEnabled: true

    onContentXChanged: selectedItem = null
    onItemsChanged: {
        selectedItem = null
        currentIndex = 0
        positionViewAtBeginning()
    }

    delegate: Item {
        id: page

        required property int index

        width: pages.width
        height: pages.height

        Grid {
            x: Math.round((page.width - pages.columns * (pages.tileWidth + pages.gap) + pages.gap) / 2)
            y: pages.topPadding
            columns: pages.columns
            spacing: pages.gap

            Repeater {
                model: pages.items.slice(page.index * pages.tilesPerPage, (page.index + 1) * pages.tilesPerPage)

                DashboardItemRenderer {
                    required property var modelData

                    width: pages.tileWidth
                    height: pages.tileHeight
                    item: modelData
                    metrics: pages.metrics
                    isSelected: pages.selectedItem === item
                    onTapped: pages.selectedItem = isSelected ? null : item
                    onConfirmed: pages.list.openDashboard(item)
                    onFavoriteToggled: favorite => pages.list.setFavorite(item, favorite)
                }
            }
        }
    }

    // A wheel turns one page a notch.
    MouseArea {
        readonly property int notch: 120
        property int turned: 0

        parent: pages
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: wheel => {
            turned += wheel.angleDelta.y || wheel.angleDelta.x
            if (turned <= -notch)
                pages.incrementCurrentIndex()
            else if (turned >= notch)
                pages.decrementCurrentIndex()
            turned %= notch
        }
    }
}
