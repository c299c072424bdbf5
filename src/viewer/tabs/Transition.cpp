/*
 * Computes, without painting anything, where the pieces of the old and the new picture lie at one
 * moment of a transition. transitionPieces() clamps the progress, packs the input into a Moment
 * and hands it to one function per effect. These keep no state between calls, so each frame can be
 * computed on its own and in any order. The order of the returned pieces matters, because later
 * ones cover earlier ones.
 */
#include "viewer/tabs/Transition.h"

#include <QHash>
#include <QtMath>

#include <algorithm>

namespace yorvex {

namespace {

using Pieces = std::vector<TransitionPiece>;
using enum TransitionPiece::Source;

// The counts divide the screen, not pixels, so cells grow with it. list() divides by listRows - 1
// and grid() by the sum of both counts less 2, so neither divisor may become zero.
constexpr int gridColumns = 8;
constexpr int gridRows = 6;
constexpr int listRows = 8;
/// Cells and rows start one after the other; the last one waits this share of the time.
constexpr double longestWait = 0.6;
// An exponent: blocks are at most 1 << 6 = 64 pixels wide.
constexpr int coarsestLevel = 6;
/// How far the eye is from the screen, in screen widths.
constexpr double eyeDistance = 2;

// The input that the effects share. The progress is already clamped to 0 to 1, the screen starts
// at the origin, and the heading works as a sign: -1 for left, 1 for right.
struct Moment {
    double progress;
    QRectF screen;
    int heading;
};

QTransform scaledAbout(QPointF centre, double scaleX, double scaleY)
{
    // The calls on a QTransform take effect last one first: the centre goes to the origin, the
    // scaling happens there, and then it goes back. The centre therefore stays where it is.
    return QTransform().translate(centre.x(), centre.y()).scale(scaleX, scaleY).translate(-centre.x(), -centre.y());
}

/// The screen turned about its upright middle line, in perspective, then scaled and moved sideways.
QTransform turned(const QRectF& screen, double degrees, double scale, double shift)
{
    const double angle = qDegreesToRadians(degrees);
    // The third number makes the divisor of the perspective depend on x: 1 + x * sin / (2 *
    // width). At 90 degrees it is 1.25 at one side edge and 0.75 at the other, so one side looks
    // farther away than the other.
    const QTransform perspective(std::cos(angle), 0, std::sin(angle) / (eyeDistance * screen.width()), 0, 1, 0, 0, 0,
                                 1);
    const QPointF centre = screen.center();
    // Unlike chained calls, products of QTransform apply from left to right. The turn needs the
    // middle line at x = 0, so the centring comes first.
    return QTransform::fromTranslate(-centre.x(), -centre.y()) * perspective * QTransform::fromScale(scale, scale)
           * QTransform::fromTranslate(centre.x() + shift, centre.y());
}

/// The own progress of a part whose turn comes at `place`, from 0 for the first to 1 for the last.
double staggered(double progress, double place)
{
    // The first part runs from 0 to 0.4 of the whole time and the last from 0.6 to 1. With a
    // progress of 0.5, the part at place 0.5 has waited 0.3 and is at 0.2 / 0.4 = 0.5.
    return std::clamp((progress - place * longestWait) / (1 - longestWait), 0.0, 1.0);
}

/// Cells meet on whole pixels, or seams would show.
QRectF cellOf(const QRectF& screen, int column, int columns, int row, int rows)
{
    // Neighbours compute their common corner from the same numbers, so they round alike. At a
    // width of 1001 and 8 columns, the first cell ends at 125 and the second starts there.
    const auto corner = [&](int x, int y) {
        return QPointF(std::round(screen.width() * x / columns), std::round(screen.height() * y / rows));
    };
    return {corner(column, row), corner(column + 1, row + 1)};
}

Pieces slide(const Moment& at)
{
    // Both pictures use the one rounded shift, so they move in step. Heading left at a width of
    // 1000 and a progress of 0.25, the old picture is at -250 and the new one at 750.
    const double shift = std::round(at.heading * at.screen.width() * at.progress);
    return {{Leaving, at.screen, QTransform::fromTranslate(shift, 0)},
            {Entering, at.screen, QTransform::fromTranslate(shift - at.heading * at.screen.width(), 0)}};
}

Pieces fade(const Moment& at)
{
    // The old picture stays opaque beneath; if both faded, the background would shine through
    // halfway.
    return {{Leaving, at.screen}, {Entering, at.screen, {}, at.progress}};
}

Pieces fadeZoom(const Moment& at)
{
    const double growth = std::lerp(1.0, 1.6, at.progress);
    const double arrival = std::lerp(0.7, 1.0, at.progress);
    // The old picture lies in front here, growing and fading out over the opaque new one.
    return {{Entering, at.screen, scaledAbout(at.screen.center(), arrival, arrival)},
            {Leaving, at.screen, scaledAbout(at.screen.center(), growth, growth), 1 - at.progress}};
}

Pieces flip(const Moment& at)
{
    const bool isPastEdge = at.progress > 0.5;
    // Heading right, the old picture turns from 0 to 90 degrees and the new one from -90 to 0.
    // Starting again from the negative side keeps the new picture from appearing mirrored.
    const double degrees = at.heading * 180 * (at.progress - (isPastEdge ? 1 : 0));
    const double scale = 1 - 0.3 * std::sin(M_PI * at.progress);
    return {{isPastEdge ? Entering : Leaving, at.screen, turned(at.screen, degrees, scale, 0)}};
}

/// The cells of the new picture appear along the diagonal, fading in or growing.
Pieces grid(const Moment& at, bool zooms)
{
    Pieces pieces{{Leaving, at.screen}};
    for (int row = 0; row < gridRows; ++row) {
        for (int column = 0; column < gridColumns; ++column) {
            // The top left cell has place 0, and the bottom right one (5 + 7) / 12 = 1.
            const double own = staggered(at.progress, double(row + column) / (gridRows + gridColumns - 2));
            const QRectF cell = cellOf(at.screen, column, gridColumns, row, gridRows);
            if (own > 0)
                pieces.push_back(
                    {Entering, cell, zooms ? scaledAbout(cell.center(), own, own) : QTransform(), zooms ? 1 : own});
        }
    }
    return pieces;
}

/// The rows of the new picture slide in, the top one first.
Pieces list(const Moment& at)
{
    Pieces pieces{{Leaving, at.screen}};
    for (int row = 0; row < listRows; ++row) {
        // Runs from -1, a full screen width off to the side the row comes from, to 0, its final
        // place.
        const double way = staggered(at.progress, double(row) / (listRows - 1)) - 1;
        pieces.push_back({Entering, cellOf(at.screen, 0, 1, row, listRows),
                          QTransform::fromTranslate(std::round(at.heading * at.screen.width() * way), 0)});
    }
    return pieces;
}

/// The pictures change while they are at their coarsest.
Pieces pixelate(const Moment& at)
{
    // Blocks grow from 1 to 64 at half time and shrink again; a progress of 0.25 gives 1 << 3 = 8.
    // As powers of two they take only seven sizes, which keeps down the textures that
    // TransitionItem caches per size.
    const int blockSize = 1 << qRound(coarsestLevel * (1 - std::abs(2 * at.progress - 1)));
    // The new picture is invisible up to 0.375 and covers the old one fully from 0.625.
    const double blend = std::clamp(4 * at.progress - 1.5, 0.0, 1.0);
    return {{Leaving, at.screen, {}, 1, blockSize}, {Entering, at.screen, {}, blend, blockSize}};
}

/// The new picture widens from one side and presses the old one against the other.
Pieces squash(const Moment& at)
{
    const QPointF left = at.screen.topLeft();
    const QPointF right = at.screen.topRight();
    // The widths add up to the screen's, so the pictures meet at one edge. At either end one of
    // them has zero width and a matrix that cannot be inverted.
    return {{Leaving, at.screen, scaledAbout(at.heading < 0 ? left : right, 1 - at.progress, 1)},
            {Entering, at.screen, scaledAbout(at.heading < 0 ? right : left, at.progress, 1)}};
}

Pieces coverFlow(const Moment& at)
{
    // A `way` of 0 is the middle of the screen, and -1 or 1 is fully aside. At 0.25 a picture is
    // turned by -15 degrees, scaled to 0.725 and shifted by 0.165 screen widths.
    const auto aside = [&](TransitionPiece::Source source, double way) {
        const double scale = 1 - 0.55 * std::sqrt(std::abs(way));
        return TransitionPiece{source, at.screen, turned(at.screen, -60 * way, scale, 0.66 * way * at.screen.width())};
    };
    Pieces pieces{aside(Entering, at.heading * (at.progress - 1)), aside(Leaving, at.heading * at.progress)};
    // The picture nearer to the middle has to be in front, which from half time on is the new one.
    if (at.progress > 0.5)
        std::swap(pieces[0], pieces[1]);
    return pieces;
}

} // namespace

std::optional<Transition> transitionNamed(const QString& name)
{
    static const QHash<QString, Transition> transitions = {
        {"slide", Transition::Slide},         {"fade", Transition::Fade},         {"fadezoom", Transition::FadeZoom},
        {"flip", Transition::Flip},           {"grid", Transition::Grid},         {"gridzoom", Transition::GridZoom},
        {"list", Transition::List},           {"pixelate", Transition::Pixelate}, {"squash", Transition::Squash},
        {"coverflow", Transition::CoverFlow},
    };
    if (name.isEmpty())
        return std::nullopt;
    // "3d" has to go before the other non-letters do, or its "d" would stay behind: "Flip3DEffect"
    // becomes "flip", not "flipd".
    QString key = name.toLower().remove("effect").remove("3d");
    key.removeIf([](QChar character) { return !character.isLetter(); });
    return transitions.value(key, Transition::Slide);
}

std::vector<TransitionPiece> transitionPieces(Transition transition, double progress, QSizeF screen, int heading)
{
    const Moment at{std::clamp(progress, 0.0, 1.0), QRectF({0, 0}, screen), heading};
    switch (transition) {
    case Transition::Slide:
        return slide(at);
    case Transition::Fade:
        return fade(at);
    case Transition::FadeZoom:
        return fadeZoom(at);
    case Transition::Flip:
        return flip(at);
    case Transition::Grid:
    case Transition::GridZoom:
        return grid(at, transition == Transition::GridZoom);
    case Transition::List:
        return list(at);
    case Transition::Pixelate:
        return pixelate(at);
    case Transition::Squash:
        return squash(at);
    case Transition::CoverFlow:
        return coverFlow(at);
    }
    return {};
}

} // namespace yorvex
