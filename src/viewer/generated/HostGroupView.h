#pragma once

#include "data/Value.h"

namespace yorvex {

class DashboardTab;

/// Replaces the tab's content by a grid of the hosts of the first of `groups`, each a container picture that shows the
/// host's status and takes part in the status refresh.
void loadHostGroup(DashboardTab& tab, const data::Value& groups);

} // namespace yorvex
