#include "svg/style/SharedMatches.h"

#include "svg/SVGContainerElement.h"
#include "svg/style/SVGStyleProperties.h"
#include "svg/style/SVGStyleSelector.h"
#include "svg/style/SVGStylesheet.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <unordered_map>

namespace dravlo::svg {
namespace {

using Matches = MatchedRules;

/// Adds one word to a running hash.
constexpr std::size_t mix(std::size_t seed, std::size_t value)
{
    return seed ^ (value + 0x9e3779b97f4a7c15U + (seed << 6) + (seed >> 2));
}

/// Tag names come from a small fixed set of literals, so their length and ends tell them apart well enough. The
/// parts of a caption or of a symbol's instance mostly lack ids and classes, which then cost a word each.
std::size_t hashLevel(std::size_t seed, QStringView tag, const QString& id, const QStringList& classes)
{
    if (!tag.isEmpty())
        seed =
            mix(seed, std::size_t(tag.size()) << 32 | std::size_t(tag.front().unicode()) << 16 | tag.back().unicode());
    seed = id.isEmpty() ? mix(seed, 0) : qHash(id, seed);
    seed = mix(seed, std::size_t(classes.size()));
    for (const QString& name : classes)
        seed = qHash(name, seed);
    return seed;
}

std::size_t hashSheets(const SVGStylesheetList& list)
{
    std::size_t seed = list.size();
    for (const auto& sheet : list)
        seed = mix(seed, reinterpret_cast<std::uintptr_t>(sheet.get()));
    return seed;
}

/// An element in its tree, as the rules of the tree see it, to be looked up without copying its names.
struct ElementPath {
    const SVGStylesheetList& sheets;
    const SVGElement& element;
    std::size_t hash;

    ElementPath(const SVGStylesheetList& list, const SVGElement& element)
        : sheets(list), element(element), hash(hashSheets(list))
    {
        for (const SVGElement* above = &element; above; above = above->parentElement())
            hash = hashLevel(hash, above->getTagName(), above->id(), above->styleclasses());
    }
};

/// What the rules of a tree can ask of an element: the tree's sheets, and the tag, id and classes of the element and
/// of each element above it. The instances of a symbol are copies of one drawing, so the same part of each gives the
/// same path and matches the same rules.
struct MatchPath {
    struct Level {
        QStringView tag; ///< Tag names are literals of the element classes.
        QString id;
        QStringList classes;

        bool operator==(const Level&) const = default;
    };

    std::vector<const SVGStylesheet*> sheets;
    std::vector<Level> levels;
    std::size_t hash;

    explicit MatchPath(const ElementPath& path) : hash(path.hash)
    {
        sheets.reserve(path.sheets.size());
        for (const auto& sheet : path.sheets)
            sheets.push_back(sheet.get());
        for (const SVGElement* above = &path.element; above; above = above->parentElement())
            levels.push_back({above->getTagName(), above->id(), above->styleclasses()});
    }

    bool operator==(const MatchPath&) const = default;
    bool operator==(const ElementPath& path) const
    {
        if (hash != path.hash || sheets.size() != path.sheets.size())
            return false;
        for (std::size_t index = 0; index < sheets.size(); ++index) {
            if (sheets[index] != path.sheets[index].get())
                return false;
        }
        const SVGElement* above = &path.element;
        for (const Level& level : levels) {
            if (!above || level.tag != above->getTagName() || level.id != above->id()
                || level.classes != above->styleclasses())
                return false;
            above = above->parentElement();
        }
        return !above;
    }
};

struct MatchPathHash {
    using is_transparent = void;
    std::size_t operator()(const MatchPath& path) const { return path.hash; }
    std::size_t operator()(const ElementPath& path) const { return path.hash; }
};

struct MatchPathEqual {
    using is_transparent = void;
    bool operator()(const MatchPath& stored, const ElementPath& path) const { return stored == path; }
    bool operator()(const ElementPath& path, const MatchPath& stored) const { return stored == path; }
    bool operator()(const MatchPath& one, const MatchPath& other) const { return one == other; }
};

/// What the last steps of a sheet's selectors ask of an element itself, by one name of each: its first class, else its
/// id, else its tag. An element that has none of those names matches no rule of the sheet, whatever is above it, and
/// most parts of a caption or of a symbol have no class and no id.
class Subjects final {
public:
    void add(const SVGStyleSimpleSelector& selector)
    {
        if (!selector.classes().isEmpty())
            m_classes.insert(selector.classes().front());
        else if (!selector.id().isEmpty())
            m_ids.insert(selector.id());
        else if (!selector.tag().isEmpty())
            m_tags.push_back(selector.tag());
        else
            m_anyElement = true;
    }

    bool mayMatch(const SVGElement& element) const
    {
        if (m_anyElement)
            return true;
        if (const QStringList& classes = element.styleclasses(); !classes.isEmpty() && !m_classes.isEmpty()) {
            const auto isAsked = [this](const QString& name) { return m_classes.contains(name); };
            if (std::any_of(classes.begin(), classes.end(), isAsked))
                return true;
        }
        if (const QString& id = element.id(); !id.isEmpty() && m_ids.contains(id))
            return true;
        return !m_tags.empty() && std::find(m_tags.begin(), m_tags.end(), element.getTagName()) != m_tags.end();
    }

private:
    bool m_anyElement = false;
    /// Few, and compared with the literal that an element answers.
    std::vector<QString> m_tags;
    QSet<QString> m_ids;
    QSet<QString> m_classes;
};

/// The rules that matched each path, until a sheet's rules change. Trees whose sheets look at siblings are matched
/// element by element, because a path does not hold the siblings.
class SharedMatches final {
public:
    std::shared_ptr<const Matches> find(const SVGContainerElement& root, const SVGElement& element)
    {
        const SVGStylesheetList* sheets = root.stylesheets().get();
        if (SVGStylesheet::changes() != m_changes) {
            m_paths.clear();
            m_facts.clear();
            m_lastList = nullptr;
            m_changes = SVGStylesheet::changes();
        }
        if (!sheets || sheets->empty())
            return collect(root, element);
        const SheetFacts& facts = factsOf(*sheets);
        if (!facts.subjects.mayMatch(element))
            return nullptr;
        if (facts.looksAtSiblings)
            return collect(root, element);
        const ElementPath path(*sheets, element);
        const auto found = m_paths.find(path);
        // A sheet that is gone may leave its address to a new one, whose matches these are not.
        if (found != m_paths.end() && found->second.alive())
            return found->second.matches;
        Entry entry{{sheets->begin(), sheets->end()}, collect(root, element)};
        auto matches = entry.matches;
        if (found != m_paths.end()) {
            found->second = std::move(entry);
            return matches;
        }
        if (m_paths.size() >= mostPaths)
            m_paths.clear();
        m_paths.emplace(path, std::move(entry));
        return matches;
    }

private:
    static constexpr std::size_t mostPaths = 4096;

    struct Entry {
        std::vector<std::weak_ptr<SVGStylesheet>> sheets;
        std::shared_ptr<const Matches> matches;

        bool alive() const
        {
            return std::none_of(sheets.begin(), sheets.end(), [](const auto& sheet) { return sheet.expired(); });
        }
    };

    static std::shared_ptr<const Matches> collect(const SVGContainerElement& root, const SVGElement& element)
    {
        auto matches = std::make_shared<Matches>();
        root.collectMatchingRules(element, matches->declarations);
        for (const SVGStyleProperties* declarations : matches->declarations)
            matches->properties.insert(declarations->ownProperties());
        return matches;
    }

    /// What the rules of a list of sheets ask, learnt once for each state of them. A new sheet in a former one's place
    /// has no rules yet, so what was learnt of the former asks at least as much.
    struct SheetFacts {
        std::vector<const SVGStylesheet*> sheets;
        bool looksAtSiblings = false;
        Subjects subjects;
    };

    /// Lists are changed in place, so each is known by the sheets it holds.
    const SheetFacts& factsOf(const SVGStylesheetList& list)
    {
        if (&list != m_lastList) {
            if (m_facts.size() >= mostPaths && !m_facts.contains(&list))
                m_facts.clear();
            m_lastList = &list;
            m_lastFacts = &m_facts[&list];
        }
        SheetFacts& facts = *m_lastFacts;
        const auto isHeld = [&](const SVGStylesheet* sheet, const auto& held) { return sheet == held.get(); };
        if (!facts.sheets.empty()
            && std::equal(facts.sheets.begin(), facts.sheets.end(), list.begin(), list.end(), isHeld))
            return facts;
        facts = {};
        for (const auto& sheet : list) {
            facts.sheets.push_back(sheet.get());
            if (!sheet)
                continue;
            facts.looksAtSiblings = facts.looksAtSiblings || sheet->looksAtSiblings();
            for (const SVGStyle& rule : sheet->rules()) {
                for (const SVGStyleRuleSet& ruleSet : rule.selector().ruleSets()) {
                    if (const SVGStyleSimpleSelector* subject = ruleSet.subject())
                        facts.subjects.add(*subject);
                }
            }
        }
        return facts;
    }

    std::uint64_t m_changes = 0;
    std::unordered_map<MatchPath, Entry, MatchPathHash, MatchPathEqual> m_paths;
    std::unordered_map<const SVGStylesheetList*, SheetFacts> m_facts;
    /// Most look-ups in a row are made in one tree.
    const SVGStylesheetList* m_lastList = nullptr;
    SheetFacts* m_lastFacts = nullptr;
};

} // namespace

std::shared_ptr<const MatchedRules> sharedMatchingRules(const SVGContainerElement& root, const SVGElement& element)
{
    static SharedMatches matches;
    return matches.find(root, element);
}

} // namespace dravlo::svg
