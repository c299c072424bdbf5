#pragma once

#include <QCursor>

namespace dravlo::diagram {

struct DiagramLinkType;

/// The cursors of link drawing, painted when asked for.
namespace cursors {

/// Shows the kind of link that a press will start.
QCursor linkTool(const DiagramLinkType& type);
/// Over an object at which a link may start.
QCursor linkStart();
/// While a link is drawn: over an object that would take it, and anywhere else.
QCursor linkAccept();
QCursor linkReject();

} // namespace cursors

} // namespace dravlo::diagram
