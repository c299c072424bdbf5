#pragma once

#include "runtime/display/Filters.h"

class QImage;

namespace runtime {

class Fingerprint;

/// How far the filters spread a picture in any direction, in pixels, at `scale` pixels to a unit.
double filterMargin(const Filters& filters, double scale = 1);

/// Runs the filters in order over a premultiplied picture that already has room for their margin.
void applyFilters(QImage& image, const Filters& filters, double scale);

void addFilters(Fingerprint& print, const Filters& filters);
/// Adds one filter as `addFilters` adds each of a list.
void addFilter(Fingerprint& print, const Filter& filter);

} // namespace runtime
