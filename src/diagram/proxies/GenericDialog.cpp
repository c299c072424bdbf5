/*
 * Turns the parameter list of a layout into a column of controls, and the state of those controls
 * back into parameters for a new layout run. Building makes one row for each parameter, in list
 * order, and pairs the control with a function that reads its present value; exporting walks the
 * rows by index, so row and parameter must keep the same position. Events of the controls meet in
 * one handler, which exports only in automatic mode and while the panel is not busy. The busy flag
 * ties both directions together, as an export can lead back into building.
 */
#include "diagram/proxies/GenericDialog.h"

#include "components/controls/CheckBox.h"
#include "components/controls/ComboBox.h"
#include "components/controls/Label.h"
#include "components/controls/Slider.h"
#include "components/controls/TextInput.h"
#include "diagram/proxies/DiagramProxy.h"
#include "runtime/input/MouseEvent.h"

#include <QScopedValueRollback>

#include <stdexcept>

namespace dravlo::diagram {

using layouts::Parameter;
using runtime::Event;

namespace {

constexpr double sideMargin = 10;
constexpr double rowSpacing = 12;
constexpr double sliderWidth = 120;
constexpr double inputWidth = 50;
constexpr double comboPercentWidth = 92;
constexpr int ticksPerRange = 10;

std::shared_ptr<components::Slider> makeSlider(const Parameter& parameter)
{
    auto slider = runtime::make<components::Slider>();
    slider->setWidth(sliderWidth);
    slider->setRange(parameter.minimum, parameter.maximum);
    slider->setValue(parameter.value);
    slider->setLabels({data::toString(parameter.minimum), data::toString(parameter.maximum)});
    // A range from 50 to 250 gives a tick every (250 - 50) / 10 = 20 units; equal limits give an
    // interval of 0.
    slider->setTickInterval((parameter.maximum - parameter.minimum) / ticksPerRange);
    slider->setSlideEasingFunction(components::easing::backIn);
    slider->setStyle("slideDuration", 500);
    slider->setStyle("showTrackHighlight", true);
    slider->setStyle("dataTipPlacement", "right");
    slider->setStyle("dataTipPrecision", 1);
    return slider;
}

} // namespace

DiagramProxy* GenericDialog::diagramProxy() const
{
    return m_proxy;
}

void GenericDialog::setDiagramProxy(DiagramProxy* proxy)
{
    // The reference is weak, so the panel does not keep the proxy alive. With a null proxy the
    // rebuild just empties the panel.
    m_proxy = proxy;
    parseParams();
}

components::UIComponent* GenericDialog::controlAt(std::size_t index) const
{
    return index < m_rows.size() ? m_rows[index].control.get() : nullptr;
}

// ---- Building the controls ----

void GenericDialog::parseParams()
{
    auto params = m_proxy ? m_proxy->graph()->layout()->params() : layouts::ParameterList();
    // The run that a control has set off must not take that control from under the user's hand.
    if (m_busy && params == m_params)
        return;

    // The rollback restores the earlier value rather than false, so a rebuild in the middle of an
    // export leaves the flag set for the rest of that export.
    const QScopedValueRollback busy(m_busy, true);
    removeAllContent();
    // The rows share ownership of the old controls, so removing these from the panel alone would
    // not release them.
    m_rows.clear();
    m_validators.clear();
    m_params = std::move(params);
    m_content = addContent(runtime::make<components::VBox>());
    m_content->setPercentWidth(100);
    m_content->setStyle("paddingLeft", sideMargin);
    m_content->setStyle("paddingRight", sideMargin);
    for (const Parameter& parameter : m_params)
        parseParam(parameter);
}

void GenericDialog::parseParam(const Parameter& parameter)
{
    // A check box carries the label itself.
    if (parameter.kind != Parameter::Kind::Boolean)
        m_content->addContent(runtime::make<components::Label>(QString::fromStdString(parameter.label)));
    switch (parameter.kind) {
    case Parameter::Kind::Number:
        m_rows.push_back(addNumber(parameter));
        break;
    case Parameter::Kind::Choice:
        m_rows.push_back(addChoice(parameter));
        break;
    case Parameter::Kind::Boolean:
        m_rows.push_back(addFlag(parameter));
        break;
    default:
        // Rows built before the throw remain. An export then covers just those, since it counts
        // rows and not parameters.
        throw std::runtime_error("Invalid type");
    }
    m_content->addContent(runtime::make<UIComponent>())->setHeight(rowSpacing);
}

// The text field holds the value that counts: the row reads it, the validator checks it, and the
// slider only writes into it.
GenericDialog::Row GenericDialog::addNumber(const Parameter& parameter)
{
    const auto line = m_content->addContent(runtime::make<components::HBox>());
    line->setStyle("verticalAlign", "bottom");
    const runtime::Weak<components::Slider> slider = line->addContent(makeSlider(parameter));
    const auto input = line->addContent(runtime::make<components::TextInput>());
    input->setWidth(inputWidth);
    input->setText(data::toString(parameter.value));
    m_validators.push_back({.source = input,
                            .minValue = parameter.minimum,
                            .maxValue = parameter.maximum,
                            .lowerThanMinError = "Minimum Value = " + data::toFixed(parameter.minimum, 2),
                            .exceedsMaxError = "Maximum Value = " + data::toFixed(parameter.maximum, 2)});

    // The raw pointer is good as long as the row exists, because the row that stores this function
    // also owns the field.
    const auto typed = [field = input.get()] { return data::toNumber(field->text()); };
    // The slider may be gone by the time the field loses focus, hence the check; the change is
    // reported either way.
    input->addEventListener(Event::FOCUS_OUT, this, [this, slider, typed] {
        if (slider)
            slider->setValue(typed());
        controlChanged();
    });
    slider->addEventListener(Event::CHANGE, input.get(), [dialog = runtime::Weak(this), slider, field = input.get()] {
        // The text must be written before the change is reported, since the export reads the field
        // and would otherwise get the previous number. It is also where the slider's precision
        // ends: 12.34 becomes "12.3", and 12.3 is what the layout receives.
        field->setText(data::toFixed(slider->value(), 1));
        if (dialog)
            dialog->controlChanged();
    });
    return {input, typed};
}

GenericDialog::Row GenericDialog::addChoice(const Parameter& parameter)
{
    std::vector<data::Value> choices;
    for (const std::string& choice : parameter.choices)
        choices.emplace_back(QString::fromStdString(choice));
    const auto combo = m_content->addContent(runtime::make<components::ComboBox>());
    combo->setPercentWidth(comboPercentWidth);
    combo->setDataProvider(data::Value::list(std::move(choices)));
    // The parameter's value is an index into its choices, counted from 0, so the third choice is
    // stored as 2.
    combo->setSelectedIndex(parameter.toInt());
    combo->addEventListener(Event::CHANGE, this, &GenericDialog::controlChanged);
    return {combo, [combo] { return combo->selectedIndex(); }};
}

GenericDialog::Row GenericDialog::addFlag(const Parameter& parameter)
{
    const auto box = m_content->addContent(runtime::make<components::CheckBox>());
    box->setLabel(QString::fromStdString(parameter.label));
    box->setSelected(parameter.toBool());
    box->addEventListener(runtime::MouseEvent::CLICK, this, &GenericDialog::controlChanged);
    // The flag travels as a number, 1 for selected and 0 for not.
    return {box, [box] { return box->selected(); }};
}

// ---- Reading them back ----

void GenericDialog::controlChanged()
{
    if (m_automatic && !m_busy)
        exportParams();
}

void GenericDialog::exportParams()
{
    // Declared before the rollback, so it is released after it: the flag is restored while the
    // panel is still held.
    const auto pinned = pin();
    // All numbers are checked before the first is copied, so an invalid field leaves `m_params`
    // entirely as it was.
    if (!m_proxy || !components::NumberValidator::validateAll(m_validators))
        return;
    for (std::size_t index = 0; index < m_rows.size(); ++index)
        m_params[index].value = m_rows[index].value();

    const QScopedValueRollback busy(m_busy, true);
    const layouts::LayoutType type = m_proxy->graph()->layout()->layoutType();
    if (type == layouts::LayoutType::NONE)
        return;
    // A graph starts out with a layout of its own, while runs use the one that the proxy keeps of that type.
    m_proxy->getLayoutFromType(type)->setParams(m_params);
    // `parseParams` compares against the parameters of the graph's layout. Without this line a
    // rebuild set off by the run would see a difference and replace the controls in use.
    m_proxy->graph()->layout()->setParams(m_params);
    m_proxy->storedParameters()[type] = m_params;
    m_proxy->exportGraph(type);
}

} // namespace dravlo::diagram
