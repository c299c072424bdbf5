import QtQuick
import Yorvex.Viewer
import "qrc:/qml/theme"

// One tab: its dashboard on grey, and the gestures over it.
Item {
    id: box

    required property var application
    required property QtObject tab
    readonly property alias item: item

    clip: true

    TabItem {
        id: item

        anchors.fill: parent
        tab: box.tab
        color: "#aaaaaa"

        onTapped: box.application.chrome.toggleOptionsBar("close")
        onDoubleTapped: box.application.handleToolbarEvent("ToggleScale")
        onPanned: (offsetX, offsetY) => box.application.gesturePan(offsetX, offsetY)
        onWheelZoomed: (factor, position) => box.application.zoomAround(factor, position)
        onSwiped: offsetX => box.application.gestureSwipe(offsetX, 0)
    }

    Notice {
        visible: box.tab !== null && box.tab.failed
        text: box.application.chrome.text("LoadDashboardErrorTitle")
        color: Theme.text
    }

    // The plain tool tip of whatever the pointer rests on.
    Rectangle {
        x: Math.min(item.toolTipPosition.x + Theme.gap, box.width - width)
        y: Math.min(item.toolTipPosition.y + Theme.gap, box.height - height)
        width: tip.width + Theme.gap
        height: tip.height + Theme.gap / 2
        visible: item.toolTip !== ""
        radius: Theme.px(8)
        color: Theme.bar

        ThemedText {
            id: tip

            anchors.centerIn: parent
            width: Math.min(implicitWidth, box.width / 3)
            text: item.toolTip
            color: Theme.barText
            font.pixelSize: Theme.smallFontSize
            wrapMode: Text.Wrap
        }
    }
}
