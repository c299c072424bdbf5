import QtQuick
import "qrc:/qml/theme"

// The viewer's spinner, a smaller one than the shell's.
Spinner {
    radius: 12
    barLength: 7
    barHeight: 2
}
