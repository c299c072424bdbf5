// The view's construction, settings, modes and document. Its other jobs are in the DiagramView*.cpp beside this file.

#include "diagram/view/DiagramView.h"

#include "diagram/DiagramError.h"
#include "diagram/DiagramEvent.h"
#include "diagram/DiagramFactory.h"
#include "diagram/actions/ActionsManager.h"
#include "diagram/anim/TweenEngine.h"
#include "diagram/layers/DiagramColumnContainer.h"
#include "diagram/layers/DiagramPanel.h"
#include "diagram/layers/DiagramPanelsContainer.h"
#include "diagram/library/SVGAssetLibrary.h"
#include "diagram/model/DiagramModel.h"
#include "diagram/view/DiagramGroup.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramSprite.h"
#include "diagram/view/DiagramStyles.h"
#include "diagram/view/DocumentReader.h"
#include "diagram/view/SymbolDropTarget.h"
#include "runtime/Cast.h"
#include "runtime/input/MouseEvent.h"
#include "svg/SVGSVGElement.h"

namespace dravlo::diagram {

// Only the reader and the id are made here. The actions manager follows in init() and the
// containers in createChildren(), so both may still be null when a setter is called.
DiagramView::DiagramView()
    : currentFilters(data::Value::list()), dataFilters(data::Value::map()),
      m_reader(std::make_unique<DocumentReader>(*this)), m_did(DiagramFactory::createUID())
{
}

// Defined here rather than in the header, because the unique_ptr members point to types that the
// header only declares, and deleting them needs the full types.
DiagramView::~DiagramView() = default;

// Must run before createChildren(), which hands the pending settings to m_actions without a check.
// Other methods, such as activetool() and leaveMode(), also use m_actions unchecked.
void DiagramView::init()
{
    setFocusable(true);
    m_actions = std::make_shared<ActionsManager>(this);
    m_actions->addStandardActionsAndTools();
    m_dropTarget = std::make_unique<SymbolDropTarget>(*this);
    if (SVGAssetLibrary* library = SVGAssetLibrary::getInstance())
        library->addEventListener(SVGAssetLibraryEvent::LIBRARYSTYLES_CHANGED, this,
                                  &DiagramView::libraryStylesChanged);
}

void DiagramView::createChildren()
{
    // All three exist before any is added, because adding one announces its default content to listeners.
    const DiagramFactory& factory = DiagramFactory::getInstance();
    m_uilayer = runtime::make<UILayer>(this);
    m_uilayer->setMouseEnabled(false);
    m_panels = factory.create<DiagramPanelsContainer>("panels", this);
    m_columns = factory.create<DiagramColumnContainer>("columns", this);
    addContent(m_panels);
    addContent(m_uilayer);
    addContent(m_columns);
    layOutChildren();

    // A request made before the children existed reached only the pending fields. The setters
    // update those fields every time, so the values passed on here are the latest ones, even if a
    // listener changed them while the content was being added.
    m_actions->setSelectionenabled(m_pendingSelection);
    m_actions->setKeyboardenabled(m_pendingKeyboard);
}

DiagramPanelsContainer& DiagramView::content() const
{
    // initialize() makes the children if need be, so even const methods such as toXML() can create
    // them. m_columns may be used after this call too.
    view()->initialize();
    return *m_panels;
}

// ---- Layout and styles ----

QSizeF DiagramView::captionInsets() const
{
    return {m_multipanel ? styleNumber("panelCaptionExpandedSize") + styleNumber("laneCaptionExpandedSize") : 0,
            m_multicolumn ? styleNumber("columnDefaultHeight") : 0};
}

void DiagramView::layOutChildren()
{
    // The setters may call this before createChildren() has run. The flags they stored are then
    // picked up by the layout at the end of createChildren().
    if (!m_panels)
        return;
    for (UIComponent* child : std::initializer_list<UIComponent*>{panels(), uilayer(), columns()}) {
        child->setScaleX(childrenScaleX());
        child->setScaleY(childrenScaleY());
    }
    // The insets are unscaled, while positions are in the view's own units, hence the
    // multiplication: with a column band of 30 and a zoom of 2, the panels start at y = 60. The UI
    // layer takes the same y, so that editing feedback stays level with the objects.
    const QSizeF insets = captionInsets();
    m_panels->setY(childrenScaleY() * insets.height());
    m_uilayer->setY(m_panels->y());
    m_columns->setX(childrenScaleX() * insets.width());
    m_panels->arrange();
    m_columns->arrange();
    invalidateDisplayList();
}

void DiagramView::updateDisplayList(double width, double height)
{
    DvlBaseCanvas::updateDisplayList(width, height);
    m_panels->invalidateDisplayList();
    m_columns->invalidateDisplayList();
}

QString DiagramView::styleType() const
{
    return diagramStyleType();
}

runtime::TextFormat DiagramView::captionFormat(const QString& fontStyle) const
{
    // A style that yields no text format gives a default one, so callers always get something
    // usable.
    return Utils::getTextFormat(styleText(fontStyle)).value_or(runtime::TextFormat());
}

void DiagramView::libraryStylesChanged(const SVGAssetLibraryEvent& event)
{
    // The copied shared pointer keeps the container alive during the call. Before the children
    // exist there is nothing to tell.
    if (const auto drawing = m_panels)
        drawing->libraryStylesChanged(event);
}

void DiagramView::mouseMoveHandler(const runtime::MouseEvent& event)
{
    if (m_columns)
        m_columns->highlightColumn(m_columns->getColumnUnderPoint(globalToLocal(event.stagePosition)));
}

// ---- Settings ----

void DiagramView::setModel(std::shared_ptr<DiagramModel> model)
{
    // The check looks at the present model, not at the argument: once a model is set, even null
    // throws, while setting null on a view without one changes nothing and a model can still
    // follow.
    if (m_model)
        throw DiagramError(DiagramError::MODEL_ALREADYINSTANCIATED);
    m_model = std::move(model);
    if (m_model)
        m_model->setView(this);
}

void DiagramView::setDocwidth(double width)
{
    m_docSize.setWidth(width);
    documentResized();
}

void DiagramView::setDocheight(double height)
{
    m_docSize.setHeight(height);
    documentResized();
}

void DiagramView::documentResized()
{
    invalidateDisplayList();
    if (m_uilayer)
        m_uilayer->invalidateSize();
}

void DiagramView::setMultipanel(bool on)
{
    // This test has to come first, since reset() empties the drawing and must not run when the
    // value stays the same. The flag is stored before the reset, so the container is reset under
    // the new setting.
    if (on == m_multipanel)
        return;
    const auto pinned = pin();
    setMultipanelKeepingDrawing(on);
    if (m_panels)
        m_panels->reset();
}

void DiagramView::setMultipanelKeepingDrawing(bool on)
{
    // The exchange stores the flag and compares the old value in one step, so the flag is kept
    // even when there are no children to update yet.
    if (std::exchange(m_multipanel, on) == on || !m_panels)
        return;
    m_panels->updateCaptionsVisibility();
    m_columns->updateCaptionsVisibility();
    layOutChildren();
}

void DiagramView::setMulticolumn(bool on)
{
    if (std::exchange(m_multicolumn, on) == on || !m_columns)
        return;
    const auto pinned = pin();
    m_columns->reset();
    // The columns that the objects were registered with are gone.
    registerObjectsWithColumns();
    // captionInsets() has a height only with several columns, so the panels move down or up when
    // the flag changes.
    layOutChildren();
}

void DiagramView::registerObjectsWithColumns()
{
    if (!m_panels || !m_columns)
        return;
    Objects sprites;
    Objects links;
    std::vector<DiagramObject*> pending;
    m_panels->applyToObjects([&](DiagramObject* object) { pending.push_back(object); });
    // Walks groups with a stack instead of recursion. For a group G with sprite S and link L, G is
    // taken first and its members are pushed, then L and S are popped: `sprites` ends as G, S and
    // `links` as L. Whatever is not a link goes into `sprites`, groups included.
    while (!pending.empty()) {
        DiagramObject* const object = pending.back();
        pending.pop_back();
        if (const auto* group = runtime::fastCast<DiagramGroup>(object)) {
            for (const auto& member : group->members())
                pending.push_back(member.get());
        }
        (runtime::fastCast<DiagramLink>(object) ? links : sprites).push_back(object);
    }
    // A link takes its column from its ends.
    for (const Objects& objects : {sprites, links}) {
        for (DiagramObject* object : objects)
            object->updateColumnScope(false);
    }
}

bool DiagramView::selectionenabled() const
{
    return m_actions->selectionenabled();
}

void DiagramView::setSelectionenabled(bool on)
{
    // Kept even when it is passed on at once. m_uilayer serves as the sign that the children are
    // there; until then createChildren() applies the request later.
    m_pendingSelection = on;
    if (m_uilayer)
        m_actions->setSelectionenabled(on);
}

bool DiagramView::keyboardenabled() const
{
    return m_actions->keyboardenabled();
}

void DiagramView::setKeyboardenabled(bool on)
{
    m_pendingKeyboard = on;
    if (m_uilayer)
        m_actions->setKeyboardenabled(on);
}

void DiagramView::setDropenabled(bool on)
{
    m_dropEnabled = on;
    invalidateDisplayList();
}

void DiagramView::setHideControlButtons(bool hide)
{
    m_hideControlButtons = hide;
    invalidateDisplayList();
}

void DiagramView::setDefaultlinktype(const DiagramLinkType& type)
{
    m_defaultLinkType = type;
    m_actions->updateCursor();
}

void DiagramView::setModified(bool modified)
{
    // Only a change to true is announced; clearing the flag is silent.
    m_modified = modified;
    // Each change of a drawing sets it, tens of thousands of times while a large one opens or closes.
    if (modified && hasEventListener(DiagramEvent::DIAGRAM_MODIFIED))
        dispatchEvent(DiagramEvent(DiagramEvent::DIAGRAM_MODIFIED, this));
}

// ---- Actions, tools and modes ----

void DiagramView::install(const std::shared_ptr<Action>& action, bool add)
{
    // For a removal the action was made merely to supply its id. What goes is whichever action is
    // registered under that id, not this instance.
    if (add)
        m_actions->addAction(action);
    else
        m_actions->removeAction(action->id());
}

void DiagramView::install(const std::shared_ptr<IDiagramTool>& tool, bool add)
{
    if (add)
        m_actions->addTool(tool);
    else
        m_actions->removeTool(tool->id());
}

QString DiagramView::activetool() const
{
    return m_actions->activetool();
}

void DiagramView::setActivetool(const QString& toolId)
{
    initialize();
    m_actions->setActivetool(toolId);
}

void DiagramView::setLinkMode(LinkMode mode)
{
    if (std::exchange(m_linkMode, mode) == mode)
        return;
    // The sprites arm themselves for the mode in m_linkMode, so it must be stored by now. They are
    // done before the tool changes and the event goes out, so listeners find them up to date.
    syncSpritesTriggers();
    if (mode == MANUAL_LINK_MODE)
        enterMode(ActionsManager::LINK_TOOL_ID, DiagramEvent::DIAGRAM_LINK_MODE_SET);
    else if (mode == LIB_LINK_MODE || mode == NO_LINK_MODE)
        leaveMode();
}

void DiagramView::setDefaultLinkMode(LinkMode mode)
{
    const auto pinned = pin();
    // MANUAL_LINK_MODE cannot be a default and becomes LIB_LINK_MODE.
    const LinkMode normalised = mode == NO_LINK_MODE ? NO_LINK_MODE : LIB_LINK_MODE;
    // Compares with the old default, so it must precede the assignment below. A view in its
    // default mode follows: with both at LIB_LINK_MODE, setting NO_LINK_MODE changes both. A view
    // in manual mode stays there, and only the default changes.
    if (m_linkMode == m_defaultLinkMode)
        setLinkMode(normalised);
    m_defaultLinkMode = normalised;
}

void DiagramView::setHandMode(bool on)
{
    if (std::exchange(m_handMode, on) == on)
        return;
    if (on)
        enterMode(ActionsManager::HAND_TOOL_ID, DiagramEvent::DIAGRAM_HAND_MODE_SET);
    else
        leaveMode();
}

void DiagramView::setTransformMode(bool on)
{
    if (std::exchange(m_transformMode, on) == on)
        return;
    if (on)
        enterMode(ActionsManager::TRANSFORM_TOOL_ID, DiagramEvent::DIAGRAM_TRANSFORM_MODE_SET);
    else
        leaveMode();
}

void DiagramView::returnToDefaultMode()
{
    const auto pinned = pin();
    // Setters whose mode does not change return early. Leaving hand mode therefore dispatches the
    // default-mode event twice, once from leaveMode() and once from the end of this method, so
    // listeners must cope with repeats.
    setLinkMode(m_defaultLinkMode);
    setHandMode(false);
    setTransformMode(false);
    dispatchEvent(DiagramEvent(DiagramEvent::DIAGRAM_DEFAULT_MODE_SET));
}

void DiagramView::enterMode(const QString& toolId, std::string_view eventType)
{
    const auto pinned = pin();
    // The selection is cleared while the previous tool is still active, and the event comes last,
    // when the new tool is in place.
    deselectAll();
    setActivetool(toolId);
    dispatchEvent(DiagramEvent(eventType));
}

void DiagramView::leaveMode()
{
    m_actions->reActivateDefaultTool();
    dispatchEvent(DiagramEvent(DiagramEvent::DIAGRAM_DEFAULT_MODE_SET));
}

void DiagramView::syncSpritesTriggers()
{
    for (DiagramSprite* sprite : getSprites())
        sprite->initTriggers();
}

// ---- The document ----

void DiagramView::fromXML(const data::XmlElement& xml)
{
    m_reader->read(xml);
}

void DiagramView::fromXML(data::XmlElement&& xml)
{
    // The exchange leaves the caller with an empty element, so the caller's variable no longer
    // holds the document and its parts can be let go during the read.
    m_reader->read(std::exchange(xml, {}), DocumentReader::Keep::No);
}

bool DiagramView::dropsWhatIsRead() const
{
    return m_reader->dropsWhatIsRead();
}

namespace {

/// Has an object, and each member of a group, draw what is due.
void drawNow(DiagramObject* object)
{
    object->validateNow();
    if (const auto* group = runtime::fastCast<DiagramGroup>(object)) {
        for (const auto& member : group->members())
            drawNow(member.get());
    }
}

} // namespace

void DiagramView::finishDrawing()
{
    // Resized bands route the links between lanes again, and objects draw themselves in the frame after they have
    // changed. Left to later frames, both come after the next picture, change nearly all of it and have it painted
    // once more.
    const auto pinned = pin();
    // The order matters: layout settles the band sizes and may schedule links, these are then
    // placed, and only then do the objects draw, with their final routes. Links are scheduled on
    // the container as well as on each panel, so both are asked.
    validateNow();
    DiagramPanelsContainer* drawing = panels();
    drawing->placeScheduledLinks();
    for (int index = 0; index < drawing->numPanels(); ++index)
        drawing->getPanelAt(index)->placeScheduledLinks();
    drawing->applyToObjects(drawNow);
}

data::XmlElement DiagramView::toXML() const
{
    // Called before m_columns is used below, because it makes the columns container too.
    const DiagramPanelsContainer& drawing = content();
    data::XmlElement xml(getTagName());
    xml.setAttribute("version", QStringLiteral("0"));
    xml.setAttribute("width", docwidth());
    xml.setAttribute("height", docheight());
    xml.setAttribute("id", m_did);
    xml.appendChild(m_columns->toXML());
    xml.appendChild(drawing.toXML());
    return xml;
}

data::XmlElement DiagramView::toSVG()
{
    constexpr double rightMargin = 50;
    DiagramPanelsContainer& drawing = content();
    layOutChildren();
    const double extent = drawing.horizontalextent();
    const double columnsWidth = m_multicolumn ? m_columns->computeMeasuredWidth() + rightMargin : 0;
    // A negative extent falls back to the document's width. Otherwise an extent of 800 gives 850,
    // and columns measuring 900 raise that to 950.
    const double laneWidth = std::max(extent < 0 ? docwidth() : extent + rightMargin, columnsWidth);
    // This changes the live container, not a copy, and comes before the vertical extent is read
    // and the parts are written.
    drawing.setGlobalhorizontalextent(laneWidth);

    // The captions and the column band lie outside the lanes: 850 by 400 with insets of 40 by 20
    // makes a document of 890 by 420. No zoom is applied, as the export uses the drawing's units.
    const QSizeF size = QSizeF(laneWidth, drawing.verticalextent()) + captionInsets();
    const auto root = SVGAssetLibrary::current().createSVGDocument(size.width(), size.height());
    drawing.appendToSVGDocument(root.get());
    if (m_multicolumn)
        m_columns->appendToSVGDocument(root.get());
    return root->writeSVG();
}

void DiagramView::registerReference(IDiagramElement* element)
{
    // The references live in the reader, which exists from construction on, so registering does
    // not need the children.
    m_reader->registerReference(element);
}

IDiagramElement* DiagramView::getReference(QAnyStringView did) const
{
    return m_reader->getReference(did);
}

void DiagramView::clearReferences()
{
    m_reader->clearReferences();
}

std::optional<Path> DiagramView::takeLinkPoints(QAnyStringView text)
{
    return m_reader->takeLinkPoints(text);
}

void DiagramView::syncReferences()
{
    // Goes through content(), so it also works on a view whose children have not been made yet.
    content().syncReferences();
}

} // namespace dravlo::diagram
