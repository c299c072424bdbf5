/*
 * Starts the program with its shell: it refuses arguments other than --help and --version, loads
 * the configuration, and runs the event loop over the shell's window. The shell is given the
 * keychain and a function that makes a viewer. A standard exception on the way ends as one line on
 * standard error and a failing exit code.
 */
#include "shell/Main.h"
#include "runtime/net/DownloadedFiles.h"
#include "session/Configuration.h"
#include "session/Keychain.h"
#include "theme/StartUp.h"
#include "viewer/viewer.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>

#include <iostream>
#include <stdexcept>

namespace {

/// Ends the program for --help and --version. A core application is enough for that, so they need no display.
void readArguments(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Shows the dashboards of a network monitoring server as live pictures.\n"
                                     "The server and the login are entered in the program's settings.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(application);
    if (!parser.positionalArguments().isEmpty())
        throw std::runtime_error("This program takes no arguments; see --help.");
}

} // namespace

int main(int argc, char** argv)
{
    using namespace yorvex;
    try {
        prepareProcess();
        readArguments(argc, argv);
        // Filled before the scene graph's name is read from it below.
        Configuration::current() = Configuration::load();

        const QGuiApplication application(argc, argv);
        preferSceneGraph(sceneGraphNamed(Configuration::current().sceneGraph));
        runtime::quitOnTermination();
        runtime::sweepDownloadedFiles(QDir::tempPath());
        QGuiApplication::setWindowIcon(QIcon(":/assets/shell/logo.svg"));
        // Declared before the shell that uses it, so that it is destroyed after the shell and the
        // window.
        Keychain keychain;
        Main shell(keychain, [] { return std::make_unique<viewer>(); });
        const auto window = shell.openWindow();
        return QGuiApplication::exec();
    } catch (const std::exception& error) {
        std::cerr << "yorvex: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
