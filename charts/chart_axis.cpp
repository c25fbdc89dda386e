// TChartAxis: ranges, value-pixel mapping, and ticks with number or date labels.
#include "chart_axis.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include <QDate>
#include <QLocale>

#include "dates.h"
#include "format_settings.h"

using namespace ChartText;

namespace {

// Day steps of a date-time axis, smallest first. Months and years are
// counted on the calendar, the others on the continuous day count.
struct TDateStep {
    double Days;     // approximate length, for choosing
    int Months;      // calendar months (0 for fixed steps)
    const char *Format;
};

const TDateStep DateSteps[] = {
    {1.0 / 1440, 0, "t"},   {2.0 / 1440, 0, "t"},   {5.0 / 1440, 0, "t"},  {10.0 / 1440, 0, "t"},
    {15.0 / 1440, 0, "t"},  {30.0 / 1440, 0, "t"},  {1.0 / 24, 0, "t"},    {2.0 / 24, 0, "t"},
    {3.0 / 24, 0, "t"},     {6.0 / 24, 0, "t"},     {12.0 / 24, 0, "t"},   {1, 0, "d"},
    {2, 0, "d"},            {7, 0, "d"},            {14, 0, "d"},          {30.44, 1, "m"},
    {61, 2, "m"},           {91.3, 3, "m"},         {182.6, 6, "m"},       {365.25, 12, "y"},
    {730.5, 24, "y"},       {1826, 60, "y"},        {3652, 120, "y"},      {7305, 240, "y"},
    {18262, 600, "y"},      {36525, 1200, "y"},
};

// The user's short date, with the year in full: a graph may span centuries.
QString ShortDatePattern()
{
    QString pattern = FormatSettings().ShortDateFormat;
    if (!pattern.contains(QStringLiteral("yyyy")))
        pattern.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return pattern;
}

// The day as the user's locale writes it. A locale that writes month names
// (the C locale among them) has no numeric short date of its own, and the
// numbers alone would read "17 05 2008": there, the locale's own form.
QString DayLabel(TDateTime value)
{
    const QLocale locale;
    const QString qtPattern = locale.dateFormat(QLocale::ShortFormat);
    if (FormatSettings().DateSeparator == QLatin1Char(' ') && qtPattern.contains(QStringLiteral("MMM"))) {
        int year, month, day;
        DecodeDate(value, year, month, day);
        QString pattern = qtPattern;
        if (!pattern.contains(QStringLiteral("yyyy")))
            pattern.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
        return locale.toString(QDate(year, month, day), pattern);
    }
    return FormatDateTime(ShortDatePattern(), value);
}

QString DateLabel(TDateTime value, char format)
{
    switch (format) {
    case 't':
        return FormatDateTime(QStringLiteral("hh:nn"), value) + QLatin1Char('\n') + DayLabel(value);
    case 'd':
        return DayLabel(value);
    case 'm':
        return FormatDateTime(QStringLiteral("mm/yyyy"), value);
    default:
        return FormatDateTime(QStringLiteral("yyyy"), value);
    }
}

}  // namespace

TChartAxis::TChartAxis(TChart *chart, TAxisKind kind) : FChart(chart), FKind(kind)
{
    // One grid per direction is enough; the opposite axes start without.
    Grid.Visible = kind == TAxisKind::Left || kind == TAxisKind::Bottom;
}

void TChartAxis::SetMinMax(double minimum, double maximum)
{
    Automatic = false;
    Minimum = minimum;
    Maximum = maximum;
}

double TChartAxis::Linear(double value) const
{
    if (Logarithmic)
        return value > 0 ? std::log10(value) : std::numeric_limits<double>::quiet_NaN();
    return DateTime ? ContinuousDays(value) : value;
}

double TChartAxis::Unlinear(double linear) const
{
    if (Logarithmic)
        return std::pow(10.0, linear);
    return DateTime ? FromContinuousDays(linear) : linear;
}

void TChartAxis::SetRange(double min, double max)
{
    if (min > max)
        std::swap(min, max);
    if (Logarithmic && !(max > min)) {
        // One value only: a decade round it.
        min = min > 0 ? min / std::sqrt(10.0) : 1;
        max = min * 10;
    }
    if (!(max > min)) {
        // One value only: a range round it, a day wide on a date axis.
        const double half = DateTime ? 1.0 : (min == 0 ? 1.0 : std::abs(min) * 0.1);
        if (DateTime) {
            min = FromContinuousDays(ContinuousDays(min) - half);
            max = FromContinuousDays(ContinuousDays(max) + half);
        } else {
            min -= half;
            max += half;
        }
    }
    FMin = min;
    FMax = max;
}

void TChartAxis::SetPixels(double start, double end)
{
    FStart = start;
    FEnd = end;
}

double TChartAxis::CalcPosValue(double value) const
{
    const double lmin = Linear(FMin), lmax = Linear(FMax);
    const double t = (Linear(value) - lmin) / (lmax - lmin);
    double from = FStart, to = FEnd;
    if (Inverted)
        std::swap(from, to);
    return from + t * (to - from);
}

double TChartAxis::CalcPosPoint(double pos) const
{
    double from = FStart, to = FEnd;
    if (Inverted)
        std::swap(from, to);
    if (to == from)
        return FMin;
    const double t = (pos - from) / (to - from);
    const double lmin = Linear(FMin), lmax = Linear(FMax);
    return Unlinear(lmin + t * (lmax - lmin));
}

QString TChartAxis::ValueLabel(double value, double step) const
{
    const int decimals = std::clamp(int(-std::floor(std::log10(step) + 1e-9)), 0, 10);
    if (std::abs(value) < step * 1e-6)
        value = 0;
    QString text = QString::number(value, 'f', decimals);
    return text.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
}

void TChartAxis::MakeTicks()
{
    FTicks.clear();
    if (!FHasData && Automatic && !FZoom)
        return;
    const QFont font = LabelsFont.Font();
    const double length = std::abs(FEnd - FStart);
    const double lmin = Linear(FMin), lmax = Linear(FMax);
    const double range = lmax - lmin;
    if (length < 1 || !(range > 0))
        return;

    if (DateTime) {
        // The smallest step whose labels do not run into each other.
        const TDateStep *chosen = &DateSteps[std::size(DateSteps) - 1];
        for (const TDateStep &step : DateSteps) {
            const QString sample = DateLabel(FromContinuousDays(lmin), step.Format[0]);
            const double spacing = Horizontal() ? TextWidth(font, sample) + 14
                                                : LineHeight(font) * TextLines(sample) + 10;
            if (range / step.Days * spacing <= length) {
                chosen = &step;
                break;
            }
        }
        const char format = chosen->Format[0];
        auto add = [&](double linear) {
            if (linear < lmin - 1e-9 || linear > lmax + 1e-9)
                return;
            const TDateTime value = FromContinuousDays(linear);
            FTicks.append({value, CalcPosValue(value), DateLabel(value, format)});
        };
        if (chosen->Months > 0) {
            int year, month, day;
            DecodeDate(FromContinuousDays(std::floor(lmin)), year, month, day);
            int index = year * 12 + (month - 1);
            index -= index % chosen->Months;
            // No month before January of the year 1 can be encoded: the ticks
            // start at the first one after it.
            if (index < 12)
                index = (12 + chosen->Months - 1) / chosen->Months * chosen->Months;
            for (int guard = 0; guard < 10000; ++guard, index += chosen->Months) {
                if (index / 12 > 9999)
                    break;
                const double linear = ContinuousDays(EncodeDate(index / 12, index % 12 + 1, 1));
                if (linear > lmax + 1e-9)
                    break;
                add(linear);
            }
        } else {
            const double step = chosen->Days;
            // Whole minutes avoid drift in the labels.
            const double first = std::ceil(lmin / step - 1e-9) * step;
            for (int i = 0; i < 10000; ++i) {
                const double linear = std::round((first + i * step) * 1440.0) / 1440.0;
                if (linear > lmax + 1e-9)
                    break;
                add(linear);
            }
        }
        if (format == 't') {
            // Within a day only the time changes: the date stands under the
            // first tick and under each tick that starts another day.
            QString previousDay;
            for (TAxisTick &tick : FTicks) {
                const QString day = DayLabel(tick.Value);
                tick.Label = FormatDateTime(QStringLiteral("hh:nn"), tick.Value);
                if (day != previousDay)
                    tick.Label += QLatin1Char('\n') + day;
                previousDay = day;
            }
        }
        return;
    }

    if (Logarithmic) {
        // Decades, and 2 and 5 times them while there is room.
        const int first = int(std::floor(lmin)), last = int(std::ceil(lmax));
        const double decadePixels = length / std::max(1e-9, range);
        QList<double> factors{1};
        if (decadePixels > LineHeight(font) * 6)
            factors = {1, 2, 5};
        for (int e = first; e <= last && FTicks.size() < 1000; ++e)
            for (double f : factors) {
                const double value = f * std::pow(10.0, e);
                const double l = std::log10(value);
                if (l < lmin - 1e-9 || l > lmax + 1e-9)
                    continue;
                QString text = e >= 0 ? QString::number(value, 'f', 0) : QString::number(value, 'f', -e);
                FTicks.append({value, CalcPosValue(value), text.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator)});
            }
        return;
    }

    const double spacing = Horizontal() ? std::max(TextWidth(font, ValueLabel(FMin, range / 10)),
                                                   TextWidth(font, ValueLabel(FMax, range / 10))) + 16
                                        : LineHeight(font) * 2;
    const double wanted = std::max(1.0, length / spacing);
    const double raw = range / wanted;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = magnitude * 10;
    for (const double nice : {1.0, 2.0, 5.0, 10.0})
        if (nice * magnitude >= raw) {
            step = nice * magnitude;
            break;
        }
    const double first = std::ceil(lmin / step - 1e-9) * step;
    for (int i = 0; i < 1000; ++i) {
        const double value = first + i * step;
        if (value > lmax + step * 1e-9)
            break;
        FTicks.append({value, CalcPosValue(value), ValueLabel(value, step)});
    }
}
