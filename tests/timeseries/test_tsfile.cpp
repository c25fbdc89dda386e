// The time series text file: both header versions, both directions, the
// reader's tolerance and every reading error.

#include "ts_test_util.h"

#include "ansi_codepage.h"
#include "format_settings.h"
#include "tsfile.h"

#include <QBuffer>
#include <QDir>

#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The UTF-8 byte-order mark, which the version 2 writer puts before the header.
const QByteArray Bom("\xEF\xBB\xBF");

// Each test gets a fresh temporary folder and an empty series. The helpers write the given bytes
// to in.txt and load them into that series.
class TsFile : public ::testing::Test {
protected:
    QString Path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Loads AText (bytes as the file holds them) and returns the error message.
    QString LoadError(const QByteArray &text, int format = 0)
    {
        WriteAll(Path("in.txt"), text);
        // Returns the message of the EError that the load throws.
        return MessageOf<EError>([&] { ts.LoadFromFile(Path("in.txt"), format); });
    }

    void Load(const QByteArray &text, int format = 0)
    {
        WriteAll(Path("in.txt"), text);
        ts.LoadFromFile(Path("in.txt"), format);
    }

    QTemporaryDir dir;
    TTimeseries ts;
};

QByteArray V2(const QByteArray &headerAfterVersion, const QByteArray &data)
{
    return "Version=2\r\n" + headerAfterVersion + "\r\n" + data;
}

} // namespace

// The expected bytes show the form: a byte-order mark, Count, Title and Precision, then an empty
// line. Values are written with two decimals, a null value as an empty item, and flags in upper
// case.
TEST_F(TsFile, ExportedSeriesIsWrittenAsExpected)
{
    TTimeseries out;
    out.SetTimeStep(tsVariable);
    out.SetTitle("Exported time series");
    out.Add(D(2009, 10, 1), false, 12.345, QString(), 2);
    out.Add(D(2009, 10, 2, 10, 0, 40), true, 0, QString(), 2);
    out.Add(D(2009, 10, 3), false, 7, "estimated suspect", 2);
    out.SaveToFile(Path("out.txt"), 2);
    EXPECT_EQ(out.FileName(), Path("out.txt"));
    EXPECT_EQ(ReadAll(Path("out.txt")), Bom + "Version=2\r\nCount=3\r\nTitle=Exported time series\r\nPrecision=2\r\n\r\n"
                                                "2009-10-01 00:00,12.35,\r\n"
                                                "2009-10-02 10:00,,\r\n"
                                                "2009-10-03 00:00,7.00,ESTIMATED SUSPECT\r\n");

    // Set before loading to show that loading leaves it unchanged.
    ts.SetVariableId(77); // the version 2 header does not set it
    ts.LoadFromFile(Path("out.txt"));
    EXPECT_TRUE(ts.TimeStep() == tsVariable);
    EXPECT_EQ(ts.TimeStep().Code, 6);
    EXPECT_FALSE(ts.TimeStepStrict());
    EXPECT_EQ(ts.VariableType(), vtInstantaneous);
    EXPECT_EQ(ts.Title(), "Exported time series");
    EXPECT_EQ(ts.FileVersion(), 2);
    EXPECT_EQ(ts.VariableId(), 77);
    EXPECT_FALSE(ts.Modified());
    ASSERT_EQ(ts.Count(), 3);
    // Values are kept at single precision, so 12.35 reads back as float(12.35).
    EXPECT_EQ(ts.Items(0).AsFloat(), double(12.35f));
    EXPECT_EQ(ts.Items(1).Date(), D(2009, 10, 2, 10, 0));
    EXPECT_TRUE(ts.Items(1).IsNull());
    EXPECT_EQ(ts.Items(2).Flags(), "ESTIMATED SUSPECT");
    // The status of 2 given on writing is not stored in the file; every record reads back with
    // status 0.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ts.Items(i).Status(), 0);
}

// Every header property goes through a save and a load. Precision −1 rounds to tens: 1234 becomes
// 1230, and −5 becomes 0 because a half goes to the even ten.
TEST_F(TsFile, VersionTwoRoundTripOfEveryProperty)
{
    TTimeseries out;
    out.SetTimeStep(tsThreeMonths);
    out.SetMUnit("mm");
    out.SetTitle("Βροχόπτωση \"Άνω\"");
    out.SetComment("first line\r\n\r\nthird, with = sign");
    out.SetTimeZone("EET (UTC+0200)");
    out.SetVariable("Rain");
    out.SetVariableType(vtCumulative);
    out.SetPrecision(-1);
    out.SetActualOffsetDays(1.5);
    out.Add(D(2009, 2, 1), false, 1234, QString(), 0);
    out.Add(D(2009, 5, 1), true, 0, "A", 0);
    out.Add(D(2009, 8, 1), false, -5, "B C", 0);
    out.SaveToFile(Path("v2.txt"), 2);

    const QString text = QString::fromUtf8(ReadAll(Path("v2.txt")));
    // The offset of 1.5 days is written as 1.5 × 1440 = 2160 minutes. The nominal offset comes
    // from the February first record, and a cumulative variable is written as "sum".
    EXPECT_TRUE(text.contains("\r\nTime_step=0,3\r\nNominal_offset=0,1\r\nActual_offset=2160,0\r\n"));
    EXPECT_TRUE(text.contains("\r\nInterval_type=sum\r\n"));

    ts.LoadFromFile(Path("v2.txt"));
    EXPECT_TRUE(ts.TimeStep() == tsThreeMonths);
    EXPECT_TRUE(ts.TimeStepStrict());
    EXPECT_EQ(ts.NominalOffset(), (TStepOffset{0, 1}));
    EXPECT_EQ(ts.ActualOffset(), (TStepOffset{2160, 0}));
    EXPECT_EQ(ts.MUnit(), "mm");
    EXPECT_EQ(ts.Title(), out.Title());
    EXPECT_EQ(ts.Comment(), out.Comment());
    EXPECT_EQ(ts.TimeZone(), out.TimeZone());
    EXPECT_EQ(ts.Variable(), "Rain");
    EXPECT_EQ(ts.VariableType(), vtCumulative);
    EXPECT_EQ(ts.Precision(), -1);
    ASSERT_EQ(ts.Count(), 3);
    EXPECT_EQ(ts.Items(0).AsFloat(), 1230);
    EXPECT_TRUE(ts.Items(1).IsNull());
    EXPECT_EQ(ts.Items(1).Flags(), "A");
    EXPECT_EQ(ts.Items(2).AsFloat(), 0); // -5 to the nearest ten, half to even
    EXPECT_EQ(ts.Items(2).Flags(), "B C");
}

TEST_F(TsFile, VariableTypeAndHeaderKeys)
{
    struct Case {
        const char *line;
        TVariableType expected;
    } cases[] = {
        {"Interval_type=average", vtAverage},  {"Interval_type=maximum", vtMaximum},
        {"Interval_type=minimum", vtMinimum},  {"interval_type=sum", vtCumulative},
        {"Interval_type=Sum", vtStdev},        {"Interval_type=vector_average", vtVectorAverage},
        {"Interval_type=", vtInstantaneous},   {"Other=1", vtInstantaneous},
    };
    for (const Case &c : cases) {
        // The type is reset before each load, so a case that leaves the type alone still shows
        // vtStdev.
        ts.SetVariableType(vtStdev);
        // Keys are matched without regard to case, and values with it. An unknown value such as
        // "Sum" leaves the type set above, while an empty value or no key at all gives
        // vtInstantaneous.
        Load(V2(QByteArray(c.line) + "\r\n", ""));
        EXPECT_EQ(ts.VariableType(), c.expected) << c.line;
    }
    // When a key repeats, as with "TITLE", the first value is kept, and the quotes are removed. A
    // line without '=' is skipped, and a precision of 25 is read as 18.
    Load(V2("Title=\"Quoted\"\r\nTITLE=second\r\nlineWithoutEquals\r\nPrecision=25\r\n", ""));
    EXPECT_EQ(ts.Title(), "Quoted");
    EXPECT_EQ(ts.Precision(), 18);
}

TEST_F(TsFile, TwoRecordsInOneMinuteAreNeverWritten)
{
    // Files keep dates to the minute; such a file could not be read back.
    TTimeseries out;
    // These two records lie 30 seconds apart and so would fall in the same written minute. The
    // save throws, and no file is created.
    out.Add(D(2009, 1, 1, 10, 0, 10), false, 1, QString(), 0);
    out.Add(D(2009, 1, 1, 10, 0, 40), false, 2, QString(), 0);
    EXPECT_THROW(out.SaveToFile(Path("same.txt"), 2), EError);
    EXPECT_FALSE(QFile::exists(Path("same.txt")));
}

TEST_F(TsFile, DataLineErrorsCarryTheLineNumber)
{
    struct Case {
        QByteArray data;
        const char *message;
    } cases[] = {
        {"2009-10-01 00:00,12.35\r\n", "(4): '2009-10-01 00:00,12.35'\r\nThis string does not have that many items: 3"},
        {"2009-10-01 00:00\r\n", "(4): '2009-10-01 00:00'\r\nThis string does not have that many items: 2"},
        {"2009-10-01 00:00,1,\r\n\r\n",
         "(5): '' is not a valid date and time according to the format 'yyyy-mm-dd hh:nn'."},
        {"2009-10-01 00:00,1,\r\n2009-02-30 00:00,1,\r\n",
         "(5): '2009-02-30 00:00' is not a valid date and time according to the format 'yyyy-mm-dd hh:nn'."},
        {"2009-10-02 00:00,1,\r\n2009-10-01 00:00,1,\r\n", "(5): Records in file are incorrectly ordered."},
        {"2009-10-01 00:00,1,\r\n2009-10-01 00:00,2,\r\n", "(5): Records in file are incorrectly ordered."},
        {"2009-10-01 00:00,abc,\r\n", "(4): 'abc' is not a valid floating point value"},
        {"2009-10-01 00:00,1.5.2,A\r\n", "(4): '1.5.2' is not a valid floating point value"},
        {"2009-10-01 00:00,1e39,\r\n", "(4): Floating point overflow"},
    };
    for (const Case &c : cases) {
        // A leftover record is added first, so the checks below show that a failed load empties
        // the series, marks it modified and drops its flag texts.
        ts.Add(D(1999, 1, 1), false, 1, "OLD", 0);
        EXPECT_EQ(LoadError(V2("Precision=2\r\n", c.data)), QString::fromUtf8(c.message)) << c.message;
        EXPECT_EQ(ts.Count(), 0);
        EXPECT_TRUE(ts.Modified());
        EXPECT_TRUE(ts.FlagTexts().isEmpty());
    }
}

TEST_F(TsFile, ErrorsKeepTheirClass)
{
    WriteAll(Path("bad.txt"), V2("", "2009-10-01 00:00,abc,\r\n"));
    // A value that cannot be read throws EConvertError, and a line that is short of items throws
    // EListError.
    EXPECT_THROW(ts.LoadFromFile(Path("bad.txt")), EConvertError);
    WriteAll(Path("bad.txt"), V2("", "2009-10-01 00:00\r\n"));
    EXPECT_THROW(ts.LoadFromFile(Path("bad.txt")), EListError);
}

TEST_F(TsFile, StrictHeadersOfVersionTwo)
{
    EXPECT_EQ(LoadError(V2("Time_step=0,1\r\n", "")),
              "(3): Time steps greater or equal than monthly are always considered strict.");
    EXPECT_EQ(LoadError(V2("Time_step=5,1\r\n", "")), "(3): One of length in minutes or length in months should be zero");
    EXPECT_EQ(LoadError(V2("Time_step=x,0\r\n", "")), "(3): 'x' is not a valid integer value");
    EXPECT_EQ(LoadError(V2("Time_step=60\r\n", "")), "(3): '60'\r\nThis string does not have that many items: 2");
    // Negative lengths have no grid (a month-based one divided by zero minutes).
    EXPECT_EQ(LoadError(V2("Time_step=0,-3\r\nNominal_offset=0,0\r\n", "2009-10-01 00:00,1,\r\n")),
              "(4): Time step lengths cannot be negative");
    EXPECT_EQ(LoadError(V2("Time_step=-10,0\r\n", "")), "(3): Time step lengths cannot be negative");

    Load(V2("Time_step=0,1\r\nNominal_offset=0,0\r\n", "2009-10-01 00:00,1,\r\n"));
    EXPECT_TRUE(ts.TimeStep() == tsMonthly);
    EXPECT_EQ(ts.TimeStep().Code, 4);
    EXPECT_TRUE(ts.TimeStepStrict());

    const QByteArray annual = V2("Time_step=0,12\r\nNominal_offset=0,9\r\n", "2009-10-01 00:00,1,\r\n");
    Load(annual);
    EXPECT_TRUE(ts.HydrologicalYear());
    EXPECT_EQ(ts.Count(), 1);
    EXPECT_EQ(LoadError(V2("Time_step=0,12\r\nNominal_offset=0,9\r\n", "2010-01-01 00:00,1,\r\n")),
              "(5): Record date does not match constraints (2010-01-01 00:00).");

    // A strict hourly file: the nominal offset comes from the first record.
    Load(V2("Time_step=60,0\r\nNominal_offset=99,99\r\n", "2009-10-01 00:30,1,\r\n2009-10-01 01:30,1,\r\n"));
    EXPECT_EQ(ts.NominalOffset(), (TStepOffset{30, 0}));
    EXPECT_EQ(LoadError(V2("Time_step=60,0\r\nNominal_offset=0,0\r\n",
                           "2009-10-01 00:30,1,\r\n2009-10-01 01:00,1,\r\n")),
              "(6): Record date does not match constraints (2009-10-01 01:00).");
}

TEST_F(TsFile, ByteOrderMarkAndLineEnds)
{
    WriteAll(Path("bom.txt"), Bom + "Version=2\r\nTitle=T\r\n\r\n2009-10-01 00:00,1,\r\n");
    // The byte-order mark before "Version=2" does not hide the version.
    EXPECT_EQ(TTimeseries::DetectFileVersion(Path("bom.txt")), 2);
    ts.LoadFromFile(Path("bom.txt"));
    EXPECT_EQ(ts.Title(), "T");
    EXPECT_EQ(ts.FileVersion(), 2);

    WriteAll(Path("v1.txt"), "Delimiter=\",\"\r\nVersion=2\r\n");
    // Version 2 is recognized only on the first line. A first line of "# VERSION=2 comment"
    // counts, but a Version line after Delimiter gives version 1.
    EXPECT_EQ(TTimeseries::DetectFileVersion(Path("v1.txt")), 1);
    WriteAll(Path("v2.txt"), "# VERSION=2 comment\n");
    EXPECT_EQ(TTimeseries::DetectFileVersion(Path("v2.txt")), 2);

    // LF, CR and CRLF line ends all read the same.
    for (const char *end : {"\n", "\r", "\r\n"}) {
        const QByteArray e(end);
        Load("Version=2" + e + "Title=X" + e + e + "2009-10-01 00:00,1,A" + e + "2009-10-02 00:00,2," + e);
        EXPECT_EQ(ts.Count(), 2) << end;
        EXPECT_EQ(ts.Items(0).Flags(), "A");
    }
    // No empty line, no data: the end of the text ends the header.
    Load("Version=2\r\nTitle=Y");
    EXPECT_EQ(ts.Title(), "Y");
    EXPECT_EQ(LoadError("Version=2\r\nTime_step=0,1"),
              "(3): Time steps greater or equal than monthly are always considered strict.");
}

// A version 1 file with its own delimiters, decimal comma and date pattern,
// and Greek text in Windows-1253.
TEST_F(TsFile, VersionOneWithItsOwnSettings)
{
    const QByteArray greekTitle("\xC2\xF1\xEF\xF7\xDE"); // "Βροχή" in Windows-1253
    // A version 1 header with quoted values, ';' between items, '|' between flags, a decimal
    // comma, a day-first date pattern and two Comment lines, which are joined with CRLF. The last
    // data line has an unpadded day, spaces around the value and a fourth item that is ignored.
    const QByteArray file = "Delimiter=\";\"\r\n"
                            "FlagDelimiter=\"|\"\r\n"
                            "DecimalSeparator=\",\"\r\n"
                            "DateFormat=\"dd/mm/yyyy hh:nn\"\r\n"
                            "MUnit=\"mm\"\r\n"
                            "Count=3\r\n"
                            "TimeStep=2\r\n"
                            "TimeStepStrict=True\r\n"
                            "Flags=\"COMMENT=1\"\r\n"
                            "Variable=12\r\n"
                            "VariableType=average\r\n"
                            "Title=\"" + greekTitle + "\"\r\n"
                            "Comment=\"one\"\r\n"
                            "Comment=\"two\"\r\n"
                            "\r\n"
                            "01/10/2009 10:00;1,5;a|b\r\n"
                            "01/10/2009 11:00;;\r\n"
                            "1/10/2009 12:00; -2,25 ;SUSPECT;ignored\r\n";
    WriteAll(Path("v1.txt"), file);
    // The global separator is set to '#' to show that the file's own separator is used while
    // reading and the global one is kept.
    TDecimalSeparatorGuard locale(QLatin1Char('#'));
    ts.LoadFromFile(Path("v1.txt"));
    EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char('#')); // restored
    EXPECT_EQ(ts.FileVersion(), 1);
    EXPECT_TRUE(ts.TimeStep() == tsHourly);
    EXPECT_TRUE(ts.TimeStepStrict());
    EXPECT_EQ(ts.MUnit(), "mm");
    EXPECT_EQ(ts.VariableId(), 12);
    EXPECT_EQ(ts.VariableType(), vtAverage);
    EXPECT_EQ(ts.Title(), QString::fromUtf8("Βροχή"));
    EXPECT_EQ(ts.Comment(), "one\r\ntwo");
    ASSERT_EQ(ts.Count(), 3);
    EXPECT_EQ(ts.Items(0).Date(), D(2009, 10, 1, 10));
    EXPECT_EQ(ts.Items(0).AsFloat(), 1.5);
    // "a|b" is read as "A B": the flags are put in upper case and joined with a space.
    EXPECT_EQ(ts.Items(0).Flags(), "A B");
    EXPECT_TRUE(ts.Items(1).IsNull());
    EXPECT_EQ(ts.Items(2).AsFloat(), -2.25);
    EXPECT_EQ(ts.Items(2).Flags(), "SUSPECT");

    // Written back as version 1: the standard settings, Greek in Windows-1253.
    ts.SaveToFile(Path("v1out.txt"), 1);
    const QByteArray written = ReadAll(Path("v1out.txt"));
    EXPECT_FALSE(written.startsWith(Bom));
    EXPECT_TRUE(written.contains("Title=\"" + greekTitle + "\"\r\n"));
    EXPECT_TRUE(written.contains("\r\n\r\n2009-10-01 10:00,1.50,A B\r\n2009-10-01 11:00,,\r\n"));
    TTimeseries back;
    back.LoadFromFile(Path("v1out.txt"));
    EXPECT_EQ(back.FileVersion(), 1);
    EXPECT_EQ(back.Title(), ts.Title());
    EXPECT_EQ(back.Comment(), ts.Comment());
    EXPECT_TRUE(back.TimeStep() == tsHourly);
    EXPECT_TRUE(back.TimeStepStrict());
    EXPECT_EQ(back.VariableId(), 12);
    EXPECT_EQ(back.VariableType(), vtAverage);
    ASSERT_EQ(back.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(back.Items(i).Date(), ts.Items(i).Date());
        EXPECT_EQ(back.Items(i).IsNull(), ts.Items(i).IsNull());
        EXPECT_EQ(back.Items(i).ValueText(), ts.Items(i).ValueText());
        EXPECT_EQ(back.Items(i).Flags(), ts.Items(i).Flags());
    }
}

TEST_F(TsFile, VersionOneMonthlyAndAnnualHeaders)
{
    const QByteArray common = "Delimiter=\",\"\r\nFlagDelimiter=\";\"\r\nDecimalSeparator=\".\"\r\n"
                              "MUnit=\"\"\r\nVariable=1\r\nVariableType=Instantaneous\r\nTitle=\"\"\r\n";
    // A DateOffset of 0.5 days on a monthly step gives {720, 1}, as with SetActualOffsetDays.
    Load(common + "DateFormat=\"yyyy/mm\"\r\nTimeStep=4\r\nDateOffset=0.5\r\n\r\n2009/10,5.2,A;B\r\n", 1);
    EXPECT_TRUE(ts.TimeStep() == tsMonthly);
    EXPECT_EQ(ts.ActualOffset(), (TStepOffset{720, 1}));
    ASSERT_EQ(ts.Count(), 1);
    EXPECT_EQ(ts.Items(0).Date(), D(2009, 10, 1));
    EXPECT_EQ(ts.Items(0).AsFloat(), double(5.2f));
    EXPECT_EQ(ts.Items(0).Flags(), "A B");

    // The annual file reads its dates even with the pattern "aaaa-bb". An empty DateOffset gives
    // {0, 12}, and under the hydrological year the record 2010-11 is read as 1 October 2010.
    Load(common + "DateFormat=\"aaaa-bb\"\r\nTimeStep=5\r\nDateOffset=\r\nHydrologicalYear=true\r\n\r\n"
                  "2009-10,1,\r\n2010-11,2,\r\n");
    EXPECT_TRUE(ts.HydrologicalYear());
    EXPECT_EQ(ts.ActualOffset(), (TStepOffset{0, 12}));
    ASSERT_EQ(ts.Count(), 2);
    EXPECT_EQ(ts.Items(1).Date(), D(2010, 10, 1));

    // Written back: the date offset and the hydrological year.
    ts.SetActualOffsetDays(0.25);
    ts.SaveToFile(Path("annual.txt"), 1);
    const QByteArray written = ReadAll(Path("annual.txt"));
    // An annual file is written with DateOffset and HydrologicalYear, and without TimeStepStrict.
    EXPECT_TRUE(written.contains("\r\nTimeStep=5\r\nDateOffset=0.25\r\nHydrologicalYear=True\r\nFlags=\"COMMENT=1 "));
    EXPECT_FALSE(written.contains("TimeStepStrict"));
}

TEST_F(TsFile, VersionOneHeaderErrors)
{
    const QByteArray full = "Delimiter=\",\"\r\nFlagDelimiter=\" \"\r\nDecimalSeparator=\".\"\r\n"
                            "DateFormat=\"yyyy-mm-dd hh:nn\"\r\nMUnit=\"\"\r\nTimeStep=2\r\nTimeStepStrict=False\r\n"
                            "Variable=1\r\nVariableType=Instantaneous\r\nTitle=\"\"\r\n";
    // Splitting on '\n' keeps each '\r'. The "Key=" prefix keeps "Variable" from also removing
    // "VariableType", and an empty line is added at the end to close the header.
    auto without = [&](const char *key) {
        QByteArrayList lines = full.split('\n');
        QByteArray out;
        for (const QByteArray &line : lines)
            if (!line.isEmpty() && !line.startsWith(QByteArray(key) + "="))
                out += line + "\n";
        return out + "\r\n";
    };
    // Each required key in turn; the header ends on line 10 once a key is gone.
    for (const char *key : {"Delimiter", "FlagDelimiter", "DecimalSeparator", "DateFormat", "TimeStep", "MUnit",
                            "TimeStepStrict", "Variable", "VariableType", "Title"}) {
        EXPECT_EQ(LoadError(without(key), 1), QStringLiteral("(10): %1: Property not found.").arg(key)) << key;
        EXPECT_EQ(ts.Count(), 0);
    }
    Load(full + "\r\n2009-01-01 10:00,1,\r\n", 1); // the full header reads
    EXPECT_EQ(ts.Count(), 1);

    QByteArray twoChars = full;
    twoChars.replace("Delimiter=\",\"", "Delimiter=\",;\"");
    EXPECT_EQ(LoadError(twoChars + "\r\n", 1), "(11): ,; should have exactly one character.");
    QByteArray notBool = full;
    notBool.replace("TimeStepStrict=False", "TimeStepStrict=maybe");
    EXPECT_EQ(LoadError(notBool + "\r\n", 1), "(11): maybe: This string cannot be converted to a boolean value.");
    QByteArray badType = full;
    badType.replace("VariableType=Instantaneous", "VariableType=Mean");
    EXPECT_EQ(LoadError(badType + "\r\n", 1), "(11): Mean: This string is not recognized as a variable type.");
    QByteArray badInt = full;
    badInt.replace("Variable=1", "Variable=1.5");
    EXPECT_EQ(LoadError(badInt + "\r\n", 1), "(11): '1.5' is not a valid integer value");
    QByteArray monthly = full;
    monthly.replace("TimeStep=2", "TimeStep=4");
    // A monthly step also requires DateOffset, and an annual step requires HydrologicalYear.
    EXPECT_EQ(LoadError(monthly + "\r\n", 1), "(11): DateOffset: Property not found.");
    monthly.replace("MUnit", "DateOffset=x\r\nMUnit");
    EXPECT_EQ(LoadError(monthly + "\r\n", 1), "(12): 'x' is not a valid floating point value");
    // 1e300 days times 1440 minutes is too large for the offset.
    monthly.replace("DateOffset=x", "DateOffset=1e300"); // more minutes than the offset holds
    EXPECT_EQ(LoadError(monthly + "\r\n", 1), "(12): Floating point overflow");
    QByteArray annual = full;
    annual.replace("TimeStep=2", "TimeStep=5\r\nDateOffset=");
    EXPECT_EQ(LoadError(annual + "\r\n", 1), "(12): HydrologicalYear: Property not found.");
}

// The global ',' must survive a failed data line, a failed header, a good load, a save, and a save
// that a throwing progress callback stops. The file is still read and written with '.'.
TEST_F(TsFile, DecimalSeparatorIsRestoredOnEveryPath)
{
    TDecimalSeparatorGuard locale(QLatin1Char(','));
    EXPECT_FALSE(LoadError(V2("", "2009-10-01 00:00,x,\r\n")).isEmpty());
    EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char(','));
    EXPECT_FALSE(LoadError(V2("Precision=x\r\n", "")).isEmpty());
    EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char(','));
    Load(V2("", "2009-10-01 00:00,1.5,\r\n"));
    EXPECT_EQ(ts.Items(0).AsFloat(), 1.5);
    EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char(','));
    ts.SaveToFile(Path("sep.txt"), 2);
    EXPECT_TRUE(ReadAll(Path("sep.txt")).endsWith("2009-10-01 00:00,1.50,\r\n"));
    EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char(','));
    QBuffer failing;
    failing.open(QIODevice::WriteOnly);
    EXPECT_THROW(ts.SaveToStream(failing, 2, [](int, int) { throw EError("stop"); }), EError);
    EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char(','));
}

// The date and time separators in the settings do not reach the file.
TEST_F(TsFile, FilesAlwaysUseDashAndColon)
{
    TFormatSettings settings = FormatSettings();
    settings.DateSeparator = QLatin1Char('.');
    settings.TimeSeparator = QLatin1Char('.');
    TFormatSettingsGuard guard(settings);
    TTimeseries out;
    out.Add(D(2009, 10, 1, 13, 5), false, 1, QString(), 0);
    out.SaveToFile(Path("sep.txt"), 2);
    EXPECT_TRUE(ReadAll(Path("sep.txt")).endsWith("\r\n2009-10-01 13:05,1.00,\r\n"));
    ts.LoadFromFile(Path("sep.txt"));
    EXPECT_EQ(ts.Items(0).Date(), D(2009, 10, 1, 13, 5));
}

// The second save is stopped by its progress callback. That callback is called after each thousand
// records, as the progress test shows, so it throws at position 2000. The file already on disk
// must stay byte for byte the same.
TEST_F(TsFile, FailedSaveLeavesTheOldFile)
{
    TTimeseries first;
    first.SetTitle("first");
    first.Add(D(2009, 1, 1), false, 1, QString(), 0);
    first.SaveToFile(Path("keep.txt"), 2);
    const QByteArray before = ReadAll(Path("keep.txt"));

    TTimeseries second;
    for (int i = 0; i < 3000; ++i)
        second.Add(D(2010, 1, 1) + i, false, i, QString(), 0);
    auto failAtTheSecondBlock = [](int position, int) {
        if (position >= 2000)
            throw EError("disk full");
    };
    EXPECT_EQ(MessageOf<EError>([&] { second.SaveToFile(Path("keep.txt"), 2, failAtTheSecondBlock); }), "disk full");
    EXPECT_EQ(ReadAll(Path("keep.txt")), before);
    EXPECT_TRUE(second.FileName().isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.txt"}); // no temporary left

    const QString missingFolder = Path("no/such/folder/x.txt");
    // A path in a folder that does not exist gives "Cannot create file" on saving and "Cannot open
    // file" on loading.
    EXPECT_TRUE(MessageOf<EError>([&] { second.SaveToFile(missingFolder, 2); }).startsWith("Cannot create file"));
    EXPECT_TRUE(MessageOf<EError>([&] { ts.LoadFromFile(missingFolder, 2); }).startsWith("Cannot open file"));
    EXPECT_TRUE(MessageOf<EError>([&] { ts.LoadFromFile(missingFolder, 0); }).startsWith("Cannot open file"));
}

// Format numbers other than 1 and 2 throw EAssertionFailed in saving, loading and header writing,
// and no file is left behind.
TEST_F(TsFile, FormatsOutsideTheVersionsAreAssertions)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    EXPECT_THROW(ts.SaveToFile(Path("x.txt"), 3), EAssertionFailed);
    EXPECT_FALSE(QFile::exists(Path("x.txt")));
    EXPECT_THROW(ts.SaveToStream(buffer, 0), EAssertionFailed);
    EXPECT_THROW(ts.LoadFromFile(Path("x.txt"), 3), EAssertionFailed);
    EXPECT_THROW(ts.LoadFromStream(buffer, 0), EAssertionFailed);
    TTsTextWriter writer(buffer, TTsTextWriter::TEncoding::Utf8);
    EXPECT_THROW(ts.WriteHeader(writer, 3), EAssertionFailed);
}

TEST_F(TsFile, ProgressOfWritingAndReading)
{
    TTimeseries out;
    for (int i = 0; i < 7; ++i)
        out.Add(D(2009, 1, 1) + i, false, i, QString(), 0);
    std::vector<std::pair<int, int>> calls;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    out.SaveToStream(buffer, 2, [&](int p, int t) { calls.emplace_back(p, t); });
    // Writing reports (0, total), then every thousand records, then (total, total): 7 records give
    // only the first and last reports.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 7}, {7, 7}}));

    TTimeseries many;
    for (int i = 0; i < 2500; ++i)
        many.Add(D(2000, 1, 1) + i, false, i, QString(), 0);
    calls.clear();
    many.SaveToFile(Path("many.txt"), 2, [&](int p, int t) { calls.emplace_back(p, t); });
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 2500}, {1000, 2500}, {2000, 2500}, {2500, 2500}}));

    calls.clear();
    ts.LoadFromFile(Path("many.txt"), 0, [&](int p, int t) { calls.emplace_back(p, t); });
    const int totalKb = int(QFileInfo(Path("many.txt")).size() / 1024);
    ASSERT_EQ(calls.size(), 3u); // lines 1000 and 2000, then the end
    EXPECT_LT(calls[0].first, calls[1].first);
    EXPECT_EQ(calls[0].second, totalKb);
    EXPECT_EQ(calls[2], std::make_pair(totalKb, totalKb));
}

TEST_F(TsFile, DateBoundsAndHeaderOnly)
{
    TTimeseries out;
    out.SetTitle("bounded");
    for (int i = 0; i < 10; ++i)
        out.Add(D(2009, 1, 1 + i), false, i, QString(), 0);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    out.SaveToStream(buffer, 2);

    buffer.seek(0);
    // Both bounds include their dates, so 3 to 5 January gives the three records with values 2, 3
    // and 4.
    ts.LoadFromStream(buffer, 2, D(2009, 1, 3), D(2009, 1, 5));
    ASSERT_EQ(ts.Count(), 3);
    EXPECT_EQ(ts.Items(0).AsFloat(), 2);
    EXPECT_EQ(ts.Items(2).AsFloat(), 4);

    buffer.seek(0);
    // NoDateBound leaves one side open: up to 2 January gives two records, and from 9 January
    // gives the 9th and 10th.
    ts.LoadFromStream(buffer, 2, NoDateBound, D(2009, 1, 2));
    EXPECT_EQ(ts.Count(), 2);
    buffer.seek(0);
    ts.LoadFromStream(buffer, 2, D(2009, 1, 9));
    EXPECT_EQ(ts.Count(), 2);

    buffer.seek(0);
    // With the last argument false, only the header is read: the title is set and no records are
    // kept.
    ts.LoadFromStream(buffer, 2, NoDateBound, NoDateBound, {}, false);
    EXPECT_EQ(ts.Count(), 0);
    EXPECT_EQ(ts.Title(), "bounded");
}

// A structure listener makes the reader go one record at a time. The result must match the plain
// load in dates, nulls, stored values, flag ids, statuses and the modified state. "a b" and "A  B"
// must end up as the same flag text on both paths.
TEST_F(TsFile, ListenersSeeTheSameSeries)
{
    const QByteArray data = V2("Time_step=60,0\r\nNominal_offset=0,0\r\n",
                               "2009-10-01 00:00,1.25,a b\r\n2009-10-01 01:00,,\r\n2009-10-01 02:00,3,A  B\r\n"
                               "2009-10-01 03:00,4,x\r\n");
    Load(data);
    TTimeseries watched;
    int calls = 0;
    watched.AddStructureListener([&] { ++calls; });
    WriteAll(Path("in.txt"), data);
    watched.LoadFromFile(Path("in.txt"));
    EXPECT_GT(calls, 4);
    ASSERT_EQ(watched.Count(), ts.Count());
    EXPECT_EQ(watched.FlagTexts(), ts.FlagTexts());
    for (int i = 0; i < ts.Count(); ++i) {
        EXPECT_EQ(watched.Items(i).Date(), ts.Items(i).Date());
        EXPECT_EQ(watched.Items(i).IsNull(), ts.Items(i).IsNull());
        EXPECT_EQ(watched.Items(i).StoredValue(), ts.Items(i).StoredValue());
        EXPECT_EQ(watched.Items(i).FlagsId(), ts.Items(i).FlagsId());
        EXPECT_EQ(watched.Items(i).Status(), ts.Items(i).Status());
    }
    EXPECT_EQ(watched.Modified(), ts.Modified());
}

TEST_F(TsFile, HeaderValuesStayOnTheirLine)
{
    TTimeseries out;
    // In the title each CRLF becomes one space, so "two\r\n\r\nlines" reads back as "two  lines".
    // Quotes in the unit survive, and "\n" in the comment reads back as CRLF, in both versions.
    out.SetTitle("two\r\n\r\nlines");
    out.SetMUnit("\"quoted\"");
    out.SetComment("a\nb");
    out.Add(D(2009, 1, 1), false, 1, QString(), 0);
    for (int version : {1, 2}) {
        out.SaveToFile(Path("lines.txt"), version);
        ts.LoadFromFile(Path("lines.txt"));
        EXPECT_EQ(ts.Title(), "two  lines") << version;
        EXPECT_EQ(ts.MUnit(), "\"quoted\"") << version;
        EXPECT_EQ(ts.Comment(), "a\r\nb") << version;
        EXPECT_EQ(ts.Count(), 1) << version;
    }
}

TEST(AnsiCodePage, GreekBothWays)
{
    const QString text = QString::fromUtf8("Άλφα ωμέγα €");
    const QByteArray ansi = StringToAnsi(text);
    EXPECT_EQ(ansi, QByteArray("\xA2\xEB\xF6\xE1 \xF9\xEC\xDD\xE3\xE1 \x80"));
    EXPECT_EQ(AnsiToString(ansi), text);
    // A character missing from the code page is written as '?'.
    EXPECT_EQ(StringToAnsi(QString::fromUtf8("a字b")), "a?b");
    EXPECT_EQ(AnsiToString(QByteArray("a\xAA" "b")), QString::fromUtf8("a\uFFFDb")); // undefined in the code page
}

// Damaged files give an error of the library or a series, never anything
// else; the series is empty after an error.
TEST_F(TsFile, DamagedFilesFailCleanly)
{
    // Each version's good file is damaged 300 times with 1 to 4 edits: a byte replaced by noise,
    // up to 20 bytes removed, or a noise byte inserted. Only EError is caught, so any other
    // exception fails the test, and after an EError the series must be empty.
    TTimeseries out;
    out.SetTimeStep(tsHourly);
    out.SetTimeStepStrict(true);
    out.SetTitle("Τίτλος");
    for (int i = 0; i < 40; ++i)
        out.Add(D(2009, 1, 1) + i / 24.0, i % 7 == 0, i * 1.25, i % 5 == 0 ? "A B" : "", 0);
    for (int version : {1, 2}) {
        out.SaveToFile(Path("good.txt"), version);
        const QByteArray good = ReadAll(Path("good.txt"));
        std::mt19937 random(version);
        const char noise[] = {',', ';', '\r', '\n', ' ', '"', '=', '-', ':', '9', 'x', '\xCE', '\xFF', '\0'};
        for (int round = 0; round < 300; ++round) {
            QByteArray bad = good;
            for (int k = 0; k < 1 + int(random() % 4); ++k) {
                const qsizetype at = qsizetype(random() % uint32_t(bad.size()));
                switch (random() % 3) {
                case 0: bad[at] = noise[random() % sizeof noise]; break;
                case 1: bad.remove(at, 1 + qsizetype(random() % 20)); break;
                default: bad.insert(at, noise[random() % sizeof noise]); break;
                }
            }
            WriteAll(Path("bad.txt"), bad);
            try {
                ts.LoadFromFile(Path("bad.txt"), version);
            } catch (const EError &) {
                EXPECT_EQ(ts.Count(), 0);
            }
        }
    }
}

// What the reader would refuse or read back changed is never written.
TEST_F(TsFile, WriterRefusesRecordsAFileCannotHold)
{
    // A version 1 file with seconds holds two records in one minute.
    Load("Delimiter=\",\"\r\nFlagDelimiter=\" \"\r\nDecimalSeparator=\".\"\r\nDateFormat=\"yyyy-mm-dd hh:nn:ss\"\r\n"
         "MUnit=\"m\"\r\nCount=2\r\nTimeStep=0\r\nFlags=\"\"\r\nVariable=1\r\nVariableType=instantaneous\r\n"
         "Title=\"\"\r\n\r\n2008-05-17 08:00:10,1,\r\n2008-05-17 08:00:40,2,\r\n",
         1);
    // The version 1 pattern includes seconds, so these two records 30 seconds apart are read.
    ASSERT_EQ(ts.Count(), 2);
    TTimeseries overflow;
    // Precision −35 rounds 3.4028e38 to a multiple of 1e35, giving 3.403e38, which is above the
    // largest single-precision value.
    overflow.SetPrecision(-35);
    overflow.Add(D(2009, 1, 1), false, 1, QString(), 0);
    overflow.Add(D(2009, 1, 2), false, 3.4028e38, QString(), 0);
    TTimeseries delimiter;
    delimiter.Add(D(2009, 1, 1), false, 1, QStringLiteral("OK"), 0);
    // A comma in the flags would split the data line on reading.
    delimiter.Add(D(2009, 1, 2), false, 1, QStringLiteral("A,B"), 0);

    const struct {
        TTimeseries *Series;
        const char *Names;
    } cases[] = {{&ts, "same minute"}, {&overflow, "past single precision"}, {&delimiter, "data delimiter"}};
    // For each series and both versions, the save must be refused with a message that names record
    // 2. The old file keeps "old", and the stream gets no bytes at all, so the check runs before
    // anything is written.
    for (const auto &c : cases) {
        for (int format : {1, 2}) {
            WriteAll(Path("out.txt"), "old");
            const QString message = MessageOf<EError>([&] { c.Series->SaveToFile(Path("out.txt"), format); });
            EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot write record 2 ("))) << c.Names << ": " << message.toStdString();
            EXPECT_EQ(ReadAll(Path("out.txt")), QByteArray("old")) << c.Names;
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            EXPECT_THROW(c.Series->SaveToStream(buffer, format), EError);
            EXPECT_TRUE(buffer.data().isEmpty()) << c.Names << ": nothing written before the check";
        }
    }
    // The largest value that does round within range is still written and read back.
    overflow.Clear();
    overflow.Add(D(2009, 1, 1), false, 1, QString(), 0);
    // 3.3e38 stays within single precision after rounding, so it is written and read back.
    overflow.Add(D(2009, 1, 2), false, 3.3e38, QString(), 0);
    overflow.SaveToFile(Path("out.txt"), 2);
    Load(ReadAll(Path("out.txt")));
    EXPECT_FLOAT_EQ(float(ts.Items(1).AsFloat()), 3.3e38f);
}

// Text that does not decode is refused, never read as replacement characters.
TEST_F(TsFile, TextThatDoesNotDecodeIsRefusedNamingTheLine)
{
    const QByteArray ansiTitle("\xC2\xF1\xEF\xF7\xDE"); // "Βροχή" in Windows-1253
    EXPECT_EQ(LoadError(Bom + V2("Title=" + ansiTitle + "\r\n", "2009-10-01 00:00,1,\r\n")),
              QStringLiteral("(2): The text is not UTF-8, as version 2 files must be."));
    EXPECT_EQ(ts.Count(), 0);
    const QByteArray v1 = "Delimiter=\",\"\r\nFlagDelimiter=\" \"\r\nDecimalSeparator=\".\"\r\nDateFormat=\"yyyy-mm-dd hh:nn\"\r\n"
                          "MUnit=\"m\"\r\nCount=1\r\nTimeStep=0\r\nFlags=\"\"\r\nVariable=1\r\nVariableType=instantaneous\r\n"
                          "Title=\"\xD2\"\r\n\r\n2009-10-01 00:00,1,\r\n";
    EXPECT_EQ(LoadError(v1, 1), QStringLiteral("(11): Byte 0xD2 has no character in the Windows-1253 (Greek) code page of "
                                               "version 1 files."));
}

// A value that is only a stray byte-order mark is empty, on the fast path and
// on the record-by-record path that listeners see.
TEST_F(TsFile, AByteOrderMarkAloneIsAnEmptyValueOnBothReadingPaths)
{
    // The first value is only a byte-order mark, and the second is a byte-order mark between
    // spaces before 12.5. The content listener switches the reader to the record-by-record path,
    // so both paths are checked.
    const QByteArray file = Bom + V2("", "2009-10-01 00:00,\xEF\xBB\xBF,\r\n2009-10-02 00:00, \xEF\xBB\xBF" "12.5 ,\r\n");
    for (bool listening : {false, true}) {
        TTimeseries series;
        if (listening)
            series.AddContentListener([] {});
        WriteAll(Path("bom.txt"), file);
        series.LoadFromFile(Path("bom.txt"));
        ASSERT_EQ(series.Count(), 2) << listening;
        EXPECT_TRUE(series.Items(0).IsNull()) << listening;
        EXPECT_FLOAT_EQ(float(series.Items(1).AsFloat()), 12.5f) << listening;
    }
}

// A byte-order mark that starts a flags item is read the same on both paths.
TEST_F(TsFile, AByteOrderMarkBeforeFlagsReadsTheSameOnBothPaths)
{
    const QByteArray file = Bom + V2("", "2009-10-01 00:00,1,\xEF\xBB\xBF" "A B\r\n");
    QString flags[2];
    for (bool listening : {false, true}) {
        TTimeseries series;
        if (listening)
            series.AddContentListener([] {});
        // Loading from bytes with a listener on one pass and without on the other; the flags from
        // the two passes must be equal.
        series.LoadFromBytes(file, 2);
        ASSERT_EQ(series.Count(), 1) << listening;
        flags[listening] = series.Items(0).Flags();
    }
    EXPECT_EQ(flags[0], flags[1]);
    EXPECT_TRUE(flags[0].endsWith(QStringLiteral("A B"))) << flags[0].toStdString();
}

// A FIFO can be read only once: version detection must not open it again.
TEST_F(TsFile, ReadsAVersionOneFileFromAFifo)
{
    const QByteArray fifo = QFile::encodeName(Path("fifo"));
    // A FIFO can be read only once, so the reader must detect version 1 from the same opening it
    // reads from.
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const QByteArray content = "Delimiter=\",\"\r\nFlagDelimiter=\" \"\r\nDecimalSeparator=\".\"\r\n"
                               "DateFormat=\"yyyy-mm-dd hh:nn\"\r\nMUnit=\"m\"\r\nCount=1\r\nTimeStep=0\r\nFlags=\"\"\r\n"
                               "Variable=1\r\nVariableType=instantaneous\r\nTitle=\"\xC2\xF1\xEF\xF7\xDE\"\r\n\r\n"
                               "2009-10-01 00:00,1.5,\r\n";
    // Opening a FIFO for writing blocks until the loader opens it, so the content is written on
    // another thread, which is joined after the load.
    std::thread writer([&] {
        const int fd = ::open(fifo.constData(), O_WRONLY);
        if (fd >= 0) {
            (void)!::write(fd, content.constData(), size_t(content.size()));
            ::close(fd);
        }
    });
    ts.LoadFromFile(Path("fifo"));
    writer.join();
    EXPECT_EQ(ts.Title(), QStringLiteral("Βροχή"));
    ASSERT_EQ(ts.Count(), 1);
    EXPECT_FLOAT_EQ(float(ts.Items(0).AsFloat()), 1.5f);
}

// A runaway line is quoted by its start only.
TEST_F(TsFile, HugeItemsAreQuotedShortly)
{
    const QByteArray huge(8 << 20, '7');
    for (const QByteArray &data : {huge + "\r\n", "2009-10-01 00:00," + huge + "x,\r\n", "2009-10-01 00:00" + huge + "\r\n"}) {
        const QString message = LoadError(Bom + V2("", data));
        EXPECT_LT(message.size(), 1200) << message.left(100).toStdString();
        EXPECT_TRUE(message.startsWith(QStringLiteral("(3): '"))) << message.left(100).toStdString();
    }
}
