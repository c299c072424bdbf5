/*
 * Keeps one process-wide table from tag to maker function and creates elements by looking a tag up
 * in it. The constructor registers the object as the instance and the destructor clears it, so a
 * factory built directly and one built on demand by getInstance() are found the same way. Anchors
 * can bypass the table until their tag is touched. The parsing functions are static and need no
 * instance.
 */
#include "diagram/DiagramFactory.h"

#include "data/Numbers.h"
#include "diagram/DiagramError.h"
#include "diagram/layers/DiagramColumn.h"
#include "diagram/layers/DiagramColumnContainer.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/layers/DiagramLayer.h"
#include "diagram/layers/DiagramPanel.h"
#include "diagram/layers/DiagramPanelsContainer.h"
#include "diagram/view/AnchorPoint.h"
#include "diagram/view/DiagramGroup.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramLinkAnnotation.h"
#include "diagram/view/DiagramView.h"
#include "runtime/Cast.h"

#include <QUuid>

#include <algorithm>
#include <cmath>

namespace dravlo::diagram {

namespace {

// Not an owning pointer: the factory belongs to whoever built it, or to getInstance().
DiagramFactory* instance = nullptr;

// The static is local so that it is initialised at first use, even from the initialiser of another
// global.
DiagramFactory::FactoryClass& installedClass()
{
    static DiagramFactory::FactoryClass installed = [] { return std::make_unique<DiagramFactory>(); };
    return installed;
}

template <class Element>
std::shared_ptr<IDiagramElement> makeInView(IDiagramElement* owner)
{
    return runtime::make<Element>(owner ? owner->view() : nullptr);
}

// Unlike the other makers, this one hands on the owner itself, as the anchor's master, and not its
// view.
std::shared_ptr<IDiagramElement> makeAnchor(IDiagramElement* owner)
{
    return std::make_shared<AnchorPoint>(runtime::fastCast<DiagramObject>(owner));
}

} // namespace

DiagramFactory::DiagramFactory()
    : m_makers{
        // The elements that a drawing holds by the thousand come first.
        {"anchor", makeAnchor},
        {"sprite", makeInView<DiagramSprite>},
        {"link", makeInView<DiagramLink>},
        {"annotation", makeInView<DiagramAnnotation>},
        {"linkannotation", makeInView<DiagramLinkAnnotation>},
        {"group", makeInView<DiagramGroup>},
        {"layer", makeInView<DiagramLayer>},
        {"links", makeInView<LinksLayer>},
        {"sprites", makeInView<SpritesLayer>},
        {"annotations", makeInView<AnnotationsLayer>},
        {"lane", makeInView<DiagramLane>},
        {"panel", makeInView<DiagramPanel>},
        {"column", makeInView<DiagramColumn>},
        {"panels", makeInView<DiagramPanelsContainer>},
        {"columns", makeInView<DiagramColumnContainer>},
    }
{
    // The check precedes the assignment, and a constructor that throws runs no destructor of its
    // class, so a refused second factory leaves the first one registered.
    if (instance)
        throw DiagramError(DiagramError::FACTORYALREADYCREATED);
    instance = this;
}

DiagramFactory::~DiagramFactory()
{
    instance = nullptr;
}

DiagramFactory& DiagramFactory::getInstance()
{
    // The new factory sets `instance` in its own constructor; `owned` only keeps it alive. With a
    // factory built elsewhere, nothing is made here.
    static std::unique_ptr<DiagramFactory> owned;
    if (!instance)
        owned = installedClass()();
    return *instance;
}

DiagramFactory::FactoryClass DiagramFactory::factoryclass()
{
    return installedClass();
}

void DiagramFactory::setFactoryclass(FactoryClass factoryclass)
{
    installedClass() = std::move(factoryclass);
}

// The result points into `m_makers`, so it holds only until a tag is added or withdrawn.
const DiagramFactory::Maker* DiagramFactory::makerOf(QStringView tag) const
{
    const auto found =
        std::find_if(m_makers.begin(), m_makers.end(), [&](const Entry& entry) { return entry.tag == tag; });
    return found == m_makers.end() ? nullptr : &found->maker;
}

std::shared_ptr<IDiagramElement> DiagramFactory::createElement(const QString& tag, IDiagramElement* owner) const
{
    const Maker* maker = makerOf(tag);
    return maker ? (*maker)(owner) : nullptr;
}

std::shared_ptr<AnchorPoint> DiagramFactory::createAnchor(DiagramObject* master) const
{
    if (m_ownAnchors)
        return std::make_shared<AnchorPoint>(master);
    return create<AnchorPoint>(QStringLiteral("anchor"), master);
}

void DiagramFactory::addOrReplaceTag(const QString& tag, Maker maker)
{
    // Cleared for good, whether the tag is replaced or withdrawn, so that createAnchor() goes
    // through the table from then on.
    if (tag == u"anchor")
        m_ownAnchors = false;
    const auto found =
        std::find_if(m_makers.begin(), m_makers.end(), [&](const Entry& entry) { return entry.tag == tag; });
    if (!maker || tag.isEmpty()) {
        if (found != m_makers.end())
            m_makers.erase(found);
    } else if (found != m_makers.end()) {
        // A replaced maker keeps its place in the search order, while a new tag goes to the end.
        found->maker = std::move(maker);
    } else {
        m_makers.push_back({tag, std::move(maker)});
    }
}

QString DiagramFactory::createUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

double DiagramFactory::parseNumber(const QString& text)
{
    return data::toNumber(text);
}

// Anything but the empty text and the one word counts as true, so "0" and "no" do too.
bool DiagramFactory::parseBoolean(QStringView text)
{
    constexpr QStringView no = u"false";
    if (text.size() != no.size())
        return !text.isEmpty();
    for (qsizetype index = 0; index < no.size(); ++index) {
        if (text[index].toLower() != no[index])
            return true;
    }
    return false;
}

int DiagramFactory::parseIndex(const QString& text)
{
    const double number = parseNumber(text);
    // The null text needs its own test, since as a blank one it would parse to 0: an empty but
    // non-null text gives 0, not -1.
    return text.isNull() || std::isnan(number) ? -1 : data::toInt32(number);
}

std::vector<int> DiagramFactory::parseIndexArray(const QString& text)
{
    std::vector<int> indexes;
    if (text.isNull())
        return indexes;
    // Empty pieces are kept and count as 0, so "1,,x,3" gives 1, 0, 3: only the x is dropped.
    for (const QString& piece : text.split(u',')) {
        if (const double number = parseNumber(piece); !std::isnan(number))
            indexes.push_back(data::toInt32(number));
    }
    return indexes;
}

} // namespace dravlo::diagram
