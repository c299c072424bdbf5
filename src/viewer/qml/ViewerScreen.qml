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

    // Goes to the next dashboard for 1, and to the previous one for -1.
    function step(way) {
        if (flow.visible)
            flow.focusTile(application.shelf.focusIndex + way)
        else
            application.gestureSwipe(-way, 0)
    }

    objectName: "viewerScreen"
    color: Theme.bar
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
        color: "#cccccc"
    }

    TabStackView {
        anchors.fill: parent
        application: screen.application
        visible: !screen.chrome.shelfVisible
    }

    CoverFlow {
        id: flow

        anchors.fill: parent
        application: screen.application
        visible: screen.chrome.shelfVisible
    }


    Shortcut {
        sequence: "Right"
        enabled: screen.visible && !screen.chrome.loading
        onActivated: screen.step(1)
    }

    Shortcut {
        sequence: "Left"
        enabled: screen.visible && !screen.chrome.loading
        onActivated: screen.step(-1)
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
        cancelText: screen.chrome.text("Cancel")
        onCancelled: screen.application.cancelWait()
    }

    // Above the pop-up, so that the user can always go back or close a dashboard.
    ControlBar {
        width: parent.width
        application: screen.application
    }

    // Hardly ever needed, and slow to make.
    Loader {
        id: saveDialog
    }

    Connections {
        target: screen.application.fileSaver

        function onDialogRequested(suggestion) {
            saveDialog.setSource("SaveDialog.qml", {
                saver: screen.application.fileSaver,
                acceptLabel: screen.chrome.text("Save")
            })
            saveDialog.item.suggest(suggestion)
        }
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
