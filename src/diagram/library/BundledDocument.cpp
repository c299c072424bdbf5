/*
 * Opens a file among the Qt resources compiled into the program and parses its whole content as
 * XML, throwing INTERNAL when it cannot be opened.
 */
#include "diagram/library/BundledDocument.h"

#include "diagram/DiagramError.h"

#include <QFile>

namespace dravlo::diagram {

data::XmlElement bundledDocument(const QString& name)
{
    QFile file(":/assets/diagram/" + name);
    if (!file.open(QIODevice::ReadOnly))
        throw DiagramError(DiagramError::INTERNAL, QString("The program lacks \"%1\".").arg(name));
    return data::parseXml(file.readAll());
}

} // namespace dravlo::diagram
