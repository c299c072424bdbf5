import QtQuick
import QtQuick.Window
import "qrc:/qml/theme"

// The tablet application's window. From back to front: the screens, the viewer, the launch picture.
AppWindow {
    id: window

    required property var shell

    readonly property bool awake: visibility !== Window.Minimized
                                  && Qt.application.state !== Qt.ApplicationSuspended
                                  && Qt.application.state !== Qt.ApplicationHidden
    readonly property vector3d extent: Qt.vector3d(width, height, Theme.controlScale)

    onAwakeChanged: shell.setActive(awake)
    onExtentChanged: shell.resize(extent.x, extent.y, extent.z)

    Shortcut {
        sequences: ["Esc", "Back"]
        onActivated: window.shell.back()
    }

    Screens {
        anchors.fill: parent
        visible: window.shell.screensRunning
        shell: window.shell
    }

    Loader {
        readonly property QtObject application: window.shell.view.application

        anchors.fill: parent
        visible: window.shell.view.onViewer
        // The viewer's QML types exist only once the viewer does.
        onApplicationChanged: {
            if (application)
                setSource("qrc:/qml/viewer/ViewerScreen.qml", { application: application })
        }
        onVisibleChanged: if (visible && item) item.forceActiveFocus()
    }

    Loader {
        anchors.fill: parent
        active: window.shell.launching
        sourceComponent: LaunchPicture {
            text: window.shell.launchText
            designScale: window.shell.metrics.scale
        }
    }
}
