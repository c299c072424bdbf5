import QtQuick
import QtQuick.Templates as T
import "qrc:/qml/theme"

// Asks how long each dashboard stays on screen in a slideshow.
TitleWindow {
    id: popUp

    signal accepted(int seconds)

    function open(seconds) {
        slideshowIntervalSelect.value = seconds
        visible = true
    }

    component StepButton: Rectangle {
        property alias text: sign.text
        property bool pressed

        width: Theme.touchSize
        height: Theme.touchSize
        radius: Theme.px(12)
        color: Qt.darker(Theme.accentSoft, pressed ? 1.2 : 1)
        opacity: enabled ? 1 : 0.4

        ThemedText {
            id: sign

            anchors.centerIn: parent
            color: Theme.accent
            font.pixelSize: Theme.px(44)
        }
    }

    objectName: "slideshow"
    title: chrome.text("Slideshow")

    ThemedText {
        width: parent.width
        text: popUp.chrome.text("SlideshowInterval")
        color: Theme.mutedText
        horizontalAlignment: Text.AlignHCenter
    }

    T.SpinBox {
        id: slideshowIntervalSelect

        objectName: "slideshowIntervalSelect"
        width: parent.width
        height: Theme.touchSize
        from: 5
        to: 300

        contentItem: ThemedText {
            text: slideshowIntervalSelect.value + " " + popUp.chrome.text("Seconds")
            font.pixelSize: Theme.titleFontSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        down.indicator: StepButton {
            text: "−"
            pressed: slideshowIntervalSelect.down.pressed
        }
        up.indicator: StepButton {
            x: parent.width - width
            text: "+"
            pressed: slideshowIntervalSelect.up.pressed
        }
    }

    TextButton {
        objectName: "slideshowOk"
        width: parent.width
        text: popUp.chrome.text("OK")
        primary: true
        onClicked: {
            popUp.visible = false
            popUp.accepted(slideshowIntervalSelect.value)
        }
    }
}
