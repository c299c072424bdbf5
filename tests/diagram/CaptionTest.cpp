/*
 * Checks how the captions of sprites and links are made, drawn, laid out, hit and exported. One
 * helper reads a document with one sprite and its caption through the fixture and returns the
 * caption. The other turns the text field of each line into a rectangle on the stage; it
 * dereferences the fields unchecked, so the caption must have been drawn. The tests compare these
 * rectangles with the box the document gave, and the exported SVG with the picture on the stage,
 * pixel by pixel.
 */
#include "DiagramFixture.h"

#include "diagram/DiagramFactory.h"
#include "diagram/library/SVGAsset.h"
#include "diagram/view/DiagramLinkAnnotation.h"
#include "runtime/display/Renderer.h"
#include "support/Matchers.h"
#include "svg/text/SVGTextElement.h"
#include "svg/text/SVGTextSpanElement.h"

namespace dravlo::diagram {
namespace {

class CaptionTest : public DiagramFixture {
protected:
    /// Reads one sprite with its caption, and answers the caption.
    DiagramAnnotation* loadCaption(const QRectF& box, const QString& text)
    {
        // The caption is tied in from both ends: the sprite names it in its annotation attribute,
        // and its master is the anchor that targets it. The text is filled in last, so that a %1
        // in it is not taken for a place to fill, and inside CDATA, so that a br tag reaches the
        // caption as text.
        load(QString("<diagram><panels><panel><lane><links/><sprites>"
                     "<sprite id='s' dataid='s' spriteid='box' box='100,100,40,40' annotation='c'>"
                     "<anchor id='a' target='c'/></sprite></sprites><annotations>"
                     "<annotation id='c' dataid='c' master='a' spriteid='annotation' box='%1,%2,%3,%4'>"
                     "<![CDATA[%5]]></annotation></annotations></lane></panel></panels></diagram>")
                 .arg(box.x())
                 .arg(box.y())
                 .arg(box.width())
                 .arg(box.height())
                 .arg(text));
        return find<DiagramAnnotation>("c");
    }

    /// Each line's letters with their gutter, on the stage.
    static std::vector<QRectF> linesOnStage(const DiagramAnnotation& caption)
    {
        std::vector<QRectF> boxes;
        for (const auto* span : caption.sprite()->getElementsByClass<svg::SVGTextSpanElement>()) {
            const QRectF field = *span->textfield();
            boxes.push_back({span->localToGlobal(field.topLeft()), span->localToGlobal(field.bottomRight())});
        }
        return boxes;
    }
};

TEST_F(CaptionTest, ACaptionIsOneSvgElementThatHoldsItsText)
{
    DiagramSprite* sprite = addSprite("a", {100, 100});
    const auto caption = view->createAnnotation(sprite, "Core router");
    const auto label = view->createAnnotation(addLink(sprite, addSprite("b", {400, 100})), "uplink");

    for (const DiagramAnnotation* each : {caption.get(), label.get()}) {
        const SVGAsset* asset = each->sprite();
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->styleclasses(),
                  QStringList{each->getTagName() == "annotation" ? "annotation" : "link-annotation"});
        // The document, its text, and one span for the one line.
        EXPECT_EQ(asset->getElements().size(), 2U);
        EXPECT_EQ(each->textElement()->parent(), asset);
        EXPECT_EQ(QSizeF(asset->width(), asset->height()), QSizeF(100, 16));
    }
    EXPECT_EQ(caption->spriteid(), "annotation");
    EXPECT_EQ(caption->toXML().attribute("spriteid"), "annotation");
}

TEST_F(CaptionTest, ACaptionIsDrawnByItsReadOrWhenItJoinsAParentAndNotBefore)
{
    const DiagramFactory& factory = DiagramFactory::getInstance();
    // Whatever the copy of the symbol would draw now, the read or the placing would throw away.
    const auto made = factory.create<DiagramAnnotation>("annotation", view.get());
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->sprite()->drawn());
    const auto holder = runtime::make<runtime::Sprite>();
    // The holder is a plain sprite outside the diagram: joining a parent is enough to make the
    // caption draw.
    holder->addChild(made);
    EXPECT_TRUE(made->sprite()->drawn());

    const DiagramAnnotation* read = loadCaption({100, 140, 100, 16}, "Name");
    EXPECT_TRUE(read->sprite()->drawn());
    for (const DiagramAnnotation* caption : {static_cast<const DiagramAnnotation*>(made.get()), read}) {
        const auto spans = caption->sprite()->getElementsByClass<svg::SVGTextSpanElement>();
        // The created caption was given no text here, and yet it too has one line with a field.
        ASSERT_EQ(spans.size(), 1U);
        EXPECT_TRUE(spans.front()->textfield());
    }
}

TEST_F(CaptionTest, LinesStandWhereTheyStoodAndTheFieldTakesThePointer)
{
    struct Case {
        QRectF box;
        QString text;
        std::size_t lineCount;
    };
    // The third box is 16 high and still gets two lines, so the height of the box does not limit
    // the text. The last text has right-to-left letters followed by digits.
    const std::vector<Case> cases = {
        {{100, 140, 100, 16}, "Name", 1},
        {{90, 150, 160, 40}, "A caption long enough to wrap", 2},
        {{50, 200, 60, 16}, "Wide<br>two", 2},
        {{100, 250, 100, 16}, QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd 12"), 1},
    };
    constexpr double gutter = svg::SVGTextSpanElement::GUTTER;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text.toStdString());
        const DiagramAnnotation* caption = loadCaption(test.box, test.text);
        EXPECT_EQ(caption->innerbox(), test.box);
        EXPECT_EQ(caption->text(), test.text);

        // Centred, the first at the top of the box, each further one a line lower.
        const std::vector<QRectF> lines = linesOnStage(*caption);
        ASSERT_EQ(lines.size(), test.lineCount);
        double top = test.box.top();
        for (const QRectF& line : lines) {
            EXPECT_NEAR(line.center().x(), test.box.center().x(), 0.01);
            EXPECT_NEAR(line.top(), top, 0.01);
            // Neighbouring fields overlap by the lower gutter of one and the upper gutter of the
            // next. With a gutter of 2, a field that ends at 170 puts the next top at 166.
            top = line.bottom() - 2 * gutter;
        }

        const auto* layer = caption->parent();
        // hitTest() takes stage coordinates, hence the conversion. The box answers up to a pixel
        // inside its corner, where centred letters need not reach.
        EXPECT_TRUE(caption->hitTest(layer->localToGlobal(test.box.center()), true));
        EXPECT_TRUE(caption->hitTest(layer->localToGlobal(test.box.bottomRight() - QPointF(1, 1)), true));
        EXPECT_FALSE(caption->hitTest(layer->localToGlobal(test.box.bottomRight() + QPointF(2, 2)), true));
    }
}

TEST_F(CaptionTest, AnExportedCaptionLooksAsItIsShown)
{
    const QRectF box(90, 150, 160, 40);
    const DiagramAnnotation* caption = loadCaption(box, "A caption long enough to wrap");
    const QRect area = stageBox(caption).toAlignedRect();

    const data::XmlElement document = view->toSVG();
    // The id of the symbol must stay out of the export: two captions made from it would otherwise
    // bring the same id into one document twice.
    EXPECT_THAT(document.toString().toStdString(), testing::Not(testing::HasSubstr("id=\"annotation\"")));
    const auto exported = runtime::make<svg::SVGSVGElement>();
    exported->buildFromSVG(document);
    exported->draw();
    const QImage shown = picture().copy(area);
    // Drawn at the size of the stage picture, so that area cuts the same pixels out of both.
    const QImage written = runtime::snapshot(*exported, picture().size(), {}, Qt::white).copy(area);
    support::keepPicture(written, "caption-exported");
    // The same letters on the same lines: its svg element went along, and the text kept its room.
    int inked = 0;
    int differing = 0;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            inked += qGray(shown.pixel(x, y)) < 160;
            // Up to 64 grey levels of difference pass, which leaves room for smoothing at the
            // edges of letters.
            differing += qAbs(qGray(shown.pixel(x, y)) - qGray(written.pixel(x, y))) > 64;
        }
    }
    // Two blank pictures would agree perfectly, so some dark pixels are required first. The limit
    // below is a twentieth of them: with 400 dark pixels, at most 19 may differ.
    EXPECT_GT(inked, 100);
    EXPECT_LT(differing, inked / 20);
}

} // namespace
} // namespace dravlo::diagram
