/*
 * Cuts texts to the width they have and places labels and balloons so that they keep clear of each
 * other. addBalloons() first lays out each text and picks a side of its anchor, then lets
 * spreadVertically() settle the heights, and only then adds the plates and texts to the scene. The
 * spreading itself has two stages: overlapping boxes are packed around the places they ask for,
 * and the result is then pushed between the limits.
 */
#include "charting/scene/Labels.h"

#include <algorithm>

namespace charting {
namespace {

constexpr QSizeF BALLOON_PADDING(6, 2.5);
constexpr double BALLOON_DISTANCE = 9;
constexpr double BALLOON_GAP = 2;
constexpr double BALLOON_BORDER = 1.25;
constexpr double CORNER_RADIUS = 3;
constexpr double DOT_RADIUS = 3.5;
constexpr QRgb BALLOON_TEXT_COLOR = 0x1F2933;
// The leading byte is the alpha, 245 of 255, so a little of the chart shows through.
constexpr QRgb BALLOON_FILL = 0xF5FFFFFF;

/// Packs each run of boxes that would overlap around the mean of the places that they ask for.
void spreadEvenly(const std::vector<QRectF*>& ordered, double gap)
{
    // Neighbouring boxes that are packed as one, from index `first` on. `height` includes a gap
    // after each box.
    struct Run {
        std::size_t first;
        double count;
        double top;
        double height;
    };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        Run run{i, 1, ordered[i]->top(), ordered[i]->height() + gap};
        // A merged run can reach up into the run before it, so the test is repeated until the new
        // run is clear.
        for (; !runs.empty() && runs.back().top + runs.back().height > run.top; runs.pop_back()) {
            const Run& above = runs.back();
            const double count = above.count + run.count;
            // The mean of the tops that each part would give the merged run, weighted by its
            // boxes. Two boxes of height 10 with a gap of 2 that ask for 0 and 6 get (0 + (6 -
            // 12)) / 2 = -3, so they end up at -3 and 9, each 3 from its wish.
            const double top = (above.top * above.count + (run.top - above.height) * run.count) / count;
            run = {above.first, count, top, above.height + run.height};
        }
        runs.push_back(run);
    }
    for (Run run : runs) {
        for (std::size_t i = run.first; i < run.first + std::size_t(run.count); ++i) {
            ordered[i]->moveTop(run.top);
            run.top += ordered[i]->height() + gap;
        }
    }
}

} // namespace

runtime::TextLayout lineOf(const QString& text, const runtime::TextFormat& format)
{
    // No chart has room for more, and a server may send any length.
    constexpr int LONGEST_LABEL = 500;
    return runtime::TextLayout::plain(text.left(LONGEST_LABEL), format, {.singleLine = true});
}

runtime::TextLayout shortenedToFit(const QString& text, const runtime::TextFormat& format, double width)
{
    runtime::TextLayout line = lineOf(text, format);
    if (line.width() <= width || text.size() <= 1)
        return line;

    const auto cutTo = [&](qsizetype length) {
        // Taking one more unit keeps a surrogate pair whole. `length` must be less than the size
        // of the text.
        const bool splitsCharacter = text[length].isLowSurrogate();
        return lineOf(text.left(length + splitsCharacter).trimmed() + "...", format);
    };
    qsizetype fits = 1;
    // Halves the span between a length taken to fit and one known to be too long. Length 1 is
    // never measured, which is why one character stays however narrow the room is.
    for (qsizetype tooLong = line.text().size(); tooLong - fits > 1;) {
        const qsizetype middle = (fits + tooLong) / 2;
        (cutTo(middle).width() <= width ? fits : tooLong) = middle;
    }
    runtime::TextLayout cut = cutTo(fits);
    // The dots can make a short text wider than it was, as in "ab" and "a..."; the whole text is
    // then the better choice.
    return cut.width() < line.width() ? cut : line;
}

void spreadVertically(std::span<QRectF> boxes, double top, double bottom, double gap)
{
    std::vector<QRectF*> ordered;
    for (QRectF& box : boxes)
        ordered.push_back(&box);
    // Sorting pointers leaves the caller's boxes in their places in the span, and a stable sort
    // keeps boxes of equal height on the page in the order given.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](auto* a, auto* b) { return a->center().y() < b->center().y(); });

    spreadEvenly(ordered, gap);

    const auto pushDown = [&] {
        double free = top;
        for (QRectF* box : ordered) {
            box->moveTop(std::max(box->top(), free));
            free = box->bottom() + gap;
        }
    };
    pushDown();
    // Going from the last box up, `bottom` becomes the limit for the next one. This can lift boxes
    // above `top`, so they are pushed down once more: three boxes of height 10 with gaps of 2
    // between 0 and 30 end at 0, 12 and 24, the last running over by 4.
    for (auto box = ordered.rbegin(); box != ordered.rend(); ++box) {
        (*box)->moveBottom(std::min((*box)->bottom(), bottom));
        bottom = (*box)->top() - gap;
    }
    pushDown();
}

void addBalloons(Scene& scene, const std::vector<Balloon>& balloons, const QRectF& room, runtime::TextFormat format)
{
    format.color = BALLOON_TEXT_COLOR;
    const runtime::TextLayoutOptions wrapping{room.width() - 2 * BALLOON_PADDING.width(), true};
    std::vector<runtime::TextLayout> texts;
    std::vector<QRectF> boxes;
    for (const Balloon& balloon : balloons) {
        texts.push_back(runtime::TextLayout::plain(balloon.text, format, wrapping));
        QRectF box({}, texts.back().size() + 2 * BALLOON_PADDING);
        const bool fitsRight = balloon.anchor.x() + BALLOON_DISTANCE + box.width() <= room.right();
        box.moveCenter(balloon.anchor + QPointF((BALLOON_DISTANCE + box.width() / 2) * (fitsRight ? 1 : -1), 0));
        boxes.push_back(movedInside(box, room));
        // The dots are added before the first plate, so no dot covers a balloon.
        if (balloon.marksAnchor)
            scene.add(Figure{circlePath(balloon.anchor, DOT_RADIUS), balloon.color, {Qt::white, BALLOON_BORDER}});
    }
    spreadVertically(boxes, room.top(), room.bottom(), BALLOON_GAP);

    for (std::size_t i = 0; i < balloons.size(); ++i) {
        // Spreading may have pushed a box past the bottom of the room. One with no more than its
        // padding left inside is not drawn.
        if (boxes[i].top() > room.bottom() - BALLOON_PADDING.height())
            continue;
        const Stroke border{balloons[i].color, BALLOON_BORDER};
        scene.add(Figure{roundedPath(boxes[i], CORNER_RADIUS), QColor::fromRgba(BALLOON_FILL), border});
        scene.add(Caption{std::move(texts[i]), boxes[i].center()});
    }
}

void addPlated(Scene& scene, Caption caption, const QColor& plate, QSizeF padding)
{
    // Measured before the caption is moved into the scene.
    const QRectF box =
        caption.bounds().adjusted(-padding.width(), -padding.height(), padding.width(), padding.height());
    scene.add(Figure{roundedPath(box, CORNER_RADIUS), plate});
    scene.add(std::move(caption));
}

} // namespace charting
