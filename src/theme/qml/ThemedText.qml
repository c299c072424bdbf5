import QtQuick
import "."

// Plain text in the theme's face. It never reads markup, so it is safe for what a server sends.
Text {
    color: Theme.text
    font.family: Theme.fontFamily
    font.pixelSize: Theme.fontSize
    textFormat: Text.PlainText
    elide: Text.ElideRight
}
