import QtQuick
import Yorvex.Viewer
import "qrc:/qml/theme"

// Shows the current one of the viewer's tabs, and the transition from the one before it.
Item {
    id: stack

    required property var application
    readonly property var tabs: application.tabs

    property QtObject shown: null

    function itemOf(tab) {
        for (let index = 0; index < boxes.count; ++index) {
            if (boxes.itemAt(index).tab === tab)
                return boxes.itemAt(index).item
        }
        return null
    }

    function showCurrent() {
        const leaving = itemOf(shown)
        shown = tabs.current
        playback.complete()
        if (visible && shown && !shown.loading
                && transition.prepare(leaving, itemOf(shown), tabs.effect, tabs.slideDirection))
            playback.start()
    }

    Component.onCompleted: shown = tabs.current

    Connections {
        target: stack.tabs

        function onCurrentChanged() {
            stack.showCurrent()
        }
    }

    Repeater {
        id: boxes

        model: stack.tabs

        TabBox {
            application: stack.application
            width: stack.width
            height: stack.height
            visible: tab === stack.shown
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: playback.running
        color: Theme.bar

        TransitionItem {
            id: transition

            objectName: "transition"
            anchors.fill: parent

            NumberAnimation on progress {
                id: playback

                objectName: "playback"
                running: false
                from: 0
                to: 1
                duration: stack.tabs.effect === "Slide" ? 450 : 900
                easing.type: Easing.InOutQuad
                onStopped: transition.release()
            }
        }
    }

    PinchHandler {
        property real lastScale: 1

        target: null
        onActiveChanged: lastScale = 1
        onActiveScaleChanged: {
            if (active)
                stack.application.gestureZoom(activeScale / lastScale)
            lastScale = activeScale
        }
    }
}
