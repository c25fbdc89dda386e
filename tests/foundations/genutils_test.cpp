/*
 * Tests the general utilities and the integer list. It covers boolean text, the running program's
 * version text at four levels of detail, special-folder lookup, hex scrambling under a 16-bit key,
 * and TIntegerList appending, replacing and copying. Failures are checked through MessageOf, which
 * runs a lambda and returns the message of the expected exception type, so each case pins the
 * exact error text.
 */
#include "errors.h"
#include "genutils.h"
#include "integer_list.h"
#include "test_helpers.h"

#include <QCoreApplication>
#include <QStandardPaths>

TEST(GenUtils, BooleanTexts)
{
    EXPECT_EQ(BoolToText(true), QStringLiteral("True"));
    EXPECT_EQ(BoolToText(false), QStringLiteral("False"));
    // Only the words true and false are read, in any letter case. Anything else raises
    // EConvertError whose message starts with the rejected text; this includes a leading space, an
    // empty text and a digit.
    EXPECT_TRUE(TextToBool(QStringLiteral("TRUE")));
    EXPECT_TRUE(TextToBool(QStringLiteral("true")));
    EXPECT_FALSE(TextToBool(QStringLiteral("False")));
    for (const char *text : {"yes", "", " true", "1"}) {
        const QString t = QString::fromUtf8(text);
        EXPECT_EQ(MessageOf<EConvertError>([&] { TextToBool(t); }),
                  t + QStringLiteral(": This string cannot be converted to a boolean value."));
    }
}

TEST(GenUtils, VersionTextOfTheRunningProgram)
{
    const QString program = QCoreApplication::applicationFilePath();
    // The expected texts come from the build's version macros. Detail 0 gives major.minor, 1 adds
    // the release, 2 adds the build, and 3 puts the build after " (." and closes the parenthesis.
    const QString v = QStringLiteral("%1.%2").arg(STRATAVEL_VERSION_MAJOR).arg(STRATAVEL_VERSION_MINOR);
    const QString release = QString::number(STRATAVEL_VERSION_RELEASE);
    const QString build = QString::number(STRATAVEL_VERSION_BUILD);
    EXPECT_EQ(GetFileVersionText(program, 0), v);
    EXPECT_EQ(GetFileVersionText(program, 1), v + QLatin1Char('.') + release);
    EXPECT_EQ(GetFileVersionText(program, 2), v + QLatin1Char('.') + release + QLatin1Char('.') + build);
    EXPECT_EQ(GetFileVersionText(program, 3), v + QLatin1Char('.') + release + QStringLiteral(" (.") + build + QLatin1Char(')'));

    const QString noVersion = QStringLiteral("System error in function GetFileVersionInfoSize. Error code: 2");
    // A path that does not exist and an empty path both give this same system error message.
    EXPECT_EQ(MessageOf<EError>([] { GetFileVersionText(QStringLiteral("/no/such/program"), 0); }), noVersion);
    EXPECT_EQ(MessageOf<EError>([] { GetFileVersionText(QString(), 3); }), noVersion);
    // Details on either side of the range 0 to 3 raise EAssertionFailed instead of returning any
    // text.
    for (const int detail : {-1, 4}) {
        try {
            GetFileVersionText(program, detail);
            ADD_FAILURE() << "expected an assertion failure for detail " << detail;
        } catch (const EAssertionFailed &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Assertion failure (GenUtils)"));
        }
    }
}

TEST(GenUtils, SpecialFolders)
{
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_APPDATA), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    EXPECT_FALSE(GetSpecialFolderPath(CSIDL_APPDATA).isEmpty());
    // An identifier without a mapping gives an empty string rather than an error.
    EXPECT_EQ(GetSpecialFolderPath(0x0005), QString());
}

TEST(GenUtils, ScramblingIsStableAndReversible)
{
    // Stored settings depend on the exact stream: pin one.
    EXPECT_EQ(ScrambleToHex(QStringLiteral("Secret1"), 0x1234), QStringLiteral("413FF7B6F04FED"));
    EXPECT_EQ(UnscrambleFromHex(QStringLiteral("413FF7B6F04FED"), 0x1234), QStringLiteral("Secret1"));
    // Lower-case hex reads too, although the writer only produces upper-case digits, as the loop
    // below checks.
    EXPECT_EQ(UnscrambleFromHex(QStringLiteral("413ff7b6f04fed"), 0x1234), QStringLiteral("Secret1"));
    EXPECT_EQ(ScrambleToHex(QString(), 5), QString());
    EXPECT_NE(ScrambleToHex(QStringLiteral("Secret1"), 0x1235), ScrambleToHex(QStringLiteral("Secret1"), 0x1234));

    for (const QString &text : {QStringLiteral("user@example.org"), QStringLiteral("Γιώργος Παπαδόπουλος"),
                                QStringLiteral("café \t$=[]"), QString(127, QLatin1Char('x'))}) {
        // Each text is scrambled under the lowest, a middle and the highest 16-bit key. The
        // 127-character text exercises a long input.
        for (const uint16_t key : {uint16_t(0), uint16_t(0x1234), uint16_t(0xFFFF)}) {
            const QString hex = ScrambleToHex(text, key);
            EXPECT_EQ(UnscrambleFromHex(hex, key), text);
            for (const QChar c : hex)
                EXPECT_TRUE((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')));
        }
    }
    // An invalid hex digit makes the pair conversion fail with the integer message, which quotes
    // the failing pair with a '$' prefix rather than the whole input.
    EXPECT_EQ(MessageOf<EConvertError>([] { UnscrambleFromHex(QStringLiteral("41G1"), 0x1234); }),
              QStringLiteral("'$G1' is not a valid integer value"));
}

TEST(IntegerList, GrowsReplacesAndCopies)
{
    TIntegerList list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Add(7), 0);
    EXPECT_EQ(list.Add(-3), 1);
    list.SetItems(2, 9); // writing at Count appends
    list.SetItems(0, 8);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0), 8);
    EXPECT_EQ(list.Items(2), 9);
    EXPECT_EQ(list.IndexOf(-3), 1);
    EXPECT_EQ(list.IndexOf(7), -1);
    list.Add(-3);
    // IndexOf returns the first match, so the duplicate appended at index 3 leaves the answer at
    // 1.
    EXPECT_EQ(list.IndexOf(-3), 1);
    EXPECT_EQ(MessageOf<EListError>([&] { list.SetItems(5, 1); }), QStringLiteral("List index out of bounds"));
    EXPECT_EQ(MessageOf<EListError>([&] { list.SetItems(-1, 1); }), QStringLiteral("List index out of bounds"));
    // Both refused writes left the list at the three earlier items plus the appended duplicate.
    EXPECT_EQ(list.Count(), 4);

    TIntegerList copy;
    copy.Add(100);
    copy.Assign(list);
    ASSERT_EQ(copy.Count(), list.Count());
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(copy.Items(i), list.Items(i));
    // Assigning a list to itself keeps its contents instead of emptying it.
    copy.Assign(copy);
    EXPECT_EQ(copy.Count(), 4);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // Assign copies the values, so clearing the source leaves the copy's four items in place.
    EXPECT_EQ(copy.Count(), 4);
}
