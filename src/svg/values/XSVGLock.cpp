/*
 * Turns lock words into bit flags and back through one table, so reading and writing share the
 * same spelling.
 */
#include "svg/values/XSVGLock.h"

#include "svg/SVGError.h"

#include <QStringList>

namespace dravlo::svg {
namespace {

constexpr struct {
    QStringView word;
    XSVGLock::Flag flag;
} flagWords[] = {
    {u"left", XSVGLock::LEFT},     {u"right", XSVGLock::RIGHT},     {u"top", XSVGLock::TOP},
    {u"bottom", XSVGLock::BOTTOM}, {u"hcenter", XSVGLock::HCENTER}, {u"vcenter", XSVGLock::VCENTER},
};

} // namespace

void XSVGLock::parse(QStringView text)
{
    if (text.isEmpty())
        throw SVGError(SVGError::INVALID_STYLEPROPERTYVALUE);
    if (text.trimmed() == u"none") {
        m_type = NONE;
    } else if (text.contains(u"all")) {
        m_type = ALL;
    } else {
        // A substring search, so order and separators do not matter: "top left" gives 1 | 2 = 3.
        // Earlier flags stay, also when no word matches.
        for (const auto& [word, flag] : flagWords) {
            if (text.contains(word))
                m_type |= flag;
        }
    }
}

QString XSVGLock::toString() const
{
    // Four edges set one by one also come out as "all"; with a centre flag added, the words are
    // listed singly.
    if (m_type == ALL)
        return "all";
    QStringList words;
    for (const auto& [word, flag] : flagWords) {
        if (m_type & flag)
            words.append(word.toString());
    }
    return words.isEmpty() ? "none" : words.join(u' ');
}

} // namespace dravlo::svg
