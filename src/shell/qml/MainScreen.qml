import QtQuick
import "qrc:/qml/theme"

// The dashboard list: a header, pages of tiles, the page indicator and the settings pop-up.
Item {
    id: screen

    required property var list
    required property var viewer
    required property var activity
    required property var metrics

    function takeFocus() {
        if (visible && !list.settingsPopUp.isOpen && alerts.count === 0)
            pages.forceActiveFocus()
    }

    objectName: "mainScreen"
    onVisibleChanged: takeFocus()
    Component.onCompleted: takeFocus()

    Connections {
        target: alerts

        function onChanged() {
            Qt.callLater(screen.takeFocus)
        }
    }

    Backdrop {
        source: "qrc:/assets/shell/background.svg"
        clip: screen.x !== 0
    }

    Header {
        id: header

        width: parent.width
        list: screen.list
        viewer: screen.viewer
        spacing: 20 * screen.metrics.lscaleX
    }

    TilePages {
        id: pages

        anchors { top: header.bottom; bottom: indicator.top; left: parent.left; right: parent.right }
        list: screen.list
        metrics: screen.metrics
        shorterScreenSide: Math.min(screen.width, screen.height)
    }

    PageIndicator {
        id: indicator

        anchors.horizontalCenter: parent.horizontalCenter
        y: screen.height - height - 100 * Theme.scale
        count: pages.count
        currentPage: pages.currentIndex
        spacing: 5 * screen.metrics.lscaleX
        onPageChosen: page => pages.currentIndex = page
    }

    Column {
        anchors.centerIn: pages
        visible: pages.count === 0 && screen.list.listed && !screen.activity.shown
        spacing: Theme.gap

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            path: "qrc:/assets/shell/icons/" + (screen.list.isFiltered ? "star.svg" : "dashboard.svg")
            color: Theme.barMutedText
            size: Theme.px(160)
        }
        ThemedText {
            text: screen.list.isFiltered ? "Tap the star of a dashboard to find it here" : "This server has no dashboards"
            color: Theme.mutedText
            font.pixelSize: Theme.titleFontSize
        }
    }

    // Over the tiles only, so that the settings and the other buttons of the header stay within reach.
    Item {
        anchors { top: header.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }

        WaitOverlay {
            objectName: "activityIndicator"
            visible: screen.activity.shown
            text: "Waiting for the server"
            onCancelled: screen.activity.cancel()
        }
    }

    Loader {
        anchors.fill: parent
        active: screen.list.settingsPopUp.isOpen
        onActiveChanged: screen.takeFocus()
        sourceComponent: SettingsPopUp {
            form: screen.list.settingsPopUp
            // 300 screen units hold some fourteen characters of the theme's type, too few to check a typed
            // address at a glance, so the fields never shrink below the width that our larger type needs.
            inputWidth: Math.max(300 * screen.metrics.lscaleX, Theme.px(480))
        }
    }
}
