/*
 * Turns requested family names into fonts from a small fixed set of faces. A name list is matched
 * against a table of fragments to pick a face, and the face with the rounded size becomes a QFont,
 * which is kept so that a repeated request skips the search. The bundled files are registered with
 * Qt before a font is built, because faces are asked for by family name.
 */
#include "runtime/text/Fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace runtime {
namespace {

struct Face {
    const char* family;
    QFont::Weight regular = QFont::Normal;
    QFont::Weight bold = QFont::Bold;
};

constexpr Face SANS{"Liberation Sans"};
constexpr Face SERIF{"Liberation Serif"};
constexpr Face MONOSPACE{"Liberation Mono"};
constexpr Face HUMANIST{"Open Sans"};
constexpr Face HUMANIST_LIGHT{"Open Sans", QFont::Light, QFont::Normal};
constexpr Face HUMANIST_MEDIUM{"Open Sans", QFont::DemiBold};

struct Substitute {
    const char* fragment;
    Face face;
};

/// The first fragment found in a lower-case family name decides.
constexpr Substitute SUBSTITUTES[] = {
    {"light", HUMANIST_LIGHT},
    {"medium", HUMANIST_MEDIUM},
    {"semibold", HUMANIST_MEDIUM},
    {"neue", HUMANIST},
    {"verdana", HUMANIST},
    {"tahoma", HUMANIST},
    {"source", HUMANIST},
    {"open", HUMANIST},
    {"courier", MONOSPACE},
    {"mono", MONOSPACE},
    {"typewriter", MONOSPACE},
    {"arial", SANS},
    {"helvetica", SANS},
    {"sans", SANS},
    {"times", SERIF},
    {"georgia", SERIF},
    {"serif", SERIF},
};

std::optional<Face> substituteFor(const QString& families)
{
    // The order of the names outranks that of the table: "Georgia, Arial" gives SERIF although
    // "arial" stands earlier in it. Within one name, "Open Sans" meets "open" before "sans" and so
    // stays humanist.
    for (const QString& name : families.toLower().split(',')) {
        for (const auto& [fragment, face] : SUBSTITUTES) {
            if (name.contains(QLatin1String(fragment)))
                return face;
        }
    }
    return std::nullopt;
}

Face faceFor(const QString& families)
{
    return substituteFor(families).value_or(SANS);
}

QFont makeFont(const Face& face, int pixelSize, bool bold, bool italic)
{
    registerBundledFonts();
    QFont font(face.family);
    font.setPixelSize(pixelSize);
    font.setWeight(bold ? face.bold : face.regular);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

} // namespace

QFont bundledFont(const QString& family, double pixelSize, bool bold, bool italic)
{
    constexpr qsizetype MAX_REMEMBERED = 256;
    static QHash<std::pair<QString, int>, QFont> remembered;

    const int size = bundledPixelSize(pixelSize);
    // The two lowest bits hold the style, so 12 pixels in bold gives 12 * 4 + 2 = 50, and sizes
    // and styles cannot collide.
    const std::pair key(family, size << 2 | bold << 1 | int(italic));
    if (const auto found = remembered.constFind(key); found != remembered.cend())
        return *found;
    if (remembered.size() >= MAX_REMEMBERED)
        remembered.clear();
    return *remembered.insert(key, makeFont(faceFor(family), size, bold, italic));
}

int bundledPixelSize(double pixelSize)
{
    // NaN fails the comparison and gives 1, as sizes below 1 do. The limit comes before the
    // rounding, so a huge value cannot overflow the int: 13.5 gives 14 and 700 gives 512.
    return pixelSize >= 1 ? int(std::lround(std::min(pixelSize, MAX_FONT_SIZE))) : 1;
}

bool hasBundledFont(const QString& family)
{
    return substituteFor(family).has_value();
}

void registerBundledFonts()
{
    static bool registered = false;
    if (std::exchange(registered, true))
        return;
    for (const QFileInfo& file : QDir(":/assets/runtime/fonts").entryInfoList({"*.ttf"}))
        QFontDatabase::addApplicationFont(file.filePath());
    // Names from a server may be in any script, and the system's fonts draw what ours lack. Emoji are found first in
    // a colour face: older text faces hold some of them in black and white, and a name would mix the two.
    for (const Face& face : {SANS, SERIF, MONOSPACE, HUMANIST})
        QFont::insertSubstitutions(face.family, {"Noto Color Emoji"});
}

} // namespace runtime
