import QtQuick
import "qrc:/qml/theme"

// The teaser and the dashboard list side by side: the list pushes the teaser out.
Item {
    id: screens

    required property var shell

    readonly property bool listActive: shell.screens.activeScreen === "main"
    // 0 shows the teaser and 1 the list.
    property real progress: listActive ? 1 : 0

    Behavior on progress {
        NumberAnimation { duration: Theme.transitionTime; easing.type: Easing.OutCubic }
    }

    Loader {
        x: -screens.progress * width
        width: parent.width
        height: parent.height
        active: screens.progress < 1
        enabled: !screens.listActive
        sourceComponent: TeaserScreen {
            manager: screens.shell.screens
            metrics: screens.shell.metrics
        }
    }

    MainScreen {
        x: (1 - screens.progress) * width
        width: parent.width
        height: parent.height
        visible: screens.progress > 0
        list: screens.shell.screens.mainScreen
        viewer: screens.shell.view
        activity: screens.shell.activityIndicator
        metrics: screens.shell.metrics
    }
}
