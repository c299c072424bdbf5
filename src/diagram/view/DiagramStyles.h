#pragma once

#include <QString>

namespace dravlo::diagram {

/// The selector under which the styles of every `DiagramView` are declared. The first call declares the defaults for
/// lanes, panels, columns and their captions, unless the application has declared its own.
QString diagramStyleType();

} // namespace dravlo::diagram
