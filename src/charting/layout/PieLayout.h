#pragma once

#include "charting/model/PieModel.h"
#include "charting/scene/Scene.h"

namespace charting {

/// The face of a drawn slice, for the pointer.
struct SliceRegion {
    int index; ///< Into the model's slices.
    QPainterPath face;
};

/// Adds a pie's marks to `scene`: as large a pie as its labels leave room for, its slices clockwise from the top.
std::vector<SliceRegion> layOutPie(const PieModel& model, Scene& scene);

} // namespace charting
