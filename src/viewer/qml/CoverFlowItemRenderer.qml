import QtQuick
import Yorvex.Viewer

// One tile of the shelf: the snapshot of a tab on white. The carousel tells it when it comes to the front.
Rectangle {
    id: tile

    // The shelf item: "name" is that of the tab, and "bd", if there is one, its snapshot.
    property var item: ({})
    readonly property real aspect: snapshot.implicitHeight > 0 ? snapshot.implicitWidth / snapshot.implicitHeight : 4 / 3

    signal itemClicked(var item)
    signal itemFocused(var item)

    function focusIn() {
        itemFocused(item)
    }

    color: "white"
    antialiasing: true

    SnapshotItem {
        id: snapshot

        anchors.fill: parent
        anchors.margins: 1
        picture: tile.item.bd
    }

    MouseArea {
        anchors.fill: parent
        onClicked: tile.itemClicked(tile.item)
    }
}
