#pragma once

#include "components/Box.h"

namespace components {

class Label;

/// A framed column of content under a title bar.
class Panel : public VBox {
public:
    const QString& title() const { return m_title; }
    void setTitle(const QString& title);

protected:
    /// A subclass that overrides it calls this one.
    void init() override;
    void updateDisplayList(double width, double height) override;
    QMarginsF padding() const override;

private:
    QString m_title;
    std::shared_ptr<Label> m_titleLabel;
};

} // namespace components
