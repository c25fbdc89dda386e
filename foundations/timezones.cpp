/*
 * Holds a process-wide table of named time zones parsed from a comma-separated text compiled into
 * the program. BuildTimeZones splits that text into lines, reads four fields from each through
 * GetDelimitedItem and TextToNumber, and moves the finished table into the static. TimeZones hands
 * out a read-only reference to that same object, and ReleaseTimeZones empties it and frees its
 * storage. The static is assigned rather than replaced, so a reference taken before a rebuild sees
 * the new contents. BuildTimeZones must run before the table is read.
 */
#include "timezones.h"

#include "format_settings.h"
#include "values.h"

namespace {

// Abbreviation, name, region and hours east of UTC, one zone a line. The
// half and three-quarter hour zones are written as hours.minutes (-3.3 is
// 3 h 30 min west, 1245 is 12 h 45 min east); nothing reads them as time yet.
const char16_t ZoneSource[] =
    u"Y,Y-Ray,Yankee,-12\r\n"
    u"BT,Bering Time,North America,-11\r\n"
    u"BET,Bering Standard Time,North America,-11\r\n"
    u"X,X-Ray,Military,-11\r\n"
    u"HST,Hawaii Standard Time,North America,-10\r\n"
    u"HAST,Hawaii-Aleutian Standard Time,North America,-10\r\n"
    u"CKT,Cook Islands Time,Pacific,-10\r\n"
    u"CAT,Central Alaska Time,North America,-10\r\n"
    u"W,Whiskey,Military,-10\r\n"
    u"AKST,Alaska Standard Time,North America,-9\r\n"
    u"HNY,Heure Normale du Yukon,North America,-9\r\n"
    u"V,Victor,Military,-9\r\n"
    u"PST,Pacific Standard Time,North America,-8\r\n"
    u"HNP,Heure Normale du Pacifique,North America,-8\r\n"
    u"U,Uniform,Military,-8\r\n"
    u"HNR,Heure Normale des Rocheuses,North America,-7\r\n"
    u"MST,Mountain Standard Time,North America,-7\r\n"
    u"T,Tango,Military,-7\r\n"
    u"CST,Central Standard Time,North America,-6\r\n"
    u"EAST,Easter Island Standard Time,Pacific,-6\r\n"
    u"HNC,Heure Normale du Centre,North America,-6\r\n"
    u"S,Sierra,Military,-6\r\n"
    u"EST,Eastern Standard Time,North America,-5\r\n"
    u"HNE,Heure Normale de l'Est,North America,-5\r\n"
    u"AST,Acre Standard Time,South America,-5\r\n"
    u"COT,Colombia Time,South America,-5\r\n"
    u"R,Romeo,Military,-5\r\n"
    u"AST,Atlantic Standard Time,North America,-4\r\n"
    u"HNA,Heure Normale de l'Atlantique,North America,-4\r\n"
    u"CLT,Chile Standard Time,South America,-4\r\n"
    u"BOT,Bolivia Time,South America,-4\r\n"
    u"Q,Quebec,Military,-4\r\n"
    u"NST,Newfoundland Standard Time,North America,-3.3\r\n"
    u"HNT,Heure Normale de Terre-Neuve,North America,-3.3\r\n"
    u"ART,Argentina Time,South America,-3\r\n"
    u"BRA,Brazil Time,South America,-3\r\n"
    u"BST,Brazil Standard Time,South America,-3\r\n"
    u"EST,Eastern Standard Time (Brazil),South America,-3\r\n"
    u"P,Papa,Military,-3\r\n"
    u"O,Oscar,Military,-2\r\n"
    u"AT,Atlantic Time,Other,-2\r\n"
    u"AZOT,Azores Standard Time,Europe,-1\r\n"
    u"CVT,Cape Verde Time,Africa,-1\r\n"
    u"N,November,Military,-1\r\n"
    u"WET,Western European Time,Europe,0\r\n"
    u"GMT,Greenwich Mean Time,Europe,0\r\n"
    u"UTC,Coordinated Universal Time,World,0\r\n"
    u"CUT,Coordinated Universal Time,World,0\r\n"
    u"TUC,Temps Universel Coordonné,World,0\r\n"
    u"Z,Zulu,Military,0\r\n"
    u"CET,Central European Time,Europe,1\r\n"
    u"MEZ,Mitteleuropäische Zeit,Europe,1\r\n"
    u"DNT,Dansk Normaltid,Europe,1\r\n"
    u"A,Alpha,Military,1\r\n"
    u"EET,Eastern European Time,Europe,2\r\n"
    u"CAT,Central Africa Time,Africa,2\r\n"
    u"B,Bravo,Military,2\r\n"
    u"MSK,Moscow Standard Time,Europe,3\r\n"
    u"EAT,East Africa Time,Africa,3\r\n"
    u"AST,Arabia Standard Time,Asia,3\r\n"
    u"C,Charlie,Military,3\r\n"
    u"AMT,Armenia Time,Asia,4\r\n"
    u"AZT,Azerbaijan Time,Asia,4\r\n"
    u"D,Delta,Military,4\r\n"
    u"AFT,Afghanistan Time,Asia,4.3\r\n"
    u"E,Echo,Military,5\r\n"
    u"BAT,Baikonur Time,Asia,6\r\n"
    u"BT,Bhutan Time,Asia,6\r\n"
    u"BTT,Bhutan Standard Time,Asia,6\r\n"
    u"BDT,Bangladesh Time,Asia,6\r\n"
    u"F,Foxtrot,Military,6\r\n"
    u"CCT,Cocos Islands Time (Indian Ocean),Asia,6.3\r\n"
    u"CXT,Christmas Island Time,Indian Ocean,7\r\n"
    u"DAVT,Davis Time,Antarctica,7\r\n"
    u"G,Golf,Military,7\r\n"
    u"AWST,Australian Western Standard Time,Australia,8\r\n"
    u"WAST,Western Australia Standard Time,Australia,8\r\n"
    u"WST,Western Standard Time,Australia,8\r\n"
    u"CCT,China Coast Time,Asia,8\r\n"
    u"CST,China Standard Time,Asia,8\r\n"
    u"BNT,Brunei Time,Asia,8\r\n"
    u"BORT,Borneo Time,Asia,8\r\n"
    u"H,Hotel,Military,8\r\n"
    u"I,India,Military,9\r\n"
    u"ACST,Australian Central Standard Time,Australia,9.3\r\n"
    u"CST,Central Standard Time,Australia,9.3\r\n"
    u"AEST,Australian Eastern Standard Time,Australia,10\r\n"
    u"EST,Eastern Standard Time,Australia,10\r\n"
    u"ChST,Chamorro Standard Time,Pacific,10\r\n"
    u"GST,Guam Standard Time,Pacific,10\r\n"
    u"DDUT,Dumont d'Urville Time,Antarctica,10\r\n"
    u"K,Kilo,Military,10\r\n"
    u"L,Lima,Military,11\r\n"
    u"NFT,Norfolk (Island) Time,Australia,11.3\r\n"
    u"M,Mike,Military,12\r\n"
    u"ANAT,Chukot Time (Russia),Asia,12\r\n"
    u"CHAST,Chatham Standard Time (New Zealand),New Zealand,1245\r\n";

TArrayOfTimeZones &ZoneTable()
{
    // The table is a function-local static, created on first use; every accessor reaches it
    // through this function.
    static TArrayOfTimeZones table;
    return table;
}

} // namespace

const TArrayOfTimeZones &TimeZones()
{
    return ZoneTable();
}

void BuildTimeZones()
{
    // The offsets are written with "."; the guard restores the user's separator on every path.
    TDecimalSeparatorGuard guard(QLatin1Char('.'));
    // Reads up to the array's terminating null; char16_t keeps letters such as é and ä intact.
    const QString source = QString::fromUtf16(ZoneSource);
    // SkipEmptyParts drops the empty piece after the last CR LF, so the table has exactly one row
    // per zone line.
    const QStringList lines = source.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The table is sized up front and filled by index, one TZoneItem per line.
    TArrayOfTimeZones table(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        TZoneItem &item = table[i];
        // Fields are 1-based; a line with fewer than three commas makes GetDelimitedItem throw
        // EListError.
        item.Abbreviation = GetDelimitedItem(line, 1, QLatin1Char(','));
        item.ZoneName = GetDelimitedItem(line, 2, QLatin1Char(','));
        item.Region = GetDelimitedItem(line, 3, QLatin1Char(','));
        // With the separator forced to ".", "-3.3" reads as -3.3 and "1245" as 1245. An empty
        // field would give NullNumber, and any other non-number throws EConvertError.
        item.UtcOffset = TextToNumber(GetDelimitedItem(line, 4, QLatin1Char(',')));
    }
    // Parsing goes into a local first, so an exception leaves the previous table untouched; the
    // guard still restores the separator.
    ZoneTable() = std::move(table);
}

void ReleaseTimeZones()
{
    ZoneTable().clear();
    // squeeze hands back the storage that clear can leave reserved.
    ZoneTable().squeeze();
}
