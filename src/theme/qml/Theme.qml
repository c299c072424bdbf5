pragma Singleton
import QtQuick

// The colours, type sizes and measures of both programs. Sizes are given for a screen of 2048 x 1536.
QtObject {
    // The theme scale, which the AppWindow keeps in step with its size.
    property real scale: 1
    // Text and controls stop shrinking here, so that they stay legible and easy to hit in a small window.
    readonly property real controlScale: Math.max(scale, 0.5)

    function px(designPixels) {
        return Math.round(designPixels * controlScale)
    }

    readonly property color accent: "#1c6dd0"
    readonly property color accentPressed: "#1555a4"
    readonly property color accentSoft: "#e4eefb"
    readonly property color highlight: "#f6b93b"
    readonly property color danger: "#e64747"
    readonly property color bar: "#13233c"
    readonly property color barText: "#eef3fa"
    readonly property color barMutedText: "#9db0cb"
    readonly property color background: "#e9eef5"
    readonly property color surface: "#ffffff"
    readonly property color panel: "#efeff4"
    readonly property color line: "#d5dae3"
    readonly property color text: "#1b2638"
    readonly property color mutedText: "#5d6a7e"
    readonly property color overlay: Qt.rgba(0, 0, 0, 0.2)

    readonly property string fontFamily: "Open Sans"
    readonly property int smallFontSize: px(24)
    readonly property int fontSize: px(28)
    readonly property int titleFontSize: px(34)

    readonly property int touchSize: px(88)
    readonly property int iconSize: px(48)
    readonly property int gap: px(24)
    readonly property int radius: px(16)
    readonly property int transitionTime: 200
}
