// How the view zooms, scrolls, lines objects up and plays animations.

#include "diagram/view/DiagramView.h"

#include "components/effects/Tween.h"
#include "diagram/DiagramError.h"
#include "diagram/anim/BoxTweener.h"
#include "diagram/anim/PathTweener.h"
#include "diagram/anim/TweenEngine.h"
#include "diagram/layers/DiagramLayer.h"
#include "diagram/view/AnchorPoint.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramLink.h"

namespace dravlo::diagram {

namespace {

constexpr double effectDuration = 500;
/// Zooming in stops when the view's longer side would be this long.
constexpr double largestZoomedSide = 2880;
constexpr unsigned alignmentFrequency = 50;
constexpr unsigned alignmentDuration = 800;

// Eases along a quarter circle, fast at first and slow at the end: halfway through, remaining is
// 0.5 and the root of 0.75 gives about 87% of the change. From duration onwards the result stays
// at start + change, which also avoids dividing by a zero duration.
double circularOut(double elapsed, double start, double change, double duration)
{
    const double remaining = elapsed < duration ? 1 - elapsed / duration : 0;
    return start + change * std::sqrt(1 - remaining * remaining);
}

} // namespace

// ---- Zoom and scrolling ----

void DiagramView::setChildrenScaleX(double scale)
{
    // Only one direction changes, so the two scales can differ until centeredZoom() sets both to
    // the same target.
    m_childrenScale.setWidth(scale);
    layOutChildren();
}

void DiagramView::setChildrenScaleY(double scale)
{
    m_childrenScale.setHeight(scale);
    layOutChildren();
}

void DiagramView::centeredZoom(double factor, bool relative)
{
    // Zero and NaN are rejected as errors of the caller. A negative factor passes and ends up at
    // the smallest scale.
    if (factor == 0 || std::isnan(factor))
        throw DiagramError(DiagramError::INTERNAL);
    const double largest = largestZoomedSide / std::max(width(), height());
    const double smallest = std::max(width() / docwidth(), height() / docheight());
    // With a view of 1440 by 900 and a document of 2000 by 1000, largest is 2 and smallest 0.9, so
    // a factor of 3 becomes 2 and 0.5 becomes 0.9. The smallest scale lets the document fill the
    // view both ways, and it wins if the limits cross. A relative factor starts from the
    // horizontal scale.
    const double target = std::max(smallest, std::min(largest, relative ? childrenScaleX() * factor : factor));
    // A document without width or height makes the division above infinite or NaN; the zoom is
    // then dropped.
    if (!std::isfinite(target) || target <= 0)
        return;

    // Each step is computed from these starting values, not from the step before, so rounding does
    // not add up. They are captured by value because the animation goes on after this method has
    // returned.
    const QSizeF scale = m_childrenScale;
    const QSizeF growth = QSizeF(target, target) - scale;
    const QPointF scroll(horizontalScrollPosition(), verticalScrollPosition());
    const auto show = [=, this](double progress) {
        // The last step takes the target itself, free of any rounding left by the sum.
        m_childrenScale = progress < 1 ? scale + growth * progress : QSizeF(target, target);
        layOutChildren();
        // Half the view times the growth keeps the middle in place: from scale 1 and position 0, a
        // view 800 wide zoomed to 1.5 scrolls by 200, and the content point at 400, now at 600, is
        // still in the centre.
        setHorizontalScrollPosition(scroll.x() + width() / 2 * growth.width() * progress);
        setVerticalScrollPosition(scroll.y() + height() / 2 * growth.height() * progress);
    };
    components::Tween::playOnce(this, {.duration = effectDuration, .onUpdate = show, .easing = circularOut});
}

void DiagramView::scrollMove(double dx, double dy)
{
    // A step that would end below zero is skipped, not shortened: at position 5, a dx of -8 leaves
    // 5. Fractions are cut off first, and each direction is judged on its own.
    if (const double x = horizontalScrollPosition() + std::trunc(dx); x >= 0)
        setHorizontalScrollPosition(x);
    if (const double y = verticalScrollPosition() + std::trunc(dy); y >= 0)
        setVerticalScrollPosition(y);
}

void DiagramView::scrollTo(double x, double y)
{
    const auto glide = [this](double from, double to, void (Canvas::*scroll)(double)) {
        // A negative target leaves that direction where it is, so one axis can be scrolled alone.
        // Since the fraction is already cut off, -0.4 counts as 0.
        if (to >= 0) {
            components::Tween::playOnce(
                this, {.from = from, .to = to, .duration = effectDuration, .onUpdate = std::bind_front(scroll, this)});
        }
    };
    glide(horizontalScrollPosition(), std::trunc(x), &Canvas::setHorizontalScrollPosition);
    glide(verticalScrollPosition(), std::trunc(y), &Canvas::setVerticalScrollPosition);
}

double DiagramView::captionOffset() const
{
    // Turns the scroll position back into unscaled units: 300 at scale 1.5 gives 200.
    return horizontalScrollBar() ? horizontalScrollPosition() / childrenScaleX() : 0;
}

// ---- Arranging objects ----

void DiagramView::alignSelection(AlignmentMode mode, double spacing, bool animated)
{
    Objects objects = getSelectedObjects();
    // Links and captions are not lined up themselves. The list is a copy, so the selection stays
    // as it was.
    std::erase_if(objects, [](DiagramObject* object) {
        return dynamic_cast<DiagramLink*>(object) || dynamic_cast<DiagramAnnotation*>(object);
    });
    alignElements(objects, mode, spacing, animated);
}

void DiagramView::alignElements(const Objects& objects, AlignmentMode mode, double spacing, bool animated)
{
    const auto pinned = pin();
    // Shared ownership keeps the objects alive while others are being placed. Nulls are dropped
    // here, so the indexes of members and boxes agree.
    std::vector<std::shared_ptr<DiagramObject>> members;
    for (DiagramObject* object : objects) {
        if (object)
            members.push_back(runtime::share(object));
    }
    if (members.size() < 2)
        return;
    // Stopped before the boxes are measured, so that a running animation does not move the objects
    // in between. The stop inside animate() would come too late for that.
    if (animated)
        stopAnimation();

    std::vector<QRectF> boxes;
    boxes.reserve(members.size());
    for (const auto& member : members)
        boxes.push_back(member->innerbox());
    Tweeners tweeners;
    // alignBoxes() knows only rectangles; the index it returns leads back to the member whose box
    // it was.
    for (const auto& [index, box] : alignBoxes(boxes, mode, spacing)) {
        if (animated)
            tweeners.push_back(std::make_shared<BoxTweener>(members[index].get(), box, TweenTiming(), true));
        else
            members[index]->setPlacement(box, true);
    }
    // Without animation the list is empty, and animate() returns without touching the engine.
    animate(std::move(tweeners), alignmentFrequency, alignmentDuration, components::easing::cubicOut);
}

void DiagramView::moveToTop(DiagramObject* object)
{
    auto* layer = object ? dynamic_cast<DiagramLayer*>(object->parent()) : nullptr;
    if (!layer)
        return;
    // The last child is the topmost one.
    const auto raise = [layer](DiagramObject* child) { layer->setChildIndex(child, layer->numChildren() - 1); };
    // The object that the layer's retrieveObject() returns keeps its place, but what is attached
    // to it is still raised below.
    if (layer->retrieveObject() != object)
        raise(object);
    // Raised after the object, so that they end up above it. Anchored objects with another master
    // or in another layer are left alone.
    for (const auto& anchor : object->anchors()) {
        DiagramObject* const attached = anchor->target();
        if (attached && attached->masterobject() == object && attached->parent() == layer)
            raise(attached);
    }
}

// ---- Animation ----

void DiagramView::animate(Tweeners tweeners, unsigned frequency, unsigned duration, components::EasingFunction easing)
{
    if (tweeners.empty())
        return;
    const auto pinned = pin();
    if (!m_engine)
        m_engine = std::make_unique<TweenEngine>(this);
    // The view has one engine, made on first use, so a new animation replaces the running one. It
    // is stopped before the settings change, so that they do not affect the old animation.
    m_engine->stop();
    m_engine->setDuration(duration);
    m_engine->setFrequency(frequency);
    m_engine->setEasingfunction(std::move(easing));
    m_engine->play(std::move(tweeners));
}

void DiagramView::stopAnimation()
{
    if (m_engine)
        m_engine->stop();
}

bool DiagramView::isAnimationPlaying() const
{
    return m_engine && m_engine->playing();
}

void DiagramView::pendSpriteToAnimation(DiagramObject* sprite, const QRectF& box, Tweeners& tweeners)
{
    if (!sprite)
        return;
    if (DiagramAnnotation* annotation = sprite->annotation()) {
        // The caption makes the same shift as the sprite's top left corner and keeps its size: a
        // sprite going from (10,10) to (50,30) moves it by (40,20). Nothing moves until the list
        // is handed to animate().
        const QPointF shift = box.topLeft() - sprite->innerbox().topLeft();
        tweeners.push_back(std::make_shared<BoxTweener>(annotation, annotation->innerbox().translated(shift)));
    }
    tweeners.push_back(std::make_shared<BoxTweener>(sprite, box));
}

void DiagramView::pendLinkToAnimation(DiagramLink* link, const Path& points, Tweeners& tweeners)
{
    if (!link || points.size() < 2 || link->points().size() < 2)
        return;
    // Only the first two points count, as the new ends; further ones are ignored. An orthogonal
    // link gets a corner between them, making three points.
    Path path{points[0], points[1]};
    if (link->linktype().orthogonal())
        path.insert(path.begin() + 1, PathTweener::cornerFor(*link, points[0], points[1]));

    const auto tweener = std::make_shared<PathTweener>(link, std::move(path));
    tweeners.push_back(tweener);
    // After the link's, because a link that takes new points drags its label along.
    if (const auto box = tweener->finalAnnotationBox())
        tweeners.push_back(std::make_shared<BoxTweener>(link->annotation(), *box));
}

} // namespace dravlo::diagram
