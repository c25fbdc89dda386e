/*
 * Implements the record's behaviour. On construction, dates are rounded to whole seconds and
 * non-null values are narrowed to 32-bit floats through ToSingle. Each change the owning
 * TTimeseries should see marks it modified and calls its content or structure listeners. Flags are
 * kept as ids into the owner's dictionary, so every flag accessor requires an owner. ValueText and
 * DateText also require one, for its precision and time step. FormatRecordValue is the one number
 * writer, shared by ValueText and the file writer.
 */
#include "tsrecord.h"

#include "timeseries.h"
#include "format_settings.h"
#include "values.h"

#include <charconv>
#include <cstring>
#include <cmath>

// Example: 1.4 s past a whole second rounds down and 1.6 s rounds up; exactly 0.5 s past second n
// goes to whichever of n and n+1 is even.
TDateTime RoundToSecond(TDateTime ADate)
{
    // nearbyint rounds half to even in the default rounding mode.
    return std::nearbyint(ADate * 86400.0) / 86400.0;
}

float ToSingle(double AValue)
{
    // NaN is tested on the double. Overflow is tested after the cast, because a finite double
    // beyond the float range only becomes infinity then. An infinite input also ends as "Floating
    // point overflow".
    if (std::isnan(AValue))
        throw EError(QStringLiteral("Invalid floating point operation"));
    const float single = float(AValue);
    if (std::isinf(single))
        throw EError(QStringLiteral("Floating point overflow"));
    return single;
}

int FormatRecordValue(char *AOut, float AValue, int APrecision)
{
    const double value = AValue;
    char *const end = AOut + 400;
    std::to_chars_result r;
    // A precision of zero or more gives that many decimals: 3.14159 with 2 gives "3.14". A
    // negative precision rounds to tens, hundreds and so on: with -2, q is 100 and 1234 gives
    // nearbyint(12.34) * 100 = 1200, written with no decimals.
    if (APrecision >= 0) {
        r = std::to_chars(AOut, end, value, std::chars_format::fixed, APrecision);
    } else {
        // Negated as a double: -INT32_MIN does not fit an int.
        const double q = std::pow(10.0, -double(APrecision));
        // When pow overflows to infinity, value / q * q would be 0 * infinity, which is NaN; the
        // guard writes 0 instead.
        double rounded = std::isfinite(q) ? std::nearbyint(value / q) * q : 0.0;
        r = std::to_chars(AOut, end, rounded, std::chars_format::fixed, 0);
    }
    int length = int(r.ptr - AOut);
    // A value that rounds to zero is written without a minus sign.
    if (length > 1 && AOut[0] == '-') {
        bool zero = true;
        for (int i = 1; i < length && zero; ++i)
            zero = AOut[i] == '0' || AOut[i] == '.';
        if (zero) {
            std::memmove(AOut, AOut + 1, size_t(length - 1));
            --length;
        }
    }
    return length;
}

// ToSingle is applied only to non-null values, so a null record accepts a NaN placeholder without
// error. Without an owner, a non-empty AFlags reaches SetFlags and throws EAssertionFailed.
TTsRecord::TTsRecord(TTimeseries *AOwner, TDateTime ADate, bool AIsNull, double AValue,
                     const QString &AFlags, uint8_t AStatus)
    : FOwner(AOwner), FDate(RoundToSecond(ADate)), FValue(AIsNull ? float(AValue) : ToSingle(AValue)),
      FStatus(AStatus), FIsNull(AIsNull)
{
    // A record without owner can exist, but has no dictionary for flags.
    if (FOwner || !AFlags.isEmpty())
        SetFlags(AFlags);
}

// Flags are copied as text, so the id is looked up again in this record's owner, which may be
// another series. Both this record and Source need owners, since Flags and SetFlags check for one.
// The value is copied as stored, without ToSingle, and the status is copied, not promoted to
// changed. Structure listeners are called once, after every field is set.
void TTsRecord::Assign(const TTsRecord &Source)
{
    FDate = Source.FDate;
    FStatus = Source.FStatus;
    SetFlags(Source.Flags());
    FIsNull = Source.FIsNull;
    FValue = Source.FValue;
    if (FOwner) {
        FOwner->SetModified(true);
        FOwner->CallStructureListeners();
    }
}

// The float is widened to double, so a value set as 0.1 reads back as the nearest float, about
// 0.100000001.
double TTsRecord::AsFloat() const
{
    if (FIsNull)
        throw EValueIsNull(FormatDateTime(QString(), FDate) + QStringLiteral(": Missing value"));
    return FValue;
}

void TTsRecord::NotifyValueChanged()
{
    // Only an unchanged record becomes changed; any other status is kept, including values the
    // library does not define. SetStatus already calls the content listeners, so an owned record
    // can notify them twice here.
    if (FStatus == tsrUnchanged)
        SetStatus(tsrChanged);
    if (FOwner) {
        FOwner->SetModified(true);
        FOwner->CallContentListeners();
    }
}

void TTsRecord::SetAsFloat(double AValue)
{
    // ToSingle throws before any field changes, so a rejected value leaves the record as it was.
    FValue = ToSingle(AValue);
    FIsNull = false;
    NotifyValueChanged();
}

void TTsRecord::SetNull()
{
    FIsNull = true;
    NotifyValueChanged();
}

namespace {

// Blanks, control characters and byte-order marks, which are invisible and
// mean nothing in a value, go from both ends.
QString TrimControls(const QString &AText)
{
    // Code units up to 32 cover space, tab, CR, LF and the other C0 controls; a no-break space
    // (160) is kept.
    const auto ignorable = [](QChar c) { return c.unicode() <= 32 || c.unicode() == 0xFEFF; };
    qsizetype first = 0;
    qsizetype last = AText.size();
    while (first < last && ignorable(AText.at(first)))
        ++first;
    while (last > first && ignorable(AText.at(last - 1)))
        --last;
    return AText.mid(first, last - first);
}

// First and last (year, month) of a record that spans several months.
void SpanMonths(TDateTime ADate, int AMonths, int &AYear, int &AMonth, int &AEndYear, int &AEndMonth)
{
    int day;
    DecodeDate(ADate, AYear, AMonth, day);
    // Months are counted from year 0, so the end carries into the next year. For example, year
    // 2001, month 11 with AMonths 3 gives total 24012 + 10 + 2 = 24024, so the end is year 2002,
    // month 1.
    const int total = AYear * 12 + (AMonth - 1) + (AMonths - 1);
    AEndYear = total / 12;
    AEndMonth = total % 12 + 1;
}

} // namespace

void TTsRecord::SetValueText(const QString &AText)
{
    const QString text = TrimControls(AText);
    // Text that is only blanks makes the record null instead of failing conversion. An error from
    // TextToNumber leaves the record unchanged.
    if (text.isEmpty())
        SetNull();
    else
        SetAsFloat(TextToNumber(text));
}

QString TTsRecord::ValueText() const
{
    // A null record returns empty even without an owner; the owner is needed only for Precision.
    if (FIsNull)
        return QString();
    if (!FOwner)
        throw EError(QStringLiteral("TTsRecord must have an owner to do this operation."));
    char buffer[400];
    const int length = FormatRecordValue(buffer, FValue, FOwner->Precision());
    QString result = QString::fromLatin1(buffer, length);
    // FormatRecordValue always writes '.'. It is swapped for the separator in force when the text
    // is built, so 1.5 reads "1,5" under a comma.
    const QChar separator = FormatSettings().DecimalSeparator;
    if (separator != QLatin1Char('.'))
        result.replace(QLatin1Char('.'), separator);
    return result;
}

QString TTsRecord::DateText() const
{
    if (!FOwner)
        throw EError(QStringLiteral("TTsRecord must have an owner to do this operation."));
    const TTimeStep &step = FOwner->TimeStep();
    // Steps are ordered by length. Steps shorter than a month show date and time, and a monthly
    // step shows year/month. Longer steps label the span found by SpanMonths.
    if (step < tsMonthly)
        return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), FDate);
    if (step == tsMonthly)
        return FormatDateTime(QStringLiteral("yyyy/mm"), FDate);
    int year, month, endYear, endMonth;
    SpanMonths(FDate, step.LengthMonths, year, month, endYear, endMonth);
    if (IsAnnual(step)) {
        // A nonzero nominal month offset gives a split year: 2001 is labelled "2001-02".
        if (FOwner->FNominalOffset.Months != 0)
            return QString::asprintf("%4.4d-%2.2d", year, (year + 1) % 100);
        return QString::asprintf("%4d", year);
    }
    // A multi-month step shorter than a year shows both months: a three-month step from month 11
    // of 2001 gives "2001/11 - 2002/01". Multi-year steps show years only, such as "2001 - 2005"
    // for 60 months from January 2001.
    if (step < tsAnnual)
        return QString::asprintf("%4.4d/%2.2d - %4.4d/%2.2d", year, month, endYear, endMonth);
    return QString::asprintf("%4.4d - %4.4d", year, endYear);
}

void TTsRecord::RequireOwnerForFlags() const
{
    if (!FOwner)
        throw EAssertionFailed(QStringLiteral("ts"),
                               QStringLiteral("Cannot manipulate flags on a TTsRecord that has no owner."));
}

QString TTsRecord::Flags() const
{
    RequireOwnerForFlags();
    // Id 0 means no flags, so dictionary index id - 1 is read.
    if (FFlagsId == 0)
        return QString();
    return FOwner->FlagsString(FFlagsId - 1);
}

void TTsRecord::SetFlags(const QString &AText)
{
    RequireOwnerForFlags();
    const int id = FOwner->FlagsIdOfText(AText);
    // The modified mark and the listeners fire only when the id differs, so setting the same flags
    // again is silent.
    if (id != FFlagsId) {
        FFlagsId = id;
        FOwner->SetModified(true);
        FOwner->CallContentListeners();
    }
}

QString TTsRecord::FlagsText(QChar ADelimiter) const
{
    RequireOwnerForFlags();
    if (FFlagsId == 0)
        return QString();
    QString text = FOwner->FlagsString(FFlagsId - 1);
    // Dictionary texts separate words by single spaces; each space becomes ADelimiter, so "A B"
    // with ';' gives "A;B".
    if (ADelimiter != QLatin1Char(' '))
        text.replace(QLatin1Char(' '), ADelimiter);
    return text;
}

void TTsRecord::SetFlagsText(const QString &AText, QChar ADelimiter)
{
    RequireOwnerForFlags();
    const int id = FOwner->FlagsIdOfDelimited(AText, ADelimiter);
    if (id != FFlagsId) {
        FFlagsId = id;
        FOwner->SetModified(true);
        FOwner->CallContentListeners();
    }
}

void TTsRecord::SetStatus(uint8_t AStatus)
{
    if (AStatus == FStatus)
        return;
    // Unlike value and flag changes, a status change calls the listeners without marking the owner
    // modified.
    FStatus = AStatus;
    if (FOwner)
        FOwner->CallContentListeners();
}
