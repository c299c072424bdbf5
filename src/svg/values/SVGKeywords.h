#pragma once

#include "svg/SVGError.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>

namespace dravlo::svg {

/// A style value that is one of a few words. `Words` lists them, the default first, beside the enum `Type` that has
/// them in the same order.
template <typename Words>
class SVGKeyword : public Words {
public:
    using Type = typename Words::Type;

    /// Throws INVALID_STYLEPROPERTYVALUE and stays as it is for any other text.
    void parse(QStringView text)
    {
        const auto found = std::find(Words::words.begin(), Words::words.end(), text.trimmed());
        if (found == Words::words.end())
            throw SVGError(SVGError::INVALID_STYLEPROPERTYVALUE);
        m_type = static_cast<Type>(found - Words::words.begin());
    }

    QString toString() const { return Words::words[m_type].toString(); }
    Type type() const { return m_type; }

private:
    Type m_type{};
};

struct TextAnchorWords {
    enum Type { START, MIDDLE, END };
    static constexpr std::array<QStringView, 3> words{u"start", u"middle", u"end"};
};

struct LinecapWords {
    enum Type { BUTT, ROUND, SQUARE };
    static constexpr std::array<QStringView, 3> words{u"butt", u"round", u"square"};
};

struct LinejoinWords {
    enum Type { MITER, ROUND, BEVEL };
    static constexpr std::array<QStringView, 3> words{u"miter", u"round", u"bevel"};
};

struct VisibilityWords {
    enum Type { VISIBLE, HIDDEN };
    static constexpr std::array<QStringView, 2> words{u"visible", u"hidden"};
};

class SVGTextAnchor final : public SVGKeyword<TextAnchorWords> {};
class SVGStrokeLinecap final : public SVGKeyword<LinecapWords> {};
class SVGStrokeLinejoin final : public SVGKeyword<LinejoinWords> {};

class SVGVisibility final : public SVGKeyword<VisibilityWords> {
public:
    bool visible() const { return type() == VISIBLE; }
};

} // namespace dravlo::svg
