#pragma once

#include "data/Value.h"

/// Views that are built from monitoring data instead of a stored drawing. Each replaces the content of a tab, and its
/// elements take part in the status refresh like those of a dashboard.
namespace yorvex {

class DashboardTab;

/// The "levels" of a service catalogue as a layered graph, each symbol linked to all those of the level below.
void loadServiceCatalog(DashboardTab& tab, const data::Value& catalog);

/// A grid of host groups, service groups or catalogues, by `containertype`. A `servicecatalogtype` other than -1 leaves
/// out the items of other types.
void loadContainer(DashboardTab& tab, const data::Value& items, int containertype, int servicecatalogtype = -1);

/// A grid of the hosts of the first of `groups`.
void loadHostGroup(DashboardTab& tab, const data::Value& groups);

} // namespace yorvex
