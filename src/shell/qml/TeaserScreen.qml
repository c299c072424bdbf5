import QtQuick
import QtQuick.Templates as T
import "qrc:/qml/theme"

// The first-run screen, with its three targets. Places are given for 2048 x 1536 and follow each axis on its own.
Item {
    id: teaser

    required property var manager
    required property var metrics

    component HotSpot: T.AbstractButton {
        required property rect place
        required property var metrics

        x: place.x * metrics.nscaleX
        y: place.y * metrics.nscaleY
        width: place.width * metrics.nscaleX
        height: place.height * metrics.nscaleY
        hoverEnabled: true
    }

    function fontSize(designPixels) {
        return Math.max(1, Math.round(designPixels * Theme.scale))
    }

    objectName: "teaserScreen"
    clip: true

    Backdrop {
        source: "qrc:/assets/shell/teaser-background.svg"
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 96 * teaser.metrics.nscaleY
        spacing: teaser.fontSize(32)

        Logo {
            anchors.verticalCenter: parent.verticalCenter
            size: teaser.fontSize(124)
        }
        ThemedText {
            text: "Yorvex"
            color: Theme.surface
            font.pixelSize: teaser.fontSize(104)
            font.weight: Font.DemiBold
        }
    }

    ThemedText {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 272 * teaser.metrics.nscaleY
        text: "Every host, service and link of your network, live at a glance"
        color: Theme.barText
        font.pixelSize: teaser.fontSize(46)
        font.weight: Font.Light
    }

    HotSpot {
        id: demo

        objectName: "demoSpot"
        place: Qt.rect(354, 400, 1360, 760)
        metrics: teaser.metrics
        text: "Explore the demonstration"
        onClicked: teaser.manager.accessDemo()

        background: Rectangle {
            radius: teaser.fontSize(44)
            color: "#0a1526"
            border.width: teaser.fontSize(3)
            border.color: demo.hovered || demo.visualFocus ? Theme.barMutedText : "#3a5277"

            Rectangle {
                anchors.fill: parent
                anchors.margins: teaser.fontSize(28)
                radius: teaser.fontSize(20)
                color: Theme.background

                Image {
                    anchors.centerIn: parent
                    width: teaser.fontSize(1304)
                    height: teaser.fontSize(704)
                    sourceSize: Qt.size(width, height)
                    source: "qrc:/assets/shell/teaser-dashboard.svg"
                }
            }

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: teaser.fontSize(64)
                width: invitation.width + height
                height: teaser.fontSize(108)
                radius: height / 2
                color: demo.down ? Theme.accentPressed : Theme.accent

                Row {
                    id: invitation

                    anchors.centerIn: parent
                    spacing: teaser.fontSize(18)

                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        path: "qrc:/assets/shell/icons/play.svg"
                        color: Theme.surface
                        size: teaser.fontSize(44)
                    }
                    ThemedText {
                        text: demo.text
                        color: Theme.surface
                        font.pixelSize: teaser.fontSize(40)
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }

    HotSpot {
        id: ownServer

        objectName: "ownServerSpot"
        place: Qt.rect(780, 1268, 480, 88)
        metrics: teaser.metrics
        text: "Connect to your server"
        onClicked: teaser.manager.accessServerLogin()

        background: Rectangle {
            radius: height / 2
            color: ownServer.down ? Theme.barMutedText
                 : ownServer.hovered || ownServer.visualFocus ? Theme.accentSoft : Theme.surface
        }
        contentItem: ThemedText {
            text: ownServer.text
            color: Theme.bar
            font.pixelSize: teaser.fontSize(32)
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    HotSpot {
        id: moreInfo

        objectName: "moreInfoSpot"
        place: Qt.rect(1580, 1350, 310, 60)
        metrics: teaser.metrics
        text: "More information  ›"
        onClicked: teaser.manager.accessMoreInfo()

        contentItem: ThemedText {
            text: moreInfo.text
            color: moreInfo.hovered || moreInfo.visualFocus ? Theme.surface : Theme.barMutedText
            font.pixelSize: teaser.fontSize(30)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
