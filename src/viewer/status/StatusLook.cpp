#include "viewer/status/StatusLook.h"

#include "diagram/view/DiagramSprite.h"
#include "runtime/Clock.h"
#include "runtime/text/TextField.h"
#include "session/ResourceBundle.h"
#include "session/YxFlexLib.h"
#include "widgets/ColorMatrix.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace yorvex {

using runtime::DisplayObject;
using runtime::Rgb;

namespace {

const QString noDataName = QStringLiteral("nodata");
constexpr Rgb noDataTint = 0x666666;
constexpr double tintAmount = 0.95;

const runtime::BlurFilter blur{.blurX = 2, .blurY = 2};
/// Strong enough to set the black caption off from a dark grey symbol.
const runtime::DropShadowFilter halo{
    .distance = 0, .angle = 0, .color = 0xDFDFDF, .blurX = 2, .blurY = 2, .strength = 12, .quality = 3};
constexpr double noDataFontSize = 17;
constexpr double noDataTop = 1 / 1.8;

constexpr double glowSize = 14;
constexpr double pulseGrowth = 16;
constexpr int pulseSteps = 12;
constexpr double pulseStepTime = 70;

runtime::Filter tint(Rgb color)
{
    // A dashboard shows a handful of colours on thousands of symbols, and each tint is the same matrix every time.
    static std::vector<std::pair<Rgb, runtime::Filter>> made;
    for (const auto& [madeColor, filter] : made) {
        if (madeColor == color)
            return filter;
    }
    ColorMatrix matrix;
    matrix.paint(color, tintAmount);
    if (made.size() < 64)
        made.emplace_back(color, matrix.getFilter());
    return matrix.getFilter();
}

/// Grey, as the tint comes after it.
runtime::Filter glow(double swell = 0)
{
    const double size = glowSize + std::round(pulseGrowth * swell);
    return runtime::GlowFilter{.color = tintableGray,
                               .alpha = 0.6 + 0.35 * swell,
                               .blurX = size,
                               .blurY = size,
                               .strength = 1.5,
                               .quality = 2};
}

/// The tint of a component that shows a status.
const runtime::Filter* statusTintOf(const DisplayObject& component)
{
    const runtime::Filters& filters = component.filters();
    return filters.size() == 2 && std::holds_alternative<runtime::GlowFilter>(filters[0]) ? &filters[1] : nullptr;
}

/// Lets the glow swell and settle again, unless another look takes over meanwhile.
void pulse(DisplayObject& component, const runtime::Filter& statusTint, int step = 1)
{
    runtime::delay(&component, pulseStepTime, [&component, statusTint, step] {
        const runtime::Filter* present = statusTintOf(component);
        if (!present || *present != statusTint)
            return;
        const bool isLast = step == pulseSteps;
        component.setFilters({glow(isLast ? 0 : std::sin(std::numbers::pi * step / pulseSteps)), statusTint});
        if (!isLast)
            pulse(component, statusTint, step + 1);
    });
}

Rgb statusColor(const QString& status, int objectType)
{
    const bool isHost = objectType == YxFlexLib::HOST || objectType == YxFlexLib::HOSTGROUP;
    const auto& colors = isHost ? YxFlexLib::statusColorHost : YxFlexLib::statusColorService;
    // The codes are single digits, so the text is compared without one being made for each.
    if (status.size() == 1) {
        const char16_t digit = status.front().unicode();
        if (digit >= u'0' && static_cast<std::size_t>(digit - u'0') < colors.size())
            return colors[digit - u'0'];
    }
    // A code that this viewer does not know says no more than "unknown", and black would vanish on a dark dashboard.
    return colors[YxFlexLib::UNKNOWN];
}

void addNoDataCaption(dravlo::diagram::DiagramSprite& sprite)
{
    const auto caption = sprite.addChild(runtime::make<runtime::TextField>());
    caption->setName(noDataName);
    // The pointer goes through to the symbol, whose double click opens its page.
    caption->setMouseEnabled(false);
    caption->setFormat({.size = noDataFontSize, .align = runtime::TextAlign::Center});
    caption->setText(myResources().getString("NoData"));
    caption->setSize({sprite.innerwidth(), sprite.innerheight()});
    caption->setY(sprite.innerheight() * noDataTop);
    caption->setFilters({halo});
}

void removeNoDataCaption(DisplayObject& component)
{
    if (DisplayObject* caption = component.getChildByName(noDataName))
        caption->removeFromParent();
}

} // namespace

void setStatusFilters(DisplayObject& component, const std::optional<QString>& status, int objectType,
                      const QString& typeName)
{
    removeNoDataCaption(component);
    if (!status) {
        auto* sprite = dynamic_cast<dravlo::diagram::DiagramSprite*>(&component);
        if (sprite && typeName != "YxLegend")
            addNoDataCaption(*sprite);
        component.setFilters({blur, tint(noDataTint)});
        return;
    }

    // Only a change of status moves anything: it draws the eye, and a calm dashboard costs no painting.
    const runtime::Filter statusTint = tint(statusColor(*status, objectType));
    const runtime::Filter* before = statusTintOf(component);
    if (before && *before == statusTint)
        return;
    if (before)
        pulse(component, statusTint);
    component.setFilters({glow(), statusTint});
}

void clearFilters(DisplayObject& component)
{
    removeNoDataCaption(component);
    component.setFilters({});
}

} // namespace yorvex
