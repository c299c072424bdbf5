#include "Bounds.h"
#include "Children.h"

#include "session/Configuration.h"
#include "theme/StartUp.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <iostream>
#include <string_view>

#include <unistd.h>

// Fails, after the whole run, when a counter exceeds the bound that its name states.
int main(int argc, char** argv)
{
    if (argc == 4 && std::string_view(argv[1]) == bench::layOutTreeArgument)
        return bench::layOutTreeInThisProcess(argv + 2);
    // A scene graph named in the environment is the one a wall would use, on its display; otherwise none is shown.
    const bool onDisplay = !qEnvironmentVariableIsEmpty("YORVEX_SCENE_GRAPH");
    if (!onDisplay) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const QGuiApplication application(argc, argv);
    if (onDisplay)
        yorvex::preferSceneGraph(yorvex::sceneGraphNamed(yorvex::Configuration::load().sceneGraph));
    bench::BoundsReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                         : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    if (reporter.exceeded().empty())
        return 0;
    std::cerr << "\nPast their bounds:\n";
    for (const std::string& line : reporter.exceeded())
        std::cerr << "  " << line << '\n';
    return 1;
}
