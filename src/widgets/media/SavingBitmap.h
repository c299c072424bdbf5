#pragma once

#include "runtime/display/Bitmap.h"

#include <functional>

namespace yorvex {

/// A bitmap that encodes itself as PNG or JPEG and offers the result to the user as a file.
class SavingBitmap final : public runtime::Bitmap {
public:
    static constexpr const char* JPEG = "jpeg";
    static constexpr const char* PNG = "png";

    using FileSaveDialog = std::function<void(const QByteArray& bytes, const QString& suggestedName)>;

    /// The dialog is part of the window, which this layer cannot see; whoever owns the window installs it.
    static void setFileSaveDialog(FileSaveDialog dialog);

    explicit SavingBitmap(QImage image = {}, bool smoothing = false);

    /// Any type but JPEG encodes as PNG.
    const QString& encoderType() const { return m_encoderType; }
    void setEncoderType(const QString& type) { m_encoderType = type; }
    /// From 0 to 100.
    double jpegQuality() const { return m_jpegQuality; }
    void setJpegQuality(double quality) { m_jpegQuality = quality; }

    /// The encoded picture; empty when there is none.
    QByteArray dump() const;
    /// Opens the file-save dialog. False when there is no picture or no dialog.
    bool save(const QString& fileName = {}) const;

private:
    QString m_encoderType = PNG;
    double m_jpegQuality = 80;
};

} // namespace yorvex
