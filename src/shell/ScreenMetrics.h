#pragma once

#include <QObject>
#include <QSizeF>

namespace yorvex {

/// How the screen compares with the one that the shell is designed for.
struct ScreenMetrics {
    Q_GADGET
    Q_PROPERTY(double nscaleX MEMBER nscaleX CONSTANT)
    Q_PROPERTY(double nscaleY MEMBER nscaleY CONSTANT)
    Q_PROPERTY(double scale MEMBER scale CONSTANT)
    Q_PROPERTY(double lscaleX MEMBER lscaleX CONSTANT)
    Q_PROPERTY(double lscaleY MEMBER lscaleY CONSTANT)

public:
    static constexpr int maxWidth = 2048;
    static constexpr int maxHeight = 1536;

    /// `themeScale` is the theme's to choose.
    static ScreenMetrics of(QSizeF screen, double themeScale);

    int fullWidth = maxWidth;
    int fullHeight = maxHeight;
    /// The exact ratios, and the larger of them.
    double nscaleX = 1;
    double nscaleY = 1;
    double scale = 1;
    /// For margins and gaps: the ratios to a tenth, but 1 on small screens.
    double lscaleX = 1;
    double lscaleY = 1;
    double themeScale = 1;
};

} // namespace yorvex
