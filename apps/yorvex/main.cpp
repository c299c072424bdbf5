#include "session/Configuration.h"
#include "session/Keychain.h"
#include "shell/Main.h"
#include "theme/StartUp.h"
#include "viewer/viewer.h"

#include <QGuiApplication>

#include <iostream>

int main(int argc, char** argv)
{
    using namespace yorvex;
    try {
        prepareProcess();
        Configuration::current() = Configuration::load();

        const QGuiApplication application(argc, argv);
        Keychain keychain;
        Main shell(keychain, [] { return std::make_unique<viewer>(); });
        const auto window = shell.openWindow();
        return QGuiApplication::exec();
    } catch (const std::exception& error) {
        std::cerr << "yorvex: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
