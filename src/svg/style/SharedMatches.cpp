#include "svg/style/SharedMatches.h"

#include "svg/SVGContainerElement.h"
#include "svg/style/SVGStylesheet.h"

#include <QStringList>

#include <algorithm>
#include <unordered_map>

namespace dravlo::svg {
namespace {

using Matches = std::vector<const SVGStyleProperties*>;

/// What the rules of a tree can ask of an element: the tree's sheets, and the tag, id and classes of the element and
/// of each element above it. The instances of a symbol are copies of one drawing, so the same part of each gives the
/// same path and matches the same rules.
struct MatchPath {
    std::vector<const SVGStylesheet*> sheets;
    std::vector<QStringView> tags; ///< Tag names are literals of the element classes.
    std::vector<QString> ids;
    std::vector<QStringList> classes;

    bool operator==(const MatchPath&) const = default;

    void read(const SVGStylesheetList& list, const SVGElement& element)
    {
        sheets.clear();
        tags.clear();
        ids.clear();
        classes.clear();
        for (const auto& sheet : list)
            sheets.push_back(sheet.get());
        for (const SVGElement* above = &element; above; above = above->parentElement()) {
            tags.push_back(above->getTagName());
            ids.push_back(above->id());
            classes.push_back(above->styleclasses());
        }
    }
};

struct MatchPathHash {
    std::size_t operator()(const MatchPath& path) const
    {
        std::size_t seed = qHashRange(path.sheets.begin(), path.sheets.end());
        for (std::size_t level = 0; level < path.tags.size(); ++level)
            seed = qHashMulti(seed, path.tags[level], path.ids[level], path.classes[level]);
        return seed;
    }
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
            m_siblings.clear();
            m_changes = SVGStylesheet::changes();
        }
        if (!sheets || sheets->empty() || looksAtSiblings(*sheets))
            return collect(root, element);
        m_probe.read(*sheets, element);
        // A sheet that is gone may leave its address to a new one, whose matches these are not.
        if (const auto found = m_paths.find(m_probe); found != m_paths.end() && found->second.alive())
            return found->second.matches;
        if (m_paths.size() >= mostPaths)
            m_paths.clear();
        Entry entry{{sheets->begin(), sheets->end()}, collect(root, element)};
        auto matches = entry.matches;
        m_paths.insert_or_assign(m_probe, std::move(entry));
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
        root.collectMatchingRules(element, *matches);
        return matches;
    }

    /// A sheet is asked once for each state of its rules; a new sheet in a former one's place has no rules yet.
    bool looksAtSiblings(const SVGStylesheetList& sheets)
    {
        return std::any_of(sheets.begin(), sheets.end(), [this](const auto& sheet) {
            const auto known = m_siblings.find(sheet.get());
            if (!sheet)
                return false;
            return known != m_siblings.end() ? known->second
                                             : m_siblings.emplace(sheet.get(), sheet->looksAtSiblings()).first->second;
        });
    }

    std::uint64_t m_changes = 0;
    MatchPath m_probe;
    std::unordered_map<MatchPath, Entry, MatchPathHash> m_paths;
    std::unordered_map<const SVGStylesheet*, bool> m_siblings;
};

} // namespace

std::shared_ptr<const std::vector<const SVGStyleProperties*>> sharedMatchingRules(const SVGContainerElement& root,
                                                                                  const SVGElement& element)
{
    static SharedMatches matches;
    return matches.find(root, element);
}

} // namespace dravlo::svg
