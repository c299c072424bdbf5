import QtQuick

// Shows the current one of the viewer's tabs, and the transition from the one before it.
Item {
    id: stack

    required property var application
    readonly property var tabs: application.tabs

    property QtObject shown: null
    property QtObject leaving: null
    // From 0 to 1 while `leaving` gives way to `shown`.
    property real progress: 1

    function showCurrent() {
        transition.complete()
        leaving = visible && tabs.effect !== "" ? shown : null
        shown = tabs.current
        if (leaving && shown)
            transition.start()
    }

    Component.onCompleted: showCurrent()

    Connections {
        target: stack.tabs

        function onCurrentChanged() {
            stack.showCurrent()
        }
    }

    NumberAnimation {
        id: transition

        target: stack
        property: "progress"
        from: 0
        to: 1
        duration: 450
        easing.type: Easing.InOutCubic
    }

    Repeater {
        model: stack.tabs

        TabBox {
            readonly property bool entering: tab === stack.shown
            readonly property bool slides: stack.tabs.effect.toLowerCase() === "slide"
            readonly property int heading: stack.tabs.slideDirection === "left" ? -1 : 1

            application: stack.application
            width: stack.width
            height: stack.height
            visible: entering || (tab === stack.leaving && stack.progress < 1)
            z: entering ? 1 : 0
            x: slides ? Math.round(heading * width * (entering ? stack.progress - 1 : stack.progress)) : 0
            opacity: entering && !slides ? stack.progress : 1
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
