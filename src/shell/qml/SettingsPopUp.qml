import QtQuick
import "qrc:/qml/theme"

// The connection settings, over the dimmed list.
ModalOverlay {
    id: popUp

    required property var form
    required property int inputWidth

    readonly property int plainInput: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText

    objectName: "settingsPopUp"
    Component.onCompleted: server.forceActiveFocus()

    DialogFrame {
        width: popUp.inputWidth + Theme.px(860)
        color: Theme.panel
        title: "Settings"

        Column {
            width: parent.width
            spacing: Theme.px(12)

            ThemedText {
                x: Theme.px(32)
                text: "Connection"
                color: Theme.mutedText
                font.pixelSize: Theme.smallFontSize
                font.weight: Font.DemiBold
            }

            Rectangle {
                width: parent.width
                height: rows.height
                radius: Theme.radius
                color: Theme.surface

                Column {
                    id: rows

                    width: parent.width

                    SettingsRow {
                        label: "Server (ex: 192.168.1.1, 192.168.1.2:8080) "

                        TextEntry {
                            id: server

                            objectName: "server"
                            width: popUp.inputWidth
                            text: popUp.form.server
                            inputMethodHints: popUp.plainInput | Qt.ImhUrlCharactersOnly
                            onTextEdited: popUp.form.server = text
                            onAccepted: username.forceActiveFocus()
                            KeyNavigation.backtab: demo
                        }
                    }

                    SettingsRow {
                        label: "Use SSL - (requires a valid certificate) "

                        Toggle {
                            objectName: "secure"
                            checked: popUp.form.secure
                            onToggled: popUp.form.setSecure(checked)
                        }
                    }

                    SettingsRow {
                        label: "Username "

                        TextEntry {
                            id: username

                            objectName: "username"
                            width: popUp.inputWidth
                            text: popUp.form.username
                            inputMethodHints: popUp.plainInput
                            onTextEdited: popUp.form.username = text
                            onAccepted: password.forceActiveFocus()
                        }
                    }

                    SettingsRow {
                        label: "Password "

                        TextEntry {
                            id: password

                            objectName: "password"
                            width: popUp.inputWidth
                            text: popUp.form.password
                            echoMode: TextInput.Password
                            inputMethodHints: popUp.plainInput | Qt.ImhSensitiveData
                            onTextEdited: popUp.form.password = text
                            onAccepted: popUp.form.ok()
                        }
                    }

                    Row {
                        id: buttons

                        readonly property int buttonWidth: (rows.width - 2 * padding - 2 * spacing) / 3

                        padding: Theme.px(32)
                        spacing: Theme.gap

                        TextButton {
                            objectName: "ok"
                            width: buttons.buttonWidth
                            text: "Ok"
                            primary: true
                            onClicked: popUp.form.ok()
                        }
                        TextButton {
                            objectName: "cancel"
                            width: buttons.buttonWidth
                            text: "Cancel"
                            onClicked: popUp.form.cancel()
                        }
                        TextButton {
                            id: demo

                            objectName: "demo"
                            width: buttons.buttonWidth
                            text: "Access Demo"
                            onClicked: popUp.form.accessDemo()
                            // The keyboard goes round the form, and never to the tiles behind it.
                            KeyNavigation.tab: server
                        }
                    }
                }
            }
        }
    }
}
