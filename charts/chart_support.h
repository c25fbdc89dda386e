#pragma once
// What the chart's modules share: point colours, the font description, and
// the text measures that layout, axes and marks all use.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

// Point colours of AddXY/AddArrow: automatic takes the series colour; none
// makes a null point that is neither drawn nor joined to its neighbours.
QColor ChartColorAuto();   // an invalid QColor
QColor ChartColorNone();   // transparent
bool IsChartColorNone(const QColor &color);

// A Windows-style colour number (red in the low byte) as a QColor:
// 14935784 is red 232, green 230, blue 227.
QColor ColorFromNumber(int bgr);

struct TChartFontSpec {
    QString Name = QStringLiteral("Arial");
    int Size = 8;  // points at 96 dpi
    QColor Color = Qt::black;
    bool Bold = false;
    QFont Font() const;  // sized in pixels, so it scales with the painter
};

// Text measures of the chart's own drawing code; not part of the chart's API.
namespace ChartText {

double LineHeight(const QFont &font);
// The widest line of a text that may hold line breaks.
double TextWidth(const QFont &font, const QString &text);
int TextLines(const QString &text);
// `lines` with each line wider than `width` broken at its blanks.
QStringList WrapLines(const QFont &font, const QStringList &lines, double width);

}  // namespace ChartText
