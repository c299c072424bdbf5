import QtQuick
import QtQuick.Window
import "."

// The window of either program. It stands for the screen: it opens at that size, and the theme scale follows it.
// Alerts show above whatever is put into it.
Window {
    id: window

    x: Screen.virtualX
    y: Screen.virtualY
    minimumWidth: 480
    minimumHeight: 360
    color: Theme.background
    title: "Yorvex"

    Component.onCompleted: {
        width = Screen.width
        height = Screen.height
        visible = true
    }

    Binding {
        target: Theme
        property: "scale"
        value: Math.min(window.width / 2048, window.height / 1536)
    }

    AlertLayer {
        z: 1000
    }
}
