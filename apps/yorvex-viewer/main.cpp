// The dashboard viewer on its own, configured by its arguments.

#include "runtime/Trace.h"
#include "runtime/net/DownloadedFiles.h"
#include "session/Configuration.h"
#include "session/YxFlexLib.h"
#include "theme/Alerts.h"
#include "theme/StartUp.h"
#include "viewer/viewer.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>

#include <iostream>

namespace {

using namespace yorvex;

// The third text of an entry names its value, which makes QCommandLineParser demand one: --debug=1
// is read, while --debug as the last argument is an error. The list serves twice, to declare the
// options and to collect their values, so an option added here reaches the parameters without
// further code.
const QList<QCommandLineOption> options = {
    {"hostServiceProvider", "The monitoring server, with its port if it needs one.", "host[:port]"},
    {"hostServiceProtocol", "http (the default) or https.", "protocol"},
    {"shareduid", "The dashboard to open.", "uid"},
    {"connector", "The form of the server's paths: zkt (the default), yorvex, or any other name.", "name"},
    {"token", "A login token. The variable YORVEX_TOKEN keeps it out of the list of processes.", "token"},
    {"forceUser", "The user that the server is to answer as.", "name"},
    {"language", "en_US (the default), es_ES or pt_BR.", "locale"},
    {"stream", "1 shows the dashboards that the server lists, and sends it pictures of them.", "0|1"},
    {"debug", "1 writes trace lines.", "0|1"},
    {"console", "Accepted, and without effect.", "0|1"},
    {"uid", "Accepted, and without effect.", "uid"},
    {"load", "Accepted, and without effect.", "id"},
    {"nav", "Accepted, and without effect: there is no navigation.", "0|1"},
    {"scale", "Accepted, and without effect: dashboards are always fitted.", "0|1"},
};

/// Ends the program for --help, for --version and for arguments that it cannot read.
QHash<QString, QString> readParameters(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Shows a dashboard of a monitoring server.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions(options);
    parser.process(arguments);
    // An argument without its dashes, such as stream=1, parses as positional and would otherwise
    // be dropped in silence.
    if (!parser.positionalArguments().isEmpty())
        throw std::runtime_error("Arguments take the form --name=value; see --help.");

    QHash<QString, QString> parameters;
    for (const QCommandLineOption& option : options) {
        // An empty value counts as not given, so contains() on the result means that there is a
        // value to use. Of an option given twice, value() returns the last.
        if (const QString value = parser.value(option); !value.isEmpty())
            parameters.insert(option.names().first(), value);
    }
    return parameters;
}

/// A core application is enough for that, so that --help and mistakes need no display.
QHash<QString, QString> readParameters(int argc, char** argv)
{
    // Qt allows one application object at a time. This one is gone when the function returns, so
    // run() has to call it before it makes its own.
    const QCoreApplication application(argc, argv);
    QHash<QString, QString> parameters = readParameters(application.arguments());
    // Only the exact text 1 turns the stream on: with --stream=0 and no shareduid the program
    // starts without a server.
    const bool needsServer = parameters.contains("shareduid") || parameters.value("stream") == "1";
    if (needsServer && !parameters.contains("hostServiceProvider"))
        throw std::runtime_error("Name the server with --hostServiceProvider=HOST[:PORT].");
    return parameters;
}

int run(int argc, char** argv)
{
    prepareProcess();
    const QHash<QString, QString> parameters = readParameters(argc, argv);
    const QGuiApplication application(argc, argv);
    // Qt Quick settles on its back end with the first window, so the preference comes before the
    // window below.
    preferSceneGraph(sceneGraphNamed(Configuration::load().sceneGraph));
    runtime::quitOnTermination();
    runtime::sweepDownloadedFiles(QDir::tempPath());

    const StartParameters start = StartParameters::from(parameters);
    // Set before the module is made, so that tracing is already on while it is constructed.
    if (start.debug == "1")
        runtime::setTraceEnabled(true);
    viewer module(start);
    // A wall display may start before its server, or meet a bad moment of it, and nobody is there to try again.
    module.loader().setRetriesOnItsOwn(true);
    // The module reports gestures as signals. Here it is wired to itself, so that it follows its
    // own pans, zooms and swipes.
    QObject::connect(&module, &viewer::gesturePan, &module, &viewer::followPan);
    QObject::connect(&module, &viewer::gestureZoom, &module, &viewer::followZoom);
    QObject::connect(&module, &viewer::gestureSwipe, &module, &viewer::followSwipe);

    YxFlexLib::start(YxFlexLib::Mode::StandAlone,
                     {.alert = [](const QString& title, const QString& message,
                                  int closeAfterMs) { Alerts::instance().show(title, message, closeAfterMs); },
                      .parameters = parameters,
                      .removeLoadingPopUp = [&module] { module.removeLoadingPopUp(); }});
    // The argument wins over the variable. As an empty argument is not among the parameters,
    // --token= falls back to the variable too.
    YxFlexLib::defaultToken = parameters.value("token", qEnvironmentVariable("YORVEX_TOKEN"));

    // Declared after the module that it is handed a pointer to, and so destroyed before it.
    const ThemedWindow window(QUrl("qrc:/qml/viewer/StandAloneWindow.qml"),
                              {{"application", QVariant::fromValue(&module)}});
    return application.exec();
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "yorvex-viewer: " << error.what() << '\n';
        return 1;
    }
}
