import QtQuick
import "qrc:/qml/theme"

// The viewer as its host shows it: the open dashboards, the toolbar over them, and the pop-ups.
Rectangle {
    id: screen

    // The `viewer` object.
    required property var application
    readonly property var chrome: application.chrome

    function reportSize() {
        if (width > 0 && height > 0)
            application.setSize(Qt.size(width, height))
    }

    objectName: "viewerScreen"
    color: Theme.background
    clip: true

    onWidthChanged: reportSize()
    onHeightChanged: reportSize()
    Component.onCompleted: reportSize()
    onVisibleChanged: {
        if (visible)
            application.showTitle()
    }

    // Nothing reaches what the host has beneath the viewer.
    MouseArea {
        anchors.fill: parent
        onWheel: wheel => wheel.accepted = true
    }

    Notice {
        objectName: "nocontent"
        visible: !screen.chrome.showViewer && !screen.chrome.loading
        text: screen.chrome.text("SelectDashboard")
    }

    TabStackView {
        id: diagramTab

        anchors.fill: parent
        application: screen.application
        visible: !screen.chrome.shelfVisible
    }

    ControlBar {
        width: parent.width
        application: screen.application
    }

    Shortcut {
        sequence: "Right"
        enabled: diagramTab.visible && !screen.chrome.loading
        onActivated: screen.application.gestureSwipe(-1, 0)
    }

    Shortcut {
        sequence: "Left"
        enabled: diagramTab.visible && !screen.chrome.loading
        onActivated: screen.application.gestureSwipe(1, 0)
    }

    MoreInfoPopUp {
        id: moreInfo
        chrome: screen.chrome
    }

    SlideshowPopUp {
        id: slideshow
        chrome: screen.chrome
        onAccepted: seconds => screen.application.startSlideShow(seconds)
    }

    LoadingPopUp {
        visible: screen.chrome.loading
        spinnerScale: 2 * screen.chrome.scale
    }

    Connections {
        target: screen.chrome

        function onMoreInfoRequested(text) {
            moreInfo.open(text)
        }
        function onSlideshowDialogRequested(interval) {
            slideshow.open(interval)
        }
    }
}
