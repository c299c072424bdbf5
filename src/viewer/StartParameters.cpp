/*
 * Copies named parameters over the defaults of a fresh result, leaving a text field alone when its
 * value is missing or empty.
 */
#include "viewer/StartParameters.h"

namespace yorvex {

StartParameters StartParameters::from(const QHash<QString, QString>& parameters)
{
    StartParameters result;
    const auto take = [&](const char* name, QString& field) {
        if (const QString given = parameters.value(name); !given.isEmpty())
            field = given;
    };
    take("language", result.language);
    take("connector", result.connector);
    take("debug", result.debug);
    take("console", result.console);
    take("load", result.load);
    take("shareduid", result.shareduid);
    // Just "1" turns this on; "true" or a missing key gives false.
    result.stream = parameters.value("stream") == "1";
    return result;
}

} // namespace yorvex
