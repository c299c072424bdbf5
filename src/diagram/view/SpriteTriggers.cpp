/*
 * Handles two things for one sprite: the listeners on its symbol's parts, and the editing UI shown
 * on hovering. arm() picks the parts for the view's link mode and remembers that mode, so that
 * spriteEntered() can tell when the choice is stale. The UI goes up in showUI() and comes down in
 * hideUI(), either after a delay or at once. All instances share showingUI, through which a sprite
 * that shows its UI first takes down that of another.
 */
#include "diagram/view/SpriteTriggers.h"

#include "diagram/actions/ActionsManager.h"
#include "diagram/actions/LinkAction.h"
#include "diagram/library/SVGAsset.h"
#include "diagram/ui/DiagramObjectUI.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramView.h"
#include "runtime/input/MouseEvent.h"

namespace dravlo::diagram {

using runtime::MouseEvent;

namespace {

/// There is one pointer, so at most one sprite in the program shows its UI for it.
runtime::Weak<SpriteTriggers> showingUI;

} // namespace

SpriteTriggers::SpriteTriggers(DiagramSprite& sprite) : m_sprite(sprite)
{
    sprite.addEventListener(MouseEvent::ROLL_OUT, this, &SpriteTriggers::spriteLeft);
}

// ---- Actions ----

void SpriteTriggers::arm()
{
    // Clearing first lets arm() be called repeatedly without a part triggering twice. If it then
    // returns for want of a symbol or view, m_armedMode stays empty and the next spriteEntered()
    // tries again.
    disarm();
    SVGAsset* const asset = m_sprite.sprite();
    if (!asset || !m_sprite.view())
        return;

    const DiagramView::LinkMode mode = m_sprite.view()->linkMode();
    m_armedMode = mode;
    if (mode == DiagramView::MANUAL_LINK_MODE && !dynamic_cast<DiagramAnnotation*>(&m_sprite)) {
        listenTo(*asset, LinkAction::ID, false);
        return;
    }
    // A caption's own svg element starts its text editing.
    std::vector<svg::SVGElement*> parts = asset->getElements();
    parts.insert(parts.begin(), asset);
    for (svg::SVGElement* part : parts) {
        const auto actionOn = [&](svg::StyleProperty gesture) {
            const QString action = part->getStyleProperty(gesture).toString();
            // Outside link modes a link action counts as none, so a part with a link on click and
            // another action on double click gets the latter. In other modes its click action wins
            // and the double click is ignored.
            return mode == DiagramView::NO_LINK_MODE && action == LinkAction::ID ? QString() : action;
        };
        if (const QString action = actionOn(svg::StyleProperty::ActionClick); !action.isEmpty())
            listenTo(*part, action, false);
        else if (const QString second = actionOn(svg::StyleProperty::ActionDoubleclick); !second.isEmpty())
            listenTo(*part, second, true);
    }
}

void SpriteTriggers::disarm()
{
    // The list is emptied before the loop, and parts that have ended since are skipped. The
    // constructor's listener is on the sprite itself and stays.
    for (const auto& part : std::exchange(m_parts, {})) {
        if (part)
            part->removeEventListeners(this);
    }
    m_armedMode.reset();
}

void SpriteTriggers::listenTo(runtime::Sprite& part, const QString& action, bool onDoubleClick)
{
    // Asked at each event rather than once, since the view, its mode and its active tool can
    // change after arming. Null means that the event is ignored.
    const auto manager = [this, action]() -> ActionsManager* {
        DiagramView* const view = m_sprite.view();
        const bool linkToolLeft = view && view->linkMode() == DiagramView::MANUAL_LINK_MODE && action == LinkAction::ID
                                  && view->activetool() != ActionsManager::LINK_TOOL_ID;
        return view && !linkToolLeft ? view->actionsmanager() : nullptr;
    };

    m_parts.emplace_back(&part);
    part.addEventListener(MouseEvent::ROLL_OVER, this, [=, this](MouseEvent& event) {
        if (auto* actions = manager())
            actions->rollOver(action, &m_sprite, &event);
    });
    part.addEventListener(MouseEvent::ROLL_OUT, this, [=, this](MouseEvent& event) {
        if (auto* actions = manager())
            actions->rollOut(action, &m_sprite, &event);
    });
    part.addEventListener(onDoubleClick ? MouseEvent::DOUBLE_CLICK : MouseEvent::MOUSE_DOWN, this,
                          [=, this](MouseEvent& event) {
                              if (auto* actions = manager())
                                  actions->triggerAction(action, &m_sprite, &event);
                          });
    if (onDoubleClick) {
        // What is pressed lies somewhere inside the part, and may be a line of text that was made a moment ago.
        part.addEventListener(MouseEvent::MOUSE_DOWN, this, [](MouseEvent& event) {
            // Enabled on the press, so that it is in force by the time the second click completes
            // the gesture.
            if (auto* pressed = event.targetAs<runtime::Sprite>())
                pressed->setDoubleClickEnabled(true);
        });
    }
}

// ---- The UI under the pointer ----

void SpriteTriggers::spriteEntered()
{
    // The sprite must be in a view by now; arm() alone copes without one.
    const DiagramView& view = *m_sprite.view();
    // The view tells only the sprites outside groups that its link mode has changed.
    if (m_armedMode != view.linkMode())
        arm();

    // A pointer that returns 500 ms after leaving stops the 800 ms timer. The sprite is still
    // selected by mouse-over, so showUI() is skipped and the UI simply stays.
    m_hideTimer.stop();
    if (view.showUIOnRollOver() && view.activetool().isEmpty() && !m_sprite.selected()
        && !m_sprite.selectedByMouseOver())
        showUI();
}

void SpriteTriggers::spriteLeft()
{
    if (m_sprite.selectedByMouseOver())
        m_hideTimer.startOnce(hideDelay, [this] { hideUI(); });
}

void SpriteTriggers::showUI()
{
    if (showingUI)
        showingUI->hideUI();
    // Has to follow the hiding above, because hideUI() clears showingUI when it belongs to the
    // instance being hidden.
    showingUI = this;
    m_sprite.setSelectedByMouseOver(true);
    if (m_sprite.ui())
        m_sprite.ui()->addEventListener(MouseEvent::ROLL_OUT, this, &SpriteTriggers::hideUI);
}

void SpriteTriggers::hideUI()
{
    m_hideTimer.stop();
    if (m_sprite.selectedByMouseOver())
        m_sprite.setSelectedByMouseOver(false);
    // Another sprite may have taken over by now, and its claim must stand.
    if (showingUI == this)
        showingUI = nullptr;
}

} // namespace dravlo::diagram
