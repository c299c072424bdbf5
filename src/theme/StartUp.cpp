#include "theme/StartUp.h"

#include "runtime/Trace.h"
#include "runtime/text/Fonts.h"
#include "theme/Alerts.h"
#include "theme/IconProvider.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QQuickWindow>

#include <mutex>
#include <stdexcept>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace yorvex {

namespace {

SceneGraph preferredSceneGraph = SceneGraph::Automatic;

/// The renderer's name, or "" where no OpenGL context can be made (on which Qt Quick would end the program).
QString openGlRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!context.makeCurrent(&surface))
        return {};
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    const QString renderer = name ? QString::fromLatin1(name) : QStringLiteral("unknown");
    context.doneCurrent();
    return renderer;
}

bool hasGraphicsDevice()
{
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    // OpenGL on a graphics card reaches it through the kernel's render nodes, or through the vendor's own.
    return !QDir("/dev/dri").entryList(QDir::System | QDir::NoDotAndDotDot).isEmpty()
           || QFile::exists("/dev/nvidiactl");
#else
    return true;
#endif
}

void chooseQuickBackEnd()
{
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGL)
        return;
    const QString renderer =
        needsOpenGlRenderer(preferredSceneGraph, hasGraphicsDevice()) ? openGlRenderer() : QString();
    const SceneGraph chosen = chooseSceneGraph(preferredSceneGraph, renderer);
    if (chosen == SceneGraph::Software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    runtime::trace("chooseSceneGraph", QString("renderer: %1, scene graph: %2")
                                           .arg(renderer.isEmpty() ? QStringLiteral("none") : renderer,
                                                chosen == SceneGraph::Software ? "software" : "opengl"));
}

void prepareQuick()
{
    runtime::registerBundledFonts();
    QGuiApplication::setFont(QFont("Open Sans"));
    QQuickStyle::setStyle("Basic");
    chooseQuickBackEnd();
}

} // namespace

SceneGraph sceneGraphNamed(QStringView name)
{
    if (name == u"software")
        return SceneGraph::Software;
    if (name == u"opengl")
        return SceneGraph::OpenGL;
    return SceneGraph::Automatic;
}

SceneGraph chooseSceneGraph(SceneGraph setting, QStringView glRenderer)
{
    // Without OpenGL there is no choice: Qt Quick would end the program.
    if (glRenderer.isEmpty())
        return SceneGraph::Software;
    if (setting != SceneGraph::Automatic)
        return setting;
    // Mesa's names for its rasterisers that run on the processor.
    static const QStringList emulated{"llvmpipe", "softpipe", "software rasterizer", "swrast", "lavapipe"};
    for (const QString& name : emulated)
        if (glRenderer.contains(name, Qt::CaseInsensitive))
            return SceneGraph::Software;
    return SceneGraph::OpenGL;
}

bool needsOpenGlRenderer(SceneGraph setting, bool hasGraphicsDevice)
{
    switch (setting) {
    case SceneGraph::Software:
        return false;
    case SceneGraph::OpenGL:
        // Emulated or not, it is asked for; but without OpenGL at all Qt Quick would end the program.
        return true;
    case SceneGraph::Automatic:
        return hasGraphicsDevice;
    }
    return true;
}

void preferSceneGraph(SceneGraph setting)
{
    preferredSceneGraph = setting;
}

void prepareProcess()
{
    QCoreApplication::setApplicationName("yorvex");
    QCoreApplication::setApplicationVersion(YORVEX_VERSION);
    QGuiApplication::setDesktopFileName("yorvex");
    QGuiApplication::setApplicationDisplayName("Yorvex");
    // The default back end of Debian's Qt decodes nothing.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    // That back end chatters about every video it opens.
    QLoggingCategory::setFilterRules("default.debug=false");
#ifdef __GLIBC__
    // Opening a dashboard passes its reply through a few blocks of ten or twenty megabytes: the text, the drawing that
    // it holds, and that drawing decoded. Past a size that it learns as it goes, the allocator maps each such block
    // apart and unmaps it when it is freed, so the pages that the drawing's thousands of small blocks then take are
    // new to the kernel again, a fault each. It would learn to keep blocks of up to this size only from such blocks
    // freed, after the first open; the free end of the heap goes back to the kernel past the same size.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
#endif
}

ThemedWindow::ThemedWindow(const QUrl& source, const QVariantMap& properties)
{
    static std::once_flag prepared;
    std::call_once(prepared, prepareQuick);

    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImageProvider("icon", new IconProvider);
    m_engine->rootContext()->setContextProperty("alerts", &Alerts::instance());
    m_engine->setInitialProperties(properties);
    m_engine->load(source);
    m_window = qobject_cast<QQuickWindow*>(m_engine->rootObjects().value(0));
    if (!m_window)
        throw std::runtime_error("Cannot load the user interface " + source.toString().toStdString());
    // Without a window manager nobody else gives the window the keyboard.
    m_window->requestActivate();
}

ThemedWindow::~ThemedWindow() = default;

} // namespace yorvex
