/*
 * Follows text from font names and markup through line layout to painted pixels and an editable
 * field. Most layout tests make the same text in two ways and ask for equal lines, measures and
 * pictures, so no stored images are needed. A running count of paragraphs given to the shaping
 * engine tells which way a layout was made. The field tests put one text field on a stage, drive
 * it with clicks and keys, and read back its text, events and pixels.
 */
#include "runtime/display/Renderer.h"
#include "runtime/text/Fonts.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextShaper.h"
#include "support/StageTest.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>

namespace runtime {
namespace {

using support::countPixels;

// Keeps the space at which a line was wrapped, so the expected lists hold entries such as "alpha
// beta " with a blank at the end.
QStringList linesOf(const TextLayout& layout)
{
    QStringList lines;
    for (std::size_t i = 0; i < layout.lines().size(); ++i)
        lines.append(layout.lineText(i));
    return lines;
}

/// The layout painted at `at` on a picture of `size` filled with `background`.
QImage pictureOf(const TextLayout& layout, QSize size, const QColor& background, QPointF at)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    layout.paint(painter, at);
    return image;
}

TEST(Fonts, FamilyNamesResolveToBundledFaces)
{
    // Unknown names fall back to the sans face, quotes around a name are ignored, and in a list
    // the first known name counts. The raw font is asked because it names the face really found
    // rather than the one requested.
    const std::pair<const char*, const char*> cases[] = {
        {"Arial", "Liberation Sans"},
        {"no such font", "Liberation Sans"},
        {"_sans", "Liberation Sans"},
        {"sans-serif", "Liberation Sans"},
        {"Verdana", "Open Sans"},
        {"'Times New Roman'", "Liberation Serif"},
        {"Odd, Courier", "Liberation Mono"},
    };
    for (const auto& [name, family] : cases)
        EXPECT_EQ(QRawFont::fromFont(bundledFont(name, 12)).familyName(), QString(family)) << name;
    // Sizes are brought into range instead of being passed on: one that is not a number becomes 1
    // pixel, and one too large becomes the maximum.
    EXPECT_EQ(bundledFont("Arial", std::nan("")).pixelSize(), 1);
    EXPECT_EQ(bundledFont("Arial", 1e99).pixelSize(), MAX_FONT_SIZE);
}

TEST(RichText, ReadsWellFormedAndMalformedMarkup)
{
    // An empty paragraph keeps its line, and closing tags without an opening one vanish. A quote
    // hides a > up to its partner, but one without a partner does not swallow the text behind the
    // tag. Entities that name no character, such as half of a surrogate pair, stay as typed, and
    // so does a tag cut off by the end of the text.
    const std::pair<const char*, const char*> cases[] = {
        {"<body>a<BR/>b</body>", "a\nb"},
        {"<p>a</p><p></p><p>b</p>", "a\n\nb"},
        {"x<p>a<p>b</p>y", "x\na\nb\ny"},
        {"<ul><li>a</li><li>b</li></ul>", "a\nb"},
        {"a\r\nb<br>", "a\nb\n"},
        {"1 < 2 &amp;&amp; 3 > 2 &bogus; &#65;&#x42;&#xD800;", "1 < 2 && 3 > 2 &bogus; AB&#xD800;"},
        {"</b>a<b><i>b</b>c</i><unclosed", "abc<unclosed"},
        {"<a href='x>y'>a</a><font color='red>b</font>", "ab"},
        {"a<!-- <b> -->b<script>x</script>c<style>", "abc"},
        {"a<img src='/etc/passwd'><img src='file:///etc/passwd'><img src=':/assets/x.png'>", "a"},
    };
    for (const auto& [html, text] : cases) {
        const RichText content = RichText::fromHtml(html, {});
        EXPECT_EQ(content.text, QString(text)) << html;
        // The image sources above are file paths, a file address and a resource path, and none of
        // them may become a picture; an http source does, as KeepsRoomForAPicture shows.
        EXPECT_TRUE(content.pictures.empty());
    }
}

TEST(RichText, TagsChangeTheFormatUntilTheyClose)
{
    // The size +2 counts from the enclosing 20 and gives 22, not 12 from the base of 10. The
    // unquoted link keeps its final slash, has its entity decoded, and changes nothing in the
    // format.
    const RichText content =
        RichText::fromHtml("<FONT SIZE=\"20\" color='#ff0000'><b>a</b><font size=+2>b</font></FONT>"
                           "<a href=http://x/?a=1&amp;b=/>c</a>",
                           {.size = 10});
    ASSERT_EQ(content.spans.size(), 3U);
    EXPECT_EQ(content.spans[0].format, (TextFormat{.size = 20, .color = 0xFF0000, .bold = true}));
    EXPECT_EQ(content.spans[1].format, (TextFormat{.size = 22, .color = 0xFF0000}));
    EXPECT_EQ(content.spans[2].format, TextFormat{.size = 10});
    EXPECT_EQ(content.spans[2].link, "http://x/?a=1&b=/");
}

TEST(TextLayout, WrapsAlignsAndScalesTruly)
{
    // The room is exactly as wide as the two words, so the first line fits only if the space after
    // beta is not counted.
    const double width = TextLayout::plain("alpha beta", {}).width();
    const TextLayout layout =
        TextLayout::html("<p align='right'>alpha beta mu</p><font size='24'>x</font><br>", {}, {width, true});
    EXPECT_EQ(linesOf(layout), QStringList({"alpha beta ", "mu", "x", ""}));
    const auto& lines = layout.lines();
    EXPECT_NEAR(lines[1].left + lines[1].width, width, 0.1);
    // The alignment ends with its paragraph, so this line starts at the left again.
    EXPECT_EQ(lines[2].left, 0);
    // Size 24 against the default of 12 doubles the ascent, and likewise size 120 below makes the
    // width ten times as large.
    EXPECT_NEAR(lines[2].ascent, 2 * lines[1].ascent, 0.1);
    EXPECT_NEAR(TextLayout::plain("alpha beta", {.size = 120}).width(), 10 * width, 2);
}

TEST(TextLayout, ALineStandsAloneAsIfLaidOutByItself)
{
    const auto picture = [](const TextLayout& shown) { return pictureOf(shown, {200, 40}, Qt::transparent, {5, 5}); };
    for (const bool underline : {false, true}) {
        SCOPED_TRACE(underline);
        const TextFormat format{.size = 20, .underline = underline};
        const TextLayout layout = TextLayout::plain("alpha beta mu", format, {.width = 120, .wordWrap = true});
        // The lines are indexed below, so a wrong split has to end the test here.
        ASSERT_EQ(linesOf(layout), QStringList({"alpha beta ", "mu"}));

        // The last line ends where the text does, as it would alone.
        const TextLayout last = layout.line(1);
        const TextLayout byItself = TextLayout::plain("mu", format);
        ASSERT_EQ(last.lines().size(), 1U);
        EXPECT_EQ(last.lines()[0].top, 0);
        EXPECT_DOUBLE_EQ(last.width(), byItself.width());
        EXPECT_DOUBLE_EQ(last.height(), byItself.height());
        EXPECT_DOUBLE_EQ(last.lines()[0].ascent, byItself.lines()[0].ascent);
        // Two blank pictures would be equal too, so some ink is asked for first.
        EXPECT_GT(countPixels(picture(last), qRgb(0, 0, 0), 128), 0);
        EXPECT_EQ(picture(last), picture(byItself));
        // The first line ends in a space that the text it is compared with lacks, and an underline
        // could make that space visible.
        if (!underline) {
            EXPECT_EQ(picture(layout.line(0)), picture(TextLayout::plain("alpha beta", format)));
        }
        // An index past the last line gives a layout without lines, not an error; the loop below
        // asks for it as well.
        EXPECT_TRUE(layout.line(2).lines().empty());

        // A layout that gives itself up for its line makes the same line.
        for (std::size_t index = 0; index < 3; ++index) {
            const TextLayout copied = layout.line(index);
            // Called on a temporary copy, which may be emptied for its line while the layout
            // itself stays whole for the next index.
            const TextLayout taken = TextLayout(layout).line(index);
            EXPECT_EQ(taken.text(), copied.text());
            EXPECT_EQ(taken.size(), copied.size());
            EXPECT_EQ(taken.lines().size(), copied.lines().size());
            EXPECT_EQ(picture(taken), picture(copied)) << index;
        }
    }
}

TEST(TextLayout, ALineOfAWrappedTextLooksAsItsTextLaidOutAlone)
{
    const TextFormat format{.size = 14};
    // Eight pixels more than the first word leave too little room for a second one, so each word
    // gets a line of its own.
    const TextLayoutOptions wrapped{.width = TextLayout::plain("host", format).width() + 8, .wordWrap = true};
    const TextLayout layout = TextLayout::plain("host 1234 gate", format, wrapped);
    ASSERT_EQ(linesOf(layout), QStringList({"host ", "1234 ", "gate"}));
    // Starts at fractions of a pixel, so that glyphs placed slightly differently would change the
    // picture.
    const auto picture = [](const TextLayout& text) {
        QImage image(80, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        text.paint(painter, {3.25, 4.5}, 0x336699);
        return image;
    };
    for (std::size_t index = 0; index < layout.lines().size(); ++index) {
        // Trimmed because a wrapped line keeps its space, whereas the size and the picture must be
        // those of the word alone.
        const TextLayout alone = TextLayout::plain(layout.lineText(index).trimmed(), format, {.singleLine = true});
        const TextLayout line = layout.line(index);
        SCOPED_TRACE(index);
        EXPECT_EQ(line.size(), alone.size());
        EXPECT_EQ(line.lines().front().ascent, alone.lines().front().ascent);
        EXPECT_EQ(picture(line), picture(alone));
    }
    EXPECT_TRUE(layout.line(3).lines().empty());
}

TEST(TextLayout, CanKeepTheGlyphsOfItsLastLineAlone)
{
    const TextFormat format{.size = 14};
    const auto picture = [](const TextLayout& text) { return pictureOf(text, {400, 120}, Qt::white, {2.5, 3.25}); };
    // The last of the pieces of a long paragraph stand on one line with the others.
    const QString longLine = QString("ab ").repeated(4'000) + "end";
    // These cover wrapping at words, a text that ends in a line break, a break within a wrapped
    // text, and one line of 12,003 characters.
    const std::pair<QString, TextLayoutOptions> cases[] = {
        {"host 1234 gate", {.width = 40, .wordWrap = true, .breaksWords = false}},
        {"one\ntwo\n", {}},
        {"one\ntwo", {.width = 200, .wordWrap = true}},
        {longLine, {}},
    };
    // Taken by value, because the options are changed for the second layout while the table is
    // constant.
    for (auto [text, options] : cases) {
        SCOPED_TRACE(text.left(20).toStdString());
        const TextLayout whole = TextLayout::plain(text, format, options);
        options.lastGlyphsOnly = true;
        const TextLayout last = TextLayout::plain(text, format, options);
        ASSERT_EQ(linesOf(last), linesOf(whole));
        for (std::size_t index = 0; index < whole.lines().size(); ++index) {
            // Text, width and position must be right for the lines without glyphs too, or the size
            // of the whole would differ.
            EXPECT_EQ(last.lines()[index].width, whole.lines()[index].width);
            EXPECT_EQ(last.lines()[index].top, whole.lines()[index].top);
            EXPECT_EQ(last.lines()[index].ascent, whole.lines()[index].ascent);
        }
        EXPECT_EQ(last.size(), whole.size());
        const std::size_t lastIndex = whole.lines().size() - 1;
        EXPECT_EQ(picture(last.line(lastIndex)), picture(whole.line(lastIndex)));
        // The lines before the last paint nothing: all 48,000 pixels stay white.
        for (std::size_t index = 0; index < lastIndex; ++index)
            EXPECT_EQ(countPixels(picture(last.line(index)), qRgb(255, 255, 255)), 400 * 120) << index;
    }
}

// Names are set from a table of glyphs rather than shaped whole: they must come out as Qt's engine shapes them, which
// it does when the layout also keeps carets.
TEST(TextLayout, NamesSetFromGlyphTablesLookAsQtShapesThem)
{
    const TextFormat formats[] = {
        {.size = 12},
        {.font = "Arial", .size = 11, .bold = true, .align = TextAlign::Center},
        {.font = "Verdana", .size = 13, .italic = true},
        {.font = "Times New Roman", .size = 14, .align = TextAlign::Right},
        {.font = "Courier", .size = 12},
        {.font = "HelveticaNeueLight", .size = 15.4},
    };
    const QString names[] = {
        "host 0",
        "host 1234 gate",
        "core-sw-01 uplink",
        "AV Tower: WAVE To Ly",
        "fi fl office ffi",
        "Yay! T.A.V. LT",
        "a/b c_d (x) [y]",
        "10.0.0.1:8080",
        "r7 f. y, j; W",
        "x",
        "Rack4 node12 Uplink",
        "a b 12 Z 9",
    };
    // Compares the measures exactly, without tolerance, since both ways have to agree to the last
    // bit.
    const auto sameLines = [](const TextLayout& set, const TextLayout& shaped) {
        if (set.lines().size() != shaped.lines().size())
            return false;
        for (std::size_t i = 0; i < set.lines().size(); ++i) {
            const TextLine& a = set.lines()[i];
            const TextLine& b = shaped.lines()[i];
            if (a.start != b.start || a.length != b.length || a.left != b.left || a.top != b.top || a.width != b.width
                || a.ascent != b.ascent || a.height != b.height)
                return false;
        }
        return true;
    };
    const auto picture = [](const TextLayout& text) { return pictureOf(text, {240, 120}, Qt::white, {3.25, 2.5}); };
    // True when the layout left the engine's count unchanged, that is, when it was set from the
    // tables. The layout itself is thrown away, but making it also teaches the face, so repeated
    // calls with one text can turn from false to true.
    const auto isSet = [](const QString& text, const TextFormat& format, const TextLayoutOptions& options) {
        const std::uint64_t engine = TextShaper::engineParagraphs();
        TextLayout::plain(text, format, options);
        return TextShaper::engineParagraphs() == engine;
    };

    // A face learns a few glyphs and pairs from each text, which goes to the engine until the face knows it.
    const TextFormat fresh{.font = "Georgia", .size = 29, .bold = true};
    const QString text = "host 1234 gate";
    // This first layout has to go to the engine, and it is the 1 from which the count below
    // starts. The loop adds the further ones that did, up to 100 so that it ends even if the face
    // does not learn.
    EXPECT_FALSE(isSet(text, fresh, {}));
    int layouts = 1;
    while (!isSet(text, fresh, {}) && layouts < 100)
        ++layouts;
    EXPECT_GT(layouts, 5);
    EXPECT_LT(layouts, 20);

    for (const TextFormat& format : formats) {
        const QFontMetricsF metrics(format.toFont());
        for (const QString& name : names) {
            // The face learns the name first; a name that it cannot set stays with the engine.
            int lessons = 0;
            // Ends at the first layout made without the engine, or after 40 lessons for a name
            // that stays with it.
            while (lessons < 40 && !isSet(name, format, {}))
                ++lessons;
            // Rooms around where each character ends, with and without its ink and the most ink that the face
            // allows for, to the 64th of a pixel.
            const TextLayout alone = TextLayout::plain(name, format, {.withCarets = true});
            // The widths at which a line is about to break differently, where a small error in a
            // sum would show.
            std::vector<double> rooms;
            for (int end = 1; end <= name.size(); ++end) {
                // A negative right bearing means ink beyond the advance, so its negation is the
                // extra room needed, first for this character and then for the worst one in the
                // face.
                for (const double ink : {0.0, -metrics.rightBearing(name[end - 1]), -metrics.minRightBearing()}) {
                    // Runs from 4/64 of a pixel below the edge up to the edge itself. With three
                    // kinds of ink that makes 15 widths for a character, 90 for "host 0".
                    for (int off = -2; off <= 2; ++off)
                        rooms.push_back(alone.caretRect(end).x() + ink + (off - 2) / 64.);
                }
            }
            // Begins with two layouts of unlimited width; each width then adds three more, which
            // makes 272 for "host 0".
            std::vector<TextLayoutOptions> options{{}, {.lastGlyphsOnly = true}};
            for (const double room : rooms) {
                options.push_back({.width = room, .wordWrap = true, .breaksWords = false});
                options.push_back({.width = room, .wordWrap = true, .breaksWords = false, .lastGlyphsOnly = true});
                options.push_back({.width = room, .wordWrap = true});
            }
            QStringList lastLines;
            for (TextLayoutOptions option : options) {
                // Read right around the layout under test, because the one made for comparison
                // goes to the engine and would raise the count.
                const std::uint64_t engine = TextShaper::engineParagraphs();
                const TextLayout set = TextLayout::plain(name, format, option);
                const bool wasSet = TextShaper::engineParagraphs() == engine;
                // Asking for carets sends the same text and options to the engine, which makes the
                // result to compare with. The option is a copy, so the list keeps its own.
                option.withCarets = true;
                const TextLayout shaped = TextLayout::plain(name, format, option);
                SCOPED_TRACE(QString("%1 in %2 %3, room %4")
                                 .arg(name, format.font)
                                 .arg(format.size)
                                 .arg(option.width.value_or(-1))
                                 .toStdString());
                // Faces with ligatures leave those words to Qt, and so does a word that must be broken.
                EXPECT_TRUE(wasSet || name.contains("fi") || (option.breaksWords && option.width));
                ASSERT_EQ(linesOf(set), linesOf(shaped));
                ASSERT_TRUE(sameLines(set, shaped));
                // The pictures of each new way of breaking the lines.
                if (std::exchange(lastLines, linesOf(set)) != linesOf(set) || !option.width) {
                    // Neighbouring widths often break the lines alike, and comparing pictures just
                    // when the lines change, or when there is no width, saves painting the same
                    // one again.
                    ASSERT_EQ(picture(set), picture(shaped));
                }
            }
        }
    }
}

TEST(TextLayout, KeepsRoomForAPicture)
{
    RichText content = RichText::fromHtml("a<img src='http://host/p.png' width='40'>b", {});
    ASSERT_EQ(content.pictures.size(), 1U);
    // The markup gives only the place and the width, and the image is put in before the layout is
    // made from the content.
    content.pictures[0].image = QImage(20, 15, QImage::Format_RGB32);
    const TextLayout layout(content);
    EXPECT_NEAR(layout.width(), TextLayout::plain("ab", {}).width() + 40, 1);
    // Width 40 doubles the 20 by 15 image, which is then 30 high and stands on the baseline with
    // its full height.
    EXPECT_EQ(layout.lines()[0].ascent, 30);
}

TEST(TextLayout, SurvivesHostileMarkup)
{
    // Deep nesting, quotes that do not pair up, bare brackets, thousands of format changes and an
    // enormous size: each has to give a layout with a usable size.
    for (const QString& html : {QString("<b>").repeated(100'000) + "x", QString("<a x='").repeated(100'000) + ">",
                                QString("<").repeated(100'000), QString("<b>x</b>y").repeated(5'000),
                                "<font size='1e30' letterspacing='1e30'>" + QString("W").repeated(20'000)}) {
        const TextLayout layout = TextLayout::html(html, {});
        // Fails for a width that is not a number as well, since no comparison with one is true.
        EXPECT_GE(layout.width(), 0);
        EXPECT_GT(layout.height(), 0);
    }
    // Four million letters are more than is kept; the text is cut and ends in an ellipsis.
    EXPECT_TRUE(RichText::fromHtml(QString("<b>long</b>").repeated(1'000'000), {}).text.endsWith(u'…'));

    QString everySize;
    for (int size = 1; size <= 500; ++size)
        everySize += QString("<font size='%1'>x</font>").arg(size);
    // Five hundred letters in as many sizes must not lead to as many spans.
    EXPECT_LT(RichText::fromHtml(everySize, {}).spans.size(), 50U);
}

// Puts an empty field on the stage of the base class, which is ready by the time this member is
// initialised.
class TextFieldTest : public support::StageTest {
protected:
    std::shared_ptr<TextField> field = stage->addChild(make<TextField>());
};

TEST_F(TextFieldTest, SizesItselfAroundTheChosenEdge)
{
    field->setText("Name");
    field->setAutoSize(TextField::AutoSize::Right);
    // The right edge stays at 100 while the left one moves, and the width is that of the text plus
    // 4. With word wrap the width is 100 again and the height follows the text instead.
    EXPECT_DOUBLE_EQ(field->box().right(), 100);
    EXPECT_DOUBLE_EQ(field->width(), field->textWidth() + 4);
    field->setWordWrap(true);
    EXPECT_EQ(field->box(), QRectF(0, 0, 100, field->textHeight() + 4));
}

TEST_F(TextFieldTest, PaintsEachSpanInItsColourAndCutsWhatOverflows)
{
    field->setFormat({.size = 60, .bold = true});
    field->setSize({100, 80});
    field->setHtmlText("<font color='#FF0000'>H</font><font color='#0000FF'>HHHH</font><br><font color='#00FF00'>H");
    EXPECT_GT(countPixels(picture(), 0xFFFF0000), 300);
    EXPECT_GT(countPixels(picture(), 0xFF0000FF), 300);
    // The blue letters run past the width of 100, and nothing of them may show from column 101 on.
    EXPECT_EQ(countPixels(picture().copy(101, 0, 300, 200), 0xFF0000FF), 0);
    EXPECT_EQ(countPixels(picture(), 0xFF00FF00), 0);
    // Far more than there is to scroll, so it must stop where the second, green line is in view.
    // Before, that line lay below the height of 80.
    field->setScroll({0, 1000});
    EXPECT_GT(countPixels(picture(), 0xFF00FF00), 300);
}

TEST_F(TextFieldTest, OnlyAClickOnALinkReportsIt)
{
    QStringList links;
    stage->addEventListener(TextLinkEvent::LINK, stage.get(), [&](TextLinkEvent& e) { links.append(e.link); });
    // At scale 2 the clicks land at 10, 8 on the first line, at 10, 23 on the link and at 40, 23
    // on the words after it. The listener sits on the stage, so the event has to come up from the
    // field.
    field->setScale(2);
    field->setHtmlText("plain<br><a href='event:go'>link</a> after");
    click({20, 16});
    click({20, 46});
    click({80, 46});
    EXPECT_EQ(links, QStringList{"event:go"});
}

TEST_F(TextFieldTest, EditsWithKeysAndPointer)
{
    int changes = 0;
    field->addEventListener(Event::CHANGE, stage.get(), [&] { ++changes; });
    field->setText("old");
    field->setEditable(true);
    stage->setFocus(field.get());
    field->selectAll();
    type("ab");
    pressKey(Qt::Key_Return);
    // This character takes two units in the string, and the one backspace after it must remove
    // both.
    pressKey(0, {}, "😀");
    pressKey(Qt::Key_Backspace);
    type("cd");
    pressKey(Qt::Key_Up);
    pressKey(Qt::Key_Home);
    pressKey(Qt::Key_Delete);
    EXPECT_EQ(field->text(), "b\ncd");
    // Two letters, the line break, the emoji, the backspace, two more letters and the delete make
    // 8. Moving the caret does not count, nor does setting the text from code.
    EXPECT_EQ(changes, 8);

    drag({1, 22}, {90, 22});
    // In "b\ncd" the second line starts at index 2 and ends at 4. Cutting it leaves "b\n", and
    // pasting at the very start gives "cdb\n".
    EXPECT_EQ(std::pair(field->selectionBeginIndex(), field->selectionEndIndex()), std::pair(2, 4));
    pressKey(Qt::Key_X, Qt::ControlModifier);
    pressKey(Qt::Key_Home, Qt::ControlModifier);
    pressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "cdb\n");

    stage->setFocus(nullptr);
    // Once the focus is gone, the field may leave nothing waiting on the clock.
    EXPECT_FALSE(clock.hasPendingWork());
}

} // namespace
} // namespace runtime
