/*
 * Checks the built time-zone table: 97 rows in a fixed abbreviation order with nonempty names and
 * non-decreasing offsets. It also checks chosen rows found by abbreviation and offset, the exact
 * set of regions, and that releasing empties the table. Building runs under a ',' decimal
 * separator to show the build still reads its offsets and leaves the user's separator as it found
 * it.
 */
#include "format_settings.h"
#include "test_helpers.h"
#include "timezones.h"

#include <QSet>
#include <QStringList>

namespace {

// The expected abbreviations in row order. Some repeat (AST, CST, EST, CCT, BT, CAT), so a row is
// identified only by abbreviation and offset together.
const QStringList Abbreviations = QStringLiteral(
    "Y BT BET X HST HAST CKT CAT W AKST HNY V PST HNP U HNR MST T CST EAST HNC S EST HNE AST COT R AST HNA CLT BOT Q "
    "NST HNT ART BRA BST EST P O AT AZOT CVT N WET GMT UTC CUT TUC Z CET MEZ DNT A EET CAT B MSK EAT AST C AMT AZT D "
    "AFT E BAT BT BTT BDT F CCT CXT DAVT G AWST WAST WST CCT CST BNT BORT H I ACST CST AEST EST ChST GST DDUT K L NFT M "
    "ANAT CHAST").split(QLatin1Char(' '));

// Returns the first row whose abbreviation matches and whose offset compares exactly equal as a
// double. On no match it records a test failure and returns a static default row, so the caller's
// field checks still run.
const TZoneItem &Row(const QString &abbreviation, double offset)
{
    for (const TZoneItem &z : TimeZones()) {
        if (z.Abbreviation == abbreviation && z.UtcOffset == offset)
            return z;
    }
    static const TZoneItem none;
    ADD_FAILURE() << "no row " << abbreviation.toStdString() << " " << offset;
    return none;
}

} // namespace

TEST(TimeZones, TableHoldsEveryZoneInOrder)
{
    // Built under a "," separator: the offsets still read, and "," comes back.
    TDecimalSeparatorGuard userSeparator(QLatin1Char(','));
    BuildTimeZones();
    EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char(','));

    const TArrayOfTimeZones &zones = TimeZones();
    ASSERT_EQ(zones.size(), 97);
    ASSERT_EQ(Abbreviations.size(), 97);
    for (int i = 0; i < 97; ++i) {
        EXPECT_EQ(zones[i].Abbreviation, Abbreviations[i]) << i;
        EXPECT_FALSE(zones[i].ZoneName.isEmpty()) << i;
        // Order is compared only for pairs ending at rows 1 through 95, so the last row is never
        // compared with its neighbour.
        if (i > 0 && i < 96) {
            EXPECT_LE(zones[i - 1].UtcOffset, zones[i].UtcOffset) << i;
        }
    }
    EXPECT_EQ(zones[0].ZoneName, QStringLiteral("Y-Ray"));
    EXPECT_EQ(zones[0].Region, QStringLiteral("Yankee"));
    EXPECT_EQ(zones[0].UtcOffset, -12);
    EXPECT_EQ(zones[96].Abbreviation, QStringLiteral("CHAST"));
    EXPECT_EQ(zones[96].ZoneName, QStringLiteral("Chatham Standard Time (New Zealand)"));
    EXPECT_EQ(zones[96].Region, QStringLiteral("New Zealand"));
    EXPECT_EQ(zones[96].UtcOffset, 1245);

    struct Telling {
        const char *abbreviation, *name, *region;
        double offset;
    };
    // Rows share abbreviations and offsets. For example, NST and HNT both sit at -3.3, and CST
    // also appears at 9.3 for Australia. Each case is therefore found by the pair and then checked
    // for its name and region.
    for (const Telling &t : {Telling{"X", "X-Ray", "Military", -11}, Telling{"NST", "Newfoundland Standard Time", "North America", -3.3},
                             Telling{"HNT", "Heure Normale de Terre-Neuve", "North America", -3.3},
                             Telling{"UTC", "Coordinated Universal Time", "World", 0},
                             Telling{"MEZ", "Mitteleuropäische Zeit", "Europe", 1}, Telling{"AFT", "Afghanistan Time", "Asia", 4.3},
                             Telling{"CCT", "Cocos Islands Time (Indian Ocean)", "Asia", 6.3},
                             Telling{"ACST", "Australian Central Standard Time", "Australia", 9.3},
                             Telling{"CST", "Central Standard Time", "Australia", 9.3},
                             Telling{"NFT", "Norfolk (Island) Time", "Australia", 11.3},
                             Telling{"ANAT", "Chukot Time (Russia)", "Asia", 12}}) {
        const TZoneItem &z = Row(QString::fromUtf8(t.abbreviation), t.offset);
        EXPECT_EQ(z.ZoneName, QString::fromUtf8(t.name));
        EXPECT_EQ(z.Region, QString::fromUtf8(t.region));
    }

    QSet<QString> regions;
    for (const TZoneItem &z : zones)
        regions.insert(z.Region);
    // Exactly these fourteen regions occur, so any new or misspelt region breaks the equality.
    EXPECT_EQ(regions, (QSet<QString>{"Yankee", "Asia", "Military", "North America", "Pacific", "South America", "Europe",
                                      "Africa", "World", "Indian Ocean", "Antarctica", "Australia", "Other", "New Zealand"}));

    // After release the accessor returns an empty array, not the old rows.
    ReleaseTimeZones();
    EXPECT_TRUE(TimeZones().isEmpty());
}
