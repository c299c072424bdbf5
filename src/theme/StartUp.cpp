#include "theme/StartUp.h"

#include "runtime/text/Fonts.h"
#include "theme/Alerts.h"
#include "theme/IconProvider.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QQuickWindow>

#include <mutex>
#include <stdexcept>

namespace yorvex {

namespace {

void prepareQuick()
{
    runtime::registerBundledFonts();
    QGuiApplication::setFont(QFont("Open Sans"));
    QQuickStyle::setStyle("Basic");
    // Qt Quick ends the program if it finds no OpenGL, as on some bare X servers.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && QQuickWindow::graphicsApi() == QSGRendererInterface::OpenGL
        && !QOpenGLContext().create())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace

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
