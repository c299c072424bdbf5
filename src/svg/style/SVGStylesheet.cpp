/*
 * Splits a style sheet's text into rules and answers look-ups from them. Rules keep the order of
 * the text and merge() appends, so look-ups walk backwards and a later rule wins, however specific
 * an earlier selector is. Both parse() and merge() call noteChange() before they touch the rules.
 */
#include "svg/style/SVGStylesheet.h"

#include "svg/SVGError.h"

#include <algorithm>

namespace dravlo::svg {
namespace {

/// The pieces of the form "selector { block }" in which neither selector nor block is empty.
std::vector<QStringView> ruleTexts(QStringView text)
{
    // The pieces are views into the caller's text, which must outlive them.
    std::vector<QStringView> pieces;
    for (qsizetype opening = 0; (opening = text.indexOf(u'{')) >= 0;) {
        if (opening == 0 || text.sliced(opening + 1).startsWith(u'}')) {
            text = text.sliced(opening + 1);
            continue;
        }
        const qsizetype closing = text.indexOf(u'}', opening);
        // An unclosed last block is dropped; the pieces found before it stay.
        if (closing < 0)
            break;
        pieces.push_back(text.first(closing + 1));
        text = text.sliced(closing + 1);
    }
    return pieces;
}

} // namespace

SVGStylesheet::SVGStylesheet(const QString& text)
{
    if (!text.isEmpty())
        parse(text);
}

bool SVGStylesheet::parse(const QString& text)
{
    if (text.isEmpty())
        throw SVGError(SVGError::INVALID_STYLESHEET);
    noteChange();
    m_rules.clear();
    const std::vector<QStringView> pieces = ruleTexts(text);
    // The old rules are already gone here, unlike at the throw for an empty text.
    if (pieces.empty())
        throw SVGError(SVGError::INVALID_STYLESHEET);
    for (const QStringView piece : pieces) {
        if (SVGStyle rule; rule.parse(piece))
            m_rules.push_back(std::move(rule));
    }
    return !m_rules.empty();
}

QString SVGStylesheet::toString() const
{
    QString text;
    for (const SVGStyle& rule : m_rules)
        text += rule.toString() + u'\n';
    return text;
}

void SVGStylesheet::merge(const SVGStylesheet& other)
{
    // The other sheet may be this one.
    const std::vector added = other.m_rules;
    noteChange();
    m_rules.insert(m_rules.end(), added.begin(), added.end());
}

bool SVGStylesheet::looksAtSiblings() const
{
    // Parsing splits at '+', so no name contains one and a '+' in the printed selector is a
    // combinator.
    return std::any_of(m_rules.begin(), m_rules.end(),
                       [](const SVGStyle& rule) { return rule.selector().toString().contains(u'+'); });
}

const SVGStyleValue& SVGStylesheet::getElementProperty(const SVGElement& element, StyleProperty property) const
{
    for (auto rule = m_rules.rbegin(); rule != m_rules.rend(); ++rule) {
        // Testing the value first spares the match for rules that do not set the property.
        if (const SVGStyleValue& value = rule->getProperty(property); value && rule->match(element))
            return value;
    }
    return SVGStyleValue::none();
}

const SVGStyleValue& SVGStylesheet::getSelectorProperty(const SVGStyleSelector& selector, StyleProperty property) const
{
    for (auto rule = m_rules.rbegin(); rule != m_rules.rend(); ++rule) {
        // The last rule with an equal selector answers alone, even if only an earlier one sets the
        // property.
        if (rule->selector() == selector)
            return rule->getProperty(property);
    }
    return SVGStyleValue::none();
}

} // namespace dravlo::svg
