#pragma once

#include <QString>
#include <QStringView>

namespace dravlo::svg {

/// The value of the extension property `lock`: the edges and centre lines of its svg element to which a part keeps
/// its distance when that element is resized. SVGSizer applies it.
class XSVGLock final {
public:
    enum Flag : unsigned {
        NONE = 0,
        TOP = 1,
        LEFT = 2,
        RIGHT = 4,
        BOTTOM = 8,
        HCENTER = 16,
        VCENTER = 32,
        ALL = TOP | LEFT | RIGHT | BOTTOM,
    };

    /// Adds the flags whose words occur in the text; "none" and "all" replace what is held. An empty text throws
    /// INVALID_STYLEPROPERTYVALUE.
    void parse(QStringView text);
    QString toString() const;

    unsigned type() const { return m_type; }
    bool isNone() const { return m_type == NONE; }
    bool isTop() const { return m_type & TOP; }
    bool isLeft() const { return m_type & LEFT; }
    bool isRight() const { return m_type & RIGHT; }
    bool isBottom() const { return m_type & BOTTOM; }
    bool isHCenter() const { return m_type & HCENTER; }
    bool isVCenter() const { return m_type & VCENTER; }

private:
    unsigned m_type = NONE;
};

} // namespace dravlo::svg
