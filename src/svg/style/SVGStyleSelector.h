#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace dravlo::svg {

class SVGElement;

/// A tag, an id and classes, each optional: "rect#frame.bg".
class SVGStyleSimpleSelector final {
public:
    bool parse(QStringView text);
    bool match(const SVGElement& element) const;
    QString toString() const;
    bool operator==(const SVGStyleSimpleSelector&) const = default;

    /// Empty for any tag.
    const QString& tag() const { return m_tag; }
    /// Empty for any id.
    const QString& id() const { return m_id; }
    const QStringList& classes() const { return m_classes; }

private:
    QString m_tag;
    QString m_id;
    QStringList m_classes;
};

/// One step of a compound selector: a simple selector and how it relates to the step before it.
class SVGStyleRule final {
public:
    enum Combinator { IS_DESCENDANT, IS_CHILD, IS_PREVSIBLING };

    bool parse(QStringView text);
    bool match(const SVGElement& element) const { return m_selector.match(element); }
    QString toString() const;
    bool operator==(const SVGStyleRule&) const = default;

    Combinator combinator() const { return m_combinator; }
    const SVGStyleSimpleSelector& selector() const { return m_selector; }

private:
    Combinator m_combinator = IS_DESCENDANT;
    SVGStyleSimpleSelector m_selector;
};

/// A compound selector: "g.basic > rect". Each step takes the nearest candidate and never tries a farther one.
class SVGStyleRuleSet final {
public:
    bool parse(QStringView text);
    bool match(const SVGElement& element) const;
    QString toString() const;
    bool operator==(const SVGStyleRuleSet&) const = default;

    /// The last step, which the element itself must match; null when there is none.
    const SVGStyleSimpleSelector* subject() const { return m_rules.empty() ? nullptr : &m_rules.back().selector(); }

private:
    std::vector<SVGStyleRule> m_rules;
};

/// The selector of a style sheet's rule: compound selectors between commas, any of which may match.
class SVGStyleSelector final {
public:
    SVGStyleSelector() = default;
    /// Throws INVALID_STYLESELECTOR if no part of the text can be read.
    explicit SVGStyleSelector(QStringView text);

    /// Keeps the parts that can be read and tells whether there were any.
    bool parse(QStringView text);
    bool match(const SVGElement& element) const;
    QString toString() const;
    bool operator==(const SVGStyleSelector&) const = default;

    const std::vector<SVGStyleRuleSet>& ruleSets() const { return m_ruleSets; }

private:
    std::vector<SVGStyleRuleSet> m_ruleSets;
};

} // namespace dravlo::svg
