import QtQuick
import "qrc:/qml/theme"

// The window of the viewer that runs without the shell.
AppWindow {
    id: window

    required property var application

    ViewerScreen {
        anchors.fill: parent
        application: window.application
    }

    Shortcut {
        sequence: "Esc"
        enabled: window.application.chrome.loading
        onActivated: window.application.cancelWait()
    }
}
