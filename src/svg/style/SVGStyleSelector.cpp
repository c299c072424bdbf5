/*
 * Parses selector text into nested parts and matches them against an element. Text is split at
 * commas, then at white space and combinators, then at '.' and '#', each level handing its pieces
 * to the next. Matching starts at the last step, which the element itself must satisfy, and walks
 * leftwards through siblings and ancestors. Parsing replaces what was held before, and its return
 * value tells whether the result is usable.
 */
#include "svg/style/SVGStyleSelector.h"

#include "svg/SVGElement.h"
#include "svg/SVGError.h"

#include <algorithm>

namespace dravlo::svg {
namespace {

bool startsPart(QChar character)
{
    return character == u'.' || character == u'#';
}

bool isCombinator(QChar character)
{
    return character == u'+' || character == u'>';
}

} // namespace

bool SVGStyleSimpleSelector::parse(QStringView text)
{
    *this = {};
    text = text.trimmed();
    auto end = std::find_if(text.begin(), text.end(), startsPart);
    // A leading '*' is dropped, so "*.bg" is held just like ".bg".
    m_tag = QStringView(text.begin(), end).mid(text.startsWith(u'*') ? 1 : 0).toString();

    while (end != text.end()) {
        const auto marker = end;
        end = std::find_if(marker + 1, text.end(), startsPart);
        const QString name = QStringView(marker + 1, end).toString();
        if (name.isEmpty())
            continue;
        // Classes add up, but a second id makes the whole simple selector fail: "rect#a.b#c"
        // returns false.
        if (*marker == u'.')
            m_classes.append(name);
        else if (m_id.isEmpty())
            m_id = name;
        else
            return false;
    }
    return !text.isEmpty();
}

bool SVGStyleSimpleSelector::match(const SVGElement& element) const
{
    const auto hasClass = [&](const QString& name) { return element.hasStyleClass(name); };
    return std::all_of(m_classes.begin(), m_classes.end(), hasClass) && (m_id.isEmpty() || m_id == element.id())
           && (m_tag.isEmpty() || m_tag == element.getTagName());
}

QString SVGStyleSimpleSelector::toString() const
{
    QString text = m_tag;
    if (!m_id.isEmpty())
        text += u'#' + m_id;
    for (const QString& name : m_classes)
        text += u'.' + name;
    return text.isEmpty() ? "*" : text;
}

bool SVGStyleRule::parse(QStringView text)
{
    text = text.trimmed();
    // The sign is cut off before the simple selector is read: "> rect" passes on " rect", whose
    // space that parse trims.
    m_combinator = text.startsWith(u'+') ? IS_PREVSIBLING : text.startsWith(u'>') ? IS_CHILD : IS_DESCENDANT;
    return m_selector.parse(text.mid(m_combinator == IS_DESCENDANT ? 0 : 1));
}

QString SVGStyleRule::toString() const
{
    // Indexed by Combinator, so the order must follow that enum. The first step prints its sign
    // too: "g > rect" becomes " g>rect".
    static constexpr char signs[] = {' ', '>', '+'};
    return signs[m_combinator] + m_selector.toString();
}

bool SVGStyleRuleSet::parse(QStringView text)
{
    const auto separates = [](QChar character) { return character.isSpace() || isCombinator(character); };
    m_rules.clear();
    for (auto end = text.begin(); end != text.end();) {
        // Of several combinators in a row only the last counts.
        auto start = end;
        // For "g > rect" the second round begins at index 1, moves start to the '>' at 2 and ends
        // the step at 8, giving "> rect". Without a combinator, start stays on the white space,
        // which SVGStyleRule::parse trims.
        for (; end != text.end() && separates(*end); ++end) {
            if (isCombinator(*end))
                start = end;
        }
        end = std::find_if(end, text.end(), separates);
        // A combinator with nothing after it gives no step, so "g >" is held as "g".
        if (SVGStyleRule rule; rule.parse(QStringView(start, end)))
            m_rules.push_back(std::move(rule));
    }
    return !m_rules.empty();
}

bool SVGStyleRuleSet::match(const SVGElement& element) const
{
    // With no rules current is null, which ends the loop before the wrapped-around value of step
    // is used as an index.
    const SVGElement* current = !m_rules.empty() && m_rules.back().match(element) ? &element : nullptr;
    for (std::size_t step = m_rules.size() - 1; current && step > 0; --step) {
        // The combinator is stored with the right-hand step: in "g > rect" step 1 holds IS_CHILD,
        // and step 0 is the selector to look for.
        const SVGStyleRule::Combinator combinator = m_rules[step].combinator();
        const SVGStyleSimpleSelector& before = m_rules[step - 1].selector();
        current = combinator == SVGStyleRule::IS_PREVSIBLING
                      ? current->getPreviousSibling(before)
                      : current->getAscendant(before, combinator == SVGStyleRule::IS_DESCENDANT);
    }
    return current != nullptr;
}

QString SVGStyleRuleSet::toString() const
{
    QString text;
    for (const SVGStyleRule& rule : m_rules)
        text += rule.toString();
    return text;
}

SVGStyleSelector::SVGStyleSelector(QStringView text)
{
    if (!parse(text))
        throw SVGError(SVGError::INVALID_STYLESELECTOR);
}

bool SVGStyleSelector::parse(QStringView text)
{
    m_ruleSets.clear();
    // An empty part has no steps and is left out, so "rect,,g" yields two rule sets.
    for (const QStringView part : text.tokenize(u',')) {
        if (SVGStyleRuleSet ruleSet; ruleSet.parse(part))
            m_ruleSets.push_back(std::move(ruleSet));
    }
    return !m_ruleSets.empty();
}

bool SVGStyleSelector::match(const SVGElement& element) const
{
    return std::any_of(m_ruleSets.begin(), m_ruleSets.end(),
                       [&](const SVGStyleRuleSet& ruleSet) { return ruleSet.match(element); });
}

QString SVGStyleSelector::toString() const
{
    QStringList parts;
    for (const SVGStyleRuleSet& ruleSet : m_ruleSets)
        parts.append(ruleSet.toString());
    return parts.join(u',');
}

} // namespace dravlo::svg
