import QtQuick
import "qrc:/qml/theme"

// Shows the text of an element's last result.
TitleWindow {
    id: popUp

    property alias text: txt.text

    function open(shownText) {
        text = shownText
        scroller.contentY = 0
        visible = true
    }

    objectName: "moreInfo"
    title: chrome.text("MoreInformation")

    Flickable {
        id: scroller

        width: parent.width
        height: Theme.px(400)
        contentHeight: txt.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ThemedText {
            id: txt

            objectName: "moreInfoText"
            width: scroller.width
            wrapMode: Text.Wrap
        }
    }
}
