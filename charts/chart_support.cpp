// Point colours, chart fonts and text measures shared by the chart's modules.
#include "chart_support.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace ChartText {

double LineHeight(const QFont &font)
{
    return QFontMetricsF(font).height();
}

double TextWidth(const QFont &font, const QString &text)
{
    double width = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        width = std::max(width, QFontMetricsF(font).horizontalAdvance(line));
    return width;
}

int TextLines(const QString &text)
{
    return int(text.count(QLatin1Char('\n'))) + 1;
}

}  // namespace ChartText

QColor ChartColorAuto()
{
    return QColor();
}

QColor ChartColorNone()
{
    return QColor(Qt::transparent);
}

bool IsChartColorNone(const QColor &color)
{
    return color.isValid() && color.alpha() == 0;
}

QColor ColorFromNumber(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QFont TChartFontSpec::Font() const
{
    QFont font(Name);
    // Points at 96 dpi, as pixels: the painter's transform then scales text
    // like everything else on a printer or an enlarged image.
    font.setPixelSize(std::max(1, int(std::lround(Size * 96.0 / 72.0))));
    font.setBold(Bold);
    return font;
}

QStringList ChartText::WrapLines(const QFont &font, const QStringList &lines, double width)
{
    // Blank lines keep their place; a long line breaks at its blanks.
    QStringList out;
    for (const QString &line : lines) {
        if (TextWidth(font, line) <= width || !line.trimmed().contains(QLatin1Char(' '))) {
            out.append(line);
            continue;
        }
        const QStringList words = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString current;
        for (const QString &word : words) {
            const QString joined = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (!current.isEmpty() && TextWidth(font, joined) > width) {
                out.append(current);
                current = word;
            } else {
                current = joined;
            }
        }
        out.append(current);
    }
    return out;
}
