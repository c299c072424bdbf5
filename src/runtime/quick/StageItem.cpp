/*
 * Paints a stage into an image and shows that image through the scene graph. Damage reported by
 * the stage leads to requestRepaint(); updatePolish() then paints the damaged areas into the
 * picture and notes them as unsent, and updatePaintNode() hands those to the window as textures.
 * During a gesture painting pauses, and a matrix moves the last picture instead. Mouse, hover,
 * wheel and key events travel the other way, through deliver() to the current stage.
 */
#include "runtime/quick/StageItem.h"

#include "runtime/Trace.h"
#include "runtime/display/Renderer.h"
#include "runtime/input/KeyboardEvent.h"
#include "runtime/quick/TiledTextureNode.h"

#include <QQuickWindow>
#include <QSGRectangleNode>
#include <QtMath>

#include <utility>

namespace runtime {

namespace {

/// The picture that a hidden item gave up last, for the next item of that size to paint into: a tab that comes to the
/// front then paints into memory that the program has already, instead of faulting in a whole window of new pages.
QImage& sparePicture()
{
    static QImage spare;
    return spare;
}

} // namespace

StageItem::StageItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    // An item made inside a window met it before it was one of ours.
    watchWindow(window());
    setStage(make<Stage>());
}

StageItem::~StageItem()
{
    releaseStage();
}

// Null is replaced by a new empty stage, so m_stage needs no check once the constructor has run.
void StageItem::setStage(std::shared_ptr<Stage> stage)
{
    if (stage && stage == m_stage)
        return;
    releaseStage();
    m_stage = stage ? std::move(stage) : make<Stage>();
    m_stage->setDamageCallback([this] { requestRepaint(); });
    m_stage->addEventListener(Stage::POINTER_LOOK_CHANGED, &m_listenerOwner, [this] { showPointerLook(); });
    if (!size().isEmpty())
        m_stage->setSize(size());
    // The picture still shows the former stage, which no damage of the new one accounts for.
    m_repaintAll = true;
    updateOnScreen();
    endGesture();
}

void StageItem::releaseStage()
{
    // Null only when the constructor sets the first stage.
    if (!m_stage)
        return;
    // The stage is shared and may outlive the item, while its callbacks capture `this`.
    m_stage->setDamageCallback({});
    m_stage->removeEventListeners(&m_listenerOwner);
}

void StageItem::setColor(const QColor& color)
{
    if (std::exchange(m_color, color) == color)
        return;
    // The colour is painted into the picture beneath the stage, so a new one touches every pixel
    // without the stage reporting damage.
    m_repaintAll = true;
    requestRepaint();
    Q_EMIT colorChanged();
}

// ---- Painting ----

void StageItem::followGesture(const DisplayObject& subject)
{
    // For a new subject the picture is brought up to date before the matrix is recorded, so both
    // describe the same moment. updatePolish() measures later steps against that pair.
    if (!m_gesture || m_gesture->subject.get() != &subject) {
        m_gesture.reset();
        repaintDamage();
        m_gesture = {&subject, subject.concatenatedMatrix()};
    }
    m_gestureRest.startOnce(gestureRestTime, [this] { endGesture(); });
    requestRepaint();
}

void StageItem::endGesture()
{
    m_gestureRest.stop();
    m_gesture.reset();
    requestRepaint();
}

const QImage& StageItem::picture()
{
    // Painting puts the subject at its present place; moving the picture by the gesture's matrix
    // as well would shift it twice.
    if (m_gesture)
        endGesture();
    repaintDamage();
    return m_picture;
}

void StageItem::requestRepaint()
{
    if (!isVisible())
        return;
    // Both are needed: polish() leads to the painting, update() to the sending of what was
    // painted.
    polish();
    update();
}

void StageItem::updatePolish()
{
    // The subject is held weakly. If it is gone, the gesture no longer counts and normal painting
    // resumes.
    if (m_gesture && m_gesture->subject) {
        // Undoes the painted position, then applies the present one: a subject painted at x = 100
        // and now at 130 moves the picture by 30.
        m_gestureMatrix = m_gesture->paintedMatrix.inverted() * m_gesture->subject->concatenatedMatrix();
        return;
    }
    m_gestureMatrix.reset();
    // The damage is not taken here, so it waits for a later repaint.
    if (m_stage->isPaintingHeld())
        return;
    guarded("paint", [this] { repaintDamage(); });
}

void StageItem::repaintDamage()
{
    const double ratio = pixelRatio();
    // Rounded up so that a partly covered last pixel is included: a width of 100.5 at ratio 1.5
    // gives 150.75, hence 151 pixels.
    const QSize pixels(qCeil(width() * ratio), qCeil(height() * ratio));
    if (pixels != m_picture.size() || ratio != m_pictureRatio) {
        QImage& spare = sparePicture();
        // A spare that shares its pixels is passed over, since painting into it would first copy
        // them all.
        m_picture = spare.size() == pixels && spare.isDetached() ? std::exchange(spare, QImage())
                                                                 : QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_pictureRatio = ratio;
        // A new image is uninitialised and a spare shows old content, so no part may be left
        // unpainted.
        m_repaintAll = true;
    }

    QRegion damage;
    if (std::exchange(m_repaintAll, false)) {
        m_stage->forgetDamage();
        damage = m_picture.rect();
    } else {
        damage = m_stage->takeDamage(ratio);
    }
    if (damage.isEmpty() || m_picture.isNull())
        return;

    paintArea(m_picture, *m_stage, QTransform::fromScale(ratio, ratio), damage, m_color);
    // Areas add up over several paints, such as one made by picture() between frames, until
    // updatePaintNode() takes them.
    m_unsent += damage;
}

void StageItem::releasePicture()
{
    // Only one is kept, so that hidden tabs still hold no pictures.
    if (m_picture.isDetached())
        sparePicture() = std::move(m_picture);
    m_picture = QImage();
    m_unsent = {};
    m_repaintAll = true;
    // The nodes are deleted in updatePaintNode(), where the scene graph may be changed; here they
    // are only marked.
    m_dropTextures = true;
    // requestRepaint() would return early, as the item is already hidden.
    update();
}

void StageItem::watchWindow(QQuickWindow* window)
{
    // After a move to another window, the former one must no longer report here.
    disconnect(m_windowVisibility);
    if (window)
        m_windowVisibility = connect(window, &QWindow::visibilityChanged, this, [this] { updateOnScreen(); });
}

void StageItem::updateOnScreen()
{
    // A minimised window can still count as visible, so its state is asked for too.
    const bool windowShows = window() && window()->isVisible() && window()->visibility() != QWindow::Minimized;
    m_stage->setOnScreen(isVisible() && windowShows);
}

QSGNode* StageItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* /*data*/)
{
    if (std::exchange(m_dropTextures, false)) {
        delete oldNode;
        oldNode = nullptr;
        // If the item was shown and painted again before this call, new nodes are built below and
        // receive the whole picture.
        if (m_picture.isNull())
            return nullptr;
    }
    if (m_picture.isNull())
        return oldNode;
    QSGNode* root = oldNode;
    if (!root) {
        // The order matters: the ground lies behind the picture, and the casts below rely on it
        // being the first child and the picture the last.
        root = new QSGNode;
        root->appendChildNode(window()->createRectangleNode());
        root->appendChildNode(new TiledTextureNode);
    }

    // The picture holds the colour already; the ground shows only where a gesture has moved the picture away.
    auto* const ground = static_cast<QSGRectangleNode*>(root->firstChild());
    ground->setColor(m_color);
    ground->setRect(m_gestureMatrix.isIdentity() ? QRectF() : boundingRect());

    auto* const picture = static_cast<TiledTextureNode*>(root->lastChild());
    // Only the difference is added, because the item's total goes on when the node is replaced.
    const qint64 sentBefore = picture->sentPixels();
    picture->update(*window(), m_picture, std::exchange(m_unsent, {}), m_color.alpha() == 255);
    m_sentPixels += picture->sentPixels() - sentBefore;
    // From picture pixels to item units, then along with the gesture: at ratio 2, pixel 200 lies
    // at 100, and a shift of 30 brings it to 130.
    const QMatrix4x4 matrix(QTransform::fromScale(1 / m_pictureRatio, 1 / m_pictureRatio) * m_gestureMatrix);
    if (picture->matrix() != matrix)
        picture->setMatrix(matrix);
    return root;
}

void StageItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size())
        return;
    guarded("resize", [&] { m_stage->setSize(newGeometry.size()); });
    // This also requests the repaint that the new size needs, even if no gesture was going on.
    endGesture();
}

void StageItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        watchWindow(value.window);
    if (change == ItemVisibleHasChanged && !value.boolValue)
        releasePicture();
    if (change == ItemVisibleHasChanged || change == ItemSceneChange)
        updateOnScreen();
    if (change == ItemVisibleHasChanged || change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        requestRepaint();
}

double StageItem::pixelRatio() const
{
    return window() ? window()->effectiveDevicePixelRatio() : 1;
}

// ---- Input ----

void StageItem::deliver(const std::function<void(Stage&)>& input)
{
    // A listener may give the item another stage.
    const auto stage = m_stage;
    guarded("input", [&] { input(*stage); });
}

void StageItem::mousePressEvent(QMouseEvent* event)
{
    deliver([&](Stage& stage) { stage.pointer().press(event->position(), event->modifiers()); });
    // Asked after the press, whose listeners may change the focus or the stage. Without active
    // focus the item would get no key events.
    if (m_stage->focus())
        forceActiveFocus();
}

void StageItem::mouseMoveEvent(QMouseEvent* event)
{
    deliver([&](Stage& stage) { stage.pointer().move(event->position(), event->modifiers()); });
}

void StageItem::mouseReleaseEvent(QMouseEvent* event)
{
    deliver([&](Stage& stage) { stage.pointer().release(event->position(), event->modifiers()); });
}

void StageItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press has arrived as a press too, and the pointer counts clicks itself.
    event->accept();
}

void StageItem::mouseUngrabEvent()
{
    // The grab can also end after an ordinary release, when there is no press left to cancel.
    if (m_stage->pointer().isDown())
        deliver([](Stage& stage) { stage.pointer().cancel(); });
}

void StageItem::hoverMoveEvent(QHoverEvent* event)
{
    // Qt Quick repeats the last hover with every frame.
    if (!samePoint(event->position(), m_stage->pointer().position()))
        deliver([&](Stage& stage) { stage.pointer().move(event->position(), event->modifiers()); });
}

void StageItem::hoverLeaveEvent(QHoverEvent* /*event*/)
{
    deliver([](Stage& stage) { stage.pointer().leave(); });
}

void StageItem::wheelEvent(QWheelEvent* event)
{
    // One notch is 120 units. The division is in floating point, so a fine step of 30 counts as
    // 0.25 and not as 0.
    const double notches = event->angleDelta().y() / static_cast<double>(QWheelEvent::DefaultDeltasPerStep);
    deliver([&](Stage& stage) {
        event->setAccepted(stage.pointer().wheel(event->position(), notches, event->modifiers()));
    });
}

void StageItem::keyPressEvent(QKeyEvent* event)
{
    sendKey(KeyboardEvent::KEY_DOWN, *event);
}

void StageItem::keyReleaseEvent(QKeyEvent* event)
{
    sendKey(KeyboardEvent::KEY_UP, *event);
}

void StageItem::sendKey(std::string_view type, QKeyEvent& event)
{
    KeyboardEvent key(type, event.key(), event.modifiers(), event.text());
    key.autoRepeat = event.isAutoRepeat();
    // A key the stage does not accept is left for Qt Quick to offer to the parent items.
    deliver([&](Stage& stage) { event.setAccepted(stage.sendKey(key)); });
}

void StageItem::showPointerLook()
{
    setCursor(m_stage->currentCursor());
    // toolTipPosition shares this signal, so bindings read the position again when the text
    // changes, not at every move.
    if (const QString text = m_stage->currentToolTip(); std::exchange(m_toolTip, text) != text)
        Q_EMIT toolTipChanged();
}

} // namespace runtime
