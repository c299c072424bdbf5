#pragma once

#include "svg/path/SVGPathCommand.h"

#include <QRectF>
#include <QStringView>

namespace dravlo::svg {

/// Reads the text of a `d` attribute. Whatever stands between commands is skipped; a command whose numbers do not
/// suit it throws INVALID_PATHCOMMAND.
SVGPathCommandList parsePathData(QStringView text);

/// Draws a whole path. A sub-path whose segments have no length is drawn as a dot.
void drawPathData(const SVGPathCommandList& commands, ExtendedGraphics& pen);

/// Maps a whole path. Under a matrix that turns or skews, horizontal and vertical lines become general ones.
void transformPathData(SVGPathCommandList& commands, const QTransform& matrix);

SVGPathCommandList ellipsePathData(QPointF centre, double rx, double ry);
/// Each rounded corner is one quadratic curve.
SVGPathCommandList rectPathData(const QRectF& rect, double rx, double ry);

} // namespace dravlo::svg
