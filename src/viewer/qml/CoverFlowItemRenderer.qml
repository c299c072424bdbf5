import QtQuick

// One tile of the shelf: the snapshot of a tab on white. The carousel tells it when it comes to the front.
Rectangle {
    id: tile

    // The shelf item: "name" is that of the tab, and "bd", if there is one, the address of its snapshot.
    property var item: ({})

    signal itemClicked(var item)
    signal itemFocused(var item)

    function focusIn() {
        itemFocused(item)
    }

    function dispose() {
        tap.enabled = false
    }

    implicitWidth: snapshot.implicitWidth
    implicitHeight: snapshot.implicitHeight
    color: "white"

    Image {
        id: snapshot

        anchors.fill: parent
        source: tile.item.bd ?? ""
        fillMode: Image.PreserveAspectFit
        cache: false
    }

    TapHandler {
        id: tap

        onTapped: tile.itemClicked(tile.item)
    }
}
