#pragma once

#include "data/Xml.h"

#include <algorithm>
#include <array>
#include <optional>
#include <type_traits>
#include <utility>

/// How the readers of the diagram and mappings documents look at an element. The texts are converted by the rules of
/// DiagramFactory; a fallback stands in for an attribute that is absent, never for one that is empty or malformed.
namespace dravlo::diagram::attributes {

/// Tags match whatever their case and namespace.
QString tagOf(const data::XmlElement& xml);
/// As `tagOf(xml) == tag` for an ASCII tag in lower case, without a text made for it where the name is ASCII.
bool hasTag(const data::XmlElement& xml, QStringView tag);
/// As `text == other`, with no decoding where `text` is ASCII, as the ids of a document mostly are.
bool sameText(QAnyStringView text, QStringView other);

/// NaN for a text that is no number.
double number(const data::XmlElement& xml, const QString& name, double fallback = 0);
/// 0 for anything but a whole number that fits.
int wholeNumber(const data::XmlElement& xml, const QString& name, int fallback = 0);
bool flag(const data::XmlElement& xml, const QString& name, bool fallback);
/// The same, of a text looked up already, which is absent where the attribute is.
double number(std::optional<QAnyStringView> text, double fallback = 0);
int wholeNumber(std::optional<QAnyStringView> text, int fallback = 0);
bool flag(std::optional<QAnyStringView> text, bool fallback);

/// Calls `read` with the text as UTF-16 and returns what it gives. Numbers and coordinates are short and ASCII: they
/// are widened where they stand, and only other texts are decoded into a text of their own.
template <typename Read>
decltype(auto) withUtf16(QAnyStringView text, Read&& read)
{
    return text.visit([&](auto view) -> decltype(auto) {
        if constexpr (std::is_same_v<decltype(view), QStringView>) {
            return read(view);
        } else {
            constexpr qsizetype longestWidened = 256;
            const auto* bytes = reinterpret_cast<const unsigned char*>(view.data());
            const qsizetype size = view.size();
            if (size <= longestWidened && std::all_of(bytes, bytes + size, [](unsigned char c) { return c < 0x80; })) {
                // Only the first `size` are written and read: clearing the rest would cost more than the copy.
                std::array<char16_t, longestWidened> wide;
                std::copy(bytes, bytes + size, wide.begin());
                return read(QStringView(wide.data(), size));
            }
            return read(QStringView(view.toString()));
        }
    });
}

/// As `read(xml.attribute(name))`, without a text made for it.
template <typename Read>
decltype(auto) readText(const data::XmlElement& xml, const QString& name, Read&& read)
{
    return withUtf16(xml.findAttributeView(name).value_or(QAnyStringView()), std::forward<Read>(read));
}

} // namespace dravlo::diagram::attributes
