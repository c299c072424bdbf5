#pragma once

#include <QObject>
#include <QUrl>

namespace yorvex {

/// Carries a file from whoever wants it saved to the window's file dialog, and from there to the disk.
class FileSaver final : public QObject {
    Q_OBJECT

public:
    /// Becomes the file-save dialog of all SavingBitmaps, for as long as it lives.
    FileSaver();
    ~FileSaver() override;

    /// The user has chosen. A file that cannot be written is reported.
    Q_INVOKABLE void saveAs(const QUrl& url);
    Q_INVOKABLE void cancel() { m_bytes.clear(); }

Q_SIGNALS:
    void dialogRequested(const QUrl& suggestion);

private:
    QByteArray m_bytes;
};

} // namespace yorvex
