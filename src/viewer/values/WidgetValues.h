#pragma once

#include "data/Value.h"

/// The value setters of the text area, the filter combo box, the media canvas and the map.
namespace yorvex {

class YxCanvas;
class YxComboBox;
class YxGeoMap;
class YxTextArea;

/// Fills the text area's template from a metric record and the element's last result (see `expandMacros`). Template and
/// text are written back to the record's properties, because those are applied to the widget again after each reply.
void setYxTextAreaValues(YxTextArea& area, const data::Value& metric, data::Value record);

/// Writes a metric's minimum, maximum and value as one line.
void setAlphaNumericIndicatorValues(YxTextArea& indicator, const data::Value& metric);

void setYxComboBoxValues(YxComboBox& combo, const data::Value& items, const data::Value& record);

void setYxCanvasValues(YxCanvas& canvas, const data::Value& record);

/// Sets the markers, and takes the map back to its stored centre.
void setYxGeoMapValues(YxGeoMap& map, const data::Value& rows, const data::Value& record);

} // namespace yorvex
