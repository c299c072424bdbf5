/*
 * Runs the demonstration server as a command-line program. main creates the Qt application, then
 * serve reads the configuration, parses the options, loads the data, listens and enters the event
 * loop. The configuration has to come first because it supplies the default port. Standard
 * exceptions thrown on the way end up in main, which prints one line and returns a failing exit
 * code.
 */
#include "demo/DemoServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QUrl>

#include <iostream>

using namespace yorvex;

namespace {

quint16 readPort(const QString& text)
{
    bool isValid = false;
    // toUShort also refuses numbers out of range, so "70000" and "-1" fail just as "abc" does.
    const quint16 port = text.toUShort(&isValid);
    if (!isValid)
        throw std::runtime_error("The port must be a number from 0 to 65535");
    return port;
}

int serve(const QCoreApplication& application)
{
    const Configuration configuration = Configuration::load();
    // The scheme in front makes QUrl read the setting as host and port: "localhost:8081" gives
    // 8081, a bare "localhost" gives 80.
    const int configuredPort = QUrl("http://" + configuration.defaultHostServiceProviderDemo).port(80);

    QCommandLineParser arguments;
    arguments.setApplicationDescription("Serves demonstration dashboards on the loopback interface.");
    arguments.addHelpOption();
    arguments.addOptions({
        {"port", "The port; 0 takes any free one. By default that of YORVEX_DEMO_HOST.", "number",
         QString::number(configuredPort)},
        {"data", "A folder of data files to serve in place of the bundled ones.", "folder",
         demo::DemoServer::bundledData},
    });
    arguments.process(application);

    demo::DemoServer server(configuration);
    server.data().load(arguments.value("data"));
    if (!server.listen(readPort(arguments.value("port"))))
        throw std::runtime_error("Cannot listen on port " + arguments.value("port").toStdString());
    // std::endl flushes, so a script reading through a pipe sees the line before the event loop
    // starts.
    std::cout << "Listening on " << server.host().toStdString() << std::endl;
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    try {
        return serve(application);
    } catch (const std::exception& error) {
        std::cerr << "yorvex-demo-server: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
