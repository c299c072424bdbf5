/*
 * Builds small trees of nodes on a stage and checks geometry, hit tests, stage events, painting,
 * damage and memory. Expected pictures come from arithmetic on pixel counts and colours, from Qt
 * painting the same shapes, or from the renderer working another way, such as whole against in
 * strips. Damage tests first take the damage that building the tree caused, then change nodes,
 * paint the reported areas over the picture last shown and compare it with a fresh one. Tests that
 * measure the heap create their nodes, or paint once, before the first reading, to keep that cost
 * out of the difference.
 */
#include "runtime/display/Bitmap.h"
#include "runtime/display/Renderer.h"
#include "runtime/text/TextField.h"
#include "support/StageTest.h"

#include <QPainter>

#include <functional>
#include <malloc.h>
#include <random>
#include <set>

using namespace runtime;
using namespace support;

namespace {

// Red by default, since many tests count pixels of 0xFFFF0000 to learn how much of a box came
// through a clip or mask. The fill is left open, so a later drawRect on the same graphics is
// filled as well.
std::shared_ptr<Sprite> box(const QRectF& rect, Rgb color = 0xFF0000, double alpha = 1)
{
    auto sprite = make<Sprite>();
    sprite->graphics().beginFill(color, alpha);
    sprite->graphics().drawRect(rect);
    return sprite;
}

/// A small white picture drawn on under the given painter's state; the clip, where there is one, is in pixels.
QImage smallPicture(const QTransform& placement, bool smooth, double opacity, bool clipped,
                    const std::function<void(QPainter&)>& draw)
{
    QImage image(90, 90, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.setOpacity(opacity);
    if (clipped)
        painter.setClipRect(QRectF(12.5, 7.25, 40, 50));
    painter.setTransform(placement);
    draw(painter);
    return image;
}

using DisplayTree = StageTest;

/// Paints what the stage reports as damaged over the picture that it last showed.
void paintDamage(Stage& stage, QImage& shown)
{
    QPainter painter(&shown);
    // hasDamage is asked first and an empty region stands for no damage, so the loop then does
    // nothing. takeDamage also hands the damage over, and a second call would not report the same
    // areas again.
    for (const QRect& area : stage.hasDamage() ? stage.takeDamage() : QRegion()) {
        painter.setClipRect(area);
        // Without the white ground, translucent paint and soft edges would be laid over their own
        // earlier copy and come out darker than in a fresh picture.
        painter.fillRect(area, Qt::white);
        Renderer::paint(painter, stage, {}, area);
    }
}

TEST_F(DisplayTree, BoundsAndPointsFollowTheMatrices)
{
    const auto parent = stage->addChild(make<Sprite>());
    parent->setPosition({100, 50});
    parent->setScale(2);
    const auto child = parent->addChild(make<Shape>());
    child->graphics().lineStyle(4);
    child->graphics().drawRect(0, 0, 20, 10);
    child->setRotation(450);

    // 450 degrees wraps to 90. The child's x axis then points down, so (20, 0) becomes (0, 20),
    // doubled by the parent to (0, 40) and moved to (100, 90).
    EXPECT_EQ(child->rotation(), 90);
    EXPECT_THAT(child->localToGlobal({20, 0}), IsNear(QPointF(100, 90)));
    EXPECT_THAT(child->globalToLocal({100, 90}), IsNear(QPointF(20, 0)));
    // getRect leaves out the line and getBounds counts it: in the parent's own coordinates the
    // turned box is (-10, 0, 10, 20), and half of the line width 4 on every side makes (-12, -2,
    // 14, 24).
    EXPECT_THAT(parent->getRect(nullptr), IsNear(QRectF(80, 50, 20, 40)));
    EXPECT_THAT(parent->getBounds(parent.get()), IsNear(QRectF(-12, -2, 14, 24)));

    // The parent's box was read just before, so a kept value has to be dropped when a child moves.
    // The parent's scale turns these 5 units into 10.
    child->setX(5);
    EXPECT_THAT(parent->getRect(nullptr), IsNear(QRectF(90, 50, 20, 40)));
}

// A matrix from one node to another leads through their nearest common ancestor, wherever each of them lies.
TEST_F(DisplayTree, AMatrixLeadsFromAnyNodeToAnyOtherAsTheirPointsDo)
{
    // Returns the parent itself followed by a chain of the given number of levels, so deep[3] is
    // an ancestor of deep[7]. Offset, turn and scale differ from level to level, which makes a
    // level that is skipped or applied twice show in the result.
    const auto branch = [](const std::shared_ptr<Sprite>& parent, int levels, double turn) {
        std::vector<std::shared_ptr<Sprite>> nodes{parent};
        for (int level = 0; level < levels; ++level) {
            nodes.push_back(nodes.back()->addChild(make<Sprite>()));
            nodes.back()->setPosition({10.0 + level, 5.0 * level});
            nodes.back()->setRotation(turn * (level + 1));
            nodes.back()->setScale(1 + 0.1 * level);
        }
        return nodes;
    };
    const auto root = stage->addChild(make<Sprite>());
    root->setPosition({100, 50});
    const auto deep = branch(root, 7, 10);
    const auto shallow = branch(root, 2, -30);
    // This branch hangs on a parent of its own and shares no ancestor with the others, so a matrix
    // to it has to lead through global coordinates.
    const auto apart = branch(make<Sprite>(), 3, 45);
    const std::vector<const DisplayObject*> nodes = {deep[7].get(), deep[3].get(),  shallow[2].get(),
                                                     root.get(),    apart[3].get(), stage.get()};
    const QPointF point(3, -4);
    for (const DisplayObject* from : nodes) {
        for (const DisplayObject* to : nodes) {
            // The long way round, up to global coordinates and down again, is the measure for the
            // direct matrix. The pairs include a node with itself, an ancestor with its descendant
            // in both directions, and nodes on separate branches.
            const QPointF expected = to->globalToLocal(from->localToGlobal(point));
            EXPECT_THAT(from->matrixTo(to).map(point), IsNear(expected)) << from << " to " << to;
        }
        EXPECT_THAT(from->matrixTo(nullptr).map(point), IsNear(from->localToGlobal(point)));
    }
}

TEST_F(DisplayTree, AMirroredOrSkewedMatrixSurvivesAChangeOfScale)
{
    for (const QTransform& matrix : {QTransform(-1, 0, 0, 2, 3, 4), QTransform(1, 0.5, 2, -1, 0, 0)}) {
        const auto node = make<Shape>();
        node->setMatrix(matrix);
        // Twice the x scale must stretch the node along its own x axis and leave the mirror, skew
        // and offset alone, so (1, 1) now lands where (2, 1) did. Both matrices have a determinant
        // of -2, so each of them turns the node over.
        node->setScaleX(node->scaleX() * 2);
        EXPECT_THAT(node->localToGlobal({1, 1}), IsNear(matrix.map(QPointF(2, 1))));
    }
}

TEST_F(DisplayTree, SetPlacementNameAndToolTipReadBackUntilReplaced)
{
    const auto node = stage->addChild(make<Sprite>());
    EXPECT_EQ(node->scaleX(), 1);
    EXPECT_EQ(node->rotation(), 0);
    node->setRotation(30);
    node->setScaleX(3);
    node->setX(7);
    // What the setters were given, not what the matrix rounds it to.
    EXPECT_EQ(node->rotation(), 30);
    EXPECT_EQ(node->scaleX(), 3);
    EXPECT_EQ(node->scaleY(), 1);
    EXPECT_THAT(node->localToGlobal({1, 0}), IsNear(QPointF(7 + 3 * std::sqrt(3) / 2, 1.5)));

    // A matrix replaces what the setters gave. The mirror is read as a half turn with y flipped:
    // turning by 180 gives (-1, -1), and scales of 1 and -2 then give back (-1, 2).
    node->setMatrix(QTransform(-1, 0, 0, 2, 3, 4));
    EXPECT_EQ(node->scaleX(), 1);
    EXPECT_EQ(node->scaleY(), -2);
    EXPECT_EQ(node->rotation(), 180);

    node->setName("gauge");
    node->setToolTip("Load");
    EXPECT_EQ(stage->getChildByName("gauge"), node.get());
    EXPECT_EQ(node->toolTip(), "Load");
    node->setToolTip({});
    EXPECT_TRUE(node->toolTip().isEmpty());
    EXPECT_EQ(node->name(), "gauge");
}

TEST_F(DisplayTree, RotationReadsFromTheMatrixAndKeepsTheSignOfZero)
{
    const struct {
        QTransform matrix;
        double rotation;
    } read[] = {
        {QTransform(), 0},
        {QTransform(2, 0, 0, 3, 5, 5), 0},
        {QTransform(1, -0.0, 0, 1, 0, 0), -0.0},
        {QTransform(1, 0, 0, -1, 0, 0), 0},
        {QTransform(-1, 0, 0, 1, 0, 0), 180},
        {QTransform(0, 1, -1, 0, 0, 0), 90},
        {QTransform(1, 0, qQNaN(), 1, 0, 0), 0},
    };
    const auto node = stage->addChild(make<Sprite>());
    for (int row = 0; const auto& [matrix, rotation] : read) {
        // The angle follows from where the matrix sends the x axis, so a flip of y reads as 0 and
        // a NaN in the y axis does not reach it. EXPECT_EQ takes 0 and -0.0 for equal, hence the
        // separate look at the sign bit.
        node->setMatrix(matrix);
        EXPECT_EQ(node->rotation(), rotation) << row;
        EXPECT_EQ(std::signbit(node->rotation()), std::signbit(rotation)) << row++;
    }

    const struct {
        double given;
        double kept;
    } set[] = {{0, 0}, {-0.0, -0.0}, {179.5, 179.5}, {-180, -180}, {180, 180}, {540, -180}, {-190, 170}, {qInf(), 0}};
    // Angles from -180 to 180 are kept as given, both ends included. Others wrap by whole turns:
    // 540 comes to -180 and -190 to 170. An infinite angle has no remainder and becomes 0. A fresh
    // node per row keeps one angle from affecting the next.
    for (const auto& [given, kept] : set) {
        const auto turned = stage->addChild(make<Sprite>());
        turned->setRotation(given);
        EXPECT_EQ(turned->rotation(), kept) << given;
        EXPECT_EQ(std::signbit(turned->rotation()), std::signbit(kept)) << given;
    }
}

TEST_F(DisplayTree, ExactHitsCountInvisiblePaintOnANodeThatWasNeverShown)
{
    const auto node = make<Sprite>();
    node->setVisible(false);
    node->setPosition({-5000, 0});
    Graphics& graphics = node->addChild(make<Shape>())->graphics();
    graphics.beginFill(0, 0);
    graphics.drawCircle(0, 0, 10);
    graphics.endFill();
    graphics.lineStyle(8, 0, 0);
    graphics.moveTo(20, 0);
    graphics.curveTo(40, 40, 60, 0);

    // Seen from the node the points are (7, 7), 9.9 from the centre of the circle, and (8, 8),
    // 11.3 from it but still inside the bounding box, so the exact test alone refuses the second.
    EXPECT_TRUE(node->hitTestPoint({-4993, 7}, true));
    EXPECT_FALSE(node->hitTestPoint({-4992, 8}, true));
    EXPECT_TRUE(node->hitTestPoint({-4992, 8}, false));
    // The curve peaks at (40, 20), halfway to its control point, and its width of 8 covers 16 to
    // 24 there. The fill ended before the curve began, so (40, 10) inside the arc is open.
    EXPECT_TRUE(node->hitTestPoint({-4960, 23.5}, true));
    EXPECT_FALSE(node->hitTestPoint({-4960, 10}, true));
    EXPECT_FALSE(node->hitTestPoint({qQNaN(), 0}, true));
}

TEST_F(DisplayTree, RefusesCyclesAndTellsNodesOfTheStage)
{
    const auto parent = make<Sprite>();
    const auto child = parent->addChild(make<Sprite>());
    EXPECT_THROW(child->addChild(parent), std::invalid_argument);

    int onStage = 0;
    child->addEventListener(Event::ADDED_TO_STAGE, child.get(), [&] { ++onStage; });
    child->addEventListener(Event::REMOVED_FROM_STAGE, child.get(), [&] {
        --onStage;
        // Removes the parent once more while the stage is still taking it off. The count must end
        // at 0 rather than -1, so the leaving is told once however the two removals nest.
        parent->removeFromParent();
    });
    stage->addChild(parent);
    EXPECT_EQ(onStage, 1);
    stage->removeChild(parent.get());
    EXPECT_EQ(onStage, 0);
    EXPECT_EQ(stage->numChildren(), 0);
}

/// A node that counts what it hears of the stage through its hooks.
class StageHearer final : public Sprite {
public:
    StageHearer() { hearStage(); }
    int onStage = 0;

protected:
    void addedToStage() override { ++onStage; }
    void removedFromStage() override { --onStage; }
};

TEST_F(DisplayTree, NodesDeepInATreeHearOfTheStageHoweverTheyCameToListen)
{
    // Each listens in its own way and comes into the tree at its own time: before its branch is on the stage, after,
    // moved from a branch that never listened, or with a listener added once it sits deep in the tree.
    const auto root = make<Sprite>();
    const auto branch = root->addChild(make<Sprite>())->addChild(make<Sprite>());
    const auto early = branch->addChild(make<StageHearer>());
    const auto quiet = make<Sprite>();
    const auto moved = quiet->addChild(make<Sprite>())->addChild(make<StageHearer>());
    const auto late = branch->addChild(make<Sprite>())->addChild(make<Sprite>());
    int lateOnStage = 0;

    stage->addChild(root);
    EXPECT_EQ(early->onStage, 1);
    branch->addChild(quiet);
    EXPECT_EQ(moved->onStage, 1);
    // These listeners come when the node is already on the stage. It gets no late ADDED_TO_STAGE
    // for that, so the removal brings the count to -1 and the return at the end brings it back to
    // 0.
    late->addEventListener(Event::REMOVED_FROM_STAGE, late.get(), [&] { --lateOnStage; });
    late->addEventListener(Event::ADDED_TO_STAGE, late.get(), [&] { ++lateOnStage; });

    stage->removeChild(root.get());
    EXPECT_EQ(early->onStage, 0);
    EXPECT_EQ(moved->onStage, 0);
    EXPECT_EQ(lateOnStage, -1);

    // Off the stage, the one that moved goes to a branch of its own, which then comes onto the stage.
    const auto other = make<Sprite>();
    // addChild takes the node from its old parent without a removal first. It then belongs to the
    // other tree alone, and adding root again must not count it a second time.
    other->addChild(make<Sprite>())->addChild(moved);
    stage->addChild(other);
    stage->addChild(root);
    EXPECT_EQ(moved->onStage, 1);
    EXPECT_EQ(early->onStage, 1);
    EXPECT_EQ(lateOnStage, 0);
}

TEST_F(DisplayTree, AlphaMultipliesIntoEachPrimitive)
{
    const auto group = stage->addChild(make<Sprite>());
    // Half of black over white is 0x80, and where the boxes overlap a second half makes 0x40. Were
    // the group blended as one picture, the overlap would be 0x80 too.
    group->setAlpha(0.5);
    group->addChild(box({0, 0, 20, 10}, 0));
    group->addChild(box({10, 0, 20, 10}, 0));
    EXPECT_THAT(picture().pixel(5, 5), IsColor(0xFF808080));
    EXPECT_THAT(picture().pixel(15, 5), IsColor(0xFF404040));
}

TEST_F(DisplayTree, MasksAndClipsCutPaintAndHits)
{
    const auto masked = stage->addChild(box({0, 0, 100, 100}));
    const auto mask = stage->addChild(box({0, 0, 20, 20}, 0x0000FF));
    mask->setPosition({90, 10});
    masked->setMask(mask);
    const auto clipped = stage->addChild(box({200, 0, 100, 100}));
    clipped->setClipRect(QRectF(210, 10, 10, 10));

    // The mask overlaps the box on 10 columns, from 90 to 100, and on all its own 20 rows; the
    // clip lets 10 by 10 through. Blue is gone because a node used as a mask is not painted
    // itself.
    EXPECT_EQ(countPixels(picture(), 0xFFFF0000), 10 * 20 + 10 * 10);
    EXPECT_EQ(countPixels(picture(), 0xFF0000FF), 0);
    EXPECT_EQ(stage->pointerTargetAt({95, 15}), masked.get());
    EXPECT_EQ(stage->pointerTargetAt({50, 50}), stage.get());
    EXPECT_EQ(stage->pointerTargetAt({250, 50}), stage.get());
}

TEST_F(DisplayTree, AClipThatHoldsWhatItsNodePaintsIsNotSetOnThePainter)
{
    const auto group = stage->addChild(make<Sprite>());
    group->setScaleX(2);
    group->setScaleY(2);
    const auto node = group->addChild(make<Sprite>());
    node->addChild(box({5, 5, 20, 15}));
    const QImage unclipped = picture();
    // On the device the box covers 10 to 50 by 10 to 40. A wider clip, one that fits exactly and
    // one with edges between pixels all hold it, so clipping could change nothing and the renderer
    // is expected to save the work.
    for (const QRectF& holding : {QRectF(4, 4, 22, 17), QRectF(5, 5, 20, 15), QRectF(4.9, 4.9, 20.2, 15.2)}) {
        node->setClipRect(holding);
        const auto before = Renderer::clipCount();
        EXPECT_EQ(countDifferences(picture(), unclipped), 0);
        EXPECT_EQ(Renderer::clipCount(), before);
    }

    // Half a device pixel into the first column at this scale of 2, and half of the box.
    const std::pair<QRectF, int> cutting[] = {{QRectF(5.25, 5, 20, 15), 39 * 30}, {QRectF(5, 5, 10, 15), 20 * 30}};
    for (const auto& [clip, kept] : cutting) {
        node->setClipRect(clip);
        const auto before = Renderer::clipCount();
        // A clip at 5.25 starts at device column 10.5. That column mixes with the white ground and
        // is no longer pure red, so 39 of the 40 columns count.
        EXPECT_EQ(countPixels(picture(), 0xFFFF0000), kept);
        EXPECT_GT(Renderer::clipCount(), before);
    }
}

/// Outlines its box with whatever pen and brush the painter holds.
class PlainBox final : public DisplayObject {
public:
    Bounds contentBounds() const override { return QRectF(0, 0, 20, 20); }
    void paintContent(QPainter& painter) const override { painter.drawRect(QRectF(2.5, 2.5, 15, 15)); }
};

/// Draws a line with a pen of its own, which it leaves on the painter.
class OwnPenLine final : public DisplayObject {
public:
    Bounds contentBounds() const override { return QRectF(0, 0, 20, 20); }
    void paintContent(QPainter& painter) const override
    {
        painter.setPen(QPen(QColor(0x0000FF), 3));
        painter.drawLine(QPointF(0, 10), QPointF(20, 10));
    }
    bool paintsWithOwnPen() const override { return true; }
};

// Drawings set their own pens and brushes and may leave them on the painter, which content never sees: not after a
// drawing in its own node or beside it, nor after a clipped group whose own content came after a drawing, nor after
// content that sets its own pen.
TEST_F(DisplayTree, ContentIsPaintedWithThePaintersOwnPenAndBrushWhateverWasDrawnBefore)
{
    const auto plainBox = [](QPointF at) {
        auto node = make<PlainBox>();
        node->setPosition(at);
        return node;
    };
    // The measure is the node painted on an otherwise empty stage. It is taken off again
    // afterwards, because the cases below put a plain box of their own in the same place and this
    // one would cover for it.
    const QImage alone = [&] {
        const auto node = stage->addChild(plainBox({100, 10}));
        const QImage image = picture().copy(90, 0, 40, 40);
        node->removeFromParent();
        return image;
    }();

    const auto drawing = stage->addChild(make<Sprite>());
    drawing->graphics().lineStyle(3, 0x00FF00);
    drawing->graphics().beginFill(0x0000FF);
    drawing->graphics().drawPolyline(std::array{QPointF(10, 10), QPointF(40, 10), QPointF(25, 40), QPointF(10, 10)});
    // Its own drawing is a line at x 135, beyond the cut-out of columns 90 to 129, so it can set a
    // pen before the content is painted without showing up in the comparison.
    const auto drawnOn = plainBox({100, 10});
    drawnOn->graphics().lineStyle(1, 0xFF00FF);
    drawnOn->graphics().drawPolyline(std::array{QPointF(35, 0), QPointF(35, 30)});
    const auto group = make<Sprite>();
    // The clip leaves out the cyan box at 45 to 50 entirely, yet holds the plain box at 52, so the
    // group has a drawing and then content within one clip.
    group->setClipRect(QRectF(50, 0, 25, 25));
    group->addChild(box({45, 5, 5, 10}, 0x00FFFF));
    group->addChild(plainBox({52, 2}));

    const auto ownPen = make<OwnPenLine>();
    ownPen->setPosition({10, 50});
    const std::vector<std::vector<std::shared_ptr<DisplayObject>>> cases = {
        {drawnOn}, {group, plainBox({100, 10})}, {ownPen, plainBox({100, 10})}};
    for (const auto& nodes : cases) {
        for (const auto& node : nodes)
            stage->addChild(node);
        const QImage shown = picture();
        EXPECT_EQ(countDifferences(shown.copy(90, 0, 40, 40), alone), 0);
        EXPECT_GT(countPixels(shown, 0xFF0000FF), 0);
        for (const auto& node : nodes)
            node->removeFromParent();
    }
}

// A node that paints nothing itself still clips what it holds, upright or turned, however deep its children lie.
TEST_F(DisplayTree, ANodeThatOnlyHoldsOthersClipsThemUnderItsOwnMatrix)
{
    const auto group = stage->addChild(make<Sprite>());
    group->setPosition({300, 100});
    group->setScale(2);
    const auto node = group->addChild(make<Sprite>());
    node->addChild(make<Sprite>())->addChild(box({0, 0, 40, 20}));
    // At scale 2 the clip holds 20 by 40 pixels. Upright and at quarter and half turns all 800 of
    // them must be kept, while at 30 degrees the pixels along the edges are mixed and more than
    // 600 pure ones are asked for.
    node->setClipRect(QRectF(0, 0, 10, 20));
    for (const double turn : {0, 90, 180, 30}) {
        node->setRotation(turn);
        // Half-covered pixels along a turned edge are not of the box's colour.
        const int kept = countPixels(picture(), 0xFFFF0000);
        EXPECT_LE(kept, 20 * 40) << turn;
        EXPECT_GT(kept, turn == 30 ? 20 * 30 : 20 * 40 - 1) << turn;
    }
}

// Each clip holds only its own node: what comes after it, beside it or around it is cut by the clips around it alone,
// whether the clip lies flat in the picture or goes through a mask.
TEST_F(DisplayTree, AClipEndsWithItsNodeAndWhatFollowsKeepsTheClipsAroundIt)
{
    const auto outer = stage->addChild(make<Sprite>());
    outer->setClipRect(QRectF(0, 0, 60, 40));
    const auto inner = outer->addChild(make<Sprite>());
    inner->setClipRect(QRectF(0, 0, 10, 10));
    inner->addChild(box({0, 0, 30, 30}));
    const auto masked = outer->addChild(box({10, 20, 10, 30}));
    const auto mask = outer->addChild(box({10, 20, 10, 5}, 0x0000FF));
    outer->addChild(box({20, 0, 60, 60}));
    stage->addChild(box({100, 0, 10, 10}));

    // The inner box keeps 10 by 10. The second would keep 10 by 20 above the outer clip's edge at
    // 40, but the blue one still lies over 5 rows of it, which leaves 15. The third keeps 40 by
    // 40, and the last is outside all clips.
    EXPECT_EQ(countPixels(picture(), 0xFFFF0000), 10 * 10 + 10 * 15 + 40 * 40 + 10 * 10);
    masked->setMask(mask);
    // Used as a mask the blue box disappears, and what it covered is now the part of the red one
    // that shows: 10 by 5. The other terms are unchanged, so the mask ends with its node.
    EXPECT_EQ(countPixels(picture(), 0xFFFF0000), 10 * 10 + 10 * 5 + 40 * 40 + 10 * 10);
}

TEST_F(DisplayTree, GradientsFillTheirBoxUnpremultipliedAndKeepHardEdges)
{
    Graphics& graphics = stage->graphics();
    graphics.beginGradientFill({.stops = {{0, 0xFF0000, 1}, {1, 0x0000FF, 0}}, .matrix = gradientBox(200, 10)});
    graphics.drawRect(0, 0, 200, 10);
    graphics.beginGradientFill({.stops = {{0, 0xFF0000}, {0.5, 0xFF0000}, {0.5, 0x00FF00}, {1, 0x00FF00}},
                                .matrix = gradientBox(10, 100, M_PI / 2, 0, 100)});
    graphics.drawRect(0, 100, 10, 100);

    // Halfway the colour is (128, 0, 128) at half opacity, which over white gives 0xBF80BF.
    // Blending premultiplied colours instead would give 0xFF8080, because the fading blue would
    // count for nothing.
    EXPECT_THAT(picture().pixel(100, 5), IsColor(0xFFBF80BF, 3));
    // Two stops share the offset 0.5, so the colour jumps at y 150 without a blend; the quarter
    // turn makes the gradient run downwards.
    EXPECT_THAT(picture().pixel(5, 148), IsColor(0xFFFF0000));
    EXPECT_THAT(picture().pixel(5, 152), IsColor(0xFF00FF00));
}

TEST_F(DisplayTree, ALongLineThatCrossesItselfLooksAsOneOutlineWouldAlsoWhenTranslucent)
{
    // A fixed seed keeps the line the same from run to run. Its points are held between 10 and
    // 190, so that it doubles back over itself within the 200 by 200 cut-out, and a curve is added
    // at the end to have more than straight pieces.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> step(-40, 40);
    QPainterPath path(QPointF(100, 100));
    for (int point = 0; point < 300; ++point)
        path.lineTo(std::clamp(path.currentPosition().x() + step(random), 10.0, 190.0),
                    std::clamp(path.currentPosition().y() + step(random), 10.0, 190.0));
    path.quadTo(QPointF(0, 0), QPointF(100, 100));

    // Also zoomed in, with most of the line beyond the picture.
    const QTransform zoomed = QTransform::fromTranslate(-400, -300).scale(4, 4);
    for (const QTransform& matrix : {QTransform(), zoomed}) {
        for (const double alpha : {1.0, 0.5}) {
            for (const double nodeAlpha : {1.0, 0.5}) {
                SCOPED_TRACE(testing::Message() << alpha << ' ' << nodeAlpha << ' ' << matrix.m11());
                QImage outline(200, 200, QImage::Format_ARGB32_Premultiplied);
                outline.fill(Qt::white);
                {
                    QPainter painter(&outline);
                    painter.setRenderHint(QPainter::Antialiasing);
                    painter.setOpacity(nodeAlpha);
                    painter.setTransform(matrix);
                    // Qt strokes the path as one outline, so an overlap is painted once. The
                    // renderer may split a long line into pieces, and must not let their overlaps
                    // add up when the pen or the node is translucent.
                    painter.strokePath(path,
                                       QPen(toColor(0x0000FF, alpha), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                }
                stage->removeAllChildren();
                const auto line = stage->addChild(make<Shape>());
                line->graphics().lineStyle(6, 0x0000FF, alpha);
                line->graphics().drawPath(path);
                line->setAlpha(nodeAlpha);
                line->setMatrix(matrix);
                settle();
                // Where it overlaps itself, a translucent line is not darker; only the edges differ a little.
                EXPECT_LT(countDifferences(picture().copy(0, 0, 200, 200).convertToFormat(QImage::Format_ARGB32),
                                           outline.convertToFormat(QImage::Format_ARGB32), 48),
                          400);
            }
        }
    }
}

TEST_F(DisplayTree, DashesAndJointsLookAsRoundCappedLinesDo)
{
    // Dashes of 2 and 10 along a line that wanders, with the gaps between them, and one of each crossing the others.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> step(-30, 30);
    std::vector<QLineF> dashes;
    QPointF at(100, 100);
    for (int dash = 0; dash < 300; ++dash) {
        const QPointF towards(std::clamp(at.x() + step(random), 10.0, 190.0),
                              std::clamp(at.y() + step(random), 10.0, 190.0));
        const QLineF line(at, towards);
        // Dashes are 2 and 10 long in turn and end early where the way to the next point is
        // shorter. The next dash starts from that next point, which leaves the rest of the way as
        // a gap.
        dashes.emplace_back(at, line.pointAt(std::min(1.0, (dash % 2 ? 10 : 2) / line.length())));
        at = towards;
    }
    // Then a line of long segments, whose joints are round.
    std::vector<QLineF> segments;
    for (int segment = 0; segment < 30; ++segment) {
        const QPointF towards(std::clamp(at.x() + step(random), 10.0, 190.0),
                              std::clamp(at.y() + step(random), 10.0, 190.0));
        segments.emplace_back(at, towards);
        at = towards;
    }
    const QTransform zoomed = QTransform::fromTranslate(-200, -150).scale(2, 2);
    const QTransform skewed = QTransform(1, 0.3, 0, 1.5, 0, 0);
    for (const QTransform& matrix : {QTransform(), zoomed, skewed}) {
        SCOPED_TRACE(testing::Message() << matrix.m11() << ' ' << matrix.m12());
        QImage lines(200, 200, QImage::Format_ARGB32_Premultiplied);
        lines.fill(Qt::white);
        {
            QPainter painter(&lines);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setTransform(matrix);
            painter.setPen(QPen(QColor(0x87, 0x87, 0xde), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            for (const QLineF& dash : dashes)
                painter.drawLine(dash);
            for (const QLineF& segment : segments)
                painter.drawLine(segment);
        }
        stage->removeAllChildren();
        const auto line = stage->addChild(make<Shape>());
        line->graphics().lineStyle(2, 0x8787DE);
        for (const QLineF& dash : dashes) {
            line->graphics().moveTo(dash.p1());
            line->graphics().lineTo(dash.p2());
        }
        // One move and then lines from end to end make a single run, whose joints come from the
        // pen. Drawn one at a time above, the same segments get round caps that meet in the same
        // shape.
        line->graphics().moveTo(segments.front().p1());
        for (const QLineF& segment : segments)
            line->graphics().lineTo(segment.p2());
        line->setMatrix(matrix);
        settle();
        EXPECT_LT(countDifferences(picture().copy(0, 0, 200, 200).convertToFormat(QImage::Format_ARGB32),
                                   lines.convertToFormat(QImage::Format_ARGB32), 24),
                  40);
    }
}

double heapInUse()
{
    // Ordinary blocks and those mapped on their own are added up, as a large block would be missed
    // otherwise. The result is a double because callers subtract two readings, and unsigned counts
    // would wrap when the heap shrinks.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

TEST_F(DisplayTree, AShortLineAndFillHoldLittleMoreThanTheirPoints)
{
    constexpr int shapes = 300;
    std::vector<std::shared_ptr<Shape>> nodes;
    for (int index = 0; index < shapes; ++index)
        nodes.push_back(stage->addChild(make<Shape>()));
    const double before = heapInUse();
    // A reading of 0 with nodes alive means that another allocator serves the program, and then
    // there is nothing to measure.
    if (before == 0)
        GTEST_SKIP() << "The heap does not tell what it holds";
    for (int index = 0; index < shapes; ++index) {
        Graphics& graphics = nodes[index]->graphics();
        graphics.lineStyle(0, 0x303840);
        graphics.beginFill(0x607080);
        graphics.moveTo(index, 0);
        graphics.lineTo(index + 12, 3);
        graphics.lineTo(index, 6);
        graphics.lineTo(index, 0);
        graphics.endFill();
    }
    // Its pen, its paint and the points of its fill and its outline; a path of its own would take 500 bytes each.
    EXPECT_LT((heapInUse() - before) / shapes, 900);
    // The outline is a triangle with its tip at (12, 3). At x 11 it reaches from 2.75 to 3.25, so
    // (11, 0.5) is outside although it is inside the bounds. A line of width 0 adds nothing to
    // those.
    EXPECT_TRUE(nodes.front()->graphics().hitTest({4, 3}));
    EXPECT_FALSE(nodes.front()->graphics().hitTest({11, 0.5}));
    EXPECT_THAT(nodes.front()->getBounds(nullptr), IsNear(QRectF(0, 0, 12, 6)));
}

TEST_F(DisplayTree, APolylineDrawsWhatItsMovesAndLinesDoInTheRoomOfItsPoints)
{
    const double nan = qQNaN();
    const std::vector<std::vector<QPointF>> cases = {
        {},
        {{3, 4}},
        {{0, 0}, {10, 0}},
        {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
        {{nan, 0}, {10, 0}, {10, 10}},
        {{0, 0}, {nan, 1}, {10, 10}, {20, nan}, {0, 10}},
        {{nan, nan}, {nan, 1}},
        {{0, 0}, {4, 9}, {8, 0}, {12, 9}, {16, 0}, {20, 9}, {0, 0}},
    };
    for (const bool filled : {false, true}) {
        for (const auto& points : cases) {
            Shape byLines;
            Shape byPolyline;
            for (Shape* shape : {&byLines, &byPolyline}) {
                shape->graphics().lineStyle(2, 0x303840);
                // A line drawn beforehand puts the pen at (-1, -5), so a polyline that forgets to
                // move to its first point, or an empty one that draws at all, gives another
                // fingerprint.
                shape->graphics().moveTo(-5, -5);
                shape->graphics().lineTo(-1, -5);
                if (filled)
                    shape->graphics().beginFill(0x607080);
            }
            // The empty case has no first point to move to. Points with a NaN are handed over both
            // ways unfiltered, so whatever the lines do with them the polyline has to do too.
            if (!points.empty())
                byLines.graphics().moveTo(points.front());
            for (std::size_t index = 1; index < points.size(); ++index)
                byLines.graphics().lineTo(points[index]);
            byPolyline.graphics().drawPolyline(points);
            EXPECT_EQ(byPolyline.graphics().fingerprint(), byLines.graphics().fingerprint()) << points.size();
            EXPECT_EQ(byPolyline.graphics().bounds(true), byLines.graphics().bounds(true)) << points.size();
        }
    }

    constexpr int shapes = 300;
    // A zigzag of thirteen points, more than a piece holds in place.
    std::vector<QPointF> outline;
    for (int corner = 0; corner <= 12; ++corner)
        outline.emplace_back(4 * corner, corner % 2 == 0 ? 0 : 9);
    std::vector<std::shared_ptr<Shape>> nodes(2 * shapes);
    std::generate(nodes.begin(), nodes.end(), [] { return make<Shape>(); });
    // Each way draws into its own 300 nodes, made beforehand, so neither reading includes the
    // nodes themselves or a drawing that is replaced by another.
    const auto heapFor = [&](int first, const std::function<void(Graphics&)>& draw) {
        const double before = heapInUse();
        for (int index = first; index < first + shapes; ++index) {
            nodes[index]->graphics().lineStyle(0, 0x303840);
            nodes[index]->graphics().beginFill(0x607080);
            draw(nodes[index]->graphics());
        }
        return heapInUse() - before;
    };
    const double byLines = heapFor(0, [&](Graphics& graphics) {
        graphics.moveTo(outline.front());
        for (std::size_t index = 1; index < outline.size(); ++index)
            graphics.lineTo(outline[index]);
    });
    const double byPolyline = heapFor(shapes, [&](Graphics& graphics) { graphics.drawPolyline(outline); });
    if (byLines == 0)
        GTEST_SKIP() << "The heap does not tell what it holds";
    // The fill and its outline hold thirteen points each, in room for thirteen rather than for twenty.
    EXPECT_LT(byPolyline, byLines - shapes * 2 * sizeof(QPointF))
        << byLines / shapes << " against " << byPolyline / shapes;
}

// Runs that come back to their start, with and without a fill under them, and an open line after a fill, must look
// as the same pieces do when Qt paints them as paths, one by one, whatever the pen, the scale, the opacity and the
// clip. (Lines with round ends are shaded by the renderer itself where it can; see the test after this one.)
TEST_F(DisplayTree, ClosedRunsAndTheirFillsLookAsTheirPathsDo)
{
    const std::vector<QPointF> arrow{{10, 10}, {30.5, 17.25}, {10, 24}, {15, 17}, {10, 10}};
    const std::vector<QPointF> open{{8, 40}, {36, 44.5}, {36, 70}};
    const std::vector<QPointF> square{{44.5, 8.5}, {70, 8.5}, {70, 34}, {44.5, 34}, {44.5, 8.5}};
    const std::vector<QPointF> star{{60, 40}, {72, 72}, {42, 52}, {78, 52}, {48, 72}, {60, 40}};
    const QColor fill(200, 40, 20, 160);
    const QColor ink(20, 40, 200, 200);
    const auto pathOf = [](const std::vector<QPointF>& points, Qt::FillRule rule) {
        QPainterPath path;
        path.setFillRule(rule);
        path.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
        return path;
    };
    const std::vector<QTransform> placements{QTransform(), QTransform::fromScale(0.37, 0.37),
                                             QTransform::fromScale(2.3, 2.3), QTransform().rotate(23).scale(1.3, 0.8),
                                             QTransform::fromTranslate(0.5, 0.25).scale(0.9, 0.9)};
    // Five widths, four joints and lines that scale or not make 40 drawings, and each is painted
    // at five placements, smooth or not, plain or faded and clipped: 800 pictures, compared to the
    // pixel.
    for (const double thickness : {0.0, 0.5, 1.0, 2.5, 6.0}) {
        for (const Qt::PenJoinStyle joints : {Qt::MiterJoin, Qt::BevelJoin, Qt::RoundJoin, Qt::SvgMiterJoin}) {
            for (const bool scales : {true, false}) {
                const Graphics::LineStyle style{.thickness = thickness,
                                                .brush = ink,
                                                .scales = scales,
                                                .caps = Qt::SquareCap,
                                                .joints = joints,
                                                .miterLimit = 2};
                QPen pen(ink, thickness, Qt::SolidLine, Qt::SquareCap, joints);
                pen.setMiterLimit(2);
                pen.setCosmetic(!scales);

                Shape shape;
                Graphics& graphics = shape.graphics();
                graphics.lineStyle(style);
                graphics.beginBrushFill(fill);
                graphics.drawPolyline(arrow);
                graphics.endFill();
                Graphics::LineStyle wider = style;
                wider.thickness = thickness + 1;
                graphics.lineStyle(wider);
                graphics.drawPolyline(open);
                graphics.lineStyle(style);
                graphics.drawPolyline(square);
                // The star crosses itself. Winding fills its middle and the odd-even rule leaves
                // it empty, so a rule that is lost on the way shows in the picture.
                graphics.setFillRule(Qt::WindingFill);
                graphics.beginBrushFill(fill);
                graphics.drawPolyline(star);
                graphics.endFill();
                QPen openPen(pen);
                openPen.setWidthF(thickness + 1);

                for (const QTransform& placement : placements) {
                    for (const bool smooth : {true, false}) {
                        for (const auto& [opacity, clipped] : {std::pair(1.0, false), std::pair(0.6, true)}) {
                            const auto paint = [&](const std::function<void(QPainter&)>& draw) {
                                return smallPicture(placement, smooth, opacity, clipped, draw);
                            };
                            const QImage expected = paint([&](QPainter& painter) {
                                painter.fillPath(pathOf(arrow, Qt::OddEvenFill), fill);
                                painter.strokePath(pathOf(arrow, Qt::OddEvenFill), pen);
                                painter.strokePath(pathOf(open, Qt::OddEvenFill), openPen);
                                painter.strokePath(pathOf(square, Qt::OddEvenFill), pen);
                                painter.fillPath(pathOf(star, Qt::WindingFill), fill);
                                painter.strokePath(pathOf(star, Qt::WindingFill), pen);
                            });
                            const QImage painted = paint([&](QPainter& painter) { graphics.paint(painter); });
                            EXPECT_EQ(painted, expected)
                                << thickness << " " << joints << " " << scales << " " << placement.m11() << " "
                                << placement.m12() << " " << smooth << " " << opacity << " " << clipped;
                        }
                    }
                }
            }
        }
    }
}

// Short lines with round ends, such as the links between neighbouring symbols, look as Qt strokes them, within the
// shading of their edges, whatever the width, the scale, the opacity and the clip; and lines that the renderer cannot
// shade itself, a hairline among them, stay Qt's to the pixel.
TEST_F(DisplayTree, ShortLinesWithRoundEndsLookAsQtStrokesThem)
{
    const std::vector<std::vector<QPointF>> lines{
        {{18, 6}, {18, 30}}, {{4.5, 26.25}, {36, 22}}, {{6, 34}, {16, 30}, {26, 38}}, {{32, 8}, {32, 8}}};
    const QColor ink(0x87, 0x87, 0xde);
    const std::vector<QTransform> placements{QTransform(), QTransform::fromScale(0.37, 0.37),
                                             QTransform::fromScale(2.3, 2.3), QTransform().rotate(23),
                                             QTransform::fromTranslate(0.5, 0.25)};
    for (const double thickness : {0.0, 1.0, 2.0, 3.5, 6.0}) {
        for (const QTransform& placement : placements) {
            for (const auto& [opacity, clipped] : {std::pair(1.0, false), std::pair(0.6, true)}) {
                SCOPED_TRACE(testing::Message() << "width " << thickness << ", scale " << placement.m11() << ", turn "
                                                << placement.m12() << ", opacity " << opacity);
                Shape shape;
                shape.graphics().lineStyle({.thickness = thickness, .brush = ink});
                for (const auto& points : lines)
                    shape.graphics().drawPolyline(points);
                const auto paint = [&](const std::function<void(QPainter&)>& draw) {
                    return smallPicture(placement, true, opacity, clipped, draw);
                };
                const QImage expected = paint([&](QPainter& painter) {
                    const QPen pen(ink, thickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
                    for (const auto& points : lines) {
                        QPainterPath path(points.front());
                        for (std::size_t index = 1; index < points.size(); ++index)
                            path.lineTo(points[index]);
                        painter.strokePath(path, pen);
                    }
                });
                const QImage painted = paint([&](QPainter& painter) { shape.graphics().paint(painter); });
                // The root of the determinant is the scale of lengths, also under a turn. A width
                // of 2 at scale 0.37 comes to 0.74 and has to match Qt exactly; 3.5 comes to 1.3
                // and may differ in the shading.
                const double onDevice = thickness * std::sqrt(std::abs(placement.determinant()));
                if (onDevice <= 1) {
                    EXPECT_EQ(painted, expected);
                    continue;
                }
                // Counts the pixels that are not white, which makes the tolerance grow with the
                // ink: about one in twenty may be off by more than 32, and at most two by more
                // than 64.
                const int inked = 90 * 90 - countPixels(expected, 0xFFFFFFFF, 0);
                EXPECT_GT(inked, 0);
                EXPECT_LT(countDifferences(painted, expected, 32), inked / 20 + 2);
                EXPECT_LT(countDifferences(painted, expected, 64), 3);
            }
        }
    }
}

// Drawings in the same styles share their pens and paints; a style or a colour that differs in any one respect still
// draws its own way, however many others came between.
TEST_F(DisplayTree, EachLineStyleAndFillColourKeepsItsOwnLook)
{
    const Graphics::LineStyle base{.thickness = 2, .brush = QColor(10, 20, 30)};
    // Style 0 is the base and each of the others changes one field of it, some by the least step
    // there is: blue 31 for 30, opacity 254 for 255.
    std::vector<Graphics::LineStyle> styles(11, base);
    styles[1].thickness = 3;
    styles[2].thickness = 0;
    styles[3].brush = QColor(10, 20, 31);
    styles[4].brush = QColor(10, 20, 30, 254);
    styles[5].scales = false;
    styles[6].caps = Qt::FlatCap;
    styles[7].caps = Qt::SquareCap;
    styles[8].joints = Qt::MiterJoin;
    styles[9].joints = Qt::BevelJoin;
    styles[10].miterLimit = 5;
    const auto lookOf = [](const std::function<void(Graphics&)>& style, Rgb fill) {
        Shape shape;
        style(shape.graphics());
        shape.graphics().beginFill(fill);
        shape.graphics().drawRect(0, 0, 10, 10);
        return shape.graphics().fingerprint();
    };
    std::vector<std::size_t> looks;
    for (const auto& style : styles)
        looks.push_back(lookOf([&](Graphics& graphics) { graphics.lineStyle(style); }, 0x808080));
    for (Rgb fill = 0x808081; fill < 0x808081 + styles.size(); ++fill)
        looks.push_back(lookOf([&](Graphics& graphics) { graphics.lineStyle(base); }, fill));
    // 22 looks, eleven styles on one fill and eleven fills under one style, must all differ; the
    // set drops equal ones, so a single clash makes it smaller.
    EXPECT_EQ(std::set(looks.begin(), looks.end()).size(), looks.size());

    // The second pass asks for the same looks after all the others were made. A shared pen or
    // paint that was mixed up or replaced in between would now give another fingerprint.
    for (std::size_t index = 0; index < styles.size(); ++index) {
        EXPECT_EQ(lookOf([&](Graphics& graphics) { graphics.lineStyle(styles[index]); }, 0x808080), looks[index])
            << index;
        EXPECT_EQ(lookOf([&](Graphics& graphics) { graphics.lineStyle(base); }, 0x808081 + index),
                  looks[styles.size() + index])
            << index;
    }
    // 0x0A141E is (10, 20, 30) again, so the short form of lineStyle has to lead to the same pen,
    // and an opacity of 0.5 to an alpha of 128.
    EXPECT_EQ(lookOf([](Graphics& graphics) { graphics.lineStyle(2, 0x0A141E); }, 0x808080), looks[0]);
    EXPECT_EQ(lookOf([](Graphics& graphics) { graphics.lineStyle(2, 0x0A141E, 0.5); }, 0x808080),
              lookOf([](Graphics& graphics) { graphics.lineStyle({.thickness = 2, .brush = QColor(10, 20, 30, 128)}); },
                     0x808080));
    // A line of the fill's colour, then one of that colour at another opacity.
    EXPECT_NE(lookOf([](Graphics& graphics) { graphics.lineStyle(2, 0x808080); }, 0x808080),
              lookOf([](Graphics& graphics) { graphics.lineStyle(2, 0x808080, 0.5); }, 0x808080));
}

TEST_F(DisplayTree, APaintedDrawingKeepsNoCopyOfItsPaths)
{
    const auto drawShapes = [&](int count) {
        for (int index = 0; index < count; ++index) {
            Graphics& graphics = stage->addChild(make<Shape>())->graphics();
            graphics.lineStyle(2, 0x303840);
            graphics.beginFill(0x607080);
            graphics.drawRect(3 * index % 1000, index, 20, 10);
            graphics.endFill();
            graphics.moveTo(0, index);
            graphics.lineTo(500, index + 1);
            graphics.lineTo(600, index);
        }
        settle();
    };
    drawShapes(1);
    const QImage single = picture(); // Whatever the first painting of all sets up for good.
    constexpr int shapes = 300;
    drawShapes(shapes);
    const double before = heapInUse();
    if (before == 0)
        GTEST_SKIP() << "The heap does not tell what it holds";
    const QImage first = picture();
    // The picture itself is alive at this point and would count as growth, so its bytes are taken
    // off. Both comparisons wait until after the reading, because picture() paints again.
    const double grown = heapInUse() - before - first.sizeInBytes();

    EXPECT_NE(first, single);
    EXPECT_EQ(picture(), first);
    // Three pieces a shape, each of which held a converted copy of some 3 KB.
    EXPECT_LT(grown, shapes * 100.0);
}

TEST_F(DisplayTree, FiltersGiveTheirColours)
{
    const struct {
        const char* name;
        Filter filter;
        QRgb inside;
        QPoint probe;
        QRgb probed;
    } cases[] = {
        {"blur", BlurFilter{10, 10}, 0xFFFF0000, {62, 40}, 0xFFFFBFBF},
        {"glow", GlowFilter{0x0000FF, 1, 10, 10, 2}, 0xFFFF0000, {62, 40}, 0xFF8080FF},
        {"inner glow", GlowFilter{0x0000FF, 1, 10, 10, 2, 1, true}, 0xFFFF0000, {57, 40}, 0xFF800080},
        {"knockout", GlowFilter{0x0000FF, 1, 10, 10, 9, 1, false, true}, 0xFFFFFFFF, {62, 40}, 0xFF0000FF},
        {"shadow", DropShadowFilter{10, 90, 0, 0.5, 0, 0}, 0xFFFF0000, {40, 65}, 0xFF808080},
        {"matrix",
         ColorMatrixFilter{{0, 0, 0, 0, 16, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
         0xFF108000,
         {62, 40},
         0xFFFFFFFF},
    };
    // The box ends at 60, so (62, 40) lies in the blurred rim, (57, 40) under the inner glow and
    // (40, 65) in the shadow thrown 10 down.
    const auto node = stage->addChild(box({20, 20, 40, 40}));
    for (const auto& row : cases) {
        // The filters of the row before are replaced, not added to. In the matrix row red becomes
        // the fixed 16 and green half of the old red, 0x108000, while the offset must not tint the
        // transparent surroundings.
        node->setFilters({row.filter});
        EXPECT_THAT(picture().pixel(40, 40), IsColor(row.inside)) << row.name;
        EXPECT_THAT(picture().pixel(row.probe), IsColor(row.probed)) << row.name;
    }
}

TEST_F(DisplayTree, EqualFilteredNodesShareABitmapAndDifferentOnesDoNot)
{
    std::vector<std::shared_ptr<Sprite>> inner;
    for (int i = 0; i < 10; ++i) {
        const auto symbol = stage->addChild(make<Sprite>());
        symbol->setX(30 * i);
        // Adds 255 to green, so a red box comes out yellow and a black one green. The transform
        // sits on the symbol, above the box, and the symbol is then painted by way of a bitmap.
        symbol->setColorTransform({.greenOffset = 255});
        inner.push_back(symbol->addChild(box({0, 0, 10, 10})));
    }
    // A picture of the row of symbols alone, which is painted in one strip: the stage, each symbol, and one box.
    const auto before = Renderer::paintedNodeCount();
    EXPECT_EQ(countPixels(snapshot(*stage, {300, 10}), 0xFFFFFF00), 1000);
    // Ten equal symbols need their box painted once; the other nine take the finished bitmap.
    // Painting the boxes separately would make 21 nodes.
    EXPECT_EQ(Renderer::paintedNodeCount() - before, 1U + 10 + 1);

    inner[3]->graphics().copyFrom(box({0, 0, 10, 10}, 0)->graphics());
    inner[4]->setVisible(false);
    // One symbol became green and one is hidden, so eight of 100 pixels stay yellow. The changed
    // one must leave the shared bitmap without changing it for the rest.
    EXPECT_EQ(countPixels(picture(), 0xFFFFFF00), 800);
    EXPECT_EQ(countPixels(picture(), 0xFF00FF00), 100);
}

// A picture is painted a few rows at a time. What crosses from one strip into the next, what lies at half pixels far
// from its node's origin, glows, clipped text and a long translucent line all come out as one painter gives them.
TEST_F(DisplayTree, APicturePaintedInStripsIsThePicturePaintedWhole)
{
    for (int index = 0; index < 12; ++index) {
        const auto symbol = stage->addChild(make<Sprite>());
        // Offsets of half a pixel, with the box itself up to some 880 units away from its node's
        // origin, so a bitmap placed by a rounded origin would be out of line.
        symbol->setPosition({index % 2 - 0.5, 0.5 - index % 3});
        symbol->addChild(box(QRectF(80 * index + 7, 61 * index + 3, 14, 9), 0x3080C0));
        symbol->setFilters({GlowFilter{.color = 0x5DBC5E, .blurX = 4, .blurY = 4}});
    }
    for (int index = 0; index < 6; ++index) {
        const auto caption = stage->addChild(make<TextField>());
        caption->setText("an overflowing caption");
        caption->setPosition({170 * index + 0.25, 127.5 * index + 60});
        caption->setSize({60, 16});
        caption->setScale(1 + 0.3 * index);
    }
    Graphics& across = stage->addChild(make<Shape>())->graphics();
    across.lineStyle(3, 0xFFD040, 0.5);
    for (int point = 0; point <= 40; ++point)
        across.lineTo(25.6 * point, 384 + 300 * std::sin(point / 3.0));

    QImage whole(stage->size().toSize(), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::white);
    {
        // One painter over the whole picture is the measure. With a tolerance of 0, the strips
        // must agree in soft edges and glows, not just in where things lie.
        QPainter painter(&whole);
        Renderer::paint(painter, *stage, {}, whole.rect());
    }
    QImage strips(whole.size(), QImage::Format_ARGB32_Premultiplied);
    paintArea(strips, *stage, {}, strips.rect(), Qt::white);
    EXPECT_EQ(countDifferences(strips, whole, 0), 0);
}

// The renderer shades a line of many pieces wider than a pixel itself, also under a turn. A clip, such as that of each
// strip of a picture or of an ancestor that cuts what it holds, must leave it shaded as it is without one.
TEST_F(DisplayTree, TurnedLinesAreShadedAlikeWithAndWithoutAClip)
{
    const auto turned = stage->addChild(make<Shape>());
    turned->setPosition({600.5, 40.25});
    turned->setRotation(30);
    turned->graphics().lineStyle(2, 0x602040);
    for (int line = 0; line < 9; ++line) {
        turned->graphics().moveTo(9.3 * line, 100 + 0.37 * line);
        turned->graphics().lineTo(9.3 * line + 3 + 0.7 * line, 600 + 0.37 * line);
    }
    const auto paintedWith = [&](const std::function<void(QImage&)>& paint) {
        QImage image(stage->size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        paint(image);
        return image;
    };
    const QImage unclipped = paintedWith([&](QImage& image) {
        QPainter painter(&image);
        Renderer::paint(painter, *stage, {}, image.rect());
    });
    const QImage clipped = paintedWith([&](QImage& image) {
        QPainter painter(&image);
        // The same area given as a region takes the clipped way through the renderer, while the
        // plain rectangle above takes the unclipped one.
        Renderer::paint(painter, *stage, {}, QRegion(image.rect()));
    });
    const QImage inStrips = paintedWith([&](QImage& image) { paintArea(image, *stage, {}, image.rect(), Qt::white); });
    EXPECT_GT(countPixels(unclipped, 0xFF602040), 1000);
    EXPECT_EQ(countDifferences(clipped, unclipped, 0), 0);
    EXPECT_EQ(countDifferences(inStrips, unclipped, 0), 0);
}

// The children of a node that has many are sorted out to the strips of a picture once, rather than looked through for
// each strip. A node with few children is looked through, so the same boxes held ten to a node give the picture that
// each child must still give in every strip it reaches: under an upright, a flipped and a turned parent, with
// hairlines beyond the boxes, and where a region leaves out part of each strip.
TEST_F(DisplayTree, ChildrenSortedIntoStripsPaintAsChildrenLookedThrough)
{
    std::shared_ptr<Sprite> layouts[2];
    for (auto& layout : layouts)
        layout = stage->addChild(make<Sprite>());
    std::mt19937 random(11);
    const auto upTo = [&](int limit) { return static_cast<int>(random() % limit); };
    for (const QTransform& placement :
         {QTransform(), QTransform(1.3, 0, 0, -0.7, 40.5, 700.25), QTransform::fromTranslate(500, -100).rotate(30)}) {
        const auto many = layouts[0]->addChild(make<Sprite>());
        many->setMatrix(placement);
        std::shared_ptr<Sprite> few;
        // Both layouts receive the same boxes in the same order and under the same matrix: one
        // node with all 40, and four nodes with ten each. The order has to agree because the
        // colours are translucent and boxes may overlap.
        for (int index = 0; index < 40; ++index) {
            if (index % 10 == 0) {
                few = layouts[1]->addChild(make<Sprite>());
                few->setMatrix(placement);
            }
            // Tops lie from 3 above a multiple of 128 to a little over 2 below it, and the boxes
            // are at most 3.5 high, so under the plain placement they gather around those rows and
            // many straddle one.
            const QRectF rect(upTo(1000) + 0.5, 128 * upTo(7) - 3 + 0.75 * upTo(8), 1 + upTo(30), 0.5 + upTo(4));
            const Rgb color = random() & 0xFFFFFFU;
            for (Sprite* parent : {many.get(), few.get()}) {
                Graphics& graphics = parent->addChild(box(rect, color, 0.8))->graphics();
                graphics.lineStyle(0, 0x202020);
                graphics.moveTo(rect.left(), rect.bottom() + 1);
                graphics.lineTo(rect.right(), rect.bottom() + 1);
            }
        }
    }
    ASSERT_GE(layouts[0]->getChildAt(0)->numChildren(), 32);

    // Two columns with a gap between them, so that the rectangles of each strip share their rows.
    const QRegion columns = QRegion(100, 50, 300, 600) + QRegion(600, 20, 300, 700);
    std::vector<QImage> pictures;
    for (const bool showsMany : {true, false}) {
        layouts[0]->setVisible(showsMany);
        layouts[1]->setVisible(!showsMany);
        for (const QRegion& area : {QRegion(stage->getRect(nullptr).toAlignedRect()), columns}) {
            QImage image(stage->size().toSize(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            paintArea(image, *stage, {}, area);
            pictures.push_back(image);
        }
    }
    // The pictures come in the order many whole, many in columns, few whole, few in columns, so 0
    // pairs with 2 and 1 with 3.
    EXPECT_EQ(countDifferences(pictures[0], pictures[2], 0), 0);
    EXPECT_EQ(countDifferences(pictures[1], pictures[3], 0), 0);
}

TEST_F(DisplayTree, AbsurdNumbersDrawNothingOrSomethingButEnd)
{
    for (const double number : {qQNaN(), qInf(), 1e300, -1e30, 1e9, 1e-300}) {
        const auto node = stage->addChild(box({0, 0, 10, 10}));
        node->graphics().lineStyle(number);
        node->graphics().drawCircle(number, 0, number);
        node->graphics().curveTo(number, 1, 2, number);
        node->setFilters({DropShadowFilter{number, number, 0, number, number, number, number}});
        // What is drawn is left open; painting just has to come to an end with a picture. The
        // extreme values go into pen, shape and filter first, then into the scale and position of
        // the node that holds them.
        EXPECT_FALSE(picture().isNull());
        node->setScale(number);
        EXPECT_FALSE(picture().isNull());
        node->setPosition({number, number});
        // Bounds may be huge or not a number here, but the damage must stay inside the stage of
        // 1024 by 768.
        EXPECT_TRUE((stage->takeDamage() - QRect(0, 0, 1024, 768)).isEmpty());
        stage->removeAllChildren();
    }
}

TEST_F(DisplayTree, AHiddenChangeAsksForNoFrameAndASmallOneDamagesLittle)
{
    const auto hidden = stage->addChild(make<Sprite>());
    hidden->setVisible(false);
    const auto shown = stage->addChild(box({100, 100, 10, 10}));
    stage->addChild(box({900, 700, 10, 10}));
    stage->takeDamage();

    hidden->addChild(box({0, 0, 500, 500}))->setX(3);
    EXPECT_FALSE(stage->hasDamage());
    shown->setX(20);
    EXPECT_TRUE(stage->hasDamage());
    // The box moved from 100 to 120, so its old and new place together span 30 by 10, with 2
    // pixels of margin on each side. The far box at (900, 700) has no part in it.
    EXPECT_EQ(stage->takeDamage().boundingRect(), QRect(98, 98, 34, 14));
}

TEST_F(DisplayTree, PaintingOnlyTheDamageGivesTheWholePicture)
{
    stage->setSize({200, 200});
    std::mt19937 random(7);
    const auto upTo = [&](int limit) { return static_cast<int>(random() % limit); };
    std::vector<std::shared_ptr<Sprite>> nodes(12);
    for (auto& node : nodes)
        node = stage->addChild(box(QRectF(upTo(100), upTo(100), 5 + upTo(40), 5 + upTo(40)), random() & 0xFFFFFFU));

    // Kinds of change that touch damage in different ways: place, visibility, alpha, filters,
    // clip, drawing and position in the tree. A removed node comes back through the two that add,
    // and the last one checks contains first, since a node must not be put into its own
    // descendant.
    const std::function<void(Sprite&, const std::shared_ptr<Sprite>&)> changes[] = {
        [&](Sprite& node, auto&) { node.setPosition(QPointF(upTo(60), upTo(60))); },
        [&](Sprite& node, auto&) { node.setVisible(upTo(3) > 0); },
        [&](Sprite& node, auto&) { node.setAlpha(upTo(3) / 2.0); },
        [&](Sprite& node, auto&) { node.setFilters(upTo(2) ? Filters() : Filters{GlowFilter{}}); },
        [&](Sprite& node, auto&) { node.setClipRect(upTo(2) ? Bounds() : QRectF(0, 0, upTo(150), upTo(150))); },
        [&](Sprite& node, auto&) { node.graphics().drawRect(upTo(100), upTo(100), 9, 9); },
        [&](Sprite& node, auto&) { node.removeFromParent(); },
        [&](Sprite&, auto& other) { stage->addChildAt(other, upTo(5)); },
        [&](Sprite& node, auto& other) { other->contains(&node) ? void() : node.addChildAt(other, upTo(3)); },
    };
    stage->takeDamage();
    QImage shown = picture();
    for (int round = 0; round < 600; ++round) {
        // Makes one to three changes, as the loop includes 0. Several changes to a node before its
        // damage is taken must still clear the place where it was last painted.
        for (int count = upTo(3); count >= 0; --count)
            changes[upTo(std::size(changes))](*nodes[upTo(12)], nodes[upTo(12)]);
        paintDamage(*stage, shown);
        // ASSERT rather than EXPECT, because every round paints on the result of the one before
        // and a first difference would be reported over and over.
        ASSERT_EQ(countDifferences(shown, picture()), 0) << "round " << round;
    }
}

// A layered node's bitmap is found by what it looks like, its filters and colour transform among it, so each change
// of them must find another.
TEST_F(DisplayTree, ALayeredNodeShowsItsLatestFiltersAndColourTransform)
{
    const auto symbol = stage->addChild(box({10, 10, 20, 20}, 0x808080));
    const GlowFilter glow{.color = 0x0000FF, .blurX = 4, .blurY = 4};
    // Neighbouring steps differ in the tint or in the filters alone, so a bitmap found by the
    // other half of the look would be the wrong one. The last step goes back to the look of the
    // first.
    const std::tuple<ColorTransform, Filters, Rgb, bool> steps[] = {
        {ColorTransform::solid(0xFF0000), {}, 0xFF0000, false},
        {ColorTransform::solid(0x00FF00), {}, 0x00FF00, false},
        {ColorTransform::solid(0x00FF00), {glow}, 0x00FF00, true},
        {ColorTransform::solid(0xFF0000), {glow}, 0xFF0000, true},
        {ColorTransform::solid(0xFF0000), {}, 0xFF0000, false},
    };
    for (const auto& [tint, filters, color, glows] : steps) {
        symbol->setColorTransform(tint);
        symbol->setFilters(filters);
        const QImage shown = picture();
        // The tint covers the grey of the box completely, all 20 by 20 pixels. The probe at (8,
        // 20), two pixels left of it, tells whether a glow was painted or left over.
        EXPECT_EQ(countPixels(shown, 0xFF000000 | color), 20 * 20);
        EXPECT_EQ(shown.pixel(8, 20) != qRgb(255, 255, 255), glows);
    }
}

// A node of many children lists those that change rather than asking each of them every frame. What it lists must
// follow children that come, go, move to another node, hide and show, and a node that changed itself alone.
TEST_F(DisplayTree, ALayerOfManySymbolsRepaintsWhatChangesAmongThem)
{
    stage->setSize({400, 200});
    std::vector<std::shared_ptr<Sprite>> layers;
    std::vector<std::shared_ptr<Sprite>> symbols;
    for (int side = 0; side < 2; ++side) {
        layers.push_back(stage->addChild(make<Sprite>()));
        layers.back()->setX(200 * side);
        // Two layers of 40 symbols: numbers 0 to 39 start in the first and 40 to 79 in the second,
        // whose colour differs, so a symbol left behind in either can be seen.
        for (int index = 0; index < 40; ++index) {
            symbols.push_back(layers.back()->addChild(box(QRectF(0, 0, 12, 12), 0x4080C0 + 0x20 * side)));
            symbols.back()->setPosition(QPointF(20 * (index % 8) + 4, 20 * (index / 8) + 4));
        }
    }
    stage->takeDamage();
    QImage shown = picture();
    const auto tint = [](Sprite& symbol, Rgb color) {
        symbol.graphics().clear();
        symbol.graphics().beginFill(color);
        symbol.graphics().drawRect(0, 0, 12, 12);
    };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"a layer moves with none of its symbols changed", [&] { layers[0]->setY(3); }},
        {"one symbol changes", [&] { tint(*symbols[5], 0xE04040); }},
        {"another symbol changes", [&] { tint(*symbols[45], 0x40E040); }},
        {"a symbol goes to the other layer", [&] { layers[1]->addChild(symbols[6]); }},
        {"the symbol that went changes", [&] { tint(*symbols[6], 0xE0E040); }},
        {"a symbol is removed", [&] { symbols[7]->removeFromParent(); }},
        {"a removed symbol changes and comes back",
         [&] {
             tint(*symbols[7], 0x202020);
             layers[0]->addChildAt(symbols[7], 3);
         }},
        {"a new symbol comes", [&] { layers[0]->addChild(box(QRectF(170, 150, 20, 20), 0x800080)); }},
        {"a symbol hides", [&] { symbols[9]->setVisible(false); }},
        {"a hidden symbol changes and shows",
         [&] {
             tint(*symbols[9], 0x00FFFF);
             symbols[9]->setVisible(true);
         }},
        {"symbols of a hidden layer change, and it shows",
         [&] {
             // Takes the damage while the layer is hidden, before and after the change, so nothing
             // is pending when the layer shows again. Its symbols must still turn up in their new
             // colour.
             layers[1]->setVisible(false);
             paintDamage(*stage, shown);
             tint(*symbols[50], 0xFF8000);
             tint(*symbols[51], 0xFF8000);
             paintDamage(*stage, shown);
             layers[1]->setVisible(true);
         }},
        {"a symbol takes a mask from the other layer",
         [&] {
             const auto mask = layers[1]->addChild(box(QRectF(0, 0, 6, 12)));
             mask->setPosition(QPointF(-156, 44));
             symbols[12]->setMask(mask);
         }},
        {"the mask moves", [&] { symbols[12]->mask()->setX(-150); }},
        {"one symbol changes again", [&] { tint(*symbols[5], 0x101010); }},
    };
    for (const auto& [step, change] : steps) {
        change();
        paintDamage(*stage, shown);
        ASSERT_EQ(countDifferences(shown, picture()), 0) << step;
    }
    // After all the steps, one changed symbol of 12 still damages its own place and not the layer
    // around it: 12 plus a margin of 2 on both sides is 16.
    tint(*symbols[20], 0xC0C0C0);
    EXPECT_LE(stage->takeDamage().boundingRect().width(), 16);
}

// A drawing is made by runs of commands. Whatever comes between two of them, bounds read, damage taken, a parent
// shown or moved, a mask, the damage and the boxes of every ancestor follow the last command.
TEST_F(DisplayTree, EachCommandOfARunOfDrawingKeepsDamageAndBoundsCurrent)
{
    stage->setSize({200, 200});
    const auto outer = stage->addChild(make<Sprite>());
    const auto inner = outer->addChild(make<Sprite>());
    const auto masked = stage->addChild(box({0, 0, 200, 200}, 0x00FF00));
    const auto mask = make<Shape>();
    masked->setMask(mask);
    Graphics& pen = inner->graphics();
    pen.lineStyle(2, 0x0000FF);
    pen.moveTo(10, 10);
    pen.lineTo(20, 10);
    // getRect follows the points and leaves the line width out, so a level line has no height.
    // Reading the box here makes the node work it out in the middle of a run, which the next
    // lineTo has to correct.
    EXPECT_EQ(outer->getRect(stage.get()), QRectF(10, 10, 10, 0));
    pen.lineTo(20, 40);
    EXPECT_EQ(outer->getRect(stage.get()), QRectF(10, 10, 10, 30));
    stage->takeDamage();
    pen.lineTo(60, 40);
    pen.lineTo(60, 50);
    EXPECT_TRUE(stage->hasDamage());
    EXPECT_TRUE(stage->takeDamage().contains(QRect(40, 39, 20, 2)));
    EXPECT_EQ(stage->getRect(stage.get()), QRectF(0, 0, 200, 200));
    EXPECT_EQ(outer->getRect(stage.get()), QRectF(10, 10, 50, 40));

    outer->setVisible(false);
    stage->takeDamage();
    pen.lineTo(90, 50);
    EXPECT_FALSE(stage->hasDamage());
    EXPECT_EQ(outer->getRect(stage.get()), QRectF(10, 10, 80, 40));
    pen.lineTo(90, 90);
    // Showing the parent must report the line drawn while it was hidden, as no damage was noted
    // then.
    outer->setVisible(true);
    EXPECT_TRUE(stage->takeDamage().contains(QRect(89, 50, 2, 40)));
    outer->setX(5);
    pen.lineTo(120, 90);
    EXPECT_EQ(outer->getRect(stage.get()), QRectF(15, 10, 110, 80));

    mask->graphics().beginFill(0);
    mask->graphics().drawRect(0, 0, 100, 100);
    stage->takeDamage();
    // The mask has no place in the tree, yet a change to it has to reach the node that wears it as
    // damage.
    mask->graphics().drawRect(100, 100, 50, 50);
    EXPECT_TRUE(stage->takeDamage().contains(QRect(100, 100, 50, 50)));
    mask->graphics().drawRect(150, 0, 50, 50);
    mask->graphics().drawRect(0, 150, 50, 50);
    const QImage shown = picture();
    for (const QPoint inside : {QPoint(125, 125), QPoint(175, 25), QPoint(25, 175)})
        EXPECT_EQ(shown.pixel(inside), qRgb(0, 255, 0)) << inside.x() << ", " << inside.y();
    // (175, 175) lies outside all four rectangles of the mask, so the green box stays hidden
    // there; this shows that the mask holds the rectangles and not the box around them.
    EXPECT_NE(shown.pixel(175, 175), qRgb(0, 255, 0));
}

// A status on many symbols far apart repaints the tiles around them, and the picture is still what a whole repaint
// gives.
TEST_F(DisplayTree, ManyChangesFarApartRepaintTheirTilesAndGiveTheWholePicture)
{
    stage->addChild(box({0, 0, 1024, 768}, 0x203040));
    const auto layer = stage->addChild(make<Sprite>());
    layer->setClipRect(QRectF(3.5, 2.5, 1010, 760));
    std::vector<std::shared_ptr<Sprite>> symbols;
    for (int index = 0; index < 32 * 24; ++index)
        symbols.push_back(layer->addChild(box(QRectF(32 * (index % 32) + 9, 32 * (index / 32) + 9, 12, 12), 0x808080)));
    // Links between neighbours, and a long translucent line of many points across all of them.
    for (int index = 0; index < 32 * 23; index += 7) {
        Graphics& link = stage->addChild(make<Shape>())->graphics();
        link.lineStyle(1.5, 0xF0F0F0);
        link.moveTo(32 * (index % 32) + 15, 32 * (index / 32) + 15);
        link.lineTo(32 * (index % 32) + 47, 32 * (index / 32) + 47);
    }
    Graphics& across = stage->addChild(make<Shape>())->graphics();
    across.lineStyle(3, 0xFFD040, 0.5);
    for (int point = 0; point <= 40; ++point)
        across.lineTo(25.6 * point, 384 + 300 * std::sin(point / 3.0));

    std::mt19937 random(11);
    const std::function<void(Sprite&)> changes[] = {
        [](Sprite& symbol) { symbol.setFilters({GlowFilter{.color = 0x5DBC5E, .blurX = 4, .blurY = 4}}); },
        [](Sprite& symbol) { symbol.setColorTransform(ColorTransform::solid(0xE64747)); },
        [&](Sprite& symbol) { symbol.setPosition(QPointF(random() % 5 - 2.5, random() % 5 - 2.5)); },
        [](Sprite& symbol) { symbol.setVisible(!symbol.visible()); },
        [](Sprite& symbol) { symbol.setAlpha(symbol.alpha() > 0.5 ? 0.4 : 1); },
    };
    const auto beforeAll = Renderer::paintedNodeCount();
    QImage shown = picture();
    // Painting everything once tells how many nodes a whole picture costs, the yardstick for the
    // limit at the end.
    const auto wholePicture = static_cast<double>(Renderer::paintedNodeCount() - beforeAll);
    stage->takeDamage();

    constexpr int rounds = 12;
    double damagedPixels = 0;
    double paintedNodes = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int change = 0; change < 60; ++change)
            changes[random() % std::size(changes)](*symbols[random() % symbols.size()]);
        const QRegion damage = stage->takeDamage();
        for (const QRect& area : damage)
            damagedPixels += area.width() * area.height();
        const auto before = Renderer::paintedNodeCount();
        QPainter painter(&shown);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // White goes on first over the whole region, replacing the old pixels, and the renderer
        // then gets the region in one call. Tiles painted one by one could visit a node that
        // reaches into several of them again and again.
        for (const QRect& area : damage)
            painter.fillRect(area, Qt::white);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        Renderer::paint(painter, *stage, {}, damage);
        painter.end();
        // Read before the comparison below, since picture() paints too and would be counted.
        paintedNodes += static_cast<double>(Renderer::paintedNodeCount() - before);
        ASSERT_EQ(countDifferences(shown, picture(), 0), 0) << "round " << round;
    }
    // One box around the changes would be all of the picture and all of its nodes, every round.
    EXPECT_LT(damagedPixels / rounds, 0.15 * 1024 * 768);
    EXPECT_LT(paintedNodes / rounds, 0.4 * wholePicture);
}

TEST_F(DisplayTree, AShrunkPictureIsAveraged)
{
    QImage stripes(400, 400, QImage::Format_RGB32);
    for (int y = 0; y < 400; ++y) {
        // Two of every eight columns are black, and at a scale of 0.125 eight columns become one
        // pixel: 3/4 of 255 is 191, or 0xBF. Picking single columns would give pure black or
        // white.
        for (int x = 0; x < 400; ++x)
            stripes.setPixel(x, y, x % 8 < 2 ? 0xFF000000 : 0xFFFFFFFF);
    }
    stage->addChild(make<Bitmap>(stripes))->setScale(0.125);
    EXPECT_THAT(picture().pixel(25, 25), IsColor(0xFFBFBFBF, 4));
}

} // namespace
