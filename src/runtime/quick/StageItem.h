#pragma once

#include "runtime/Timer.h"
#include "runtime/display/Stage.h"

#include <QImage>
#include <QQuickItem>

namespace runtime {

/// Shows a `Stage` in a Qt Quick window and feeds it the window's input. Register it for QML with
/// `qmlRegisterType<runtime::StageItem>`. One finger arrives as the pointer; pointer handlers above the item may take
/// it over for gestures.
///
/// The stage is painted into a picture, changed areas only, and the window shows that picture as a texture: moving,
/// scaling or fading the item paints no node, and while nothing changes no frame is drawn.
class StageItem : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QString toolTip READ toolTip NOTIFY toolTipChanged)
    Q_PROPERTY(QPointF toolTipPosition READ toolTipPosition NOTIFY toolTipChanged)

public:
    /// How long a gesture must rest before the sharp picture is painted.
    static constexpr double gestureRestTime = 150;

    explicit StageItem(QQuickItem* parent = nullptr);
    ~StageItem() override;

    /// The item starts with an empty stage of its own, and keeps its stage at its own size.
    const std::shared_ptr<Stage>& stage() const { return m_stage; }
    void setStage(std::shared_ptr<Stage> stage);

    /// Lies behind the stage. Transparent at first.
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    QString toolTip() const { return m_toolTip; }
    QPointF toolTipPosition() const { return m_stage->pointer().position(); }

    /// Call before each step of a pan or pinch that moves or scales `subject`. Until the gesture rests nothing is
    /// painted: the picture as it was follows the subject instead.
    void followGesture(const DisplayObject& subject);
    void endGesture();

    /// The stage as it is now, at the window's resolution.
    const QImage& picture();
    /// Whether the item keeps a picture of its stage, which it does only while it is visible.
    bool holdsPicture() const { return !m_picture.isNull(); }
    /// How many pixels of its picture the item has sent to the window as textures, in all.
    qint64 sentPixels() const { return m_sentPixels; }

Q_SIGNALS:
    void colorChanged();
    void toolTipChanged();

protected:
    void updatePolish() override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    struct Gesture {
        Weak<const DisplayObject> subject;
        QTransform paintedMatrix;
    };

    void releaseStage();
    /// A hidden item keeps neither its picture nor the textures made of it: a tab that is not shown costs no memory
    /// for them, and is painted afresh when it is shown again.
    void releasePicture();
    /// Tells the stage whether it is seen, so that animations can rest while it is not.
    void updateOnScreen();
    void watchWindow(QQuickWindow* window);
    void requestRepaint();
    void repaintDamage();
    void showPointerLook();
    void sendKey(std::string_view type, QKeyEvent& event);
    void deliver(const std::function<void(Stage&)>& input);
    double pixelRatio() const;

    std::shared_ptr<Stage> m_stage;
    Trackable m_listenerOwner;
    QColor m_color = Qt::transparent;
    QString m_toolTip;

    QImage m_picture;
    double m_pictureRatio = 1;
    bool m_repaintAll = true;
    /// Painted, and not yet handed to the window.
    QRegion m_unsent;
    bool m_dropTextures = false;
    qint64 m_sentPixels = 0;
    QMetaObject::Connection m_windowVisibility;

    std::optional<Gesture> m_gesture;
    QTransform m_gestureMatrix;
    Timer m_gestureRest;
};

} // namespace runtime
