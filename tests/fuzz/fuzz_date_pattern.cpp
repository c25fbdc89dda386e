// The date pattern scanner, pattern and text both fuzzed: the input is the
// pattern, a line feed, then the text (no line feed: the text alone, read
// with the files' fixed patterns).
//
// Oracles: a failure is a conversion error; what reads is a valid date that
// the same pattern writes and reads back to the same instant; the fast
// readers of the series files and of documents give exactly what the pattern
// scanner gives (value or refusal, with the same message).

#include <cmath>
#include <cstdint>
#include <cstring>

#include "dates.h"
#include "document_store.h"
#include "errors.h"
#include "fuzz_common.h"
#include "tsfastio.h"

namespace {

// The value, or the message of the conversion error.
struct TResult {
    bool Ok = false;
    TDateTime Value = 0;
    QString Message;
};

template <class F> TResult Try(F &&read, const QString &what)
{
    TResult r;
    try {
        r.Value = read();
        r.Ok = true;
    } catch (const EConvertError &e) {
        r.Message = e.message();
    } catch (const EError &e) {
        fuzz::Fail(__FILE__, __LINE__, "not a conversion error", what + QLatin1String(": ") + e.message());
    }
    return r;
}

QString Describe(const TResult &r)
{
    return r.Ok ? QString::number(r.Value, 'g', 17) : r.Message;
}

// Whether the writer's letters mean what the reader's do: the writer knows
// years of two or four letters and milliseconds of three, and writes the
// locale's patterns ("C", the empty pattern, "ddddd", and "t", which the
// reader takes for the "T" between date and time) in its own way.
bool WriterSpeaksPattern(const QString &pattern)
{
    if (pattern.isEmpty() || pattern.contains(QLatin1Char('c'), Qt::CaseInsensitive) ||
        pattern.contains(QLatin1Char('t'), Qt::CaseInsensitive))
        return false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        const QChar lower = c.toLower();
        if ((lower == QLatin1Char('y') && run != 2 && run != 4) || (lower == QLatin1Char('z') && run != 3) ||
            (lower == QLatin1Char('d') && run > 2))
            return false;
        i += run;
    }
    return true;
}

// Whether a single letter stands right before another number field (empty
// literals between them write nothing). It reads one digit there, so the
// pattern cannot hold a value of two digits in it ("hnn" and 19:30, "hs AMPM"
// and 12 o'clock): such patterns are checked with one-digit dates only.
bool SingleLetterBeforeNumberField(const QString &pattern)
{
    const auto numberLetter = [](QChar c) { return QStringLiteral("YMDHNSZC").contains(c.toUpper()); };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (!numberLetter(pattern[i]) || (i + 1 < pattern.size() && pattern[i + 1] == pattern[i]) ||
            (i > 0 && pattern[i - 1] == pattern[i]))
            continue;
        qsizetype next = i + 1;
        while (next + 1 < pattern.size() && (pattern[next] == QLatin1Char('"') || pattern[next] == QLatin1Char('\'')) &&
               pattern[next + 1] == pattern[next])
            next += 2;
        if (next < pattern.size() && numberLetter(pattern[next]))
            return true;
    }
    return false;
}

void CheckPattern(const QString &pattern, const QString &text)
{
    const QString what = QStringLiteral("pattern '%1', text '%2'").arg(pattern, text);
    const TResult r = Try([&] { return FormatStrToDateTime(pattern, text, 10); }, what);
    if (!r.Ok)
        return;
    FUZZ_CHECK(std::isfinite(r.Value), what);
    int y, m, d;
    DecodeDate(r.Value, y, m, d);
    FUZZ_CHECK(y >= 1 && y <= 9999, what + QStringLiteral(" gives year %1").arg(y));

    // The hydrological year has no writing form; the others write by the
    // same pattern.
    if (pattern == QLatin1String("aaaa-bb") || !WriterSpeaksPattern(pattern))
        return;
    if (!SingleLetterBeforeNumberField(pattern)) {
        const QString written = FormatDateTime(pattern, r.Value);
        const TResult back = Try([&] { return FormatStrToDateTime(pattern, written, 10); }, what);
        FUZZ_CHECK(back.Ok, what + QStringLiteral(" writes '%1', which reads as: %2").arg(written, back.Message));
        FUZZ_CHECK(DiffInSeconds(back.Value, r.Value) == 0 && std::fabs(back.Value - r.Value) < 0.5 / 86400000.0 + 1e-9,
                   what + QStringLiteral(" gives %1, writes '%2', reads back %3")
                              .arg(Describe(r), written, Describe(back)));
    }

    // Any date the pattern writes reads back to a date that it writes the
    // same way (the pattern may leave fields out, but never misplace them).
    // Month, day and time are below ten: a single letter right before
    // another number field reads one digit, so "hnn" cannot hold 19:30.
    uint64_t h = 1469598103934665603ull;
    for (const QChar c : text)
        h = (h ^ c.unicode()) * 1099511628211ull;
    // Hours from 1, as a 12-hour clock writes 0 as 12.
    const TDateTime any = EncodeDateTime(int(1 + h % 9999), int(1 + (h >> 14) % 9), int(1 + (h >> 18) % 9),
                                         int(1 + (h >> 23) % 9), int((h >> 28) % 10), int((h >> 34) % 10),
                                         int((h >> 40) % 1000));
    const QString anyText = FormatDateTime(pattern, any);
    const TResult anyBack = Try([&] { return FormatStrToDateTime(pattern, anyText, 10); }, what);
    FUZZ_CHECK(anyBack.Ok && FormatDateTime(pattern, anyBack.Value) == anyText,
               what + QStringLiteral(": %1 writes '%2', which reads as %3 and writes '%4'")
                          .arg(any, 0, 'g', 17)
                          .arg(anyText, Describe(anyBack), anyBack.Ok ? FormatDateTime(pattern, anyBack.Value) : QString()));
}

void CheckFixedPatterns(const QByteArray &bytes, const QString &text)
{
    // Series data lines: "yyyy-mm-dd hh:nn", fast path first.
    const QString minutePattern = QStringLiteral("yyyy-mm-dd hh:nn");
    const TResult general = Try([&] { return FormatStrToDateTime(minutePattern, text, 10); }, text);
    TDateTime fast;
    if (ParseMinuteDate(QByteArrayView(bytes), fast)) {
        FUZZ_CHECK(general.Ok && std::memcmp(&fast, &general.Value, sizeof fast) == 0,
                   QStringLiteral("fast %1, general %2 for '%3'").arg(fast, 0, 'g', 17).arg(Describe(general), text));
        char out[32];
        const int n = FormatMinuteDate(out, fast);
        FUZZ_CHECK(QByteArray(out, n) == bytes, QStringLiteral("'%1' writes '%2'").arg(text, QString::fromLatin1(out, n)));
    }

    // Document series entries: "yyyy/mm/dd hh:nn" through the document's reader.
    const QString documentPattern = QStringLiteral("yyyy/mm/dd hh:nn");
    const TResult scanned = Try([&] { return FormatStrToDateTime(documentPattern, text, 10); }, text);
    const TResult document = Try([&] { return DocumentStrToDate(text); }, text);
    FUZZ_CHECK(scanned.Ok == document.Ok &&
                   (scanned.Ok ? std::memcmp(&scanned.Value, &document.Value, sizeof(TDateTime)) == 0
                               : scanned.Message == document.Message),
               QStringLiteral("document reader %1, pattern scanner %2 for '%3'")
                   .arg(Describe(document), Describe(scanned), text));
    if (document.Ok) {
        const QString written = DocumentDateToStr(document.Value);
        const TResult back = Try([&] { return DocumentStrToDate(written); }, written);
        FUZZ_CHECK(back.Ok && std::memcmp(&back.Value, &document.Value, sizeof(TDateTime)) == 0,
                   QStringLiteral("'%1' writes '%2' -> %3").arg(text, written, Describe(back)));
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
    if (size > 512)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    if (newline < 0) {
        CheckFixedPatterns(input, QString::fromUtf8(input));
        return 0;
    }
    const QByteArray textBytes = input.mid(newline + 1);
    const QString text = QString::fromUtf8(textBytes);
    CheckPattern(QString::fromUtf8(input.left(newline)), text);
    CheckFixedPatterns(textBytes, text);
    return 0;
}
