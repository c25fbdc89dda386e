/*
 * Tests the document store's text format. SaveToBytes writes a UTF-8 byte-order mark, then
 * bracketed sections of key=value lines with CRLF ends and a blank line after each section, and
 * LoadFromBytes or LoadFromFile reads such files back. The helpers strip the mark, cut out one
 * section's lines, and fill every field, layer list and series, so that a round trip covers all of
 * them. The tests check the exact bytes written, the reader's tolerance of hand-written files,
 * that a failed read or save leaves the document and the old file as they were, that output does
 * not depend on the locale, and the order of ClearDocument's notifications.
 */
#include <cfloat>
#include <cmath>
#include <QRegularExpression>

#include "dates.h"
#include "document_fixture.h"
#include "errors.h"
#include "format_settings.h"
#include "test_helpers.h"
#include "values.h"

namespace {

// The UTF-8 byte-order mark; test EmptyDocument expects SaveToBytes to start with it.
const QByteArray Bom("\xEF\xBB\xBF");

// Drops the 3-byte mark when it is present and decodes the rest as UTF-8; bytes without the mark
// are decoded as they are.
QString Text(const QByteArray &bytes) { return QString::fromUtf8(bytes.startsWith(Bom) ? bytes.mid(3) : bytes); }

// The lines of one section of a written file, without the header.
QStringList SectionLines(const QByteArray &bytes, const QString &name)
{
    // Splits on CRLF only, matching the writer; a file with bare LF ends would come back as a
    // single line.
    const QStringList lines = Text(bytes).split(QStringLiteral("\r\n"));
    // The header must match exactly, case included, e.g. "[lookupvalues]".
    const int start = lines.indexOf(QLatin1Char('[') + name + QLatin1Char(']'));
    if (start < 0)
        return {};
    QStringList result;
    // Collects lines up to the blank line that the writer puts after every section, or up to the
    // end of the file.
    for (int i = start + 1; i < lines.size() && !lines[i].isEmpty(); ++i)
        result.append(lines[i]);
    return result;
}

// Every field, layer list and series filled.
void FillDocument(THeadlessDocument &doc)
{
    // n counts catalogue entries from 1, so neighbouring fields get different values.
    int n = 0;
    for (const TFieldInfo &info : FieldCatalogue()) {
        THeadlessField &f = *doc.Fields.Field(info.Name);
        ++n;
        // n % 7 - 1 runs from -1 to 5, so some pick lists stay unselected (-1).
        if (info.Kind == TFieldKind::PickList)
            f.SetItemIndex(n % 7 - 1);
        else if (info.Kind == TFieldKind::Edit && info.Tag == 1)
            f.SetText(n % 5 == 0 ? QString() : QString::number(n * 1.25 - 100));
        else
            f.SetText(QStringLiteral("Τιμή %1 \"εντός\"").arg(info.Name));
    }
    // The line break and the run of spaces are flattened on the way through the file;
    // RoundTripIsByteForByte expects "Πρώτη γραμμή δεύτερη γραμμή" back.
    doc.Field("edtGeneralInformation").SetText(QStringLiteral("Πρώτη γραμμή\r\nδεύτερη   γραμμή"));
    for (int i = 0; i < 3; ++i) {
        // Base depths 30.5, 20.5 and 10.5. The "$" is the item separator in layer lines, and the
        // read-back expects "Άμμος 2", so it is dropped.
        TGeoLayer g{30.5 - i * 10, i, i + 1, -1, 2, 3, QStringLiteral("Άμμος $%1").arg(i)};
        doc.Store.FGeoLayers.Add(g);
        // A null thickness and a very small filter opening check that unusual numbers survive the
        // text form.
        doc.Store.FPipeLayers.Add(TPipeLayer{12.0 * (i + 1), 203.2, NullNumber, 1.5e-7, i, 1});
        doc.Store.FAquiferLayers.Add(TAquiferLayer{45.0 + i, i % 2});
        doc.Store.FDrillDescLayers.Add(TDrillDescLayer{100.0 * (i + 1), 444.5, NullNumber, 1e20});
    }
    // Sorting by base depth puts 10.5 first, which the round-trip test relies on through Items(0).
    doc.Store.FGeoLayers.Sort();
    const TDateTime start = EncodeDateTime(2009, 6, 23, 10, 0);
    for (int i = 0; i < 5; ++i) {
        // AddDate returns the new record's index. i / 24.0 days spaces the records one hour apart.
        TTSeriesRec &p = doc.Store.FPumpingSeries.Items(doc.Store.FPumpingSeries.AddDate(start + i / 24.0));
        p.Value1 = i * 60;
        p.Value2 = 35.2 + i;
        p.Value3 = i == 2 ? NullNumber : 4.5;
        p.Code = i % 3;
        // Manometric records start 400 days earlier and are 30 days apart. The brackets in the
        // comment are dropped on the way, so "Μέτρηση [3]" reads back as "Μέτρηση 3".
        TTSeriesRec &m = doc.Store.FManometricSeries.Items(doc.Store.FManometricSeries.AddDate(start - 400 + i * 30));
        m.Value1 = -12.75 + i;
        m.Code = i % 2 ? 0 : -1;
        m.Comment = QStringLiteral("Μέτρηση [%1]").arg(i);
    }
}

} // namespace

TEST(DocumentWriter, EmptyDocument)
{
    THeadlessDocument doc;
    const QByteArray bytes = doc.Store.SaveToBytes();
    // An empty document still writes every pick list, each with -1 for no selection, starting with
    // service and network.
    EXPECT_TRUE(bytes.startsWith(Bom + "[lookupvalues]\r\nservice=-1\r\nnetwork=-1\r\n"));
    // The text section ends with Opinion and a blank line. Empty layer lists and series write no
    // section at all, which is why only two headers are counted.
    EXPECT_TRUE(bytes.endsWith("\r\nchemaeqsaltgroup=\"\"\r\nGeneralInformation=\"\"\r\nOpinion=\"\"\r\n\r\n"));
    EXPECT_EQ(Text(bytes).count(QRegularExpression(QStringLiteral("^\\["), QRegularExpression::MultilineOption)), 2);

    const QStringList lookups = SectionLines(bytes, QStringLiteral("lookupvalues"));
    EXPECT_EQ(lookups.size(), 20);
    EXPECT_EQ(lookups.filter(QRegularExpression(QStringLiteral("=-1$"))).size(), 20);
    const QStringList texts = SectionLines(bytes, QStringLiteral("textvalues"));
    // 49 + 158 + 2 entries. The 158 entries with an empty number are written as -99999, and the
    // other 51 as an empty quoted string.
    EXPECT_EQ(texts.size(), 49 + 158 + 2);
    EXPECT_EQ(texts.filter(QRegularExpression(QStringLiteral("=-99999$"))).size(), 158);
    EXPECT_EQ(texts.filter(QRegularExpression(QStringLiteral("=\"\"$"))).size(), 49 + 2);
    EXPECT_TRUE(texts.contains(QStringLiteral("servicedepartment=\"\"")));
    EXPECT_TRUE(texts.contains(QStringLiteral("mapx=-99999")));
    // Editor inputs such as the database id are not part of the file.
    EXPECT_FALSE(texts.contains(QStringLiteral("databaseid=\"\"")));
    // Every line feed in the output belongs to a CRLF pair.
    EXPECT_EQ(Text(bytes).count(QStringLiteral("\r\n")), Text(bytes).count(QLatin1Char('\n')));
}

TEST(DocumentWriter, LayerAndSeriesLines)
{
    THeadlessDocument doc;
    doc.Field("cmbService").SetItemIndex(2);
    doc.Field("edtMapX").SetText(QStringLiteral("350.25"));
    // Saving trims the ends, removes "$", "=", brackets and line breaks, and collapses runs of
    // spaces: this text is written as "Τμήμα Υδρολογίας Α".
    doc.Field("edtServiceDepartment").SetText(QStringLiteral("  Τμήμα $ Υδρολογίας = [Α]\r\n  "));
    // Added at depth 40 and then 12.5; after Sort the 12.5 layer is written as Line0.
    doc.Store.FGeoLayers.Add(TGeoLayer{40, 2, 0, 0, 1, 2, QString()});
    doc.Store.FGeoLayers.Add(TGeoLayer{12.5, 0, 3, -1, 1, 2, QString()});
    doc.Store.FGeoLayers.Sort();
    // The items are not written in constructor order: {24, 150, Null, 2.5, 1, 3} becomes
    // "24$150$1$-99999$3$2.5", with the null written as -99999.
    doc.Store.FPipeLayers.Add(TPipeLayer{24, 150, NullNumber, 2.5, 1, 3});
    // The 40 seconds are not written, because dates are written to the minute: "2009/06/23 10:00".
    TTSeriesRec &r = doc.Store.FPumpingSeries.Items(doc.Store.FPumpingSeries.AddDate(EncodeDateTime(2009, 6, 23, 10, 0, 40)));
    r.Value1 = 0;
    r.Value2 = 35.2;
    r.Value3 = 4.5;
    r.Code = 1;
    const QByteArray bytes = doc.Store.SaveToBytes();
    EXPECT_TRUE(bytes.contains("\r\nservice=2\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nmapx=350.25\r\n"));
    EXPECT_TRUE(Text(bytes).contains(QStringLiteral("\r\nservicedepartment=\"Τμήμα Υδρολογίας Α\"\r\n")));
    EXPECT_TRUE(bytes.endsWith("Opinion=\"\"\r\n\r\n"
                               "[geologicalsection]\r\nLine0=12.5$0$3$-1$1$2$\"\"\r\nLine1=40$2$0$0$1$2$\"\"\r\n\r\n"
                               "[pipinglayers]\r\nLine0=24$150$1$-99999$3$2.5\r\n\r\n"
                               "[pumpingseries]\r\nRec0=2009/06/23 10:00$0$35.2$4.5$1$\"\"\r\n\r\n"));
}

TEST(DocumentIO, RoundTripIsByteForByte)
{
    THeadlessDocument a;
    FillDocument(a);
    const QByteArray first = a.Store.SaveToBytes();

    THeadlessDocument b;
    b.Store.LoadFromBytes(first);
    // Saving what was loaded must reproduce the first file exactly, so every value's text form
    // reads back to the same value.
    EXPECT_EQ(b.Store.SaveToBytes(), first);

    EXPECT_EQ(b.Field("edtGeneralInformation").Text(), QStringLiteral("Πρώτη γραμμή δεύτερη γραμμή"));
    EXPECT_EQ(b.Field("edtServiceDepartment").Text(), QStringLiteral("Τιμή edtServiceDepartment \"εντός\""));
    EXPECT_EQ(b.Field("edtMapX").Text(), a.Field("edtMapX").Text());
    EXPECT_EQ(b.Field("cmbBasin").ItemIndex(), a.Field("cmbBasin").ItemIndex());
    EXPECT_TRUE(b.Field("edtDatabaseID").Text().isEmpty()); // editor inputs are never saved
    ASSERT_EQ(b.Store.FGeoLayers.Count(), 3);
    EXPECT_EQ(b.Store.FGeoLayers.Items(0)->BaseDepth, 10.5);
    EXPECT_EQ(b.Store.FGeoLayers.Items(0)->Description, QStringLiteral("Άμμος 2"));
    EXPECT_EQ(b.Store.FPipeLayers.Items(0)->Thickness, NullNumber);
    EXPECT_EQ(b.Store.FPipeLayers.Items(0)->FilterOpening, 1.5e-7);
    EXPECT_EQ(b.Store.FDrillDescLayers.Items(2)->Enlargement, 1e20);
    ASSERT_EQ(b.Store.FPumpingSeries.Count(), 5);
    EXPECT_EQ(b.Store.FPumpingSeries.Items(2).Value3, NullNumber);
    // 35.2 + 4 is 39.2, and the text form reads back to that exact double.
    EXPECT_EQ(b.Store.FPumpingSeries.Items(4).Value2, 39.2);
    EXPECT_EQ(b.Store.FManometricSeries.Items(3).Comment, QStringLiteral("Μέτρηση 3"));

    // Through a file as well.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("borehole.bhd"));
    b.Store.SaveToFile(path);
    // SaveToFile writes the same bytes as SaveToBytes.
    EXPECT_EQ(ReadAll(path), first);
    THeadlessDocument c;
    c.Store.LoadFromFile(path);
    EXPECT_EQ(c.Store.SaveToBytes(), first);
}

TEST(DocumentReader, ToleratesHandWrittenFiles)
{
    // No byte-order mark, mixed line ends, case, blanks, comments, unknown
    // sections and keys, repeated keys and sections, lines out of order.
    const QByteArray file =
        "stray=line before any section\n"
        "[LOOKUPVALUES]\r\n"
        "  SERVICE  =  3 \r"
        "; a comment\n"
        "service=5\n"
        "\xC5\xBF" "ervice=6\n" // a long s is no letter case of "s"
        "nosuchfield=7\n"
        "\n"
        "[TextValues]\n"
        "MapX = 1.5e3\n"
        "ServiceDepartment=\"Τμήμα\"\n"
        "boreholename=x\n"
        "GENERALINFORMATION=\"Σχόλιο\"\n"
        "[Unknown]\n"
        "a=b\n"
        "[lookupvalues]\n"
        "network=4\n"
        "[GeologicalSection]\n"
        "Line0=40$1$1$1$1$1$\"Κάτω\"$extra\n"
        "Line1=12.5$2$2$2$2$2$\"Πάνω\"\n"
        "[pumpingseries]\n"
        "Rec0=2009/06/23 12:00$1$2$3$0$\"\"\n"
        "Rec1=2009-6-23T10:00$4$5$6$1$\"β\"\n"
        "Rec2=2009/06/23 11:00$7$8$9$2$\"γ\"\n";
    THeadlessDocument doc;
    doc.Store.LoadFromBytes(file);
    // The line ends in a bare CR, the key is in another case and padded with spaces, and the value
    // is padded too. The reader still takes 3. The later "service=5" is a repeated key, and the
    // first occurrence wins.
    EXPECT_EQ(doc.Field("cmbService").ItemIndex(), 3);
    EXPECT_EQ(doc.Field("cmbNetwork").ItemIndex(), -1); // a repeated section is not read
    // 1.5e3 is parsed as a number and shown as "1500".
    EXPECT_EQ(doc.Field("edtMapX").Text(), QStringLiteral("1500"));
    EXPECT_EQ(doc.Field("edtServiceDepartment").Text(), QStringLiteral("Τμήμα"));
    EXPECT_EQ(doc.Field("edtBoreholeName").Text(), QStringLiteral("x")); // too short to unquote
    EXPECT_EQ(doc.Field("edtGeneralInformation").Text(), QStringLiteral("Σχόλιο"));
    // The extra item after the description in Line0 is ignored. The layers are sorted by depth
    // after reading, so the 12.5 "Πάνω" layer comes first.
    ASSERT_EQ(doc.Store.FGeoLayers.Count(), 2);
    EXPECT_EQ(doc.Store.FGeoLayers.Items(0)->Description, QStringLiteral("Πάνω"));
    EXPECT_EQ(doc.Store.FGeoLayers.Items(1)->BaseDepth, 40);
    // The records arrive out of order and one uses "2009-6-23T10:00". After reading they are in
    // date order, e.g. index 0 is Rec1 at 10:00 with code 1.
    ASSERT_EQ(doc.Store.FPumpingSeries.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TTSeriesRec &r = doc.Store.FPumpingSeries.Items(i);
        EXPECT_EQ(r.Date, EncodeDateTime(2009, 6, 23, 10 + i, 0));
        EXPECT_EQ(r.Code, (i + 1) % 3); // each value stays with its own date
    }
    EXPECT_EQ(doc.Store.FPumpingSeries.Items(0).Value1, 4);
}

TEST(DocumentReader, ErrorsLeaveTheDocumentUnchanged)
{
    // With the default settings the decimal separator is '.', so "1,5" is rejected and the
    // messages are fixed.
    TFormatSettingsGuard defaults{TFormatSettings()};
    struct TCase {
        const char *File;
        const char *Message;
        const char *Class;
    };
    const TCase cases[] = {
        {"[lookupvalues]\nservice=x\n", "'x' is not a valid integer value", "convert"},
        {"[lookupvalues]\nservice=99999999999\n", "'99999999999' is not a valid integer value", "convert"},
        {"[textvalues]\nmapx=1,5\n", "'1,5' is not a valid floating point value", "convert"},
        {"[textvalues]\nmapx=\n", "'' is not a valid floating point value", "convert"},
        {"[geologicalsection]\nLine0=12.5$0$3\n", "'12.5$0$3'\r\nThis string does not have that many items: 4", "list"},
        {"[pipinglayers]\nLine0=1$2$3.5$4$5$6\n", "'3.5' is not a valid integer value", "convert"},
        {"[aquiferlayers]\nLine0=1\n", "'1'\r\nThis string does not have that many items: 2", "list"},
        {"[drilldesclayers]\nLine0=a$1$2$3\n", "'a' is not a valid floating point value", "convert"},
        {"[manometricseries]\nRec0=2009/13/01 10:00$1$2$3$0$\"\"\n",
         "'2009/13/01 10:00' is not a valid date and time according to the format 'yyyy/mm/dd hh:nn'.", "convert"},
        {"[manometricseries]\nRec0=2009/06/23 10:00:30$1$2$3$0$\"\"\n",
         "'2009/06/23 10:00:30' is not a valid date and time according to the format 'yyyy/mm/dd hh:nn'.", "convert"},
        {"[pumpingseries]\nRec0=2009/06/23 10:00$1$2$3$0$\"\"\nRec1=2009/06/22 10:00$1$2$3$0$\"\"\n"
         "Rec2=2009/06/23 10:00$1$2$3$0$\"\"\n",
         "Η εγγραφή με ημ/α: 23/06/2009 10:00:00 ήδη υπάρχει στη χρονοσειρά", "error"},
        {"[pumpingseries]\nRec0=2009/06/23 10:00$1$2$3$0\n", "'2009/06/23 10:00$1$2$3$0'\r\nThis string does not have that many items: 6",
         "list"},
    };

    THeadlessDocument doc;
    FillDocument(doc);
    int notified = 0;
    doc.Store.OnPumpingSeriesChanged = [&] { ++notified; };
    const QByteArray before = doc.Store.SaveToBytes();
    for (const TCase &c : cases) {
        // A valid beginning: the error comes after fields and lists were read.
        // Valid sections besides the failing one: the error comes after
        // fields or lists were read.
        QByteArray file = c.File;
        // Each valid section is put in front of the failing case unless the case starts with the
        // same header. A repeated section is not read (ToleratesHandWrittenFiles), so that would
        // hide the case.
        for (const char *valid : {"[lookupvalues]\nnetwork=1\n", "[textvalues]\nboreholename=\"Νέα\"\n",
                                  "[geologicalsection]\nLine0=1$1$1$1$1$1$\"\"\n"})
            if (!QByteArray(c.File).startsWith(QByteArray(valid).left(QByteArray(valid).indexOf('\n'))))
                file = valid + file;
        QString message, kind;
        try {
            doc.Store.LoadFromBytes(file);
        } catch (const EListError &e) {
            message = e.message(), kind = QStringLiteral("list");
        } catch (const EConvertError &e) {
            message = e.message(), kind = QStringLiteral("convert");
        } catch (const EError &e) {
            message = e.message(), kind = QStringLiteral("error");
        }
        EXPECT_EQ(message, QString::fromUtf8(c.Message)) << c.File;
        EXPECT_EQ(kind, QString::fromLatin1(c.Class)) << c.File;
        // Comparing the saved bytes with the bytes saved before the loop proves that fields, lists
        // and series were all restored after the error.
        EXPECT_EQ(doc.Store.SaveToBytes(), before) << c.File;
        // The reader must give back the decimal separator it changed while reading, even when it
        // throws.
        EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char('.'));
    }
    // No failed load replaced the pumping series, so its change notification never fired.
    EXPECT_EQ(notified, 0);
}

TEST(DocumentReader, CodesOutsideTheItemsAreKept)
{
    THeadlessDocument doc;
    doc.Field("cmbService").SetItems({QStringLiteral("Α"), QStringLiteral("Β")});
    doc.Store.LoadFromBytes("[lookupvalues]\nservice=42\nnetwork=-7\n");
    // A code beyond the pick list's two items is kept as it is, with empty text, and it is written
    // back unchanged, as is a negative code such as -7.
    EXPECT_EQ(doc.Field("cmbService").ItemIndex(), 42);
    EXPECT_TRUE(doc.Field("cmbService").Text().isEmpty());
    const QByteArray bytes = doc.Store.SaveToBytes();
    EXPECT_TRUE(bytes.contains("\r\nservice=42\r\nnetwork=-7\r\n"));
}

TEST(DocumentIO, FilesAreTheSameUnderEveryLocale)
{
    THeadlessDocument a;
    QByteArray written;
    {
        TFormatSettingsGuard greek(CommaLocaleSettings());
        // Under the comma locale the text "1,5" is written as "1.5". The text "-99999" is written
        // as the null number and reads back as empty text.
        a.Field("edtMapX").SetText(QStringLiteral("1,5"));
        a.Field("edtAltitude").SetText(QStringLiteral("-99999"));
        a.Store.FManometricSeries.AddDate(EncodeDateTime(2010, 3, 4, 5, 6));
        written = a.Store.SaveToBytes();
        EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char(','));
        EXPECT_TRUE(written.contains("\r\nmapx=1.5\r\n"));
        // A record with no values set is written with -99999 for each value and -1 for its code.
        EXPECT_TRUE(written.contains("\r\nRec0=2010/03/04 05:06$-99999$-99999$-99999$-1$\"\"\r\n"));

        THeadlessDocument back;
        back.Store.LoadFromBytes(written);
        EXPECT_EQ(back.Field("edtMapX").Text(), QStringLiteral("1,5"));
        EXPECT_TRUE(back.Field("edtAltitude").Text().isEmpty());
        // The locale's own separators are read too.
        back.Store.LoadFromBytes("[manometricseries]\nRec0=2010-03-04 05.06$1$2$3$4$\"\"\n");
        EXPECT_EQ(back.Store.FManometricSeries.Items(0).Date, EncodeDateTime(2010, 3, 4, 5, 6));
    }
    THeadlessDocument b;
    b.Store.LoadFromBytes(written);
    // Read outside the comma locale, the same file shows "1.5", and saving again gives identical
    // bytes.
    EXPECT_EQ(b.Field("edtMapX").Text(), QStringLiteral("1.5"));
    EXPECT_EQ(b.Store.FManometricSeries.Items(0).Date, EncodeDateTime(2010, 3, 4, 5, 6));
    EXPECT_EQ(b.Store.SaveToBytes(), written);
}

TEST(DocumentStore, ClearDocumentAndNotifications)
{
    THeadlessDocument doc;
    FillDocument(doc);
    doc.Field("cmbService").SetItems({QStringLiteral("Α")});
    QStringList calls;
    doc.Store.OnGeoLayersChanged = [&] { calls << QStringLiteral("geo"); };
    doc.Store.OnPipeLayersChanged = [&] { calls << QStringLiteral("pipe"); };
    doc.Store.OnAquiferLayersChanged = [&] { calls << QStringLiteral("aquifer"); };
    doc.Store.OnDrillDescLayersChanged = [&] { calls << QStringLiteral("drill"); };
    doc.Store.OnManometricSeriesChanged = [&] { calls << QStringLiteral("manometric"); };
    doc.Store.OnPumpingSeriesChanged = [&] {
        calls << QStringLiteral("pumping");
        EXPECT_EQ(doc.Store.FPumpingSeries.Count(), 0); // notified after the lists were emptied
    };
    TTSeries *pumping = &doc.Store.FPumpingSeries;
    doc.Store.ClearDocument();
    EXPECT_EQ(calls.join(QLatin1Char(' ')), QStringLiteral("geo pipe aquifer drill manometric pumping"));
    // ClearDocument empties the series in place rather than replacing the object.
    EXPECT_EQ(&doc.Store.FPumpingSeries, pumping);
    EXPECT_EQ(doc.Store.FGeoLayers.Count() + doc.Store.FManometricSeries.Count(), 0);
    for (TDataField *f : doc.Store.FDataComponents) {
        EXPECT_TRUE(f->Text().isEmpty()) << f->Name().toStdString();
        if (f->Kind() == TFieldKind::PickList) {
            EXPECT_EQ(f->ItemIndex(), -1);
        }
    }
    EXPECT_EQ(doc.Field("cmbService").Items().size(), 1); // items stay

    // Names are matched case-insensitively, but only by ASCII case: the long s does not match "s".
    EXPECT_EQ(doc.Store.FindDataComponent(QStringLiteral("CMBservice")), &doc.Field("cmbService"));
    EXPECT_EQ(doc.Store.FindDataComponent(QStringLiteral("cmbNothing")), nullptr);
    EXPECT_EQ(doc.Store.FindDataComponent(QStringLiteral("cmb\u017Fervice")), nullptr);
}

TEST(DocumentFiles, MissingFileReadsEmptyAndFailedSaveKeepsTheOldFile)
{
    TFormatSettingsGuard defaults{TFormatSettings()};
    QTemporaryDir dir;
    THeadlessDocument doc;
    FillDocument(doc);
    // Loading a missing file does not throw. It leaves an empty document, clearing what
    // FillDocument put there.
    doc.Store.LoadFromFile(dir.filePath(QStringLiteral("none.bhd")));
    EXPECT_EQ(doc.Store.FPumpingSeries.Count(), 0);
    EXPECT_TRUE(doc.Field("edtMapX").Text().isEmpty());

    const QString path = dir.filePath(QStringLiteral("old.bhd"));
    WriteAll(path, "old content");
    doc.Field("edtMapX").SetText(QStringLiteral("not a number"));
    // The save fails while converting the field, before the file is touched, so the old content
    // stays.
    EXPECT_EQ(MessageOf<EConvertError>([&] { doc.Store.SaveToFile(path); }),
              QStringLiteral("'not a number' is not a valid floating point value"));
    EXPECT_EQ(ReadAll(path), QByteArray("old content"));

    // Two records in one minute would give a file that cannot be read back.
    doc.Field("edtMapX").SetText(QString());
    doc.Store.FPumpingSeries.Clear();
    doc.Store.FPumpingSeries.AddDate(EncodeDateTime(2009, 6, 23, 10, 0, 0));
    doc.Store.FPumpingSeries.AddDate(EncodeDateTime(2009, 6, 23, 10, 0, 40));
    // Records at 10:00:00 and 10:00:40 would both be written as 10:00. The save refuses and names
    // the second record's date.
    EXPECT_EQ(MessageOf<EError>([&] { doc.Store.SaveToFile(path); }),
              QStringLiteral("Η εγγραφή με ημ/α: 23/06/2009 10:00:40 ήδη υπάρχει στη χρονοσειρά"));
    EXPECT_EQ(ReadAll(path), QByteArray("old content"));
    doc.Store.FPumpingSeries.Clear();

    // A path that cannot be written: a folder.
    doc.Field("edtMapX").SetText(QString());
    // Saving to a folder path throws an EError with a message and leaves the folder in place.
    EXPECT_FALSE(MessageOf<EError>([&] { doc.Store.SaveToFile(dir.path()); }).isEmpty());
    EXPECT_TRUE(QFileInfo(dir.path()).isDir());
}

TEST(DocumentWriter, NumbersInTheGeneralFormat)
{
    // Whole numbers take a shorter road in the writer; both must agree.
    THeadlessDocument doc;
    // The values include zero and negative zero, 1e15 and 1e16, integers up to 15 digits,
    // fractions, and 2^52 + 1. Each aquifer line must equal "Line<i>=" followed by FloatToText of
    // the value and "$0".
    const double values[] = {0, -0.0, 1, -1, 37, -99999, 123456789012345, -999999999999999, 1e15, 1e16, 0.5,
                             -12.75, 1.5e-7, 2.5e20, 4503599627370497.0};
    for (double v : values)
        doc.Store.FAquiferLayers.Add(TAquiferLayer{v, 0});
    const QStringList lines = SectionLines(doc.Store.SaveToBytes(), QStringLiteral("aquiferlayers"));
    ASSERT_EQ(lines.size(), int(std::size(values)));
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], QStringLiteral("Line%1=%2$0").arg(i).arg(FloatToText(values[i])));
}

TEST(DocumentIO, TheLargestNumbersReadBack)
{
    THeadlessDocument doc;
    // The extremes and their near neighbours must be written so that reading does not overflow to
    // infinity, e.g. DBL_MAX must not round up past the largest double.
    for (double v : {DBL_MAX, -DBL_MAX, 1.797693134862314e308, DBL_MIN, 5e-324})
        doc.Store.FGeoLayers.Add(TGeoLayer{v, 1, 1, 1, 1, 1, QString()});
    doc.Store.FGeoLayers.Sort();
    doc.Field("edtWTCoordX").SetText(NumberToText(DBL_MAX));
    const QByteArray saved = doc.Store.SaveToBytes();
    THeadlessDocument back;
    back.Store.LoadFromBytes(saved);
    ASSERT_EQ(back.Store.FGeoLayers.Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(std::isfinite(back.Store.FGeoLayers.Items(i)->BaseDepth)) << i;
    EXPECT_EQ(back.Store.SaveToBytes(), saved);
}

TEST(DocumentReader, QuoteHelpers)
{
    EXPECT_EQ(QuoteText(QStringLiteral("a")), QStringLiteral("\"a\""));
    // Only the outer quotes are removed; a quote inside stays.
    EXPECT_EQ(UnquoteText(QStringLiteral("\"a\"b\"")), QStringLiteral("a\"b"));
    // Two characters without surrounding quotes give an empty string, while a single character
    // comes back unchanged.
    EXPECT_EQ(UnquoteText(QStringLiteral("ab")), QString());
    EXPECT_EQ(UnquoteText(QStringLiteral("a")), QStringLiteral("a"));
    // Leading spaces are accepted and INT_MIN fits, while INT_MAX + 1 is rejected with a convert
    // error.
    EXPECT_EQ(DocumentStrToInt(QStringLiteral(" -2147483648")), INT_MIN);
    EXPECT_EQ(MessageOf<EConvertError>([] { DocumentStrToInt(QStringLiteral("2147483648")); }),
              QStringLiteral("'2147483648' is not a valid integer value"));
}
