#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/text/TextLayout.h"

namespace maps {

/// A note in a corner of a map, on a translucent plate that keeps it readable on any ground. It wraps rather than lose
/// a word, and lets the pointer through.
class SmallPrint final : public runtime::DisplayObject {
public:
    const QString& text() const { return m_text; }
    /// Shown from the next fit() on.
    void setText(const QString& text) { m_text = text; }

    /// Sets the text a little smaller than the map's `format`, and at most `room` wide.
    void fit(runtime::TextFormat format, double room);
    /// Empty without a text.
    QSizeF plateSize() const { return m_plateSize; }

protected:
    runtime::Bounds contentBounds() const override { return QRectF(QPointF(), m_plateSize); }
    void paintContent(QPainter& painter) const override;
    bool hitTestContent(QPointF) const override { return false; }

private:
    QString m_text;
    runtime::TextLayout m_layout;
    QSizeF m_plateSize{0, 0};
};

} // namespace maps
