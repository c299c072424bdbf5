/*
 * Turns a pie model into walls, faces, seams and labels in a scene, and returns the outline of
 * each drawn slice. run() sets the order: cutWedges() gives the angles, captions and pull
 * distance, chooseRadius() needs these, and the slices' geometry then goes through pointOf() with
 * the final radius. Bodies are added back to front and the labels after them, so text lies on top.
 * Lean and depth are imitated in two dimensions: y is squashed, and walls hang m_depth below the
 * face.
 */
#include "charting/layout/PieLayout.h"

#include "charting/scene/Labels.h"
#include "runtime/Color.h"

#include <QtMath>

#include <algorithm>

namespace charting {
namespace {

// At 80 the disc is still 1 - 80 / 90 = 1/9 as tall as it is wide, so m_squash does not reach 0,
// which matters where it is a divisor.
constexpr double MAX_LEAN = 80;
constexpr double MAX_INNER_SHARE = 0.95;
/// Of a disc's width, what its text may take.
constexpr double INNER_TEXT_SHARE = 0.9;
/// Outside labels are wrapped or shortened rather than leave the pie less than this share of the largest radius.
constexpr double LEAST_RADIUS_SHARE = 0.5;
// The leader's level end, and the space between it and the text; roomBeside() takes both off a
// label's room.
constexpr double LEADER_FOOT = 6;
constexpr double LABEL_GAP = 3;
constexpr double LEADER_ALPHA = 0.45;
constexpr double SEAM_ALPHA = 0.85;
/// Degrees: the seams of narrower slices would cover them.
constexpr double NARROWEST_SEAMED = 2;
/// Percentages for QColor::darker().
constexpr int RIM_SHADE = 135;
constexpr int CUT_SHADE = 160;

/// A drawn slice. Angles are degrees clockwise from three o'clock, so 0 to 180 is the front half.
struct Wedge {
    // Position in the model's slices, not among the wedges, since slices that are not drawn get no
    // wedge.
    int index;
    const Slice* slice;
    double start;
    double end;
    Caption label;

    double middle() const { return (start + end) / 2; }
    bool isOnRight() const { return std::cos(qDegreesToRadians(middle())) >= 0; }
    // From -1 at the very back to 1 at the very front: the key for painting order, and its sign
    // tells the halves apart.
    double nearness() const { return std::sin(qDegreesToRadians(middle())); }
};

class PieLayout final {
public:
    PieLayout(const PieModel& model, Scene& scene);

    std::vector<SliceRegion> run();

private:
    void cutWedges();
    void chooseRadius();
    void wrapLabels();
    bool labelsFit() const;

    QPointF direction(double angle) const;
    QPointF pointOf(const Wedge& wedge, double angle, double radius) const;
    QPolygonF arc(const Wedge& wedge, double from, double to, double radius) const;
    QPainterPath faceOf(const Wedge& wedge) const;
    QPointF elbowOf(const Wedge& wedge) const;
    double roomBeside(const Wedge& wedge, double x) const;

    void addBody(const std::vector<const Wedge*>& wedges);
    void addWall(const QPolygonF& edge, const QColor& color);
    void addOutsideLabels(bool onRight);
    void addInsideLabels();
    void addEmptyDisc();

    const PieModel& m_model;
    Scene& m_scene;
    QRectF m_room;
    double m_squash;
    double m_depth;
    double m_labelDistance;
    // Stays 0 unless a drawn slice is pulled, so an unpulled pie gives up no radius for it and
    // addBody() adds no cut faces.
    double m_pull = 0;
    double m_radius = 1;
    // Filled by cutWedges(). run() and addBody() hold pointers into it, so it must not grow after
    // that.
    std::vector<Wedge> m_wedges;
};

// Members are initialised in the order of their declaration, so m_room must stay declared before
// m_depth and m_labelDistance, which are computed from it.
PieLayout::PieLayout(const PieModel& model, Scene& scene)
    : m_model(model), m_scene(scene), m_room(model.bounds.marginsRemoved(model.margins) & model.bounds),
      m_squash(1 - limited(model.angle, 0, MAX_LEAN) / 90), m_depth(limited(model.depth3D, 0, m_room.height() / 2)),
      m_labelDistance(limited(model.labelRadius, 0, std::min(m_room.width(), m_room.height()) / 8))
{
}

std::vector<SliceRegion> PieLayout::run()
{
    if (m_room.isEmpty())
        return {};
    cutWedges();
    chooseRadius();
    if (m_wedges.empty()) {
        addEmptyDisc();
        return {};
    }

    // A pulled slice is a body of its own, behind the rest or in front of it.
    std::vector<const Wedge*> bodies[3];
    std::vector<SliceRegion> regions;
    for (const Wedge& wedge : m_wedges) {
        bodies[!wedge.slice->pulled ? 1 : wedge.nearness() < 0 ? 0 : 2].push_back(&wedge);
        regions.push_back({wedge.index, faceOf(wedge)});
    }
    for (auto& body : bodies) {
        std::stable_sort(body.begin(), body.end(), [](auto* a, auto* b) { return a->nearness() < b->nearness(); });
        addBody(body);
    }

    if (m_model.labelRadius < 0) {
        addInsideLabels();
    } else {
        wrapLabels();
        addOutsideLabels(true);
        addOutsideLabels(false);
    }
    return regions;
}

void PieLayout::cutWedges()
{
    double total = 0;
    for (const Slice& slice : m_model.slices)
        total += slice.isDrawn() ? slice.value : 0;

    // The turn starts at the top, -90, and ends at 270: a value of 1 in a total of 4 spans -90 to
    // 0.
    double angle = -90;
    for (const Slice& slice : m_model.slices) {
        if (!slice.isDrawn())
            continue;
        const double start = angle;
        angle += slice.value / total * 360;
        m_wedges.push_back(
            {int(&slice - m_model.slices.data()), &slice, start, angle, {lineOf(slice.label, m_model.text)}});
        if (slice.pulled)
            m_pull = limited(m_model.pullOutRadius, 0, std::min(m_room.width(), m_room.height()) / 8);
    }
}

void PieLayout::chooseRadius()
{
    constexpr double SHRINK = 0.98;
    // Height is divided by the squash to compare it with the width: a room of 400 by 300 with
    // depth 20 and squash 0.5 gives min(400, 560) / 2 - 1 = 199 without a pull.
    const double largest = std::min(m_room.width(), (m_room.height() - m_depth) / m_squash) / 2 - m_pull - 1;
    m_radius = std::max(1.0, largest);
    // Only outside labels shrink the pie, by 2% at a time, until each fits or the radius reaches
    // its lower bound. wrapLabels() deals with those that are still too wide.
    while (m_model.labelRadius >= 0 && m_radius > std::max(1.0, LEAST_RADIUS_SHARE * largest) && !labelsFit())
        m_radius *= SHRINK;
}

// Runs once the radius is settled, since the elbows depend on it. A label wider than the room
// beside it is wrapped; one that then needs more than three lines is shortened from its full text
// instead.
void PieLayout::wrapLabels()
{
    constexpr std::size_t MOST_LINES = 3;
    for (Wedge& wedge : m_wedges) {
        runtime::TextLayout& text = wedge.label.text;
        const double width = roomBeside(wedge, elbowOf(wedge).x());
        if (text.width() <= width)
            continue;
        const QString label = text.text();
        runtime::TextFormat format = m_model.text;
        format.align = wedge.isOnRight() ? runtime::TextAlign::Left : runtime::TextAlign::Right;
        const auto wrappedAt = [&](double room) { return runtime::TextLayout::plain(label, format, {room, true}); };
        // The second pass aligns the lines with each other, not with the room.
        text = wrappedAt(wrappedAt(width).width());
        if (text.lines().size() > MOST_LINES)
            text = shortenedToFit(label, m_model.text, width);
    }
}

// Tests each label on its own against the room. Labels that would overlap each other do not count
// here; addOutsideLabels() spreads them.
bool PieLayout::labelsFit() const
{
    return std::all_of(m_wedges.begin(), m_wedges.end(), [this](const Wedge& wedge) {
        const QPointF elbow = elbowOf(wedge);
        const double half = wedge.label.text.height() / 2;
        return wedge.slice->label.isEmpty()
               || (wedge.label.text.width() <= roomBeside(wedge, elbow.x()) && elbow.y() - half >= m_room.top()
                   && elbow.y() + half <= m_room.bottom());
    });
}

QPointF PieLayout::direction(double angle) const
{
    return {std::cos(qDegreesToRadians(angle)), std::sin(qDegreesToRadians(angle)) * m_squash};
}

// The centre is raised by half the depth so that face and wall together are centred in the room. A
// pulled slice moves as a whole along its middle angle.
QPointF PieLayout::pointOf(const Wedge& wedge, double angle, double radius) const
{
    const QPointF center = m_room.center() - QPointF(0, m_depth / 2);
    return center + direction(wedge.middle()) * (wedge.slice->pulled ? m_pull : 0) + direction(angle) * radius;
}

QPolygonF PieLayout::arc(const Wedge& wedge, double from, double to, double radius) const
{
    constexpr double DEGREES_A_SEGMENT = 1.5;
    // Steps are at most 1.5 degrees, so a quarter turn gets 61 segments. At radius 0 all points
    // coincide and one segment is enough.
    const int segments = radius > 0 ? int(std::abs(to - from) / DEGREES_A_SEGMENT) + 1 : 1;
    QPolygonF points;
    for (int i = 0; i <= segments; ++i)
        points << pointOf(wedge, from + (to - from) * i / segments, radius);
    return points;
}

// Goes out along the rim and back along the inner arc, whose angles run in reverse so that the
// outline does not cross itself. With an innerShare of 0 the inner arc shrinks to the slice's tip.
QPainterPath PieLayout::faceOf(const Wedge& wedge) const
{
    const double inner = m_radius * limited(m_model.innerShare, 0, MAX_INNER_SHARE);
    return polygonPath(arc(wedge, wedge.start, wedge.end, m_radius) + arc(wedge, wedge.end, wedge.start, inner));
}

QPointF PieLayout::elbowOf(const Wedge& wedge) const
{
    // Half a line further out toward the top and bottom, where a label would otherwise cut into the pie.
    const double clearance = wedge.label.text.height() / 2 * wedge.nearness();
    // In the front half the wall hangs below the face, so the label must clear its lower edge.
    const double drop = wedge.nearness() > 0 ? m_depth : 0;
    return pointOf(wedge, wedge.middle(), m_radius + m_labelDistance) + QPointF(0, clearance + drop);
}

double PieLayout::roomBeside(const Wedge& wedge, double x) const
{
    return (wedge.isOnRight() ? m_room.right() - x : x - m_room.left()) - LEADER_FOOT - LABEL_GAP;
}

void PieLayout::addBody(const std::vector<const Wedge*>& wedges)
{
    const double inner = m_radius * limited(m_model.innerShare, 0, MAX_INNER_SHARE);
    const auto addRim = [&](double from, double to, double radius) {
        for (const Wedge* wedge : wedges) {
            if (radius > 0 && wedge->start < to && wedge->end > from) {
                addWall(arc(*wedge, std::max(wedge->start, from), std::min(wedge->end, to), radius),
                        wedge->slice->color.darker(RIM_SHADE));
            }
        }
    };
    if (m_depth > 0) {
        for (const Wedge* wedge : wedges) {
            for (const double angle : {wedge->start, wedge->end}) {
                if (m_pull > 0)
                    addWall({pointOf(*wedge, angle, inner), pointOf(*wedge, angle, m_radius)},
                            wedge->slice->color.darker(CUT_SHADE));
            }
        }
        // Only the back half of the hole's wall shows, and it takes two calls because angles run
        // from -90 to 270. A slice from 150 to 200 gets an inner wall from 180 to 200 and an outer
        // one from 150 to 180.
        addRim(-90, 0, inner);
        addRim(180, 270, inner);
        addRim(0, 180, m_radius);
    }

    // Faces follow all the walls of the body, so they cover the parts of walls that lie behind
    // them.
    for (const Wedge* wedge : wedges)
        m_scene.add(Figure{faceOf(*wedge), wedge->slice->color});
    for (const Wedge* wedge : wedges) {
        if (m_wedges.size() > 1 && !wedge->slice->pulled && wedge->end - wedge->start > NARROWEST_SEAMED) {
            m_scene.add(Polyline{{pointOf(*wedge, wedge->start, inner), pointOf(*wedge, wedge->start, m_radius)},
                                 {QColor::fromRgbF(1, 1, 1, SEAM_ALPHA)}});
        }
    }
}

void PieLayout::addWall(const QPolygonF& edge, const QColor& color)
{
    QPolygonF foot = edge.translated(0, m_depth);
    // Reversed so that the outline runs along the edge and returns along the foot instead of
    // crossing itself.
    std::reverse(foot.begin(), foot.end());
    m_scene.add(Figure{polygonPath(edge + foot), color});
}

void PieLayout::addOutsideLabels(bool onRight)
{
    std::vector<const Wedge*> labelled;
    for (const Wedge& wedge : m_wedges) {
        if (wedge.isOnRight() == onRight && !wedge.slice->label.isEmpty())
            labelled.push_back(&wedge);
    }
    // When the side cannot hold them all, the largest slices keep theirs.
    std::stable_sort(labelled.begin(), labelled.end(),
                     [](auto* a, auto* b) { return a->slice->value > b->slice->value; });
    std::vector<QRectF> lines;
    double used = 0;
    for (const Wedge* wedge : labelled) {
        const double height = wedge->label.text.height();
        // `used` also grows for a label that is left out, so once one fails the later ones do too.
        // `lines` thus matches the front of `labelled`, and the loop below can pair them by index.
        used += height;
        if (used <= m_room.height())
            lines.emplace_back(0, elbowOf(*wedge).y() - height / 2, 1, height);
    }
    spreadVertically(lines, m_room.top(), m_room.bottom(), 0);

    const double side = onRight ? 1 : -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Wedge& wedge = *labelled[i];
        // A label that was moved toward the middle stays clear of the pie, which is wider there.
        const QPointF center = pointOf(wedge, 0, 0);
        const double y = lines[i].center().y();
        // Dividing by the squash measures the rise on the round disc: at radius 100 a rise of 60
        // leaves a half chord of 80. A label level with the centre or the wall below it has a rise
        // of 0.
        const double rise =
            std::max({0.0, center.y() - lines[i].bottom(), lines[i].top() - center.y() - m_depth}) / m_squash;
        const double halfChord = std::sqrt(std::max(0.0, m_radius * m_radius - rise * rise));
        const QPointF elbow(center.x() + side * std::max(halfChord, std::abs(elbowOf(wedge).x() - center.x())), y);

        const QPointF rim = pointOf(wedge, wedge.middle(), m_radius) + QPointF(0, wedge.nearness() > 0 ? m_depth : 0);
        m_scene.add(Polyline{{rim, elbow, elbow + QPointF(side * LEADER_FOOT, 0)},
                             {runtime::toColor(m_model.text.color, LEADER_ALPHA)}});
        Caption label = wedge.label;
        // The elbow may have moved outward since wrapLabels(), so the width is checked again, with
        // LABEL_GAP as tolerance.
        if (const double room = roomBeside(wedge, elbow.x()); label.text.width() > room + LABEL_GAP)
            label.text = shortenedToFit(wedge.slice->label, m_model.text, room);
        label.center = elbow + QPointF(side * (LEADER_FOOT + LABEL_GAP + label.text.width() / 2), 0);
        label.keepInside(m_model.bounds);
        m_scene.add(std::move(label));
    }
}

void PieLayout::addInsideLabels()
{
    // No further in than the middle of the ring, or a small pie's labels would meet at its centre.
    constexpr double INNERMOST_SHARE = 0.6;
    const double innermost =
        m_radius * std::max(INNERMOST_SHARE, (1 + limited(m_model.innerShare, 0, MAX_INNER_SHARE)) / 2);
    // labelRadius is negative here. With radius 100 and no hole, -30 puts the labels at 70, while
    // -50 is held at the innermost 60.
    const double radius = std::max(m_radius + m_model.labelRadius, innermost);
    // A copy, so that captions can be moved into the scene. Largest first, so where two labels
    // overlap the smaller slice loses its own.
    std::vector<Wedge> bySize = m_wedges;
    std::stable_sort(bySize.begin(), bySize.end(), [](auto& a, auto& b) { return a.slice->value > b.slice->value; });

    std::vector<QRectF> taken;
    for (Wedge& wedge : bySize) {
        // A label that is larger than its slice would seem to belong to the neighbours.
        if (qDegreesToRadians(wedge.end - wedge.start) * radius < wedge.label.text.height())
            continue;
        wedge.label.center = pointOf(wedge, wedge.middle(), radius);
        wedge.label.keepInside(m_model.bounds);
        const QRectF box = wedge.label.bounds();
        if (box.isEmpty()
            || std::any_of(taken.begin(), taken.end(), [&](auto& other) { return other.intersects(box); }))
            continue;
        taken.push_back(box);
        m_scene.add(std::move(wedge.label));
    }
}

// Draws nothing when every slice is hidden or there is no text; the disc stands for slices that
// are shown but have nothing to draw.
void PieLayout::addEmptyDisc()
{
    constexpr QRgb DISC_COLOR = 0xE4E7EB;
    constexpr QRgb TEXT_COLOR = 0x52606D;
    const bool hasShown = std::any_of(m_model.slices.begin(), m_model.slices.end(), [](auto& s) { return !s.hidden; });
    if (m_model.emptyText.isEmpty() || !hasShown)
        return;
    const QPointF center = m_room.center() - QPointF(0, m_depth / 2);
    QPainterPath disc;
    disc.addEllipse(center, m_radius, m_radius * m_squash);
    m_scene.add(Figure{disc, QColor(DISC_COLOR)});

    runtime::TextFormat format = m_model.text;
    format.color = TEXT_COLOR;
    Caption text{shortenedToFit(m_model.emptyText, format, 2 * m_radius * INNER_TEXT_SHARE)};
    text.center = center;
    m_scene.add(std::move(text));
}

} // namespace

std::vector<SliceRegion> layOutPie(const PieModel& model, Scene& scene)
{
    return PieLayout(model, scene).run();
}

} // namespace charting
