/*
 * Holds the bytes of a file between a save request and the user's answer. The installed handler
 * stores them and emits dialogRequested; saveAs() then writes them, or cancel() drops them. There
 * is room for one file, so a new request replaces one still waiting.
 */
#include "viewer/export/FileSaver.h"

#include "session/ResourceBundle.h"
#include "theme/Alerts.h"
#include "widgets/media/SavingBitmap.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace yorvex {

FileSaver::FileSaver()
{
    SavingBitmap::setFileSaveDialog([this](const QByteArray& bytes, const QString& suggestedName) {
        m_bytes = bytes;
        const QDir pictures(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
        Q_EMIT dialogRequested(
            QUrl::fromLocalFile((pictures.exists() ? pictures : QDir::home()).filePath(suggestedName)));
    });
}

FileSaver::~FileSaver()
{
    // The handler captures `this`, so it must be removed before the object goes.
    SavingBitmap::setFileSaveDialog({});
}

void FileSaver::saveAs(const QUrl& url)
{
    const QByteArray bytes = std::exchange(m_bytes, {});
    QSaveFile file(url.toLocalFile());
    // QSaveFile replaces the target only in commit(), so a failed write leaves an existing file as
    // it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        Alerts::instance().show(myResources().getString("SaveError"), file.errorString());
}

} // namespace yorvex
