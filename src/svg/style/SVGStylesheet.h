#pragma once

#include "svg/style/SVGStyle.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace dravlo::svg {

/// A style sheet in a small subset of CSS: no comments, at-rules or specificity. The later rule wins.
///
/// Root containers hold their sheets by shared_ptr, so reading a sheet anew restyles every tree that shares it at
/// that tree's next draw.
class SVGStylesheet final {
public:
    SVGStylesheet() = default;
    /// An empty text gives a sheet without rules.
    explicit SVGStylesheet(const QString& text);

    /// Replaces the rules and tells whether any was kept. Throws INVALID_STYLESHEET if the text has no rule block at
    /// all, and INVALID_STYLEPROPERTYVALUE for a bad value.
    bool parse(const QString& text);
    QString toString() const;
    /// Appends the other sheet's rules.
    void merge(const SVGStylesheet& other);

    const std::vector<SVGStyle>& rules() const { return m_rules; }
    /// Whether a rule asks for an element's previous sibling ("a + b").
    bool looksAtSiblings() const;

    /// Counts changes to the rules of any sheet, so that matches found earlier are known to be stale.
    static std::uint64_t changes() { return s_changes; }
    /// The value of the last matching rule that has one.
    const SVGStyleValue& getElementProperty(const SVGElement& element, StyleProperty property) const;
    /// The value in the last rule with exactly this selector; earlier ones are not asked.
    const SVGStyleValue& getSelectorProperty(const SVGStyleSelector& selector, StyleProperty property) const;

private:
    static void noteChange() { ++s_changes; }

    std::vector<SVGStyle> m_rules;
    static inline std::uint64_t s_changes = 0;
};

} // namespace dravlo::svg
