// Runs the built stratavel-cli, which sits beside this test executable.

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "hostile_folders.h"
#include "test_helpers.h"

namespace {

// Code stays -1 when the process did not finish in time and becomes -2 when it did not exit
// normally, so neither can be mistaken for the 0, 1 or 2 the tests expect.
struct TRun {
    int Code = -1;
    QString Out;
    QString Err;
};

// Starts stratavel-cli from this executable's own folder with the arguments passed directly, with
// no shell involved, and waits up to 60 seconds; on timeout it records a non-fatal failure and
// returns with Code -1 and no output.
TRun Cli(const QStringList &args)
{
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/stratavel-cli"), args);
    TRun r;
    // waitForFinished also returns false when the program could not be started, so a missing
    // executable ends up here too.
    if (!p.waitForFinished(60000)) {
        ADD_FAILURE() << "stratavel-cli did not finish";
        return r;
    }
    r.Code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    // Both streams are read only after the exit and are decoded as UTF-8, so the Greek messages
    // compare as text.
    r.Out = QString::fromUtf8(p.readAllStandardOutput());
    r.Err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// STRATAVEL_SOURCE_DIR is joined to the path by string-literal concatenation, so it must be a
// string literal when compiling.
QString Example(const char *name) { return QStringLiteral(STRATAVEL_SOURCE_DIR "/data/examples/") + QString::fromLatin1(name); }

// A file that cannot be opened reads as empty, so comparing it with expected non-empty contents
// still fails.
QByteArray ReadAll(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE here returns only from this helper, not from the test, so the test goes on after a
// failed open.
void WriteAll(const QString &fileName, const QByteArray &bytes)
{
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Exit code 2 means a wrong command line: nothing may appear on stdout, and stderr must begin with
// the program's name.
TEST(Cli, HelpAndWrongUsage)
{
    const TRun help = Cli({QStringLiteral("--help")});
    EXPECT_EQ(help.Code, 0);
    EXPECT_TRUE(help.Out.startsWith(QStringLiteral("Usage: stratavel-cli")));
    EXPECT_TRUE(help.Err.isEmpty());

    const QString doc = Example("borehole.bhd");
    // The cases are: no arguments, an unknown command, check with no file, an unknown option
    // before the command, dump with two files, export-series with a section or number it rejects,
    // ts-convert with version 3, and --lookup or --version left without a value.
    const QStringList wrong[] = {
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("check")},
        {QStringLiteral("--nosuchoption"), QStringLiteral("check"), doc},
        {QStringLiteral("dump"), doc, doc},
        {QStringLiteral("export-series"), doc, QStringLiteral("geology"), QStringLiteral("1"), QStringLiteral("x")},
        {QStringLiteral("export-series"), doc, QStringLiteral("pumping"), QStringLiteral("4"), QStringLiteral("x")},
        {QStringLiteral("ts-convert"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("--version"), QStringLiteral("3")},
        {QStringLiteral("check"), doc, QStringLiteral("--lookup")},
        // After a command --version is ts-convert's, and wants its value.
        {QStringLiteral("ts-convert"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("--version")},
    };
    for (const QStringList &args : wrong) {
        const TRun r = Cli(args);
        // The joined arguments show which command line failed.
        EXPECT_EQ(r.Code, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.Out.isEmpty());
        EXPECT_TRUE(r.Err.startsWith(QStringLiteral("stratavel-cli: "))) << r.Err.toStdString();
    }
}

// --version with no command prints the four build numbers on one line and exits with 0.
TEST(Cli, VersionAlonePrintsTheProgramsVersion)
{
    const TRun r = Cli({QStringLiteral("--version")});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_EQ(r.Out, QStringLiteral("stratavel-cli %1.%2.%3.%4\n")
                         .arg(STRATAVEL_VERSION_MAJOR)
                         .arg(STRATAVEL_VERSION_MINOR)
                         .arg(STRATAVEL_VERSION_RELEASE)
                         .arg(STRATAVEL_VERSION_BUILD));
    EXPECT_TRUE(r.Err.isEmpty());
}

// check exits with 0 only when every document loads. Each good one gets an ok line on stdout in
// argument order, each failure gets one line on stderr, and a failure does not stop the documents
// after it.
TEST(Cli, CheckReportsEachDocument)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.bhd"));
    // Two pumping records with the same date and time, so loading fails with the program's Greek
    // message saying the record with that date already exists in the time series.
    WriteAll(bad, "[pumpingseries]\nRec0=2009/06/23 10:00$1$2$3$0$\"\"\nRec1=2009/06/23 10:00$1$2$3$0$\"\"\n");
    const QString missing = dir.filePath(QStringLiteral("missing.bhd"));

    const TRun ok = Cli({QStringLiteral("check"), Example("borehole.bhd"), Example("spring.bhd")});
    EXPECT_EQ(ok.Code, 0) << ok.Err.toStdString();
    EXPECT_EQ(ok.Out, Example("borehole.bhd")
                          + QStringLiteral(": ok, 8 geological layers, 8 piping layers, 4 aquifer layers, 3 drilling "
                                           "description layers, 54 manometric records, 55 pumping records\n")
                          + Example("spring.bhd")
                          + QStringLiteral(": ok, 0 geological layers, 0 piping layers, 0 aquifer layers, 0 drilling "
                                           "description layers, 36 manometric records, 0 pumping records\n"));

    // Order bad, good, missing: the good document is still reported on stdout between the two
    // failures, and the run ends with 1.
    const TRun mixed = Cli({QStringLiteral("check"), bad, Example("spring.bhd"), missing});
    EXPECT_EQ(mixed.Code, 1);
    EXPECT_TRUE(mixed.Out.startsWith(Example("spring.bhd") + QStringLiteral(": ok, ")));
    // SkipEmptyParts drops the empty piece after the last newline, so exactly two lines remain.
    const QStringList errors = mixed.Err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].startsWith(bad + QStringLiteral(": Η εγγραφή με ημ/α: "))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].endsWith(QStringLiteral(" ήδη υπάρχει στη χρονοσειρά")));
    EXPECT_EQ(errors[1], missing + QStringLiteral(": No such file"));

    // A text file that is not a document is not "ok".
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    // The file begins like the series files below, with Version= and Title= lines, yet check must
    // still reject it as a document.
    WriteAll(text, "Version=2\r\nTitle=level\r\n");
    const TRun notADocument = Cli({QStringLiteral("check"), text});
    EXPECT_EQ(notADocument.Code, 1);
    EXPECT_TRUE(notADocument.Out.isEmpty());
    EXPECT_TRUE(notADocument.Err.contains(QStringLiteral("is not a borehole document"))) << notADocument.Err.toStdString();
}

// normalize loads a document and writes it in the program's form. The example files come back byte
// for byte, which also checks that the output uses CRLF line endings.
TEST(Cli, NormalizeRewritesInTheProgramsOwnForm)
{
    QTemporaryDir dir;
    // The examples are the writer's own output, so they come back unchanged.
    for (const char *name : {"borehole.bhd", "spring.bhd"}) {
        const QString out = dir.filePath(QString::fromLatin1(name));
        const TRun r = Cli({QStringLiteral("normalize"), Example(name), out});
        EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
        EXPECT_EQ(ReadAll(out), ReadAll(Example(name))) << name;
    }

    // The hand-written input has LF endings, an upper-case section name, spaces around '=', an
    // exponent and geology lines out of order. The output lower-cases the key, writes 1e3 as 1000,
    // uses CRLF endings and moves the line whose first field is 3 ahead of the one with 9.
    const QString hand = dir.filePath(QStringLiteral("hand.bhd"));
    WriteAll(hand, "[TEXTVALUES]\nMapX = 1e3\nboreholename=\"Γ1\"\n[geologicalsection]\nLine0=9$1$1$1$1$1$\"β\"\n"
                   "Line1=3$1$1$1$1$1$\"α\"\n");
    const QString out = dir.filePath(QStringLiteral("out.bhd"));
    EXPECT_EQ(Cli({QStringLiteral("normalize"), hand, out}).Code, 0);
    const QString text = QString::fromUtf8(ReadAll(out));
    // The leading CRLF in the search pins the key to the start of a line, so it cannot match the
    // end of a longer key.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nmapx=1000\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nboreholename=\"Γ1\"\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[geologicalsection]\r\nLine0=3$1$1$1$1$1$\"α\"\r\nLine1=9$")));

    // A failing input writes nothing, and an existing output stays as it was.
    WriteAll(hand, "[textvalues]\nmapx=abc\n");
    const TRun r = Cli({QStringLiteral("normalize"), hand, out});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Err, hand + QStringLiteral(": 'abc' is not a valid floating point value\n"));
    // The earlier output is compared with the text read before the failing run and must be
    // unchanged.
    EXPECT_EQ(QString::fromUtf8(ReadAll(out)), text);
    EXPECT_EQ(Cli({QStringLiteral("normalize"), hand, dir.filePath(QStringLiteral("new.bhd"))}).Code, 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("new.bhd"))));
}

// The lookup file gives Prefecture two items with no '=' and GWUse one item mapped to 0. The dump
// must show gwuse's stored 0 resolved to that item's text, and springflow reported as -1.
TEST(Cli, DumpAsJson)
{
    QTemporaryDir dir;
    const QString lookup = dir.filePath(QStringLiteral("lookup.ini"));
    WriteAll(lookup, "[Prefecture]\nΑ\nΒ\n[GWUse]\nΎδρευση=0\n");
    const TRun r = Cli({QStringLiteral("--lookup"), lookup, QStringLiteral("dump"), Example("borehole.bhd")});
    ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
    // object() of text that does not parse is just empty, so checking the parse error makes a bad
    // dump fail with a clear reason.
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(r.Out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);

    EXPECT_EQ(o[QStringLiteral("lookupvalues")][QStringLiteral("gwuse")].toInt(), 0);
    EXPECT_EQ(o[QStringLiteral("lookupvalues")][QStringLiteral("springflow")].toInt(), -1);
    EXPECT_EQ(o[QStringLiteral("lookuptexts")][QStringLiteral("gwuse")].toString(), QStringLiteral("Ύδρευση"));
    EXPECT_TRUE(o[QStringLiteral("lookuptexts")][QStringLiteral("prefecture")].isNull()); // beyond the items
    const QJsonObject texts = o[QStringLiteral("textvalues")].toObject();
    // Numeric fields are dumped as JSON numbers, not text.
    EXPECT_EQ(texts[QStringLiteral("mapx")].toDouble(), 421350.5);
    EXPECT_EQ(texts[QStringLiteral("boreholename")].toString(), QStringLiteral("Γεώτρηση Νέας Ραιδεστού Γ3"));
    EXPECT_TRUE(texts[QStringLiteral("GeneralInformation")].toString().startsWith(QStringLiteral("Γεώτρηση ύδρευσης")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Opinion")));
    // 209 is the catalogue's 49 plain text edits, 158 numeric edits and 2 memos, so textvalues
    // holds those fields and no pick lists.
    EXPECT_EQ(texts.size(), 49 + 158 + 2);

    const QJsonArray pipes = o[QStringLiteral("pipinglayers")].toArray();
    ASSERT_EQ(pipes.size(), 8);
    EXPECT_EQ(pipes[0][QStringLiteral("EndDepth")].toDouble(), 6);
    // A filter opening with no value comes out as JSON null, while the third pipe's value is 1.5.
    EXPECT_TRUE(pipes[0][QStringLiteral("FilterOpening")].isNull());
    EXPECT_EQ(pipes[2][QStringLiteral("FilterOpening")].toDouble(), 1.5);
    const QJsonArray pumping = o[QStringLiteral("pumpingseries")].toArray();
    ASSERT_EQ(pumping.size(), 55);
    // Dates are written in ISO 8601 form, with no time zone.
    EXPECT_EQ(pumping[0][QStringLiteral("Date")].toString(), QStringLiteral("2008-05-10T08:00:00"));
    EXPECT_EQ(o[QStringLiteral("manometricseries")].toArray()[0][QStringLiteral("Value2")].type(), QJsonValue::Null);
    EXPECT_EQ(o[QStringLiteral("geologicalsection")].toArray().size(), 8);

    // A lookup file that does not exist makes the run fail with 1, not the usage code 2.
    EXPECT_EQ(Cli({QStringLiteral("--lookup"), dir.filePath(QStringLiteral("none.ini")), QStringLiteral("dump"),
                   Example("borehole.bhd")})
                  .Code,
              1);
}

// Exports pumping column 2 to a series file, imports it into column 2 of a copy of spring.bhd,
// then converts that series file between versions.
TEST(Cli, SeriesExchangeAndConversion)
{
    QTemporaryDir dir;
    const QString hts = dir.filePath(QStringLiteral("levels.hts"));
    TRun r = Cli({QStringLiteral("export-series"), Example("borehole.bhd"), QStringLiteral("pumping"),
                  QStringLiteral("2"), hts});
    ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_TRUE(ReadAll(hts).contains("Title=Exported time series"));

    const QString out = dir.filePath(QStringLiteral("spring-with-pumping.bhd"));
    r = Cli({QStringLiteral("import-series"), Example("spring.bhd"), QStringLiteral("pumping"), QStringLiteral("2"),
             hts, out});
    ASSERT_EQ(r.Code, 0) << r.Err.toStdString();
    r = Cli({QStringLiteral("check"), out});
    // The copy keeps spring's 36 manometric records and now has all 55 pumping records.
    EXPECT_TRUE(r.Out.endsWith(QStringLiteral("36 manometric records, 55 pumping records\n"))) << r.Out.toStdString();
    r = Cli({QStringLiteral("dump"), out});
    const QJsonArray pumping = QJsonDocument::fromJson(r.Out.toUtf8())[QStringLiteral("pumpingseries")].toArray();
    ASSERT_EQ(pumping.size(), 55);
    // The series file holds single precision; the document gets the decimal back.
    EXPECT_EQ(pumping[1][QStringLiteral("Value2")].toDouble(), 41.91);
    // Only column 2 was imported, so Value1 stays null and Code is -1.
    EXPECT_TRUE(pumping[1][QStringLiteral("Value1")].isNull());
    EXPECT_EQ(pumping[1][QStringLiteral("Code")].toInt(), -1);

    // Version 1 and back gives the same file.
    const QString v1 = dir.filePath(QStringLiteral("v1.hts")), v2 = dir.filePath(QStringLiteral("v2.hts"));
    // The version 1 file differs from the exported one, and converting it back without --version
    // gives the exported bytes again, so by default the converter writes the same form as
    // export-series.
    EXPECT_EQ(Cli({QStringLiteral("ts-convert"), hts, v1, QStringLiteral("--version"), QStringLiteral("1")}).Code, 0);
    EXPECT_NE(ReadAll(v1), ReadAll(hts));
    EXPECT_EQ(Cli({QStringLiteral("ts-convert"), v1, v2}).Code, 0);
    EXPECT_EQ(ReadAll(v2), ReadAll(hts));

    // A rejected series file changes no output.
    const QString bad = dir.filePath(QStringLiteral("bad.hts"));
    // The records go back in time, from 2009 to 2008, so the series is rejected.
    WriteAll(bad, "Version=2\r\n\r\n2009-01-01 10:00,1,\r\n2008-01-01 10:00,1,\r\n");
    const QByteArray before = ReadAll(out);
    r = Cli({QStringLiteral("import-series"), Example("spring.bhd"), QStringLiteral("manometric"), QStringLiteral("1"),
             bad, out});
    EXPECT_EQ(r.Code, 1);
    EXPECT_TRUE(r.Err.startsWith(bad + QStringLiteral(": "))) << r.Err.toStdString();
    EXPECT_EQ(ReadAll(out), before);
    // The same rejected file makes ts-convert fail without creating its output.
    r = Cli({QStringLiteral("ts-convert"), bad, dir.filePath(QStringLiteral("never.hts"))});
    EXPECT_EQ(r.Code, 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("never.hts"))));
}

// Needs root to mount a 64 KiB tmpfs and is skipped without it. The old files are written before
// Fill, so they exist when the disk is full.
TEST(Cli, FullDiskFailsAndKeepsTheOldFiles)
{
    TTinyTmpfs disk(64);
    if (disk.Path().isEmpty())
        GTEST_SKIP() << disk.Why();
    const QString doc = disk.Path() + QStringLiteral("/doc.bhd");
    const QString series = disk.Path() + QStringLiteral("/level.txt");
    const QByteArray oldDoc = ReadAll(Example("spring.bhd"));
    const QByteArray oldSeries = "old series\r\n";
    WriteAll(doc, oldDoc);
    WriteAll(series, oldSeries);
    disk.Fill();

    const TRun normalize = Cli({QStringLiteral("normalize"), Example("borehole.bhd"), doc});
    // The system's ENOSPC text reaches stderr, and the old document must stay whole, so its
    // contents must not be destroyed before the new ones are fully written.
    EXPECT_EQ(normalize.Code, 1);
    EXPECT_TRUE(normalize.Err.contains(QStringLiteral("No space left on device"))) << normalize.Err.toStdString();
    EXPECT_EQ(ReadAll(doc), oldDoc);

    const TRun exported = Cli({QStringLiteral("export-series"), Example("borehole.bhd"), QStringLiteral("pumping"),
                               QStringLiteral("2"), series});
    EXPECT_EQ(exported.Code, 1);
    EXPECT_TRUE(exported.Err.contains(QStringLiteral("No space left on device"))) << exported.Err.toStdString();
    EXPECT_EQ(ReadAll(series), oldSeries);
}
