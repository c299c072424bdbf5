#include "diagram/view/DocumentReader.h"

#include "diagram/Attributes.h"
#include "diagram/DiagramError.h"
#include "diagram/DiagramFactory.h"
#include "diagram/actions/ActionsManager.h"
#include "diagram/layers/DiagramColumn.h"
#include "diagram/layers/DiagramColumnContainer.h"
#include "diagram/layers/DiagramPanelsContainer.h"
#include "diagram/view/CoordinateText.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"
#include "diagram/view/LinkDensity.h"
#include "runtime/Cast.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace dravlo::diagram {

namespace {

enum class Counted { Other, Band, Object, Anchor, Link };

/// Tags are compared without regard to case; most are written in lower case, and those need no lower-case copy.
Counted countedAs(const QString& tag)
{
    static const QHash<QString, Counted> kinds{{"panel", Counted::Band},
                                               {"lane", Counted::Band},
                                               {"column", Counted::Band},
                                               {"sprite", Counted::Object},
                                               {"link", Counted::Link},
                                               {"annotation", Counted::Object},
                                               {"linkannotation", Counted::Object},
                                               {"group", Counted::Object},
                                               {"layer", Counted::Object},
                                               {"sprites", Counted::Object},
                                               {"links", Counted::Object},
                                               {"annotations", Counted::Object},
                                               {"anchor", Counted::Anchor}};
    if (const auto found = kinds.constFind(tag); found != kinds.cend())
        return *found;
    const bool hasCapitals = std::any_of(tag.cbegin(), tag.cend(), [](QChar letter) { return letter.isUpper(); });
    return hasCapitals ? kinds.value(tag.toLower(), Counted::Other) : Counted::Other;
}

/// The points of a link, or none where they do not read: that is left to the reading, which says so.
std::optional<std::vector<QPointF>> readLinkPoints(QStringView text)
{
    try {
        return coordinates::readPoints(text);
    } catch (const DiagramError&) {
        return std::nullopt;
    }
}

/// Where a text that was read stands in the document, which holds it in UTF-8; null for one that was set.
const char* placeInDocument(QAnyStringView text)
{
    return text.visit([](auto view) -> const char* {
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>)
            return view.data();
        else
            return nullptr;
    });
}

/// The pieces of a link, where it lies in the document.
void addLink(LinkDensity& density, const data::XmlElement& xml, const std::vector<QPointF>& points)
{
    const QPointF at(attributes::number(xml, QStringLiteral("x")), attributes::number(xml, QStringLiteral("y")));
    for (std::size_t index = 1; index < points.size(); ++index)
        density.add(at + points[index - 1], at + points[index]);
}

double readSize(const data::XmlElement& root, const QString& name, double fallback)
{
    const double size = attributes::number(root, name, fallback);
    return std::isfinite(size) ? size : fallback;
}

/// Unlike the flags of objects, a mode is on only for the exact text "true".
void readMode(const data::XmlElement& xml, const QString& name, bool& flag)
{
    if (const auto text = xml.findAttribute(name))
        flag = *text == "true";
}

} // namespace

/// A line of a document costs kilobytes as an object, and every band makes all the others lay themselves out again.
/// What is refused here is not broken, so it has a code of its own that the caller can tell apart. Answers how many
/// objects and anchors the document names, which is about how many ids its reading will register.
///
/// The walk runs before anything is read: counted while reading, a refusal would come only after the objects and
/// bands up to the bound were made and laid out, which is the cost that the bound is there to spare.
qsizetype DocumentReader::refuseIfTooLarge(const data::XmlElement& root, std::vector<ReadPoints>& linkPoints)
{
    constexpr int mostObjects = 100'000;
    constexpr int mostBands = 500;
    // In characters, of the outlines that objects carry as text.
    constexpr qsizetype longestOutline = 50'000;
    static const QString pointsName = QStringLiteral("points");
    static const QString commandsName = QStringLiteral("commands");
    int objects = 0;
    qsizetype anchors = 0;
    int bands = 0;
    qsizetype outlineText = 0;
    qsizetype pointsOfLinks = 0;
    qsizetype longLinkPoints = 0;
    LinkDensity density;
    // In document order, over the nodes where the tree keeps them rather than a handle made for each element.
    std::vector<std::span<const data::XmlNode>> below{root.nodesInPlace()};
    while (!below.empty()) {
        std::span<const data::XmlNode>& siblings = below.back();
        if (siblings.empty()) {
            below.pop_back();
            continue;
        }
        const data::XmlNode& node = siblings.front();
        siblings = siblings.subspan(1);
        if (!node.isElement() || !node.element)
            continue;
        const data::XmlElement& xml = node.element;
        below.push_back(xml.nodesInPlace());
        const Counted kind = countedAs(xml.localName());
        if (kind == Counted::Band)
            ++bands;
        else if (kind == Counted::Object || kind == Counted::Link)
            ++objects;
        else if (kind == Counted::Anchor)
            ++anchors;
        // The lengths are counted in UTF-16, as the readers see the texts, which are looked at where they stand.
        const qsizetype commandsSize =
            attributes::readText(xml, commandsName, [](QStringView commands) { return commands.size(); });
        const auto pointsText = xml.findAttributeView(pointsName);
        const qsizetype outline = attributes::withUtf16(pointsText.value_or(QAnyStringView()), [&](QStringView points) {
            if (kind == Counted::Link) {
                // Points that read are as many as the reading will find, and are counted once. Text too long to be
                // read at all is only counted.
                std::optional<std::vector<QPointF>> read =
                    points.size() <= longestOutline ? readLinkPoints(points) : std::nullopt;
                const qsizetype count = !read || read->empty() ? coordinates::countPoints(points) : std::ssize(*read);
                if (count > DiagramLink::mostPoints)
                    throw DocumentTooLarge();
                pointsOfLinks += count;
                longLinkPoints += count > DiagramLink::mostPointsOfOrdinaryLink ? count : 0;
                if (read && read->size() > 1)
                    addLink(density, xml, *read);
                // The link's reading takes them from here. Text that was set rather than read has no place of its own
                // in the document, and is read again.
                if (const char* place = read && pointsText ? placeInDocument(*pointsText) : nullptr)
                    linkPoints.push_back({place, pointsText->size(), std::move(*read)});
            }
            return points.size() + commandsSize;
        });
        outlineText += outline;
        if (objects > mostObjects || bands > mostBands || outline > longestOutline || outlineText > mostOutlineText
            || pointsOfLinks > DiagramLink::mostPointsOfAllLinks || longLinkPoints > DiagramLink::mostPointsOfLongLinks)
            throw DocumentTooLarge();
    }
    if (density.mostCovered(mostLinksCover) > mostLinksCover)
        throw DocumentTooLarge();
    // Read in document order, the texts mostly come in order already.
    const auto byText = [](const ReadPoints& one, const ReadPoints& other) {
        return std::less<const char*>()(one.text, other.text);
    };
    if (!std::is_sorted(linkPoints.begin(), linkPoints.end(), byText))
        std::sort(linkPoints.begin(), linkPoints.end(), byText);
    // Anchors have no bound of their own; the table only starts at a size, so it need not follow every one.
    return std::min<qsizetype>(objects + anchors, 4 * qsizetype{mostObjects});
}

void DocumentReader::read(const data::XmlElement& root, Keep keep)
{
    if (!m_view.checkTagName(root))
        throw DiagramError(DiagramError::PARSING);
    const auto pinned = m_view.pin();
    m_view.stopAnimation();
    m_view.actionsmanager()->abort();
    clearReferences();
    m_view.content().clear();

    m_announced.clear();
    try {
        // Growing the table of ids one by one would copy it again and again.
        m_references.reserve(refuseIfTooLarge(root, m_linkPoints));
        m_view.m_loading = true;
        m_drops = keep == Keep::No;
        readRoot(root);
        readContainers(root);
        m_drops = false;
        // Links between lanes find their ends by position, so everything must stand in its place by now.
        m_view.layOutChildren();
        m_view.syncReferences();
    } catch (...) {
        m_drops = false;
        m_linkPoints.clear();
        takeBackAnnounced();
        startAfresh();
        throw;
    }
    m_view.m_loading = false;
    m_announced.clear();
    m_linkPoints.clear();
    clearReferences();

    fitColumns();
    runtime::share(m_view.panels())->notifyElementsLoaded();
    m_view.setModified(false);
}

void DocumentReader::registerReference(IDiagramElement* element)
{
    // Only an element that lives in a shared pointer can be told from one that has ended.
    if (const auto* trackable = runtime::fastCast<runtime::Trackable>(element))
        m_references.insert(element->did(), element, trackable->weak_from_this());
}

IDiagramElement* DocumentReader::getReference(QAnyStringView did) const
{
    return m_references.find(did);
}

std::optional<std::vector<QPointF>> DocumentReader::takeLinkPoints(QAnyStringView text)
{
    const char* const place = placeInDocument(text);
    if (!place)
        return std::nullopt;
    auto found =
        std::lower_bound(m_linkPoints.begin(), m_linkPoints.end(), place, [](const ReadPoints& read, const char* at) {
            return std::less<const char*>()(read.text, at);
        });
    if (found == m_linkPoints.end() || found->text != place || found->size != text.size() || found->taken)
        return std::nullopt;
    found->taken = true;
    return std::move(found->points);
}

void DocumentReader::noteAnnounced(IDiagramElement* element)
{
    if (const auto* trackable = runtime::fastCast<runtime::Trackable>(element))
        m_announced.push_back(std::shared_ptr<IDiagramElement>(trackable->pin(), element));
}

void DocumentReader::takeBackAnnounced()
{
    m_view.m_loading = false;
    const auto announced = std::exchange(m_announced, {});
    for (auto element = announced.rbegin(); element != announced.rend(); ++element)
        m_view.notifyElementRemoved(element->get());
}

void DocumentReader::readRoot(const data::XmlElement& root)
{
    m_view.setDocwidth(readSize(root, "width", DiagramView::DEFAULT_DOCWIDTH));
    m_view.setDocheight(readSize(root, "height", DiagramView::DEFAULT_DOCHEIGHT));
    m_view.setDid(root.hasAttribute("id") ? root.attribute("id") : DiagramFactory::createUID());
}

void DocumentReader::readContainers(const data::XmlElement& root)
{
    const DiagramFactory& factory = DiagramFactory::getInstance();
    bool hasColumns = false;
    bool hasPanels = false;
    for (const data::XmlElement& xml : root.children()) {
        const auto element = factory.createElement(attributes::tagOf(xml), &m_view);
        if (!element)
            continue;
        const auto columns = std::dynamic_pointer_cast<DiagramColumnContainer>(element);
        const auto panels = std::dynamic_pointer_cast<DiagramPanelsContainer>(element);
        if (columns && !std::exchange(hasColumns, true)) {
            readMode(xml, "multicolumn", m_view.m_multicolumn);
            replaceColumns(columns);
        } else if (panels && !std::exchange(hasPanels, true)) {
            if (!std::exchange(hasColumns, true)) {
                m_view.m_multicolumn = false;
                replaceColumns(factory.create<DiagramColumnContainer>("columns", &m_view));
            }
            readMode(xml, "multipanel", m_view.m_multipanel);
            replacePanels(panels);
        } else {
            throw DiagramError(DiagramError::INVALID_FILEFORMAT);
        }
        element->fromXML(xml);
    }
    if (!hasPanels)
        throw DiagramError(DiagramError::INVALID_FILEFORMAT);
    // The columns were read before it was known whether the panels have captions.
    m_view.columns()->updateCaptionsVisibility();
}

void DocumentReader::startAfresh()
{
    // The objects that were read are only dropped: nobody has been told that they exist.
    m_view.m_loading = false;
    clearReferences();
    const DiagramFactory& factory = DiagramFactory::getInstance();
    replaceColumns(factory.create<DiagramColumnContainer>("columns", &m_view));
    replacePanels(factory.create<DiagramPanelsContainer>("panels", &m_view));
    m_view.layOutChildren();
}

void DocumentReader::fitColumns()
{
    if (!m_view.multicolumn())
        return;
    const auto columns = runtime::share(m_view.columns());
    for (int index = 0; index < columns->numColumns(); ++index) {
        if (DiagramColumn* column = columns->getColumnAt(index); !column->diagramSpriteChildren().empty())
            column->fitToContent(false);
    }
    columns->columnsResized();
    m_view.layOutChildren();
}

void DocumentReader::replacePanels(std::shared_ptr<DiagramPanelsContainer> panels)
{
    std::exchange(m_view.m_panels, panels)->removeFromParent();
    m_view.addContentAt(std::move(panels), 0);
}

void DocumentReader::replaceColumns(std::shared_ptr<DiagramColumnContainer> columns)
{
    const auto old = std::exchange(m_view.m_columns, columns);
    old->clear();
    old->removeFromParent();
    // Between the panels and the UI layer, which stays on top from now on.
    m_view.addContentAt(std::move(columns), 1);
}

} // namespace dravlo::diagram
