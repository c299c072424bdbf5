/*
 * Reads the tests' data files, waits on Qt's event loop and prints Qt values readably.
 */
#include "support/Fixtures.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QRectF>
#include <QTimer>

#include <ostream>
#include <stdexcept>

namespace support {

QString fixturePath(const QString& name)
{
    return YORVEX_TESTS_DIR "/" + name;
}

QByteArray readFixture(const QString& name)
{
    QFile file(fixturePath(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the fixture " + name.toStdString());
    return file.readAll();
}

bool waitUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(std::chrono::seconds(60));
    QTimer wakeUp;
    // Without these wake-ups a quiet event loop would sleep in processEvents, and neither `done`
    // nor the deadline would be looked at again.
    wakeUp.start(5);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // processEvents alone may leave objects given to deleteLater alive, so they are deleted
        // here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

} // namespace support

// Global like the Qt types themselves, because GoogleTest finds PrintTo through the namespace of
// the argument.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QPointF& point, std::ostream* out)
{
    *out << '(' << point.x() << ", " << point.y() << ')';
}

void PrintTo(const QRectF& rect, std::ostream* out)
{
    *out << '(' << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height() << ')';
}
