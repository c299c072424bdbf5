#pragma once

#include "components/UIComponent.h"

namespace runtime {
class TextField;
}

namespace yorvex {

/// The menu of a YxToolTip: a header line, a body, and a link button at the bottom when the item has a link.
///
/// Styles: those of the frame and the text; headerHeight, linkColor, the four paddings of the body; and the style
/// classes headerStyleName and linkStyleName, of which the header and the button take "backgroundColor" and "color".
class YxToolTipRenderer final : public components::UIComponent {
public:
    /// The link button was tapped. It bubbles.
    static constexpr std::string_view BUTTON_CLICKED = "buttonClicked";
    static constexpr std::string_view DATA_CHANGE = "dataChange";

    const data::Value& item() const { return m_item; }
    /// Anything but a map shows nothing.
    void setData(const data::Value& item);

    runtime::TextField& header() const { return *m_header; }
    runtime::TextField& body() const { return *m_body; }
    /// Hidden unless the item has "link" and "linklabel".
    runtime::TextField& linkButton() const { return *m_linkButton; }

protected:
    void init() override;
    void updateDisplayList(double width, double height) override;

private:
    void dress(runtime::TextField& field, const QString& classStyle, runtime::Rgb color, runtime::Rgb background);

    data::Value m_item;
    std::shared_ptr<runtime::TextField> m_header;
    std::shared_ptr<runtime::TextField> m_body;
    std::shared_ptr<runtime::TextField> m_linkButton;
};

} // namespace yorvex
