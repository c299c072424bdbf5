import QtQuick

// A ring of bars of rising opacity that turns by one bar every `speed` frames while it is visible.
// Its sizes are pixels, and do not follow the theme scale.
Item {
    id: spinner

    property int radius: 24
    property int numberOfBars: 12
    property int barLength: 13
    property int barHeight: 4
    property color color: "black"
    property int speed: 3

    width: 2 * radius
    height: 2 * radius

    Repeater {
        model: spinner.numberOfBars

        Rectangle {
            required property int index

            x: spinner.width - width
            y: (spinner.height - height) / 2
            width: spinner.barLength
            height: spinner.barHeight
            color: spinner.color
            opacity: index / spinner.numberOfBars
            antialiasing: true
            transform: Rotation {
                origin.x: spinner.barLength - spinner.radius
                origin.y: spinner.barHeight / 2
                angle: index * 360 / spinner.numberOfBars
            }
        }
    }

    Timer {
        interval: spinner.speed * 1000 / 60
        running: spinner.visible
        repeat: true
        onTriggered: spinner.rotation = (spinner.rotation + 360 / spinner.numberOfBars) % 360
    }
}
