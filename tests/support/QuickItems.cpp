/*
 * Finds visible items of a QML scene by object name, clicks on them and reports QML warnings as
 * failures. The search by prefix walks the tree, and the exact search and the click build on it.
 */
#include "support/QuickItems.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace support {

QList<QQuickItem*> findItems(QQuickItem* root, const QString& namePrefix)
{
    QList<QQuickItem*> found;
    if (root->objectName().startsWith(namePrefix) && root->isVisible())
        found.append(root);
    for (QQuickItem* child : root->childItems())
        found += findItems(child, namePrefix);
    return found;
}

QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    for (QQuickItem* item : findItems(root, name)) {
        // The prefix also matches longer names, as "tile:d1" does "tile:d10".
        if (item->objectName() == name)
            return item;
    }
    return nullptr;
}

void tapItem(QQuickWindow& window, const QString& name, const QString& within)
{
    window.grabWindow(); // Lays everything out.
    QQuickItem* root = within.isEmpty() ? window.contentItem() : findItem(window.contentItem(), within);
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_TRUE(root) << within.toStdString();
    const QQuickItem* item = findItem(root, name);
    ASSERT_TRUE(item) << name.toStdString();
    // The window gets the click, so an item lying on top receives it instead.
    QTest::mouseClick(&window, Qt::LeftButton, {}, item->mapToScene(item->boundingRect().center()).toPoint());
}

void failOnQmlWarnings(QQuickWindow& window)
{
    QObject::connect(qmlEngine(&window), &QQmlEngine::warnings, [](const QList<QQmlError>& warnings) {
        ADD_FAILURE() << warnings.first().toString().toStdString();
    });
}

} // namespace support
