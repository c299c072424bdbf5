#pragma once

#include "support/StageTest.h"
#include "widgets/WebLinks.h"
#include "widgets/Widget.h"

namespace yorvex {

/// A stage with a scaled holder for widgets, and an application and a browser that only take notes.
class WidgetTest : public support::StageTest {
protected:
    struct Application final : WidgetApplication {
        void customClickEvent(const WidgetClick& click, runtime::DisplayObject&) override { links << click.text; }
        void getObjectToUI(YxComboBox&) override { ++choices; }

        QStringList links;
        int choices = 0;
    };

    WidgetTest()
    {
        holder->setPosition({20, 10});
        holder->setScale(1.5);
        setBrowser([this](const QUrl& url) { opened << url.toString(); });
    }
    ~WidgetTest() override { setBrowser({}); }

    /// A widget as it is on a dashboard that is being viewed.
    template <class WidgetClass>
    std::shared_ptr<WidgetClass> show(double width, double height)
    {
        auto widget = runtime::make<WidgetClass>();
        widget->setApplication(application);
        widget->setSize(width, height);
        holder->addChild(widget);
        widget->setEditMode(false);
        settle();
        return widget;
    }

    /// The colour on screen at a point of the holder.
    QRgb pixelAt(QPointF point) const { return picture().pixel(holder->localToGlobal(point).toPoint()); }

    void tap(QPointF point)
    {
        click(holder->localToGlobal(point));
        clock.advance(runtime::Pointer::doubleClickTime + 1);
    }

    std::shared_ptr<runtime::Sprite> holder = stage->addChild(runtime::make<runtime::Sprite>());
    std::shared_ptr<Application> application = std::make_shared<Application>();
    QStringList opened;
};

} // namespace yorvex
