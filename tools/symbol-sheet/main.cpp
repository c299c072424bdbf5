// Draws the contact sheet of the symbol library: every symbol by group, plain and under each status. With --boxes,
// every symbol resized to boxes of four shapes instead, each on the outline of its box, to see which parts keep their
// shape.

#include "diagram/library/SVGAsset.h"
#include "diagram/library/SVGAssetLibrary.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"
#include "session/YxFlexLib.h"
#include "viewer/status/StatusLook.h"

#include <QGuiApplication>

#include <array>
#include <iostream>
#include <string_view>

using dravlo::diagram::SVGAssetLibrary;
using runtime::Graphics;
using runtime::make;

namespace {

constexpr int columns = 9;
constexpr int statusCount = 4;
// Cells are 150 wide and follow each other without a gap, so nine of them with a margin on either
// side make a sheet 1398 wide.
constexpr double margin = 24;
constexpr double headingHeight = 36;
constexpr QSizeF cell(150, 150);
constexpr QSizeF plainBox(110, 72);
constexpr QSizeF tintedBox(24, 24);
constexpr double tintedPitch = 32;

// The text is parsed as markup, so callers can nest their own tags, and a symbol name goes in
// unescaped.
void addText(runtime::DisplayObject& parent, const QString& html, const QRectF& box)
{
    const auto field = parent.addChild(make<runtime::TextField>());
    field->setPosition(box.topLeft());
    field->setSize(box.size());
    field->setHtmlText("<font face='Open Sans' size='14' color='#242b32'>" + html + "</font>");
}

// The returned sprite stays a child of the parent, which lets the caller put filters on it after
// it is placed.
runtime::DisplayObject& addSymbol(runtime::DisplayObject& parent, const QString& id, QSizeF box, QPointF centre)
{
    const auto holder = parent.addChild(make<runtime::Sprite>());
    const auto symbol = holder->addChild(SVGAssetLibrary::current().getSVGAsset(id));
    // Scaled, not resized, so that locked parts shrink too.
    const QSizeF natural = symbol->getRect(holder.get()).size();
    // The smaller ratio fits both sides and keeps the proportions: a 220 by 72 symbol in the 110
    // by 72 box gets 0.5, not 1, and comes out 110 by 36.
    symbol->setScale(std::min(box.width() / natural.width(), box.height() / natural.height()));
    // Measured after scaling and in the holder's own coordinates, so a symbol whose drawing does
    // not start at its origin is still centred.
    holder->setPosition(centre - holder->getRect(holder.get()).center());
    return *holder;
}

void addCell(runtime::DisplayObject& sheet, const QString& id, QPointF corner)
{
    const double middle = corner.x() + cell.width() / 2;
    addSymbol(sheet, id, plainBox, {middle, corner.y() + plainBox.height() / 2});
    for (int status = 0; status < statusCount; ++status) {
        // The four centres lie at -48, -16, 16 and 48 from the middle. Dividing by 2 instead of
        // 2.0 would truncate 1.5 to 1 and push the row 16 to the right. At 94 the tinted row fills
        // 82 to 106, between the plain symbol's box, which ends at 72, and the name at 110.
        const QPointF centre(middle + (status - (statusCount - 1) / 2.0) * tintedPitch, corner.y() + 94);
        yorvex::setStatusFilters(addSymbol(sheet, id, tintedBox, centre), QString::number(status),
                                 yorvex::YxFlexLib::SERVICE);
    }
    addText(sheet, "<p align='center'>" + id + "</p>", {corner.x(), corner.y() + 110, cell.width(), 24});
}

constexpr std::array<QSizeF, 4> boxes{QSizeF(24, 24), QSizeF(240, 240), QSizeF(300, 100), QSizeF(80, 200)};
constexpr double boxGap = 24;
constexpr double nameWidth = 150;
constexpr double boxesPerRow = 2;

/// Each symbol as a sprite of a dashboard shows it in a box of another shape: resized, so that its locks apply.
QImage drawBoxes()
{
    const SVGAssetLibrary& library = SVGAssetLibrary::loadBundled();
    const auto sheet = make<runtime::Sprite>();
    // The second box is the tallest, so it sets the row height of 264. A taller box in the list
    // has to be used here instead.
    const double rowHeight = boxes[1].height() + boxGap;
    // Repeats the widths in the list of boxes, each with its gap, 740 in all. A change to the list
    // must be made here too, or the columns overlap.
    const double symbolWidth = 24 + 240 + 300 + 80 + 4 * boxGap;
    double top = margin;
    int column = 0;
    // The column carries on from one group to the next, so a row can hold symbols of two groups.
    for (const QString& group : library.groupnames()) {
        for (const QString& id : library.getSpriteNamesForGroup(group)) {
            if (id.startsWith("base"))
                continue;
            const double left = margin + column * (nameWidth + symbolWidth);
            addText(*sheet, "<b>" + id + "</b>", {left, top, nameWidth - 8, 40});
            double x = left + nameWidth;
            for (const QSizeF box : boxes) {
                const QRectF frame({x, top}, box);
                Graphics& outline = sheet->addChild(make<runtime::Shape>())->graphics();
                outline.lineStyle(1, 0xd0d6dc);
                // Moving the path out by half a unit puts the line, 1 wide, just outside the box,
                // where the symbol drawn over it later does not hide it.
                outline.drawRect(frame.adjusted(-0.5, -0.5, 0.5, 0.5));
                const auto symbol = sheet->addChild(SVGAssetLibrary::current().getSVGAsset(id, box, false));
                symbol->setPosition(frame.topLeft());
                x += box.width() + boxGap;
            }
            if (++column == boxesPerRow) {
                column = 0;
                top += rowHeight;
            }
        }
    }
    // A full row has already moved the top down, so only a half-filled last row is added here.
    // Three symbols end at 24 + 2 * 264 = 552.
    if (column > 0)
        top += rowHeight;
    return runtime::snapshot(*sheet, QSizeF(2 * margin + boxesPerRow * (nameWidth + symbolWidth), top).toSize(), {},
                             Qt::white);
}

QImage drawSheet()
{
    const SVGAssetLibrary& library = SVGAssetLibrary::loadBundled();
    const auto sheet = make<runtime::Sprite>();
    double top = margin;
    for (const QString& group : library.groupnames()) {
        addText(*sheet, "<b><font size='18'>" + group + "</font></b>", {margin, top, 400, headingHeight});
        top += headingHeight;
        int column = 0;
        for (const QString& id : library.getSpriteNamesForGroup(group)) {
            if (id.startsWith("base")) // The invisible holders of widgets.
                continue;
            // Tested before placing, so a row breaks only when another symbol follows. A group of
            // exactly nine leaves no blank row, and the last row is always closed after the loop.
            if (column == columns) {
                column = 0;
                top += cell.height();
            }
            addCell(*sheet, id, {margin + column++ * cell.width(), top});
        }
        top += cell.height();
    }
    return runtime::snapshot(*sheet, QSizeF(2 * margin + columns * cell.width(), top).toSize(), {}, Qt::white);
}

} // namespace

int main(int argc, char** argv)
{
    const bool inBoxes = argc == 3 && std::string_view(argv[1]) == "--boxes";
    if (argc != 2 && !inBoxes) {
        std::cerr << "Usage: symbol-sheet [--boxes] OUT.png\n";
        return 2;
    }
    // Qt chooses its platform while the application object is constructed, so this must be set
    // first. Offscreen drawing needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const char* path = argv[argc - 1];
    // No format is given, so Qt takes it from the suffix of the path.
    if ((inBoxes ? drawBoxes() : drawSheet()).save(QString::fromLocal8Bit(path)))
        return 0;
    std::cerr << "symbol-sheet: cannot write " << path << '\n';
    return 1;
}
