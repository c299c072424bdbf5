import QtQuick
import QtQuick.Templates as T
import "qrc:/qml/theme"

// A picture that works as a button, and fades while it is pressed or disabled. `text` is for screen readers.
T.AbstractButton {
    id: button

    // The name of one of the viewer's icons.
    property string upIcon
    property color color: Theme.text

    opacity: enabled && !down ? 1 : 0.4
    focusPolicy: Qt.NoFocus

    Icon {
        anchors.centerIn: parent
        path: "qrc:/assets/viewer/icons/" + button.upIcon + ".svg"
        color: button.color
        size: Math.min(button.width, button.height)
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
