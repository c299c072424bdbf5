#pragma once

#include <QRectF>
#include <QString>
#include <QTransform>

#include <optional>
#include <vector>

/// The transitions between two tabs, as geometry: which parts of the two pictures lie where at each moment.
namespace yorvex {

enum class Transition { Slide, Fade, FadeZoom, Flip, Grid, GridZoom, List, Pixelate, Squash, CoverFlow };

/// "fade", "FadeEffect" and "fade-effect" are the same. None for the empty name, and a slide for an unknown one.
std::optional<Transition> transitionNamed(const QString& name);

/// A part of one of the two pictures.
struct TransitionPiece {
    enum class Source { Leaving, Entering };

    Source source;
    /// Of the picture, which has the size of the screen.
    QRectF part;
    /// From there to where it is shown.
    QTransform matrix;
    double opacity = 1;
    /// How many pixels, each way, show as one.
    int blockSize = 1;
};

/// What to draw, from back to front, at a `progress` from 0 to 1. `heading` is -1 where the pictures move to the left,
/// and 1 where to the right.
std::vector<TransitionPiece> transitionPieces(Transition transition, double progress, QSizeF screen, int heading);

} // namespace yorvex
