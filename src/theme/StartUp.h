#pragma once

#include <QUrl>
#include <QVariantMap>

#include <memory>

class QQmlApplicationEngine;
class QQuickWindow;

namespace yorvex {

/// Names the application and picks Qt's back ends. Call it before the QGuiApplication is made.
void prepareProcess();

/// A program's window with its QML engine, ready for the theme: fonts, icons and alerts.
/// Make it after the objects that the QML uses, so that it ends before them.
class ThemedWindow final {
public:
    /// Loads a QML file whose root is an AppWindow, setting `properties` on that root.
    /// Throws std::runtime_error when it cannot be loaded.
    explicit ThemedWindow(const QUrl& source, const QVariantMap& properties = {});
    ~ThemedWindow();

    QQuickWindow& window() const { return *m_window; }

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow* m_window = nullptr;
};

} // namespace yorvex
