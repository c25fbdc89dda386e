// Reading and writing time series text files (header versions 1 and 2).

#include "timeseries.h"

#include "ansi_codepage.h"
#include "atomic_save.h"
#include "format_settings.h"
#include "genutils.h"
#include "text_check.h"
#include "tsfastio.h"
#include "tsfile.h"
#include "values.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// This list is written verbatim as the Flags property of every version 1 header. ApplyHeaderV1
// never reads a Flags property back.
const char *const FixedFlagList =
    "COMMENT=1 RANGE=1 SPATIAL=1 TEMPORAL=1 INTERNAL=1 ESTIMATED=1 SUSPECT=1 SNOW=1 ICE=1 FROST=1 "
    "DIVE=1 OVERFLOW=1 PUMP=1 LOGOVERRUN=1 LOGNOISY=1 LOGOUTSIDE=1 LOGRANGE=1 HOMOGEN=1 INFILLING=1 "
    "PENMAN=1 DATEINSERT=1 INCONSISTENT=1 AUTO=1 MISSING=1 USER0=1 USER1=1 USER2=1 DUMMY2BIT=2";

// A file's DateFormat is compared against this pattern to decide whether ParseMinuteDate may be
// used. It is also the pattern for dates shown in error messages.
const QString MinuteDateFormat = QStringLiteral("yyyy-mm-dd hh:nn");

void CheckFormat(int AFormat)
{
    // Only versions 1 and 2 exist. Any other value is reported as an assertion failure in module
    // "ts".
    if (AFormat != 1 && AFormat != 2)
        throw EAssertionFailed(QStringLiteral("ts"));
}

// Re-raises the error being handled with APrefix in front of its message,
// keeping its class.
[[noreturn]] void RethrowPrefixed(const QString &APrefix)
{
    // This must be called inside a catch handler, since the bare throw re-raises the exception in
    // flight. The clauses are tried in order, so EError, being last, only takes what the earlier
    // ones did not. An exception of any other kind passes through without the prefix.
    try {
        throw;
    } catch (const EValueIsNull &e) {
        throw EValueIsNull(APrefix + e.message());
    } catch (const EConvertError &e) {
        throw EConvertError(APrefix + e.message());
    } catch (const EListError &e) {
        throw EListError(APrefix + e.message());
    } catch (const ERecordAlreadyExists &e) {
        throw ERecordAlreadyExists(APrefix + e.message());
    } catch (const EAssertionFailed &e) {
        // The " (module)" ending is cut from the message, and the module is passed again on its
        // own. For example, "bad (ts)" becomes the text "(12): bad" with module "ts".
        QString text = e.message();
        const QString suffix = QStringLiteral(" (") + e.module() + QLatin1Char(')');
        if (text.endsWith(suffix))
            text.chop(suffix.size());
        throw EAssertionFailed(e.module(), APrefix + text);
    } catch (const EError &e) {
        throw EError(APrefix + e.message());
    }
}

QString LinePrefix(int ALine) { return QLatin1Char('(') + QString::number(ALine) + QStringLiteral("): "); }

// The integer conversion of header numbers: leading spaces, a sign, decimal
// digits or "$"/"0x" hexadecimal, nothing after.
int32_t TextToInt(const QString &AText)
{
    // fail builds the error without throwing it, so each use site throws it. The excerpt is taken
    // from the whole input text.
    const auto fail = [&]() -> EConvertError {
        return EConvertError(QLatin1Char('\'') + QuotedExcerpt(AText) + QStringLiteral("' is not a valid integer value"));
    };
    qsizetype i = 0;
    const qsizetype n = AText.size();
    // Only spaces are skipped, and only before the sign. A trailing space, or any other character
    // after the digits, fails.
    while (i < n && AText.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (AText.at(i) == QLatin1Char('-') || AText.at(i) == QLatin1Char('+'))) {
        negative = AText.at(i) == QLatin1Char('-');
        ++i;
    }
    // A '$' or "0x"/"0X" after the sign selects hexadecimal. For example, "-$1F" gives -31.
    int base = 10;
    if (i < n && AText.at(i) == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && AText.at(i) == QLatin1Char('0') &&
               (AText.at(i + 1) == QLatin1Char('x') || AText.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // A lone sign, "$" or "0x" has no digits and fails.
    if (i >= n)
        throw fail();
    int64_t value = 0;
    for (; i < n; ++i) {
        const char16_t c = AText.at(i).unicode();
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        if (d < 0)
            throw fail();
        value = value * base + d;
        // The magnitude may reach INT32_MAX + 1 so that "-2147483648" fits. The limit also keeps
        // value from overflowing int64 on long input; for example, "$FFFFFFFF" fails here.
        if (value > int64_t(INT32_MAX) + 1)
            throw fail();
    }
    if (negative)
        value = -value;
    // "2147483648" without a sign passes the loop but is refused here.
    if (value > INT32_MAX || value < INT32_MIN)
        throw fail();
    return int32_t(value);
}

// Key=value lines of a header.
class THeader {
public:
    explicit THeader(const QStringList &ALines) : FLines(ALines) {}

    bool HasProperty(const QString &AKey) const { return Find(AKey, nullptr); }

    QString GetProperty(const QString &AKey) const
    {
        QString value;
        if (!Find(AKey, &value))
            throw EError(AKey + QStringLiteral(": Property not found."));
        return value;
    }

    // Every matching line contributes, in file order, and the values are joined with CRLF. With no
    // match the result is an empty string.
    QString GetMultiProperty(const QString &AKey) const
    {
        QStringList values;
        for (const QString &line : FLines) {
            QString value;
            if (Match(line, AKey, &value))
                values << value;
        }
        return values.join(QStringLiteral("\r\n"));
    }

    // The value must be exactly one character after its quotes are stripped. For example,
    // Delimiter="," gives ','.
    QChar SingleChar(const QString &AKey) const
    {
        const QString value = GetProperty(AKey);
        if (value.size() != 1)
            throw EConvertError(value + QStringLiteral(" should have exactly one character."));
        return value.at(0);
    }

private:
    static bool Match(const QString &ALine, const QString &AKey, QString *AValue)
    {
        // The key is the text before the first '=', compared without trimming, so " Unit=x" does
        // not match Unit. The value is everything after that '=', including any further '='.
        const qsizetype equals = ALine.indexOf(QLatin1Char('='));
        if (equals < 0)
            return false;
        if (QStringView(ALine).left(equals).compare(AKey, Qt::CaseInsensitive) != 0)
            return false;
        if (AValue) {
            QString value = ALine.mid(equals + 1);
            // One surrounding pair of double quotes is removed. A single '"' on its own is kept,
            // because it needs at least two characters to count as a pair.
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            *AValue = value;
        }
        return true;
    }

    bool Find(const QString &AKey, QString *AValue) const
    {
        for (const QString &line : FLines)
            if (Match(line, AKey, AValue))
                return true;
        return false;
    }

    // This is a reference, not a copy, so the list must outlive the THeader. Both ApplyHeader
    // methods build it from a parameter that lasts the whole call.
    const QStringList &FLines;
};

// A header value must stay on its line: a line break would end the header
// early or turn the rest into data.
QString OneLine(QString AText)
{
    // CRLF is replaced first, so it becomes one space rather than two.
    AText.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    AText.replace(QLatin1Char('\r'), QLatin1Char(' '));
    AText.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return AText;
}

// A version 2 value that begins and ends with a double quote would lose
// both on reading; one more pair keeps it whole.
QString V2Value(const QString &AText)
{
    QString value = OneLine(AText);
    // For example, "x" in quotes becomes ""x"", which Match strips back to "x" in quotes.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

// Version 1 values are always wrapped in quotes, so text that is already quoted also reads back
// unchanged after Match strips one pair.
QString Quoted(const QString &AText) { return QLatin1Char('"') + OneLine(AText) + QLatin1Char('"'); }

QStringList CommentLines(const QString &AComment)
{
    QString text = AComment;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Each line gets its own Comment entry, and ApplyHeader rejoins the lines with CRLF, so "a\nb"
    // reads back as "a\r\nb". A trailing break gives a last, empty entry.
    return text.split(QLatin1Char('\n'));
}

QString Offset(const TStepOffset &AOffset)
{
    // The offset is written as "minutes,months", the order in which ApplyHeaderV2 reads items 1
    // and 2.
    return QString::number(AOffset.Minutes) + QLatin1Char(',') + QString::number(AOffset.Months);
}

QString FileError(const QString &AWhat, const QString &AFileName, const QString &AReason)
{
    return AWhat + QStringLiteral(" \"") + QDir::toNativeSeparators(AFileName) + QStringLiteral("\". ") + AReason;
}

struct TBytesHash {
    using is_transparent = void;
    // is_transparent, together with std::equal_to<> in the map, lets find take a string_view of
    // the line's bytes without building a std::string for each lookup.
    size_t operator()(std::string_view AText) const { return std::hash<std::string_view>()(AText); }
};

// Item ranges of one data line split at the delimiter: positions of the
// first three delimiters, -1 where missing.
qsizetype FindDelimiter(QByteArrayView ALine, QByteArrayView ADelimiter, qsizetype AFrom)
{
    // A -1 start stands for a missing earlier delimiter and yields -1 again.
    if (AFrom < 0)
        return -1;
    // A one-byte delimiter, the usual case, is found with memchr. A delimiter that takes several
    // UTF-8 bytes uses indexOf, and the position returned is that of its first byte.
    if (ADelimiter.size() == 1) {
        const void *hit = std::memchr(ALine.data() + AFrom, ADelimiter.at(0), size_t(ALine.size() - AFrom));
        return hit ? static_cast<const char *>(hit) - ALine.data() : -1;
    }
    return ALine.indexOf(ADelimiter, AFrom);
}

// The error of GetDelimitedItem for a line that lacks item AIndex.
[[noreturn]] void ThrowMissingItem(QByteArrayView ALine, int AIndex)
{
    // Items are numbered from 1, as GetDelimitedItem numbers them: 2 is the value and 3 is the
    // flags.
    throw EListError(QLatin1Char('\'') + QuotedExcerpt(ALine) + QStringLiteral("'\r\nThis string does not have that many items: ") +
                     QString::number(AIndex));
}

QByteArrayView TrimBytes(QByteArrayView AText)
{
    qsizetype first = 0;
    qsizetype last = AText.size();
    // Every byte up to 32 is cut, which covers space and control characters. Every byte of a
    // multi-byte UTF-8 character is 128 or more, so none of them is cut.
    while (first < last && static_cast<unsigned char>(AText.at(first)) <= 32)
        ++first;
    while (last > first && static_cast<unsigned char>(AText.at(last - 1)) <= 32)
        --last;
    return AText.sliced(first, last - first);
}

// The text of an item in the middle of a line. QString::fromUtf8 drops a
// byte-order mark at the start of what it decodes; the record-by-record path
// decodes the whole line, where such a mark is a character like any other.
QString Utf8KeepingMarks(QByteArrayView AText)
{
    // ConvertInitialBom makes a leading mark decode to U+FEFF instead of being dropped.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(AText);
}

// A value item trimmed like TTsRecord::SetValueText trims its text: blanks,
// control characters and stray byte-order marks at either end.
QByteArrayView TrimValueBytes(QByteArrayView AText)
{
    // This loops because trimming and mark removal uncover each other: a blank behind a mark is
    // only reached once the mark is gone. The loop ends on the first pass that changes nothing.
    for (;;) {
        QByteArrayView trimmed = TrimBytes(AText);
        if (trimmed.startsWith("\xEF\xBB\xBF"))
            trimmed = trimmed.sliced(3);
        else if (trimmed.endsWith("\xEF\xBB\xBF"))
            trimmed.chop(3);
        else
            return trimmed;
        AText = trimmed;
    }
}

} // namespace

// Reader and writer -----------------------------------------------------------

TTsTextReader::TTsTextReader(QByteArray AUtf8Text, qsizetype AStart)
    : FText(std::move(AUtf8Text)), FPosition(std::min(AStart, FText.size()))
{
}

// The view points into FText and excludes the line end. A CR LF pair counts as one break, and a
// lone CR or a lone LF each counts as one. For example, "a\r\nb" yields "a" and then "b", and the
// position ends at the size of the text.
QByteArrayView TTsTextReader::ReadLineView()
{
    const char *data = FText.constData();
    const qsizetype size = FText.size();
    const qsizetype start = FPosition;
    qsizetype end = start;
    while (end < size && data[end] != '\n' && data[end] != '\r')
        ++end;
    FPosition = end;
    if (end < size) {
        FPosition = end + 1;
        if (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n')
            FPosition = end + 2;
    }
    return QByteArrayView(data + start, end - start);
}

qsizetype TTsTextReader::RemainingLinesBound() const
{
    const char *first = FText.constData() + FPosition;
    const char *last = FText.constData() + FText.size();
    // The LF count, or the CR count when there is no LF at all, plus one for a last line without a
    // break. It is used only to size the Reserve call in ReadData.
    qsizetype lines = std::count(first, last, '\n');
    if (lines == 0)
        lines = std::count(first, last, '\r'); // old Mac line ends
    return lines + 1;
}

TTsTextWriter::TTsTextWriter(QIODevice &ADevice, TEncoding AEncoding)
    : FDevice(ADevice), FEncoding(AEncoding)
{
    // 256 KiB is reserved up front. WriteLine and Write flush once the buffer reaches that size,
    // so one flush may be larger by the last line or block added.
    FBuffer.reserve(1 << 18);
}

void TTsTextWriter::WriteByteOrderMark()
{
    // Only UTF-8 output gets a mark. Ansi output never does.
    if (FEncoding == TEncoding::Utf8)
        FBuffer.append("\xEF\xBB\xBF", 3);
}

void TTsTextWriter::WriteLine(const QString &ALine)
{
    const QByteArray utf8 = ALine.toUtf8();
    FBuffer.append(utf8);
    // Lines always end with CRLF, whatever the platform.
    FBuffer.append("\r\n", 2);
    if (FBuffer.size() >= (1 << 18))
        Flush();
}

void TTsTextWriter::Write(const char *AData, qsizetype ASize)
{
    FBuffer.append(AData, ASize);
    if (FBuffer.size() >= (1 << 18))
        Flush();
}

void TTsTextWriter::Flush()
{
    if (FBuffer.isEmpty())
        return;
    // The buffer holds whole lines, so it never ends inside a character.
    const QByteArray bytes = FEncoding == TEncoding::Ansi ? Utf8ToAnsi(FBuffer) : FBuffer;
    // A short write throws before the buffer is cleared.
    if (FDevice.write(bytes) != bytes.size())
        throw EError(QStringLiteral("Cannot write the time series: ") + FDevice.errorString());
    // resize(0) empties the buffer while keeping it in use for the next batch.
    FBuffer.resize(0);
}

// Writing ---------------------------------------------------------------------

void TTimeseries::SaveToFile(const QString &AFileName, int AFormat, const TProgressEvent &AProgress)
{
    CheckFormat(AFormat);
    // The writing is handed to SaveFileAtomically as a callback. The name and version are recorded
    // only if it returns without throwing.
    SaveFileAtomically(AFileName, [&](QIODevice &file) { SaveToStream(file, AFormat, AProgress); });
    FFileName = AFileName;
    FFileVersion = AFormat;
}

void TTimeseries::SaveToStream(QIODevice &AStream, int AFormat, const TProgressEvent &AProgress)
{
    CheckFormat(AFormat);
    // Every record is checked before any byte is written. An empty series gives the range (0, -1),
    // which CheckWritable accepts.
    CheckWritable(0, Count() - 1);
    // Version 1 is written in the Ansi code page, and version 2 in UTF-8 behind a byte-order mark.
    TTsTextWriter writer(AStream, AFormat == 1 ? TTsTextWriter::TEncoding::Ansi : TTsTextWriter::TEncoding::Utf8);
    if (AFormat == 2)
        writer.WriteByteOrderMark();
    WriteHeader(writer, AFormat);
    WriteData(writer, 0, Count() - 1, AProgress);
    // The last, partial buffer reaches the device only here.
    writer.Flush();
}

void TTimeseries::WriteHeader(TTsTextWriter &AWriter, int AFormat)
{
    CheckFormat(AFormat);
    // The guard sets '.' as the separator while numbers such as the FloatToText offset days are
    // written.
    TDecimalSeparatorGuard separator(QLatin1Char('.'));
    if (AFormat == 2) {
        AWriter.WriteLine(QStringLiteral("Version=2"));
        if (!FMUnit.isEmpty())
            AWriter.WriteLine(QStringLiteral("Unit=") + V2Value(FMUnit));
        AWriter.WriteLine(QStringLiteral("Count=") + QString::number(Count()));
        if (!FTitle.isEmpty())
            AWriter.WriteLine(QStringLiteral("Title=") + V2Value(FTitle));
        if (!FComment.isEmpty())
            for (const QString &line : CommentLines(FComment))
                AWriter.WriteLine(QStringLiteral("Comment=") + V2Value(line));
        if (!FTimeZone.isEmpty())
            AWriter.WriteLine(QStringLiteral("Timezone=") + V2Value(FTimeZone));
        // Offsets are written only for a non-zero step. Nominal_offset appears only for a strict
        // step, and its mere presence is what makes ApplyHeaderV2 set the step strict.
        if (!FTimeStep.IsZero()) {
            AWriter.WriteLine(QStringLiteral("Time_step=") + QString::number(FTimeStep.LengthMinutes) +
                              QLatin1Char(',') + QString::number(FTimeStep.LengthMonths));
            if (FTimeStepStrict)
                AWriter.WriteLine(QStringLiteral("Nominal_offset=") + Offset(FNominalOffset));
            AWriter.WriteLine(QStringLiteral("Actual_offset=") + Offset(FActualOffset));
        }
        // Any type not listed here writes no Interval_type line, which ApplyHeaderV2 reads back as
        // vtInstantaneous.
        switch (FVariableType) {
        case vtCumulative: AWriter.WriteLine(QStringLiteral("Interval_type=sum")); break;
        case vtAverage: AWriter.WriteLine(QStringLiteral("Interval_type=average")); break;
        case vtMaximum: AWriter.WriteLine(QStringLiteral("Interval_type=maximum")); break;
        case vtMinimum: AWriter.WriteLine(QStringLiteral("Interval_type=minimum")); break;
        case vtVectorAverage: AWriter.WriteLine(QStringLiteral("Interval_type=vector_average")); break;
        default: break;
        }
        if (!FVariable.isEmpty())
            AWriter.WriteLine(QStringLiteral("Variable=") + V2Value(FVariable));
        AWriter.WriteLine(QStringLiteral("Precision=") + QString::number(FPrecision));
    } else {
        // A step made by hand with the lengths of a standard step is written
        // with the standard step's code, so it reads back as that step.
        const int32_t code = FTimeStep.IsZero() ? FTimeStep.Code : TimeStepCode(FTimeStep);
        // Version 1 files written here always use ',' between items, ' ' between flags, '.' for
        // decimals, and the minute pattern, so all of them match ReadData's byte-level fast paths.
        AWriter.WriteLine(QStringLiteral("Delimiter=\",\""));
        AWriter.WriteLine(QStringLiteral("FlagDelimiter=\" \""));
        AWriter.WriteLine(QStringLiteral("DecimalSeparator=\".\""));
        AWriter.WriteLine(QStringLiteral("DateFormat=\"yyyy-mm-dd hh:nn\""));
        AWriter.WriteLine(QStringLiteral("MUnit=") + Quoted(FMUnit));
        AWriter.WriteLine(QStringLiteral("Count=") + QString::number(Count()));
        AWriter.WriteLine(QStringLiteral("TimeStep=") + QString::number(code));
        if (FTimeStep >= tsMonthly) {
            const double days = ActualOffsetDays();
            // A zero offset is written as an empty value, which ApplyHeaderV1 reads as 0 days.
            AWriter.WriteLine(QStringLiteral("DateOffset=") + (days == 0 ? QString() : FloatToText(days)));
        }
        // Only steps shorter than a month carry TimeStepStrict, and only annual steps carry
        // HydrologicalYear.
        if (FTimeStep < tsMonthly && code != 0)
            AWriter.WriteLine(QStringLiteral("TimeStepStrict=") + BoolToText(FTimeStepStrict));
        if (IsAnnual(FTimeStep))
            AWriter.WriteLine(QStringLiteral("HydrologicalYear=") + BoolToText(HydrologicalYear()));
        AWriter.WriteLine(QStringLiteral("Flags=\"") + QLatin1String(FixedFlagList) + QLatin1Char('"'));
        AWriter.WriteLine(QStringLiteral("Variable=") + QString::number(FVariableId));
        AWriter.WriteLine(QStringLiteral("VariableType=") + VariableTypeText(FVariableType));
        AWriter.WriteLine(QStringLiteral("Title=") + Quoted(FTitle));
        if (!FComment.isEmpty())
            for (const QString &line : CommentLines(FComment))
                AWriter.WriteLine(QStringLiteral("Comment=") + Quoted(line));
    }
    // The empty line ends the header, since ReadHeader stops at the first empty line.
    AWriter.WriteLine(QString());
}

void TTimeseries::CheckWritable(int AFrom, int ATo) const
{
    // An empty range, such as (0, -1) from an empty series, checks nothing.
    if (AFrom > ATo)
        return;
    CheckedItem(AFrom);
    CheckedItem(ATo);
    auto refuse = [&](int AIndex, const QString &AWhy) {
        throw EError(QStringLiteral("Cannot write record %1 (%2): %3")
                         .arg(AIndex + 1)
                         .arg(FormatDateTime(QString(), FRecords[size_t(AIndex)].Date()), AWhy));
    };
    // Dates are formatted exactly as WriteData writes them. Two records that differ only in
    // seconds, such as 10:00:05 and 10:00:40, give equal text and are refused.
    TMinuteDateWriter dates;
    char previous[32];
    int previousLength = 0;
    // There is one mark per entry of the flags table. FlagsId counts from 1, so id k is marked at
    // k-1, and 0 means no flags.
    std::vector<signed char> flagsChecked(size_t(FFlagTextById.size()), 0);
    for (int i = AFrom; i <= ATo; ++i) {
        const TTsRecord &record = FRecords[size_t(i)];
        char date[32];
        const int length = dates.Format(date, record.Date());
        if (i > AFrom && length == previousLength && std::memcmp(date, previous, size_t(length)) == 0)
            refuse(i, QStringLiteral("it falls in the same minute as the record before it, and files keep dates to the "
                                     "minute, so the file could not be read back."));
        std::memcpy(previous, date, size_t(length));
        previousLength = length;

        // Only values near the single-precision limit can round past it.
        if (!record.IsNull() && std::fabs(record.StoredValue()) > 1e38f) {
            char text[512];
            // The value is formatted as it would be written, then read back through strtod and
            // float. A text that rounds past the float range, at this precision, becomes infinity
            // and is refused.
            const int textLength = FormatRecordValue(text, record.StoredValue(), FPrecision);
            text[textLength] = '\0';
            if (std::isinf(float(std::strtod(text, nullptr))))
                refuse(i, QStringLiteral("its value is written %1 at precision %2, past the largest single-precision "
                                         "value, so the file could not be read back.")
                              .arg(QString::fromLatin1(text, textLength))
                              .arg(FPrecision));
        }

        const int id = record.FlagsId();
        // Each flags id is checked only once. An id outside the table is not checked here.
        if (id != 0 && size_t(id - 1) < flagsChecked.size() && !flagsChecked[size_t(id - 1)]) {
            const QString flags = FlagsString(id - 1);
            for (QChar c : {QLatin1Char(','), QLatin1Char('\r'), QLatin1Char('\n')})
                if (flags.contains(c))
                    refuse(i, QStringLiteral("its flags \"%1\" hold the data delimiter or a line break, which a file "
                                             "cannot keep.")
                                  .arg(flags));
            flagsChecked[size_t(id - 1)] = 1;
        }
    }
}

void TTimeseries::WriteData(TTsTextWriter &AWriter, int AFrom, int ATo, const TProgressEvent &AProgress)
{
    TDecimalSeparatorGuard separator(QLatin1Char('.'));
    if (AFrom <= ATo) {
        CheckedItem(AFrom);
        CheckedItem(ATo);
    }
    // The UTF-8 text of each flags id, made once.
    std::vector<QByteArray> flagTexts(size_t(FFlagTextById.size()));
    TMinuteDateWriter dates;
    const int total = Count();
    // Lines are gathered in a block and handed to the writer a block at a time.
    constexpr qsizetype BlockSize = 1 << 16;
    constexpr qsizetype LineRoom = 512; // date, value and separators of one line
    std::unique_ptr<char[]> block(new char[BlockSize]);
    char *p = block.get();
    const auto flush = [&] {
        AWriter.Write(block.get(), p - block.get());
        p = block.get();
    };
    for (int i = AFrom; i <= ATo; ++i) {
        // Progress is reported every 1000 records. The block is flushed first, so the writer holds
        // everything up to record i when the callback runs.
        if (AProgress && i % 1000 == 0) {
            flush();
            AProgress(i, total);
        }
        // A new block is started when fewer than 512 bytes remain, enough for the date, value and
        // separators. Flags are measured separately below.
        if (block.get() + BlockSize - p < LineRoom)
            flush();
        const TTsRecord &record = FRecords[size_t(i)];
        p += dates.Format(p, record.Date());
        *p++ = ',';
        if (!record.IsNull())
            p += FormatRecordValue(p, record.StoredValue(), FPrecision);
        *p++ = ',';
        const int id = record.FlagsId();
        if (id != 0) {
            // flagTexts grows when an id lies beyond the table size taken at the start.
            if (size_t(id - 1) >= flagTexts.size())
                flagTexts.resize(size_t(id));
            QByteArray &flags = flagTexts[size_t(id - 1)];
            // An empty entry means the text has not been built yet. Flags whose text is empty are
            // therefore rebuilt each time, but add no bytes.
            if (flags.isEmpty())
                flags = record.FlagsText(QLatin1Char(' ')).toUtf8();
            // need counts the flags plus CR LF, so after the flush below a text of up to BlockSize
            // bytes fits in the block.
            const qsizetype need = flags.size() + 2;
            if (block.get() + BlockSize - p < need)
                flush();
            // Flags longer than a whole block go straight to the writer. The block was flushed
            // just before, so the date and value still come first, and the CR LF follows in the
            // block.
            if (need > BlockSize) {
                AWriter.Write(flags.constData(), flags.size());
            } else {
                std::memcpy(p, flags.constData(), size_t(flags.size()));
                p += flags.size();
            }
        }
        *p++ = '\r';
        *p++ = '\n';
    }
    // This hands over what is left in the block. The writer may still hold the bytes until its own
    // Flush.
    flush();
    if (AProgress)
        AProgress(total, total);
}

// Reading ---------------------------------------------------------------------

namespace {

// The header version named on the first line of a file's bytes.
int VersionOfFirstLine(QByteArrayView ABytes)
{
    // Only the first 64 KiB are examined, and only up to the first CR or LF.
    QByteArrayView first = ABytes.first(std::min<qsizetype>(ABytes.size(), 1 << 16));
    const qsizetype end = std::min(first.indexOf('\r') < 0 ? first.size() : first.indexOf('\r'),
                                   first.indexOf('\n') < 0 ? first.size() : first.indexOf('\n'));
    // The line is decoded with the code page and compared in lower case, so "VERSION=2" anywhere
    // in it counts. Anything else means version 1.
    return AnsiToString(first.first(end)).toLower().contains(QStringLiteral("version=2")) ? 2 : 1;
}

} // namespace

int TTimeseries::DetectFileVersion(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EError(FileError(QStringLiteral("Cannot open file"), AFileName, file.errorString()));
    return VersionOfFirstLine(file.readLine(1 << 16));
}

void TTimeseries::LoadFromFile(const QString &AFileName, int AFormat, const TProgressEvent &AProgress)
{
    // A value of 0 asks for the version to be detected from the first line. Streams do not allow
    // this, since LoadFromStream calls CheckFormat.
    if (AFormat < 0 || AFormat > 2)
        throw EAssertionFailed(QStringLiteral("ts"));
    // The file is read once, so a pipe or FIFO works as well as a plain file.
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EError(FileError(QStringLiteral("Cannot open file"), AFileName, file.errorString()));
    QByteArray content = file.readAll();
    // readAll alone does not report failure, so the device's error state is checked afterwards.
    if (file.error() != QFileDevice::NoError)
        throw EError(FileError(QStringLiteral("Cannot read file"), AFileName, file.errorString()));
    file.close();
    if (AFormat == 0)
        AFormat = VersionOfFirstLine(content);
    // The file is loaded with no date bounds and with its data. The file name is recorded only if
    // loading succeeds.
    LoadFromBytes(std::move(content), AFormat, NoDateBound, NoDateBound, AProgress, true);
    FFileName = AFileName;
}

void TTimeseries::LoadFromStream(QIODevice &AStream, int AFormat, TDateTime ADateFrom, TDateTime ADateTo,
                                 const TProgressEvent &AProgress, bool AReadData)
{
    CheckFormat(AFormat);
    LoadFromBytes(AStream.readAll(), AFormat, ADateFrom, ADateTo, AProgress, AReadData);
}

void TTimeseries::LoadFromBytes(QByteArray AContent, int AFormat, TDateTime ADateFrom, TDateTime ADateTo,
                                const TProgressEvent &AProgress, bool AReadData)
{
    CheckFormat(AFormat);
    // Text that does not decode is refused rather than read as U+FFFD, which
    // a later save would write in place of the user's letters.
    qsizetype start = 0;
    if (AFormat == 1) {
        // The whole content is checked before anything is parsed. Clear runs first, so a refused
        // file leaves the series empty.
        if (const qsizetype bad = FirstUndefinedAnsiByte(AContent); bad >= 0) {
            Clear();
            throw EError(LinePrefix(LineAt(AContent, bad)) +
                         QStringLiteral("Byte 0x%1 has no character in the Windows-1253 (Greek) code page of version 1 files.")
                             .arg(QString::number(static_cast<unsigned char>(AContent[bad]), 16).toUpper()));
        }
        // Version 1 text is turned into UTF-8, so the reader, the fast parsers and
        // QString::fromUtf8 serve both versions alike.
        QByteArray utf8 = AnsiToUtf8(AContent);
        AContent = std::move(utf8);
    } else {
        // The mark is skipped by starting the reader at byte 3 instead of copying the content.
        if (AContent.startsWith("\xEF\xBB\xBF"))
            start = 3;
        if (const qsizetype bad = FirstInvalidUtf8(AContent); bad >= 0) {
            Clear();
            throw EError(LinePrefix(LineAt(AContent, bad)) +
                         QStringLiteral("The text is not UTF-8, as version 2 files must be."));
        }
    }
    TTsTextReader reader(std::move(AContent), start);
    TTsDataSettings settings;
    const int line = ReadHeader(reader, 1, AFormat, settings);
    if (AReadData)
        ReadData(reader, line, settings, ADateFrom, ADateTo, AProgress);
}

int TTimeseries::ReadHeader(TTsTextReader &AReader, int AFirstLine, int AFormat, TTsDataSettings &ASettings)
{
    CheckFormat(AFormat);
    // The separator is saved before parsing, because ApplyHeaderV1 and ApplyHeaderV2 set the
    // global separator to the file's.
    const QChar savedSeparator = FormatSettings().DecimalSeparator;
    TDecimalSeparatorGuard separator(savedSeparator);
    Clear();
    int count = AFirstLine - 1;
    QStringList lines;
    for (;;) {
        ++count;
        // A header that runs to the end of the text without an empty line is applied as it stands.
        if (AReader.AtEnd())
            break;
        QString line = AReader.ReadLine();
        if (line.isEmpty())
            break;
        lines << line;
    }
    try {
        if (AFormat == 2)
            ApplyHeaderV2(lines, ASettings);
        else
            ApplyHeaderV1(lines, ASettings);
    } catch (...) {
        // On failure the separator is restored and the series emptied, then the error gets the
        // line prefix. Here the line number is the one after the last header line.
        FormatSettings().DecimalSeparator = savedSeparator;
        Clear();
        RethrowPrefixed(LinePrefix(count));
    }
    return count;
}

void TTimeseries::ApplyHeaderV2(const QStringList &AHeader, TTsDataSettings &ASettings)
{
    const THeader header(AHeader);
    ASettings = TTsDataSettings();
    // Version 2 always uses '.', whatever the user's setting.
    FormatSettings().DecimalSeparator = QLatin1Char('.');
    FFileVersion = 2;
    const auto valueOr = [&](const QString &AKey) {
        return header.HasProperty(AKey) ? header.GetProperty(AKey) : QString();
    };
    FMUnit = valueOr(QStringLiteral("Unit"));
    SetTitle(valueOr(QStringLiteral("Title")));
    FComment = header.HasProperty(QStringLiteral("Comment")) ? header.GetMultiProperty(QStringLiteral("Comment"))
                                                             : QString();
    FTimeZone = valueOr(QStringLiteral("Timezone"));
    if (header.HasProperty(QStringLiteral("Time_step"))) {
        const QString value = header.GetProperty(QStringLiteral("Time_step"));
        // Time_step is "minutes,months". For example, "1440,0" gives 1440 minutes and no months.
        const int32_t minutes = TextToInt(GetDelimitedItem(value, 1, QLatin1Char(',')));
        const int32_t months = TextToInt(GetDelimitedItem(value, 2, QLatin1Char(',')));
        SetTimeStep(MakeTimeStep(minutes, months, 0));
    } else {
        SetTimeStep(tsVariable);
    }
    if (!FTimeStep.IsZero()) {
        if (header.HasProperty(QStringLiteral("Nominal_offset"))) {
            SetTimeStepStrict(true);
            // Only an annual step keeps the months of the nominal offset. For other steps the
            // property only marks the step as strict.
            if (IsAnnual(FTimeStep)) {
                const QString value = header.GetProperty(QStringLiteral("Nominal_offset"));
                FNominalOffset = TStepOffset{0, TextToInt(GetDelimitedItem(value, 2, QLatin1Char(',')))};
            }
        } else {
            SetTimeStepStrict(false);
        }
        if (header.HasProperty(QStringLiteral("Actual_offset"))) {
            const QString value = header.GetProperty(QStringLiteral("Actual_offset"));
            const int32_t minutes = TextToInt(GetDelimitedItem(value, 1, QLatin1Char(',')));
            const int32_t months = TextToInt(GetDelimitedItem(value, 2, QLatin1Char(',')));
            FActualOffset = TStepOffset{minutes, months};
        }
    }
    // An unrecognised Interval_type leaves the variable type as it was.
    const QString interval = valueOr(QStringLiteral("Interval_type"));
    if (interval.isEmpty())
        SetVariableType(vtInstantaneous);
    else if (interval == QLatin1String("sum"))
        SetVariableType(vtCumulative);
    else if (interval == QLatin1String("average"))
        SetVariableType(vtAverage);
    else if (interval == QLatin1String("maximum"))
        SetVariableType(vtMaximum);
    else if (interval == QLatin1String("minimum"))
        SetVariableType(vtMinimum);
    else if (interval == QLatin1String("vector_average"))
        SetVariableType(vtVectorAverage);
    FVariable = valueOr(QStringLiteral("Variable"));
    // The precision is 2 unless the header gives one.
    SetPrecision(2);
    if (header.HasProperty(QStringLiteral("Precision")))
        SetPrecision(TextToInt(header.GetProperty(QStringLiteral("Precision"))));
    // The code is worked out from the lengths, as WriteHeader does for version 1.
    FTimeStep.Code = TimeStepCode(FTimeStep);
}

void TTimeseries::ApplyHeaderV1(const QStringList &AHeader, TTsDataSettings &ASettings)
{
    const THeader header(AHeader);
    // These properties are required, since GetProperty throws for a missing key, and ReadHeader
    // then adds the line prefix to that error.
    ASettings.Delimiter = header.SingleChar(QStringLiteral("Delimiter"));
    ASettings.FlagDelimiter = header.SingleChar(QStringLiteral("FlagDelimiter"));
    ASettings.DecimalSeparator = header.SingleChar(QStringLiteral("DecimalSeparator"));
    // The global separator follows the file's from here on, before TextToNumber reads DateOffset.
    FormatSettings().DecimalSeparator = ASettings.DecimalSeparator;
    ASettings.DateFormat = header.GetProperty(QStringLiteral("DateFormat"));
    FFileVersion = 1;
    SetTimeStep(TimeStepOfCode(TextToInt(header.GetProperty(QStringLiteral("TimeStep")))));
    FMUnit = header.GetProperty(QStringLiteral("MUnit"));
    SetActualOffsetDays(0);
    if (FTimeStep >= tsMonthly) {
        const QString offset = header.GetProperty(QStringLiteral("DateOffset"));
        if (!offset.isEmpty())
            SetActualOffsetDays(TextToNumber(offset));
    }
    if (IsAnnual(FTimeStep))
        SetHydrologicalYear(TextToBool(header.GetProperty(QStringLiteral("HydrologicalYear"))));
    if (FTimeStep < tsMonthly && !FTimeStep.IsZero())
        SetTimeStepStrict(TextToBool(header.GetProperty(QStringLiteral("TimeStepStrict"))));
    FVariableId = TextToInt(header.GetProperty(QStringLiteral("Variable")));
    SetVariableType(TextToVariableType(header.GetProperty(QStringLiteral("VariableType"))));
    // Comment is optional, and with no Comment lines the comment is empty.
    FComment = header.GetMultiProperty(QStringLiteral("Comment"));
    SetTitle(header.GetProperty(QStringLiteral("Title")));
}

void TTimeseries::ReadData(TTsTextReader &AReader, int ALineNumber, const TTsDataSettings &ASettings,
                           TDateTime ADateFrom, TDateTime ADateTo, const TProgressEvent &AProgress)
{
    const QChar savedSeparator = FormatSettings().DecimalSeparator;
    TDecimalSeparatorGuard separator(ASettings.DecimalSeparator);
    const QChar delimiter = ASettings.Delimiter;
    const QChar flagDelimiter = ASettings.FlagDelimiter;
    // The delimiter is turned into UTF-8 bytes because lines are searched as raw bytes. Its length
    // can be more than 1.
    const QByteArray delimiterBytes = QString(delimiter).toUtf8();
    const qsizetype delimiterLength = delimiterBytes.size();
    // Only an exact match of the pattern enables ParseMinuteDate. Any other pattern, and any date
    // that ParseMinuteDate declines, goes through FormatStrToDateTime.
    const bool minuteDates = ASettings.DateFormat == MinuteDateFormat;
    const ushort separatorCode = ASettings.DecimalSeparator.unicode();
    // A separator outside ASCII becomes '\0', which ParsePlainNumber refuses, so every value then
    // goes to TextToNumber.
    const char valueSeparator = separatorCode < 128 ? char(separatorCode) : '\0';
    const bool bounded = ADateFrom != NoDateBound || ADateTo != NoDateBound;
    const int totalKb = int(AReader.Size() / 1024);
    // Raw flags items already seen, and the flags id they give.
    std::unordered_map<std::string, int, TBytesHash, std::equal_to<>> flagIds;

    int lineNumber = ALineNumber;
    try {
        // Room is reserved for the existing records plus the line bound, capped at INT32_MAX.
        Reserve(int(std::min<qsizetype>(qsizetype(Count()) + AReader.RemainingLinesBound(), INT32_MAX)));
        int n = 0;
        while (!AReader.AtEnd()) {
            const QByteArrayView line = AReader.ReadLineView();
            ++n;
            ++lineNumber;
            // Progress is reported in KiB of text, every 1000 lines.
            if (AProgress && n % 1000 == 0)
                AProgress(int(AReader.Position() / 1024), totalKb);

            // Only the first three delimiters matter. The date ends at d1, the value at d2, and
            // the flags at d3 or the line end; anything after d3 is ignored.
            const qsizetype d1 = FindDelimiter(line, delimiterBytes, 0);
            const qsizetype d2 = d1 < 0 ? -1 : FindDelimiter(line, delimiterBytes, d1 + delimiterLength);
            const qsizetype d3 = d2 < 0 ? -1 : FindDelimiter(line, delimiterBytes, d2 + delimiterLength);
            const QByteArrayView dateItem = d1 < 0 ? line : line.first(d1);
            TDateTime date;
            if (!minuteDates || !ParseMinuteDate(dateItem, date)) {
                // No pattern reads a text many times its own length: refuse a
                // runaway line without copying it whole.
                if (dateItem.size() > 4 * ASettings.DateFormat.size() + 256)
                    throw EConvertError(QStringLiteral("'") + QuotedExcerpt(dateItem) +
                                        QStringLiteral("' is not a valid date and time according to the format '") +
                                        ASettings.DateFormat + QStringLiteral("'."));
                date = FormatStrToDateTime(ASettings.DateFormat, QString::fromUtf8(dateItem), 10);
            }

            // Records outside the bounds are skipped before the order check, so only the kept
            // records must ascend.
            if (ADateFrom != NoDateBound && DiffInSeconds(date, ADateFrom) < 0)
                continue;
            if (ADateTo != NoDateBound && DiffInSeconds(date, ADateTo) > 0)
                continue;
            // A date equal to the previous record's date also fails.
            if (!FRecords.empty() && DiffInSeconds(date, FRecords.back().Date()) <= 0)
                throw EError(QStringLiteral("Records in file are incorrectly ordered."));

            // Listeners get the record through Add and the setters, working on the decoded line.
            // This path does not apply the step check or the raw parsing below.
            if (HasRecordListeners()) {
                // Listeners see every step of the record's making.
                const QString text = QString::fromUtf8(line);
                Add(date, true, 0, QString(), tsrUnchanged);
                Last().SetValueText(GetDelimitedItem(text, 2, delimiter));
                Last().SetFlagsText(GetDelimitedItem(text, 3, delimiter), flagDelimiter);
                Last().SetStatus(tsrUnchanged);
                continue;
            }

            if (!DateMatchesTimeStep(date, false))
                throw EError(QStringLiteral("Record date does not match constraints (") +
                             FormatDateTime(MinuteDateFormat, date) + QStringLiteral(")."));
            // A line with no delimiter has no value item.
            if (d1 < 0)
                ThrowMissingItem(line, 2);
            const qsizetype valueStart = d1 + delimiterLength;
            const QByteArrayView valueItem =
                TrimValueBytes(line.sliced(valueStart, (d2 < 0 ? line.size() : d2) - valueStart));
            // Fields are set directly, without Add or the setters, which this path can do because
            // there are no listeners.
            TTsRecord record;
            record.FOwner = this;
            record.FDate = RoundToSecond(date);
            record.FStatus = tsrUnchanged;
            // A value that is empty after trimming makes a null record.
            record.FIsNull = valueItem.isEmpty();
            if (!record.FIsNull) {
                double value;
                if (!ParsePlainNumber(valueItem, valueSeparator, value)) {
                    // A long text that declines the fast path is refused before being decoded.
                    if (valueItem.size() > 4096)
                        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(QuotedExcerpt(valueItem)));
                    value = TextToNumber(QString::fromUtf8(valueItem));
                }
                record.FValue = ToSingle(value);
            }
            // The flags item is needed even when empty. For example, "2020-01-01 00:00,1.5" fails
            // with item 3 missing, while "2020-01-01 00:00,1.5," gives no flags.
            if (d2 < 0)
                ThrowMissingItem(line, 3);
            const qsizetype flagsStart = d2 + delimiterLength;
            const QByteArrayView flagsItem = line.sliced(flagsStart, (d3 < 0 ? line.size() : d3) - flagsStart);
            if (!flagsItem.isEmpty()) {
                // The lookup uses a view of the line's bytes, so a std::string copy is made only
                // the first time a text is seen.
                const std::string_view key(flagsItem.data(), size_t(flagsItem.size()));
                auto found = flagIds.find(key);
                if (found == flagIds.end())
                    found = flagIds.emplace(std::string(key),
                                            FlagsIdOfDelimited(Utf8KeepingMarks(flagsItem), flagDelimiter))
                                .first;
                record.FFlagsId = found->second;
            }
            FRecords.push_back(record);
            SetModified(true);
            // UpdateNominalOffset runs once, right after the first record is in.
            if (FRecords.size() == 1)
                UpdateNominalOffset();
        }
        // A bounded load may keep far fewer records than the lines it reserved for. For example,
        // 1000 kept records release their spare room once capacity exceeds 1314.
        if (bounded && FRecords.capacity() > FRecords.size() + FRecords.size() / 4 + 64)
            FRecords.shrink_to_fit();
        if (AProgress)
            AProgress(totalKb, totalKb);
    } catch (...) {
        // On error every record read so far is dropped and the separator is restored. The prefix
        // gives the line being read when the error occurred.
        FormatSettings().DecimalSeparator = savedSeparator;
        SetModified(false);
        Clear();
        RethrowPrefixed(LinePrefix(lineNumber));
    }
    // A finished load leaves the series unmodified.
    SetModified(false);
}
