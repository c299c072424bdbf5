#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <iosfwd>

class QPointF;
class QRectF;

namespace support {

/// The path of a file beneath tests/, such as "svg/fixtures/arc.svg".
QString fixturePath(const QString& name);
/// Throws when the file cannot be read.
QByteArray readFixture(const QString& name);

/// Serves Qt's events (sockets, windows, decoders) until `done` holds. False when it gives up after a long while.
[[nodiscard]] bool waitUntil(const std::function<bool()>& done);

} // namespace support

// Readable values in failure messages.
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QPointF& point, std::ostream* out);
void PrintTo(const QRectF& rect, std::ostream* out);
