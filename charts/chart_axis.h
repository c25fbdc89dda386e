#pragma once
// One axis of a TChart: its range (automatic, fixed or zoomed), the mapping
// between values and pixels, and its ticks and labels.

#include <QList>
#include <QPen>
#include <QString>
#include <optional>
#include <utility>

#include "chart_support.h"

class TChart;

struct TChartGrid {
    bool Visible = true;
    QPen Pen = QPen(QColor(176, 176, 176), 1, Qt::DotLine);
    // Grid lines half-way between labels instead of on them.
    bool Centered = false;
};

enum class TAxisKind { Left, Right, Top, Bottom, Depth };

// Layout of one tick: value and position in pixels.
struct TAxisTick {
    double Value = 0;   // axis units (date-times for a date-time axis)
    double Pos = 0;     // pixels along the axis
    QString Label;
};

class TChartAxis {
public:
    explicit TChartAxis(TChart *chart, TAxisKind kind);

    TAxisKind Kind() const { return FKind; }
    bool Horizontal() const { return FKind == TAxisKind::Bottom || FKind == TAxisKind::Top; }

    // Automatic: the range follows the data of the active series on this
    // axis; otherwise Minimum to Maximum.
    bool Automatic = true;
    double Minimum = 0;
    double Maximum = 0;
    void SetMinMax(double minimum, double maximum);  // fixed range
    // Inverted: the minimum at the top (vertical) or right (horizontal).
    bool Inverted = false;
    // Visible: labels, ticks and title are drawn.
    bool Visible = true;
    bool AxisLineVisible = true;
    TChartGrid Grid;
    QString TitleCaption;
    TChartFontSpec TitleFont{QStringLiteral("Arial"), 9, Qt::black, true};
    TChartFontSpec LabelsFont;
    // Values are date-times (days from 30 December 1899); labels are dates.
    bool DateTime = false;
    // A logarithmic axis (base 10); values of 0 and below are left out.
    bool Logarithmic = false;
    // Pixels kept free past the maximum end of an automatic vertical axis
    // (texts that stand below the data).
    double MaxEndPad = 0;

    // --- Read back after Draw() or CalculateLayout() ---
    // The range in use (automatic, fixed or zoomed).
    double CalcMinimum() const { return FMin; }
    double CalcMaximum() const { return FMax; }
    // Pixel coordinate of `value`: x for horizontal axes, y for vertical ones.
    double CalcPosValue(double value) const;
    // Axis value at pixel coordinate `pos`.
    double CalcPosPoint(double pos) const;
    const QList<TAxisTick> &Ticks() const { return FTicks; }
    // True when some active series is drawn against this axis.
    bool InUse() const { return FInUse; }

private:
    friend class TChart;
    double Linear(double value) const;     // date-times on the continuous day count
    double Unlinear(double linear) const;
    void SetRange(double min, double max);
    void SetPixels(double start, double end);
    void MakeTicks();
    QString ValueLabel(double value, double step) const;

    TChart *FChart;
    TAxisKind FKind;
    double FMin = 0, FMax = 1;             // range in axis units
    double FStart = 0, FEnd = 1;           // pixels of FMin's side and FMax's side before inversion
    bool FInUse = false;
    bool FHasData = false;
    std::optional<std::pair<double, double>> FZoom;
    friend class TChartSeries;
    QList<TAxisTick> FTicks;
};
