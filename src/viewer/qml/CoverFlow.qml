import QtQuick
import Yorvex.Viewer
import "qrc:/qml/theme"

// The shelf: the open dashboards as a row of pictures, of which the one in front faces the user.
Rectangle {
    id: flow

    required property var application
    readonly property var shelf: application.shelf

    // The tile in front; between two of them while the row moves.
    property real position: drag.active ? dragStart - drag.translation.x / dragPerTile : shelf.focusIndex
    property real dragStart: 0
    property real dragEnd: 0
    readonly property real dragPerTile: width / 4
    readonly property real floorLine: height * 0.7

    function focusTile(index) {
        const slot = tiles.itemAt(Math.max(0, Math.min(tiles.count - 1, Math.round(index))))
        if (slot)
            slot.tile.focusIn()
    }

    objectName: "flow"
    color: Theme.bar

    onPositionChanged: {
        if (drag.active)
            dragEnd = position
    }

    Behavior on position {
        enabled: flow.visible && !drag.active

        NumberAnimation {
            duration: 320
            easing.type: Easing.OutCubic
        }
    }

    DragHandler {
        id: drag

        target: null
        yAxis.enabled: false
        onActiveChanged: {
            if (!active)
                flow.focusTile(flow.dragEnd)
        }
        onGrabChanged: {
            if (!active)
                flow.dragStart = flow.dragEnd = flow.shelf.focusIndex
        }
    }

    WheelHandler {
        onWheel: wheel => flow.focusTile(flow.shelf.focusIndex - Math.sign(wheel.angleDelta.y))
    }

    Repeater {
        id: tiles

        model: flow.shelf.items

        Item {
            id: slot

            required property int index
            required property var modelData
            readonly property alias tile: tile
            readonly property real offset: index - flow.position
            // -1 for a tile on the left of the one in front, and 1 for one on its right.
            readonly property real side: Math.max(-1, Math.min(1, offset))

            objectName: "shelfTile:" + modelData.title
            width: Math.min(flow.width / 2, flow.height / 2 * tile.aspect)
            height: width / tile.aspect
            x: (flow.width - width) / 2 + flow.width * (0.33 * side + 0.06 * (offset - side))
            y: flow.floorLine - height
            z: tiles.count - Math.abs(offset)
            visible: Math.abs(offset) < 5

            // A turn about the upright middle line, in perspective.
            transform: Matrix4x4 {
                readonly property real angle: slot.side * Math.PI / 3
                readonly property real zoom: 1 - 0.24 * Math.abs(slot.side)
                readonly property real depth: -Math.sin(angle) / (1.2 * flow.width)
                readonly property real pivotY: slot.height - flow.height / 4

                matrix: Qt.matrix4x4(1, 0, 0, slot.width / 2, 0, 1, 0, pivotY, 0, 0, 1, 0, 0, 0, 0, 1)
                    .times(Qt.matrix4x4(zoom * Math.cos(angle), 0, 0, 0, 0, zoom, 0, 0, 0, 0, 1, 0, depth, 0, 0, 1))
                    .times(Qt.matrix4x4(1, 0, 0, -slot.width / 2, 0, 1, 0, -pivotY, 0, 0, 1, 0, 0, 0, 0, 1))
            }

            CoverFlowItemRenderer {
                id: tile

                anchors.fill: parent
                item: slot.modelData
                onItemClicked: item => flow.application.flow_clickHandler(item.name, true)
                onItemFocused: item => flow.application.flow_clickHandler(item.name, false)
            }

            // The reflection, which fades into the floor.
            SnapshotItem {
                y: 2 * slot.height + Theme.px(6)
                width: slot.width
                height: slot.height
                picture: slot.modelData.bd
                transform: Scale {
                    yScale: -1
                }
            }

            Rectangle {
                x: -2
                y: slot.height + Theme.px(6) - 1
                width: slot.width + 4
                height: slot.height + 4
                gradient: Gradient {
                    GradientStop {
                        position: 0
                        color: Qt.alpha(Theme.bar, 0.75)
                    }
                    GradientStop {
                        position: 0.3
                        color: Theme.bar
                    }
                }
            }

            Rectangle {
                anchors.fill: parent
                color: Theme.bar
                opacity: 0.35 * Math.abs(slot.side)
            }
        }
    }

    ThemedText {
        objectName: "shelfTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        y: flow.floorLine + flow.height * 0.15
        z: tiles.count + 1
        width: flow.width * 0.8
        text: flow.shelf.items[Math.round(flow.position)]?.title ?? ""
        color: Theme.barText
        font.pixelSize: Theme.px(44)
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
    }

    Notice {
        visible: tiles.count === 0
        text: flow.application.chrome.text("SelectDashboard")
        color: Theme.barMutedText
    }
}
