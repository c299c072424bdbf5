#pragma once

#include <vector>

namespace dravlo::diagram::layouts {

/// Gives each run of orthogonal edges across one gap between two layers a track of its own, so that no two runs lie
/// on one line where they overlap. A run comes down from its upper layer at one coordinate across, turns on its track
/// and goes on down at another. Where one run comes down at the coordinate at which another goes on, the first takes
/// a track nearer the upper layer, or the two would share that stretch. Tracks are filled from the upper layer, each
/// with the runs that fit on it from left to right and whose predecessors already have a track. Runs that would wait
/// for one another in a circle, as two that swap their coordinates do, are broken by a jog: the first turns on one
/// track to a coordinate of its own, goes down there to a later track and turns again.
struct GapTracks {
    struct Run {
        /// Across, where the run leaves the upper layer and where it reaches the lower one.
        double top;
        double bottom;
    };

    struct Placement {
        /// From 0, nearest the upper layer.
        int track = -1;
        /// For a run with a jog: where across it goes down, and the track on which it turns again.
        double jogAt = 0;
        int secondTrack = -1;
    };

    /// By run.
    std::vector<Placement> placements;
    int count = 0;

    /// `passing` lists where edges cross the gap without turning, which a jog must keep clear of.
    static GapTracks assign(const std::vector<Run>& runs, const std::vector<double>& passing = {});
};

} // namespace dravlo::diagram::layouts
