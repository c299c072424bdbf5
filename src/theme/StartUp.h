#pragma once

#include <QUrl>
#include <QVariantMap>

#include <memory>

class QQmlApplicationEngine;
class QQuickWindow;

namespace yorvex {

/// Names the application, picks Qt's back ends and sets the allocator's limits for large blocks. Call it before the
/// QGuiApplication is made.
void prepareProcess();

/// How Qt Quick composes a window. Its OpenGL scene graph recomposes the whole window at every frame: nothing for a
/// GPU, but a core's worth on a processor that only emulates OpenGL. The software one repaints only what changed.
enum class SceneGraph { Automatic, Software, OpenGL };

/// "automatic", "software" or "opengl"; anything else is Automatic.
SceneGraph sceneGraphNamed(QStringView name);

/// What a window should use, given the setting and the name of the OpenGL renderer ("" when there is no OpenGL).
SceneGraph chooseSceneGraph(SceneGraph setting, QStringView glRenderer);

/// Whether the OpenGL driver must be asked for its renderer before choosing. Not for the software scene graph, and not
/// for the automatic choice on a machine without a graphics device, where OpenGL can only be emulated: loading the
/// driver just to hear that would keep it, and the compiler it brings, in memory for the life of the program.
bool needsOpenGlRenderer(SceneGraph setting, bool hasGraphicsDevice);

/// Takes effect for the first window; call it after the QGuiApplication is made and before any window is.
/// QT_QUICK_BACKEND, when set, still has the last word.
void preferSceneGraph(SceneGraph setting);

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
