import QtQuick
import "."

// A centred card with a heading, for use inside a ModalOverlay. Its children are stacked in a column that is
// `contentWidth` wide; the card shrinks as a whole where the window is too small for it.
Rectangle {
    id: frame

    property alias title: heading.text
    property int padding: Theme.px(48)
    readonly property int contentWidth: width - 2 * padding
    default property alias content: column.data

    anchors.centerIn: parent
    width: Theme.px(760)
    height: column.height + 2 * padding
    scale: parent ? Math.min(1, (parent.width - Theme.gap) / width, (parent.height - Theme.gap) / height) : 1
    radius: Theme.px(24)
    color: Theme.surface

    children: [
        // A soft shadow out of a few faint rings, which every graphics back end can draw.
        Repeater {
            model: 8

            Rectangle {
                required property int index
                readonly property int spread: Theme.px(4) * (index + 1)

                z: -1
                x: -spread
                y: -spread + Theme.px(12)
                width: frame.width + 2 * spread
                height: frame.height + 2 * spread
                radius: frame.radius + spread
                color: "black"
                opacity: 0.016
            }
        },
        Column {
            id: column

            x: frame.padding
            y: frame.padding
            width: frame.contentWidth
            spacing: Theme.px(32)

            ThemedText {
                id: heading

                width: parent.width
                visible: text !== ""
                font.pixelSize: Theme.titleFontSize
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 4
            }
        }
    ]
}
