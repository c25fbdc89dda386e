// The time series file reader, both header versions: every input is read as
// a version 1 file (Windows-1253) and as a version 2 file (UTF-8).
//
// Oracles:
// - the fast reader (no listeners) and the general one (record by record
//   through Add, SetValueText and SetFlagsText, taken when a listener
//   watches the series) agree: both refuse with the same message, or both
//   give the same records and properties;
// - a refusal is a reading error, never a programming error;
// - what reads writes in both versions (or the writer refuses with an
//   error); what is written reads back, with the same number of records at
//   the same minutes, and writes again to identical bytes.

#include <QBuffer>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "ansi_codepage.h"
#include "errors.h"
#include "fuzz_common.h"
#include "timeseries.h"
#include "tsfastio.h"

namespace {

QString Describe(const TTimeseries &s)
{
    QString out = QStringLiteral("v%1 step %2,%3 code %4 strict %5 type %6 precision %7 unit '%8' title '%9'")
                      .arg(s.FileVersion())
                      .arg(s.TimeStep().LengthMinutes)
                      .arg(s.TimeStep().LengthMonths)
                      .arg(s.TimeStep().Code)
                      .arg(s.TimeStepStrict())
                      .arg(int(s.VariableType()))
                      .arg(s.Precision())
                      .arg(s.MUnit(), s.Title());
    out += QStringLiteral(" comment '%1' variable '%2' id %3 zone '%4' actual %5,%6")
               .arg(s.Comment(), s.Variable())
               .arg(s.VariableId())
               .arg(s.TimeZone())
               .arg(s.ActualOffset().Minutes)
               .arg(s.ActualOffset().Months);
    if (s.TimeStepStrict())
        out += QStringLiteral(" nominal %1,%2").arg(s.NominalOffset().Minutes).arg(s.NominalOffset().Months);
    if (IsAnnual(s.TimeStep()))
        out += QStringLiteral(" hydrological %1").arg(s.HydrologicalYear());
    out += QStringLiteral(" modified %1, %2 records\n").arg(s.Modified()).arg(s.Count());
    for (int i = 0; i < s.Count(); ++i) {
        const TTsRecord &r = s.Items(i);
        double date = r.Date();
        float value = r.StoredValue();
        uint64_t dateBits;
        uint32_t valueBits;
        std::memcpy(&dateBits, &date, sizeof date);
        std::memcpy(&valueBits, &value, sizeof value);
        out += QStringLiteral("%1 %2 %3 [%4] status %5\n")
                   .arg(dateBits, 16, 16, QLatin1Char('0'))
                   .arg(r.IsNull() ? QStringLiteral("null") : QString::number(valueBits, 16))
                   .arg(r.IsNull() ? QString() : QString::number(double(value), 'g', 9))
                   .arg(r.Flags())
                   .arg(r.Status());
    }
    return out;
}

// The error message, or empty when the bytes read.
QString Read(TTimeseries &series, const QByteArray &bytes, int format)
{
    try {
        series.LoadFromBytes(bytes, format);
        return QString();
    } catch (const EAssertionFailed &e) {
        fuzz::Fail(__FILE__, __LINE__, "programming error while reading", e.message() + QLatin1Char('\n') + fuzz::Show(bytes));
    } catch (const EError &e) {
        FUZZ_CHECK(!e.message().isEmpty(), fuzz::Show(bytes));
        FUZZ_CHECK(series.Count() == 0, QStringLiteral("records left after: ") + e.message());
        return e.message();
    }
}

// The bytes written, or nothing when the writer refuses.
std::optional<QByteArray> Write(TTimeseries &series, int format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    try {
        series.SaveToStream(buffer, format);
    } catch (const EAssertionFailed &e) {
        fuzz::Fail(__FILE__, __LINE__, "programming error while writing", e.message() + QLatin1Char('\n') + Describe(series));
    } catch (const EError &) {
        return std::nullopt;
    }
    return bytes;
}

QByteArray MinuteDates(const TTimeseries &s)
{
    QByteArray out;
    char buffer[32];
    for (int i = 0; i < s.Count(); ++i) {
        out.append(buffer, FormatMinuteDate(buffer, s.Items(i).Date()));
        out.append('\n');
    }
    return out;
}

// What a write in version AOut and a read lost of ARead; empty when nothing.
// Records keep their minute, null state, flags and value text at the
// precision written; a version 2 file keeps every property it has a line for.
QString Changes(const TTimeseries &ARead, const TTimeseries &ABack, int AOut)
{
    if (MinuteDates(ABack) != MinuteDates(ARead))
        return QStringLiteral("record dates changed");
    char a[512], b[512];
    for (int i = 0; i < ARead.Count(); ++i) {
        const TTsRecord &r = ARead.Items(i);
        const TTsRecord &k = ABack.Items(i);
        // Version 1 files hold only what the code page holds ("?" for the rest).
        const QString flags = AOut == 1 ? AnsiToString(StringToAnsi(r.Flags())) : r.Flags();
        if (r.IsNull() != k.IsNull() || flags != k.Flags())
            return QStringLiteral("record %1: null %2 flags '%3' became null %4 flags '%5'")
                .arg(i).arg(r.IsNull()).arg(r.Flags()).arg(k.IsNull()).arg(k.Flags());
        if (!r.IsNull()) {
            const QByteArray before(a, FormatRecordValue(a, r.StoredValue(), ARead.Precision()));
            const QByteArray after(b, FormatRecordValue(b, k.StoredValue(), ARead.Precision()));
            if (before != after)
                return QStringLiteral("record %1: value %2 became %3").arg(i).arg(QString::fromLatin1(before), QString::fromLatin1(after));
        }
    }
    if (AOut != 2)
        return QString();
    const auto same = [](const QString &x, const QString &y) { return x == y; };
    if (!same(ARead.MUnit(), ABack.MUnit()) || !same(ARead.Title(), ABack.Title()) ||
        !same(ARead.Comment(), ABack.Comment()) || !same(ARead.TimeZone(), ABack.TimeZone()) ||
        !same(ARead.Variable(), ABack.Variable()) || ARead.Precision() != ABack.Precision() ||
        ARead.TimeStep().LengthMinutes != ABack.TimeStep().LengthMinutes ||
        ARead.TimeStep().LengthMonths != ABack.TimeStep().LengthMonths ||
        ARead.TimeStepStrict() != ABack.TimeStepStrict() ||
        (!ARead.TimeStep().IsZero() && !(ARead.ActualOffset() == ABack.ActualOffset())))
        return QStringLiteral("properties changed:\n") + Describe(ARead) + QStringLiteral("\nbecame\n") + Describe(ABack);
    return QString();
}

void CheckFormat(const QByteArray &input, int format)
{
    TTimeseries fast;
    const QString fastError = Read(fast, input, format);

    TTimeseries general;
    int changes = 0;
    general.AddContentListener([&changes] { ++changes; });
    const QString generalError = Read(general, input, format);
    FUZZ_CHECK(fastError == generalError,
               QStringLiteral("v%1: fast reader: '%2', general reader: '%3'\n").arg(format).arg(fastError, generalError) +
                   fuzz::Show(input));
    if (!fastError.isEmpty())
        return;
    const QString described = Describe(fast);
    FUZZ_CHECK(described == Describe(general),
               QStringLiteral("v%1 fast reader:\n%2\ngeneral reader:\n%3\ninput:\n%4")
                   .arg(format)
                   .arg(described, Describe(general), fuzz::Show(input)));

    for (int out = 1; out <= 2; ++out) {
        const std::optional<QByteArray> written = Write(fast, out);
        if (!written)
            continue;
        TTimeseries back;
        const QString error = Read(back, *written, out);
        FUZZ_CHECK(error.isEmpty(), QStringLiteral("read as v%1, written as v%2, reads back as: %3\nread:\n%4\nwritten:\n%5")
                                        .arg(format)
                                        .arg(out)
                                        .arg(error, described, fuzz::Show(*written)));
        const QString changes = Changes(fast, back, out);
        FUZZ_CHECK(changes.isEmpty(), QStringLiteral("read as v%1, written as v%2 and read back: %3\nread:\n%4\nwritten:\n%5")
                                          .arg(format)
                                          .arg(out)
                                          .arg(changes, described, fuzz::Show(*written)));
        // Written again, the file is a fixed point: a version 1 file cannot
        // tell the variable step from none, nor keep the precision, so the
        // first rewrite may still differ from the first write.
        const std::optional<QByteArray> rewritten = Write(back, out);
        FUZZ_CHECK(rewritten.has_value(), QStringLiteral("v%1 -> v%2: written file read back cannot be written\n%3")
                                              .arg(format)
                                              .arg(out)
                                              .arg(Describe(back)));
        TTimeseries third;
        FUZZ_CHECK(Read(third, *rewritten, out).isEmpty(), fuzz::Show(*rewritten));
        const std::optional<QByteArray> fixed = Write(third, out);
        FUZZ_CHECK(fixed.has_value() && *fixed == *rewritten,
                   QStringLiteral("v%1 -> v%2 second write:\n%3\nthird write:\n%4")
                       .arg(format)
                       .arg(out)
                       .arg(fuzz::Show(*rewritten), fixed ? fuzz::Show(*fixed) : QStringLiteral("refused")));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::PinFormatSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    CheckFormat(input, 1);
    CheckFormat(input, 2);
    return 0;
}
