import QtQuick
import QtQuick.Dialogs

// Asks where a file of the viewer is to go.
FileDialog {
    // The viewer's FileSaver.
    required property var saver

    function suggest(file) {
        currentFolder = String(file).replace(/\/[^\/]*$/, "")
        selectedFile = file
        open()
    }

    objectName: "saveDialog"
    fileMode: FileDialog.SaveFile
    onAccepted: saver.saveAs(selectedFile)
    onRejected: saver.cancel()
}
