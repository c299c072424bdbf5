#pragma once

#include "data/Value.h"

/// Shows a dashboard's background record on its tab's background canvas.
namespace yorvex {

class DashboardTab;

/// Shows the record by its "type": "color", "image", or "api" with a cached picture of the map. Any other leaves the
/// default gradient.
void loadBackground(DashboardTab& tab, const data::Value& stored);

void loadBackgroundColor(DashboardTab& tab, const data::Value& record);

/// Shows the record's cached picture or, without one or with `getnew`, the server's, over the record's gradient. A
/// picture that cannot be had is reported as such, and the dashboard stays with its gradient.
void loadBackgroundImage(DashboardTab& tab, const data::Value& record, bool getnew = false);

/// Shows a live map where the record names a map service that there is a widget for.
void loadBackgroundApi(DashboardTab& tab, const data::Value& record);

} // namespace yorvex
