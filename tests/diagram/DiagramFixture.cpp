/*
 * Sets up a stage with one diagram view on it and a small symbol library, and gives tests short
 * ways to fill the view and read it back. The add helpers make an element through the view, name
 * it and then announce it, so listeners and the model hear the chosen name. Two logs collect what
 * follows: `record` appends the view's events to `events`, and LoggingProxy writes the model's
 * questions and notices into one ModelLog. A test steers the model by putting question lines into
 * that log's `refused` list.
 */
#include "DiagramFixture.h"

#include "diagram/library/SVGAssetLibrary.h"
#include "diagram/model/DiagramModel.h"
#include "diagram/model/IObjectProxy.h"

namespace dravlo::diagram {

namespace {

QString elementName(const IDiagramElement* element)
{
    if (!element)
        return "nothing";
    return element->dataobjectid().isEmpty() ? element->getTagName() : element->dataobjectid();
}

class LoggingProxy final : public IObjectProxy {
public:
    explicit LoggingProxy(ModelLog& log) : m_log(log) {}

    // Hands out an id where there is none: an unnamed "disc" gets "new-disc", while an element
    // already named by `addSprite` gets an empty string. The log line goes by symbol or tag, since
    // the id may still be missing.
    QString createDataObject(IDiagramElement* element) override
    {
        const auto* sprite = dynamic_cast<DiagramSprite*>(element);
        const QString name = sprite ? sprite->spriteid() : element->getTagName();
        m_log.calls << "created " + name;
        return element->dataobjectid().isEmpty() ? "new-" + name : QString();
    }

    void dataObjectLoaded(IDiagramElement* element) override { m_log.calls << "loaded " + elementName(element); }
    bool acceptRemoveObject(IDiagramElement* element) override { return ask("remove " + elementName(element)); }
    void removeDataObject(IDiagramElement* element) override { m_log.calls << "removed " + elementName(element); }

    bool acceptPropertyModification(IDiagramElement* element, const QString& property, const PropertyValue& /*value*/,
                                    const QString& /*shapeid*/) override
    {
        return ask(property + ' ' + elementName(element));
    }

    void propertyModified(IDiagramElement* element, const QString& property, const PropertyValue& /*value*/,
                          const QString& /*shapeid*/) override
    {
        m_log.calls << "changed " + property + ' ' + elementName(element);
    }

private:
    // The question is logged before it is looked up, so a refused one shows in `calls` too. Whole
    // lines are compared: refusing "ask remove a" does not refuse "ask remove a-b".
    bool ask(const QString& question)
    {
        m_log.calls << "ask " + question;
        return !m_log.refused.contains(m_log.calls.last());
    }

    ModelLog& m_log;
};

// Depth first, a node before its children, so with duplicate names the first one met wins. It
// compares the id alone; the tag that `elementName` falls back on finds nothing here.
IDiagramElement* findBeneath(runtime::DisplayObject& node, const QString& name)
{
    if (auto* element = dynamic_cast<IDiagramElement*>(&node); element && element->dataobjectid() == name)
        return element;
    for (const auto& child : node.children()) {
        if (IDiagramElement* found = findBeneath(*child, name))
            return found;
    }
    return nullptr;
}

} // namespace

DiagramFixture::DiagramFixture()
{
    SVGAssetLibrary::load(data::parseXml(support::readFixture("diagram/fixtures/shapes.svg")));
    view = runtime::make<DiagramView>();
    view->setSize(stage->stageWidth(), stage->stageHeight());
    view->setScrollPolicy(components::ScrollPolicy::Off);
    view->setMultipanel(false);
    stage->addChild(view);
    settle();
}

DiagramFixture::~DiagramFixture()
{
    // The library goes last, after the fixture has let go of the view that draws its symbols.
    // `view` may already be null when a test has dropped it, which `reset` allows.
    stage->removeAllChildren();
    view.reset();
    SVGAssetLibrary::unload();
}

void DiagramFixture::load(const QString& xml)
{
    view->fromXML(data::parseXml(xml));
    settle();
}

void DiagramFixture::loadFile(const QString& name)
{
    load(QString::fromUtf8(support::readFixture("diagram/fixtures/" + name)));
}

void DiagramFixture::makeEditable()
{
    view->setSelectionenabled(true);
    view->setKeyboardenabled(true);
    view->setDragenabled(true);
}

ModelLog& DiagramFixture::useModel()
{
    // Call `useModel` once per test, because a view that has a model throws on a second
    // `setModel`.
    DiagramModel::registerProxyClass("Logging",
                                     [this](DiagramView*) { return std::make_unique<LoggingProxy>(m_modelLog); });
    data::XmlElement mappings("mappings");
    for (const char* symbol : {"box", "disc", "rack"})
        mappings.appendChild("sprite").setAttribute("id", symbol);
    // Annotations and groups get no entry, so their removal raises an event but leaves no line in
    // the log.
    for (const char* tag : {"lanelink", "panellink", "viewlink", "panel", "lane"})
        mappings.appendChild(tag);
    for (data::XmlElement entry : mappings.children())
        entry.setAttribute("proxyclass", "Logging");
    view->setModel(std::make_shared<DiagramModel>(mappings));
    return m_modelLog;
}

void DiagramFixture::record(std::initializer_list<std::string_view> types)
{
    for (const std::string_view type : types) {
        // The stage is the listeners' owner, so a test can drop them with
        // `removeEventListeners(stage.get())`.
        view->addEventListener(type, stage.get(), [this](runtime::Event& event) {
            events << QString::fromStdString(event.type());
            if (const auto* about = dynamic_cast<DiagramEvent*>(&event); about && about->diagramelement())
                events.last() += ' ' + nameOf(about->diagramelement());
        });
    }
}

DiagramSprite* DiagramFixture::addSprite(const QString& name, QPointF topLeft, const QString& symbol)
{
    // With false the point is the top-left corner. By default it is the centre, and a box at (100,
    // 100) would start at (80, 80).
    const auto sprite = view->createSprite(symbol, topLeft, false);
    if (!sprite)
        throw std::runtime_error("No sprite could be made there");
    sprite->setDataobjectid(name);
    view->notifyElementCreated(sprite.get());
    return sprite.get();
}

DiagramLink* DiagramFixture::addLink(DiagramObject* source, DiagramObject* target)
{
    const auto link = view->createLink(source, target, view->getPointsBetweendDobs(source, target));
    if (!link)
        throw std::runtime_error("No link could be made");
    link->setDataobjectid(nameOf(source) + '-' + nameOf(target));
    view->notifyElementCreated(link.get());
    return link.get();
}

DiagramGroup* DiagramFixture::addGroup(const QString& name, const Objects& members)
{
    // Clears any earlier selection, so that the group holds just `members`. A single member makes
    // no group and ends in the throw below.
    view->deselectAll();
    for (DiagramObject* member : members)
        member->setSelected(true);
    const auto group = view->groupSelectedObjects(true);
    if (!group)
        throw std::runtime_error("No group could be made");
    group->setDataobjectid(name);
    view->dispatchEvent(DiagramEvent(DiagramEvent::DIAGRAM_GROUP_CREATED, group.get()));
    view->deselectAll();
    return group.get();
}

IDiagramElement& DiagramFixture::findElement(const QString& name) const
{
    if (IDiagramElement* found = findBeneath(*view, name))
        return *found;
    throw std::runtime_error("No element is called " + name.toStdString());
}

QString DiagramFixture::nameOf(const IDiagramElement* element)
{
    return elementName(element);
}

QRectF DiagramFixture::stageBox(const DiagramObject* object)
{
    return Utils::convert(object->parent(), nullptr, object->innerbox());
}

// Other exceptions pass through and fail the test. The result for "nothing thrown" is -1 because 0
// is a code that `centeredZoom` really uses.
int DiagramFixture::errorCodeOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const DiagramError& error) {
        return error.code();
    }
    return -1;
}

} // namespace dravlo::diagram
