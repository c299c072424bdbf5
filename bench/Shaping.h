#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>

namespace bench {

/// What the letters of a text cost alone: the text shaped once by Qt's engine on one line, in the given font.
/// Benchmarks of our own text layouts are weighed against it. Returns the line's width.
inline double shapedWidth(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine().setLineWidth(1e6);
    layout.endLayout();
    return layout.lineAt(0).naturalTextWidth();
}

} // namespace bench
