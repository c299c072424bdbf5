#pragma once

#include "runtime/net/Request.h"
#include "shell/DashboardItem.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>

namespace yorvex {

/// A tile's picture, spanning the item's width from its top. Only tiles near the screen exist, so a long list holds a
/// few decoded pictures and no more. One that cannot be decoded never becomes `ready`.
class Thumbnail : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(yorvex::DashboardItem* item READ item WRITE setItem NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    /// Of the two upper corners.
    Q_PROPERTY(double radius MEMBER m_radius NOTIFY changed)

public:
    using QQuickPaintedItem::QQuickPaintedItem;

    DashboardItem* item() const { return m_item; }
    void setItem(DashboardItem* item);
    bool ready() const { return !m_image.isNull(); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    void decode();
    void setImage(QImage image);

    QPointer<DashboardItem> m_item;
    QImage m_image;
    double m_radius = 0;
    runtime::Request m_decoding;
};

} // namespace yorvex
