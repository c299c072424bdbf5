#pragma once

#include "data/Value.h"

/// What charts and grids have in common in keeping rows.
namespace yorvex {

/// A widget's values as a list of rows; a single record is one row.
data::Value asRows(const data::Value& values);

/// Whether `other` has a member, beyond the optional ones, that `row` has not.
bool lacksMemberOf(const data::Value& row, const data::Value& other, const QStringList& optional = {});

/// The newest 24 rows of a history, or all that the last reply has added if those are more.
data::Value newestRows(std::vector<data::Value> history, int addedByReply);

} // namespace yorvex
