import QtQuick
import "qrc:/qml/theme"

// A dot for each page. Where there are too many, it shows those around the current page, and its number.
Column {
    id: indicator

    property int count: 0
    property int currentPage: 0

    readonly property int dotCount: Math.min(count, 15)
    readonly property int firstPage: Math.max(0, Math.min(currentPage - Math.floor(dotCount / 2), count - dotCount))

    signal pageChosen(int page)

    height: Theme.px(56)

    Row {
        id: dots

        spacing: indicator.spacing

        Repeater {
            model: indicator.dotCount

            MouseArea {
                required property int index
                readonly property int page: indicator.firstPage + index

                objectName: "pageDot:" + page
                width: Theme.px(40)
                height: Theme.px(56)
                onClicked: indicator.pageChosen(page)

                Rectangle {
                    anchors.centerIn: parent
                    width: Theme.px(20)
                    height: width
                    radius: width / 2
                    color: parent.page === indicator.currentPage ? Theme.accent : "#b4c1d4"
                }
            }
        }
    }

    ThemedText {
        width: dots.width
        visible: indicator.count > indicator.dotCount
        text: (indicator.currentPage + 1) + " / " + indicator.count
        color: Theme.mutedText
        font.pixelSize: Theme.smallFontSize
        horizontalAlignment: Text.AlignHCenter
    }
}
