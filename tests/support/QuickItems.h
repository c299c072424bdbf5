#pragma once

#include <QList>
#include <QString>

class QQuickItem;
class QQuickWindow;

namespace support {

/// The visible items at or beneath `root` whose object name starts so.
QList<QQuickItem*> findItems(QQuickItem* root, const QString& namePrefix);
/// The first visible item of just this name, or null.
QQuickItem* findItem(QQuickItem* root, const QString& name);

/// Clicks on the middle of the item of this name, inside the one named `within` if that is given.
void tapItem(QQuickWindow& window, const QString& name, const QString& within = {});

/// Makes every warning of the window's QML fail the running test.
void failOnQmlWarnings(QQuickWindow& window);

} // namespace support
