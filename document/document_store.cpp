/*
 * Reads and writes the borehole document file: named sections of "key=value" lines whose values
 * join their fields with "$". LoadFromBytes first makes sure the bytes are text (DocumentText),
 * splits them into sections with TSectionStore, and reads every section into a TReadDocument; only
 * when all of it has parsed does it clear the store, swap the new lists and series in and notify.
 * SaveToBytes walks the fields, the four layer lists and the two series in a fixed order through
 * TDocumentWriter, which drops sections that end up empty. Layer and series numbers are written
 * and read with "." under TDecimalSeparatorGuard. Series are rebuilt through TSeriesBuilder, which
 * refuses duplicate dates and sorts only when the file is out of order.
 */
#include "document_store.h"

#include "ansi_codepage.h"
#include "atomic_save.h"
#include "text_check.h"

#include <QFile>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <set>

#include "errors.h"
#include "format_settings.h"
#include "section_store.h"
#include "values.h"

// Gives the reader a series built from records already in ascending date order.
class TTSeriesMerge {
public:
    // Takes `records` as they stand, with no sorting and no duplicate check, so the caller must
    // already have put them in ascending order with no repeated date.
    static void Assign(TTSeries &series, std::vector<TTSeriesRec> &&records) { series.FList = std::move(records); }
};

namespace {

// Used only by the fallback reader in DocumentStrToDate; the fast path there checks the same shape
// by hand.
const QString DatePattern = QStringLiteral("yyyy/mm/dd hh:nn");
// Separates the fields inside one entry value; TDocumentWriter::Delimiter writes the same
// character as a literal.
const QChar Delimiter = QLatin1Char('$');

// Section names as they appear between brackets; HasDocumentSection counts a file as a document as
// soon as any one of these eight is present.
const QString SectionLookupValues = QStringLiteral("lookupvalues");
const QString SectionTextValues = QStringLiteral("textvalues");
const QString SectionGeology = QStringLiteral("geologicalsection");
const QString SectionPiping = QStringLiteral("pipinglayers");
const QString SectionAquifers = QStringLiteral("aquiferlayers");
const QString SectionDrillDesc = QStringLiteral("drilldesclayers");
const QString SectionManometric = QStringLiteral("manometricseries");
const QString SectionPumping = QStringLiteral("pumpingseries");

// A record date as the file holds it, "yyyy/mm/dd hh:nn" with "/" and ":"
// whatever the locale: the fields FormatDateTime writes for that pattern.
// Returns the length written into `buffer` (at least 40 characters).
int FormatFileDate(TDateTime value, char *buffer)
{
    // Seconds and milliseconds are decoded but never written, so two dates in the same minute
    // format to identical text.
    int year, month, day, hour, minute, second, ms;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, ms);
    int n = 0;
    // Writes `v` in decimal with at least `width` digits. Digits are collected least significant
    // first, padded with zeros, then copied out in reverse: month 3 with width 2 gives "03". A
    // negative value gets its sign before the padding, so year -5 gives "-0005". The unsigned
    // negation also covers the most negative int without overflow.
    auto padded = [&](int v, int width) {
        char digits[16];
        const bool negative = v < 0;
        unsigned u = negative ? 0u - unsigned(v) : unsigned(v);
        int k = 0;
        do {
            digits[k++] = char('0' + u % 10);
            u /= 10;
        } while (u);
        while (k < width)
            digits[k++] = '0';
        if (negative)
            buffer[n++] = '-';
        while (k)
            buffer[n++] = digits[--k];
    };
    padded(year, 4);
    buffer[n++] = '/';
    padded(month, 2);
    buffer[n++] = '/';
    padded(day, 2);
    buffer[n++] = ' ';
    padded(hour, 2);
    buffer[n++] = ':';
    padded(minute, 2);
    return n;
}

// A view as a QString without copying, for the conversions that take one.
inline QString Raw(QStringView text) { return QString::fromRawData(text.data(), text.size()); }

// The fields of one "$"-joined value, read in order. A missing field raises
// the list error of GetDelimitedItem, as reading it on its own would.
class TFieldReader {
public:
    // Keeps only a view, so the text behind `value` must outlive the reader.
    explicit TFieldReader(QStringView value) : FValue(value) {}

    // Returns the text from FPos up to the next "$" or the end, then moves FPos past the
    // delimiter. For "1$2", the first call gives "1" and FPos becomes 2. The second gives "2" and
    // FPos becomes 4, which is past the end, so a third call raises. A trailing "$" yields one
    // last empty field, and an empty value yields one empty field.
    QStringView Next()
    {
        ++FIndex;
        // FIndex counts the fields asked for so far, so GetDelimitedItem is asked for exactly the
        // missing item and reports it.
        if (FPos > FValue.size())
            GetDelimitedItem(FValue.toString(), FIndex, Delimiter); // raises EListError
        qsizetype end = FValue.indexOf(Delimiter, FPos);
        if (end < 0)
            end = FValue.size();
        const QStringView item = FValue.mid(FPos, end - FPos);
        FPos = end + 1;
        return item;
    }
    // DocumentStrToFloat sets "." itself, so Float does not depend on a guard held by the caller.
    double Float() { return DocumentStrToFloat(Raw(Next())); }
    int Integer() { return DocumentStrToInt(Raw(Next())); }
    // The comment field is written quoted; this drops the first and last character.
    QString Text() { return UnquoteText(Next().toString()); }

private:
    QStringView FValue;
    qsizetype FPos = 0;
    int FIndex = 0;
};

// A series read in file order with the checks of TTSeries::Add, without its
// cost for files out of order.
class TSeriesBuilder {
public:
    // `count` is the section's entry count, so the vector never reallocates while the file is read
    // in order.
    explicit TSeriesBuilder(int count) { FRecords.reserve(size_t(count)); }
    // Adds a record for `date` and returns it; a date already present raises
    // the duplicate error of TTSeries::Add.
    TTSeriesRec &AddDate(TDateTime date)
    {
        // While every date is strictly later than the one before, records only go into the vector.
        // The first date that is not later switches to set mode and loads the earlier dates,
        // already ascending, at the set's end. For example, 10:00, 10:05 and then 10:02 fill the
        // set with 10:00 and 10:05. lower_bound then finds 10:05, its predecessor is 10:00,
        // neither is equal, and 10:02 is inserted. A repeat of the previous date also switches
        // modes and is then refused below.
        if (!FOutOfOrder && !FRecords.empty() && DiffInSeconds(date, FRecords.back().Date) <= 0) {
            FOutOfOrder = true;
            for (const TTSeriesRec &r : FRecords)
                FDates.insert(FDates.end(), r.Date);
        }
        if (FOutOfOrder) {
            // The nearest dates on either side are the only ones that can be the same.
            const auto next = FDates.lower_bound(date);
            if (next != FDates.end() && DiffInSeconds(*next, date) == 0)
                throw EError(DuplicateRecordMessage(date));
            if (next != FDates.begin() && DiffInSeconds(*std::prev(next), date) == 0)
                throw EError(DuplicateRecordMessage(date));
            // `next` is where the date belongs, so it serves as the insertion hint.
            FDates.insert(next, date);
        }
        TTSeriesRec rec;
        rec.Date = date;
        FRecords.push_back(std::move(rec));
        // The reference is only good until the next AddDate, since push_back may reallocate;
        // ReadSeries fills the record completely before asking for the next one.
        return FRecords.back();
    }

    void MoveInto(TTSeries &series)
    {
        // Only needed after an out-of-order date. Duplicates were refused earlier, so the sorted
        // order is strictly ascending.
        if (FOutOfOrder)
            std::stable_sort(FRecords.begin(), FRecords.end(), [](const TTSeriesRec &a, const TTSeriesRec &b) {
                return DiffInSeconds(a.Date, b.Date) < 0;
            });
        TTSeriesMerge::Assign(series, std::move(FRecords));
    }

private:
    std::vector<TTSeriesRec> FRecords;
    bool FOutOfOrder = false;
    struct TEarlier {
        bool operator()(TDateTime a, TDateTime b) const { return ContinuousDays(a) < ContinuousDays(b); }
    };
    std::set<TDateTime, TEarlier> FDates;
};

// A document read in full, applied only when the whole file was read.
struct TReadDocument {
    // Each field is paired with the value it will get; nothing touches a field until the whole
    // file has been read.
    QVector<QPair<TDataField *, int>> Positions;
    QVector<QPair<TDataField *, QString>> Texts;
    TGeoLayerList GeoLayers;
    TPipeLayerList PipeLayers;
    TAquiferLayerList AquiferLayers;
    TDrillDescLayerList DrillDescLayers;
    TTSeries ManometricSeries;
    TTSeries PumpingSeries;
};

template <class Handler>
void ForEachEntry(const TSectionStore &store, const QString &name, Handler handler)
{
    // A missing section calls the handler zero times, so its list or series simply stays empty.
    const TSection *section = store.Find(name);
    if (!section)
        return;
    for (int i = 0; i < section->Entries.size(); ++i)
        handler(section->Entries[i].Key, section->LookupValue(i));
}

int EntryCount(const TSectionStore &store, const QString &name)
{
    const TSection *section = store.Find(name);
    return section ? int(section->Entries.size()) : 0;
}

void ReadSeries(const TSectionStore &store, const QString &name, TTSeries &series)
{
    TSeriesBuilder builder(EntryCount(store, name));
    ForEachEntry(store, name, [&](QStringView, QStringView value) {
        TFieldReader fields(value);
        // Field order here (date, three values, code, comment) must match the order SaveToBytes
        // writes for a series record.
        TTSeriesRec &rec = builder.AddDate(DocumentStrToDate(Raw(fields.Next())));
        rec.Value1 = fields.Float();
        rec.Value2 = fields.Float();
        rec.Value3 = fields.Float();
        rec.Code = fields.Integer();
        rec.Comment = fields.Text();
    });
    builder.MoveInto(series);
}

// Builds the file's bytes: UTF-8 with a byte-order mark, CR LF line ends,
// and a section only when it has entries.
class TDocumentWriter {
public:
    explicit TDocumentWriter(int records)
    {
        // A rough size estimate: 32 KiB for fields and layers plus 64 bytes per series record, to
        // limit regrowth.
        FOut.reserve(32 * 1024 + qsizetype(records) * 64);
        // The UTF-8 byte-order mark; IsBlankText skips it when deciding whether a file is empty.
        FOut.append("\xEF\xBB\xBF");
    }

    void BeginSection(const QString &name)
    {
        // Where the section starts and where its header ends are remembered so that EndSection can
        // cut an empty section out again. Sections must therefore be written one at a time, never
        // nested.
        FSectionStart = FOut.size();
        FOut.append('[').append(name.toLatin1()).append("]\r\n");
        FHeaderEnd = FOut.size();
    }
    // An empty section is taken back.
    void EndSection()
    {
        // Nothing was written after "[pipinglayers]\r\n", for example, so the file is cut back to
        // before the header and that section does not appear. A section with entries gets one
        // blank line after it instead.
        if (FOut.size() == FHeaderEnd)
            FOut.truncate(FSectionStart);
        else
            FOut.append("\r\n");
    }
    void Key(const QString &key)
    {
        Text(key);
        FOut.append('=');
    }
    void NumberedKey(const char *prefix, int n)
    {
        FOut.append(prefix);
        Integer(n);
        FOut.append('=');
    }
    void EndLine() { FOut.append("\r\n"); }
    void Delimiter() { FOut.append('$'); }
    // Writes UTF-8 with no quoting; Key uses it for field names, and the numeric text values are
    // written through it unquoted.
    void Text(const QString &text) { FOut.append(text.toUtf8()); }
    void Bytes(const char *bytes, int length) { FOut.append(bytes, length); }
    // An empty text gives just the two quotes. Non-empty text passes through SanitizeText first.
    // UnquoteText removes the two quotes on reading.
    void Quoted(const QString &text)
    {
        FOut.append('"');
        if (!text.isEmpty())
            Text(SanitizeText(text));
        FOut.append('"');
    }
    void Integer(int value)
    {
        char buffer[16];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        FOut.append(buffer, result.ptr - buffer);
    }
    // In the general format with the current separator; after a "$" unless first.
    void Float(double value, bool delimited = true)
    {
        char buffer[64];
        qsizetype n = 0;
        if (delimited)
            buffer[n++] = '$';
        // Whole numbers below 1e15 (the null number among them) are plain
        // digits in the general format; they are most values of a document.
        if (value == std::trunc(value) && std::fabs(value) < 1e15) {
            const auto result = std::to_chars(buffer + n, buffer + sizeof buffer, int64_t(value));
            FOut.append(buffer, result.ptr - buffer);
            return;
        }
        // FloatToText uses the current decimal separator, so callers hold "." around every Float
        // call. Characters are copied as single bytes, and anything beyond the 64-byte buffer is
        // dropped.
        const QString text = FloatToText(value);
        for (QChar c : text)
            if (n < qsizetype(sizeof buffer))
                buffer[n++] = char(c.unicode());
        FOut.append(buffer, n);
    }
    // Moves the buffer out, so Result is meant to be called once, at the end.
    QByteArray Result() { return std::move(FOut); }

private:
    QByteArray FOut;
    qsizetype FSectionStart = 0;
    qsizetype FHeaderEnd = 0;
};

bool IsDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
// Callers must have checked each character with IsDigit. It reads `count` characters from `from`:
// "0912" from 0 with count 2 gives 9.
int Digits(const QString &s, int from, int count)
{
    int v = 0;
    for (int i = from; i < from + count; ++i)
        v = v * 10 + (s[i].unicode() - '0');
    return v;
}

bool HasDocumentSection(const TSectionStore &store)
{
    for (const QString *name : {&SectionLookupValues, &SectionTextValues, &SectionGeology, &SectionPiping,
                                &SectionAquifers, &SectionDrillDesc, &SectionManometric, &SectionPumping})
        if (store.Find(*name))
            return true;
    return false;
}

// A file holding nothing, or only a byte-order mark and blanks, is accepted as an empty document
// instead of being refused.
bool IsBlankText(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// The document's text as UTF-8, or ENotADocument for bytes that are not text.
QByteArray DocumentText(const QByteArray &bytes, TDocumentEncoding encoding)
{
    // Any NUL byte marks the file as binary, whatever the encoding asked for; the line reported is
    // the one holding the first NUL.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        throw ENotADocument(ENotADocument::TReason::BinaryData, LineAt(bytes, nul), false);
    // The caller chose the Greek code page, so the bytes are converted without a UTF-8 check.
    if (encoding == TDocumentEncoding::Windows1253)
        return AnsiToUtf8(bytes);
    if (const qsizetype bad = FirstInvalidUtf8(bytes); bad >= 0) {
        // Greek text from an older program: readable once the user agrees,
        // provided every byte has a character in the code page.
        const bool greek = !AnsiToUtf8(bytes).contains("\xEF\xBF\xBD");
        // The flag only changes the message wording and is kept for the caller to offer a
        // Windows-1253 read; the file is refused either way.
        throw ENotADocument(ENotADocument::TReason::NotUtf8, LineAt(bytes, bad), greek);
    }
    return bytes;
}

} // namespace

// The message is built in a lambda because it must be ready before EError is constructed. An empty
// `fileName` reads "The file". NoDocumentSection falls through to the last return, which shows no
// line number.
ENotADocument::ENotADocument(TReason reason, int line, bool readsAsWindows1253, const QString &fileName)
    : EError([&] {
          const QString file = fileName.isEmpty() ? QStringLiteral("The file") : QStringLiteral("\"%1\"").arg(fileName);
          switch (reason) {
          case TReason::BinaryData:
              return QStringLiteral("%1 is not a borehole document: it holds binary data (line %2).").arg(file).arg(line);
          case TReason::NotUtf8:
              return QStringLiteral("%1 is not a borehole document in UTF-8: line %2 is not UTF-8 text%3.")
                  .arg(file)
                  .arg(line)
                  .arg(readsAsWindows1253 ? QStringLiteral(" (it reads as Windows-1253 Greek text)") : QString());
          case TReason::NoDocumentSection: break;
          }
          return QStringLiteral("%1 is not a borehole document: no document section was found.").arg(file);
      }()),
      FReason(reason), FLine(line), FReadsAsWindows1253(readsAsWindows1253), FFileName(fileName)
{
}

QString QuoteText(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QString UnquoteText(const QString &text) { return text.size() >= 2 ? text.mid(1, text.size() - 2) : text; }

// " -12" gives -12 and "+5" gives 5. "12 " fails because of the trailing blank (i != n), and "" or
// "-" fail because they have no digits. The loop stops once the value passes 2147483648, so qint64
// cannot overflow. -2147483648 is accepted, while 2147483648 without a minus is refused.
int DocumentStrToInt(const QString &text)
{
    // Leading blanks, an optional sign and decimal digits that fit 32 bits.
    int i = 0;
    const int n = int(text.size());
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    qint64 value = 0;
    const int firstDigit = i;
    for (; i < n && IsDigit(text[i]); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        if (value > qint64(2147483648LL))
            break;
    }
    if (i != n || i == firstDigit || (!negative && value > 2147483647LL) || value > 2147483648LL)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(QuotedExcerpt(text)));
    return int(negative ? -value : value);
}

double DocumentStrToFloat(const QString &text)
{
    // Checked here because the empty case has its own fixed message.
    if (text.isEmpty())
        throw EConvertError(QStringLiteral("'' is not a valid floating point value"));
    // The file always uses ".", whatever the locale separator, while TextToNumber runs.
    TDecimalSeparatorGuard guard(QLatin1Char('.'));
    return TextToNumber(text);
}

QString DocumentFloatToStr(double value)
{
    TDecimalSeparatorGuard guard(QLatin1Char('.'));
    return FloatToText(value);
}

QString DocumentDateToStr(TDateTime date)
{
    // FormatFileDate needs at least 40 characters; 48 leaves room.
    char buffer[48];
    return QString::fromLatin1(buffer, FormatFileDate(date, buffer));
}

TDateTime DocumentStrToDate(const QString &text)
{
    // The program's own form, "yyyy/mm/dd hh:nn" with two-digit fields, is
    // read directly; anything else goes through the full pattern reader,
    // which gives the same value or the exact error.
    if (text.size() == 16) {
        // The fast path needs a date separator at positions 4 and 7, a space or "T" at 10, a time
        // separator at 13, and digits at the other twelve positions. An out-of-range value such as
        // month 13 is not returned here but falls through, so the pattern reader raises the exact
        // error. Seconds and milliseconds are always 0.
        const TFormatSettings &fs = FormatSettings();
        auto dateSep = [&fs](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('-') || c == fs.DateSeparator; };
        auto timeSep = [&fs](QChar c) { return c == QLatin1Char(':') || c == fs.TimeSeparator; };
        bool ok = dateSep(text[4]) && dateSep(text[7]) && (text[10] == QLatin1Char(' ') || text[10] == QLatin1Char('T'))
            && timeSep(text[13]);
        for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15})
            ok = ok && IsDigit(text[i]);
        if (ok) {
            const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
            const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2);
            if (year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) && hour <= 23
                && minute <= 59)
                return EncodeDateTime(year, month, day, hour, minute, 0, 0);
        }
    }
    return FormatStrToDateTime(DatePattern, text, 10);
}

TDataField *TDocumentStore::FindDataComponent(const QString &name) const
{
    // A linear search; with duplicate names the earlier entry in FDataComponents is the one found.
    for (TDataField *f : FDataComponents)
        if (SameTextIgnoringAsciiCase(f->Name(), name))
            return f;
    return nullptr;
}

void TDocumentStore::NotifyAllChanged() const
{
    // Unbound notifications are empty std::functions and are skipped.
    for (const auto *notify : {&OnGeoLayersChanged, &OnPipeLayersChanged, &OnAquiferLayersChanged,
                               &OnDrillDescLayersChanged, &OnManometricSeriesChanged, &OnPumpingSeriesChanged})
        if (*notify)
            (*notify)();
}

void TDocumentStore::ClearDocument()
{
    // The lists are emptied and notified before the fields are cleared.
    FGeoLayers.Clear();
    FPipeLayers.Clear();
    FAquiferLayers.Clear();
    FDrillDescLayers.Clear();
    FManometricSeries.Clear();
    FPumpingSeries.Clear();
    NotifyAllChanged();
    for (TDataField *f : FDataComponents) {
        if (f->Kind() == TFieldKind::PickList)
            f->SetItemIndex(-1);
        else
            f->SetText(QString());
    }
}

QByteArray TDocumentStore::SaveToBytes() const
{
    // The record count is only a sizing hint for the writer's buffer.
    TDocumentWriter w(FManometricSeries.Count() + FPumpingSeries.Count());

    w.BeginSection(SectionLookupValues);
    // Only pick lists with Tag 0 are saved. Their position is written as it stands, including -1
    // or a kept position outside the items.
    for (const TDataField *f : FDataComponents)
        if (f->Kind() == TFieldKind::PickList && f->Tag() == 0) {
            w.Key(FieldKey(f->Name()));
            w.Integer(f->ItemIndex());
            w.EndLine();
        }
    w.EndSection();

    // Numeric fields hold the locale's form; convert them before switching to ".".
    w.BeginSection(SectionTextValues);
    for (const TDataField *f : FDataComponents) {
        // Tag 0 edits are written quoted. Tag 1 edits are numeric and are written unquoted in the
        // "." form. Edits with other tags, and the pick lists and memos, are skipped here.
        if (f->Kind() != TFieldKind::Edit || (f->Tag() != 0 && f->Tag() != 1))
            continue;
        w.Key(FieldKey(f->Name()));
        if (f->Tag() == 1)
            w.Text(DocumentFloatToStr(TextToNumber(f->Text())));
        else
            w.Quoted(f->Text());
        w.EndLine();
    }
    for (const char *memo : {GeneralInformationMemo, OpinionMemo}) {
        // The two memos are written by role even when no such field exists, as "", so their keys
        // are always present.
        const TDataField *f = FindDataComponent(QString::fromLatin1(memo));
        w.Key(FieldRole(QString::fromLatin1(memo)));
        w.Quoted(f ? f->Text() : QString());
        w.EndLine();
    }
    w.EndSection();

    // From here to the end of the function every Float is written with ".".
    TDecimalSeparatorGuard guard(QLatin1Char('.'));
    w.BeginSection(SectionGeology);
    for (int i = 0; i < FGeoLayers.Count(); ++i) {
        const TGeoLayer &l = *FGeoLayers.Items(i);
        // Keys run Line0, Line1, and so on; the reader ignores the keys and takes the fields from
        // the values.
        w.NumberedKey("Line", i);
        w.Float(l.BaseDepth, false);
        // The five codes follow the depth in the order the reader fills RockType through
        // RockComposition.
        for (int code : {l.RockType, l.RockColour, l.RockAge, l.RockSize, l.RockComposition}) {
            w.Delimiter();
            w.Integer(code);
        }
        w.Delimiter();
        w.Quoted(l.Description);
        w.EndLine();
    }
    w.EndSection();

    w.BeginSection(SectionPiping);
    for (int i = 0; i < FPipeLayers.Count(); ++i) {
        const TPipeLayer &l = *FPipeLayers.Items(i);
        w.NumberedKey("Line", i);
        // Field order: end depth, diameter, material, thickness, pipe type, filter opening. It
        // must match the piping reader.
        w.Float(l.EndDepth, false);
        w.Float(l.Diameter);
        w.Delimiter();
        w.Integer(l.Material);
        w.Float(l.Thickness);
        w.Delimiter();
        w.Integer(l.PipeType);
        w.Float(l.FilterOpening);
        w.EndLine();
    }
    w.EndSection();

    w.BeginSection(SectionAquifers);
    for (int i = 0; i < FAquiferLayers.Count(); ++i) {
        const TAquiferLayer &l = *FAquiferLayers.Items(i);
        w.NumberedKey("Line", i);
        w.Float(l.BaseDepth, false);
        w.Delimiter();
        w.Integer(l.HasWater);
        w.EndLine();
    }
    w.EndSection();

    w.BeginSection(SectionDrillDesc);
    for (int i = 0; i < FDrillDescLayers.Count(); ++i) {
        const TDrillDescLayer &l = *FDrillDescLayers.Items(i);
        w.NumberedKey("Line", i);
        w.Float(l.BaseDepth, false);
        w.Float(l.Diameter1);
        w.Float(l.Diameter2);
        w.Float(l.Enlargement);
        w.EndLine();
    }
    w.EndSection();

    const std::pair<const QString &, const TTSeries *> series[] = {{SectionManometric, &FManometricSeries},
                                                                   {SectionPumping, &FPumpingSeries}};
    for (const auto &[name, s] : series) {
        w.BeginSection(name);
        // The current and the previous formatted dates sit in two slots chosen by i % 2, so each
        // record is compared with the one before it without formatting twice. For example, i=3
        // writes slot 1 and compares it with slot 0, which holds the date of i=2.
        char dates[2][48];
        int lengths[2] = {0, 0};
        for (int i = 0; i < s->Count(); ++i) {
            const TTSeriesRec &r = s->Items(i);
            // Dates are stored to the minute: two records in one minute would
            // make a file that cannot be read back, so such a save stops here.
            char *date = dates[i % 2];
            const int length = lengths[i % 2] = FormatFileDate(r.Date, date);
            if (i > 0 && length == lengths[(i + 1) % 2] && std::memcmp(date, dates[(i + 1) % 2], size_t(length)) == 0)
                throw EError(DuplicateRecordMessage(r.Date));
            w.NumberedKey("Rec", i);
            w.Bytes(date, length);
            w.Float(r.Value1);
            w.Float(r.Value2);
            w.Float(r.Value3);
            w.Delimiter();
            w.Integer(r.Code);
            w.Delimiter();
            w.Quoted(r.Comment);
            w.EndLine();
        }
        w.EndSection();
    }
    return w.Result();
}

void TDocumentStore::SaveToFile(const QString &fileName) const
{
    // SaveToBytes builds the whole file first, so a conversion or duplicate-date error raises
    // before SaveFileAtomically is reached.
    SaveFileAtomically(fileName, SaveToBytes());
}

void TDocumentStore::LoadFromFile(const QString &fileName, TDocumentEncoding encoding)
{
    QFile file(fileName);
    // A missing file goes through LoadFromBytes with no bytes, which counts as blank, so the
    // document is cleared and notified just as for an empty file.
    if (!file.exists()) {
        LoadFromBytes(QByteArray());
        return;
    }
    if (!file.open(QIODevice::ReadOnly))
        throw EError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EError(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
    try {
        LoadFromBytes(bytes, encoding);
    } catch (const ENotADocument &e) {
        // Raised again with the file name so the message names the file; every other error passes
        // through unchanged.
        throw ENotADocument(e.Reason(), e.Line(), e.ReadsAsWindows1253(), fileName);
    }
}

void TDocumentStore::LoadFromBytes(const QByteArray &fileBytes, TDocumentEncoding encoding)
{
    const QByteArray bytes = DocumentText(fileBytes, encoding);
    const TSectionStore store = TSectionStore::FromUtf8(bytes);
    // The line number is 0 because this reason concerns the whole file.
    if (!HasDocumentSection(store) && !IsBlankText(bytes))
        throw ENotADocument(ENotADocument::TReason::NoDocumentSection, 0, false);
    TReadDocument doc;

    ForEachEntry(store, SectionLookupValues, [&](QStringView key, QStringView value) {
        // Keys are field names without the "cmb" (here) or "edt" (text values) prefix; keys with
        // no matching field are skipped without error.
        TDataField *f = FindDataComponent(QStringLiteral("cmb") + key.toString());
        if (!f)
            return;
        Assert(f->Kind() == TFieldKind::PickList, "frmmain");
        // A position outside the field's items is kept as is, as TDataField allows.
        doc.Positions.append({f, DocumentStrToInt(Raw(value))});
    });

    ForEachEntry(store, SectionTextValues, [&](QStringView key, QStringView value) {
        TDataField *f = FindDataComponent(QStringLiteral("edt") + key.toString());
        if (!f)
            return;
        Assert(f->Kind() == TFieldKind::Edit || f->Kind() == TFieldKind::Memo, "frmmain");
        // Numeric edits are read with "." and turned into the locale's form for display; every
        // other edit and every memo is only unquoted.
        if (f->Kind() == TFieldKind::Edit && f->Tag() == 1)
            doc.Texts.append({f, NumberToText(DocumentStrToFloat(Raw(value)))}); // shown in the locale's form
        else
            doc.Texts.append({f, UnquoteText(value.toString())});
    });

    {
        // The guard's block covers exactly the layer and series reading, where every number uses
        // ".".
        TDecimalSeparatorGuard guard(QLatin1Char('.'));
        ForEachEntry(store, SectionGeology, [&](QStringView, QStringView value) {
            TFieldReader r(value);
            auto l = std::make_unique<TGeoLayer>();
            l->BaseDepth = r.Float();
            l->RockType = r.Integer();
            l->RockColour = r.Integer();
            l->RockAge = r.Integer();
            l->RockSize = r.Integer();
            l->RockComposition = r.Integer();
            l->Description = r.Text();
            doc.GeoLayers.Add(std::move(l));
        });
        // Each list is sorted once all of its entries are in.
        doc.GeoLayers.Sort();
        ForEachEntry(store, SectionPiping, [&](QStringView, QStringView value) {
            TFieldReader r(value);
            auto l = std::make_unique<TPipeLayer>();
            l->EndDepth = r.Float();
            l->Diameter = r.Float();
            l->Material = r.Integer();
            l->Thickness = r.Float();
            l->PipeType = r.Integer();
            l->FilterOpening = r.Float();
            doc.PipeLayers.Add(std::move(l));
        });
        doc.PipeLayers.Sort();
        ForEachEntry(store, SectionAquifers, [&](QStringView, QStringView value) {
            TFieldReader r(value);
            auto l = std::make_unique<TAquiferLayer>();
            l->BaseDepth = r.Float();
            l->HasWater = r.Integer();
            doc.AquiferLayers.Add(std::move(l));
        });
        doc.AquiferLayers.Sort();
        ForEachEntry(store, SectionDrillDesc, [&](QStringView, QStringView value) {
            TFieldReader r(value);
            auto l = std::make_unique<TDrillDescLayer>();
            l->BaseDepth = r.Float();
            l->Diameter1 = r.Float();
            l->Diameter2 = r.Float();
            l->Enlargement = r.Float();
            doc.DrillDescLayers.Add(std::move(l));
        });
        doc.DrillDescLayers.Sort();
        ReadSeries(store, SectionManometric, doc.ManometricSeries);
        ReadSeries(store, SectionPumping, doc.PumpingSeries);
    }

    // Everything was read: only now does the document change.
    ClearDocument();
    for (const auto &[field, position] : doc.Positions)
        field->SetItemIndex(position);
    for (const auto &[field, text] : doc.Texts)
        field->SetText(text);
    FGeoLayers.Swap(doc.GeoLayers);
    FPipeLayers.Swap(doc.PipeLayers);
    FAquiferLayers.Swap(doc.AquiferLayers);
    FDrillDescLayers.Swap(doc.DrillDescLayers);
    FManometricSeries.Swap(doc.ManometricSeries);
    FPumpingSeries.Swap(doc.PumpingSeries);
    NotifyAllChanged();
}
