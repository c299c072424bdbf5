/*
 * Encodes the picture in memory and hands the bytes to a save dialog that all instances share.
 */
#include "widgets/media/SavingBitmap.h"

#include "data/Numbers.h"

#include <QBuffer>

#include <algorithm>

namespace yorvex {

namespace {

SavingBitmap::FileSaveDialog& installedDialog()
{
    // Created at the first call, so the dialog can be installed from any static initialiser.
    static SavingBitmap::FileSaveDialog dialog;
    return dialog;
}

} // namespace

void SavingBitmap::setFileSaveDialog(FileSaveDialog dialog)
{
    installedDialog() = std::move(dialog);
}

SavingBitmap::SavingBitmap(QImage image, bool smoothing) : Bitmap(std::move(image))
{
    setSmoothing(smoothing);
}

QByteArray SavingBitmap::dump() const
{
    QBuffer buffer;
    // The type is compared exactly, so "JPEG" in capitals encodes as PNG. Clamping also keeps out
    // -1, which Qt would take as its default quality.
    const bool encoded = m_encoderType == JPEG
                             ? image().save(&buffer, JPEG, std::clamp(data::toInt32(m_jpegQuality), 0, 100))
                             : image().save(&buffer, PNG);
    return encoded ? buffer.data() : QByteArray();
}

bool SavingBitmap::save(const QString& fileName) const
{
    const QByteArray bytes = dump();
    if (bytes.isEmpty() || !installedDialog())
        return false;
    // The true that follows says that the dialog was called, not that a file was written.
    installedDialog()(bytes, fileName);
    return true;
}

} // namespace yorvex
