/*
 * Holds the format settings and fills them from a Qt locale. FormatSettings() returns the calling
 * thread's copy while a TThreadFormatSettings of that thread lives, and otherwise one static
 * instance; both guards save and restore through it. Loading takes the separators from the
 * locale's patterns, rewrites the patterns into the program's letters, and then replaces the whole
 * settings at once.
 */
#include "format_settings.h"

#include <QLocale>

namespace {
// Null on a thread until that thread creates a TThreadFormatSettings; each thread sees only its
// own pointer.
thread_local TFormatSettings *ThreadSettings = nullptr;
}

TFormatSettings &FormatSettings()
{
    static TFormatSettings settings;
    return ThreadSettings ? *ThreadSettings : settings;
}

TThreadFormatSettings::TThreadFormatSettings(const TFormatSettings &settings)
    : FOwn(settings), FPrevious(ThreadSettings)
{
    ThreadSettings = &FOwn;
}

TThreadFormatSettings::~TThreadFormatSettings()
{
    // Restores the pointer saved at construction, so nested instances on one thread unwind to the
    // outer copy, or to the static instance when none is left.
    ThreadSettings = FPrevious;
}

namespace {

// Turns a Qt date or time pattern into the program's own letters: minutes are
// "nn", the locale's separators become "/" and ":", and "AP" becomes "AMPM".
QString FromQtPattern(const QString &qt, QChar dateSep, QChar timeSep)
{
    QString out;
    for (int i = 0; i < qt.size(); ++i) {
        const QChar c = qt[i];
        // Counts the repeats of c from position i: for "yyyy" run is 4, and the step at the loop's
        // end skips the other three.
        int run = 1;
        while (i + run < qt.size() && qt[i + run] == c)
            ++run;
        if (c == QLatin1Char('\'')) {
            // Quoted literal: copy it as it stands, with its quotes.
            const int end = qt.indexOf(QLatin1Char('\''), i + 1);
            // An unclosed quote copies the rest of the pattern as one literal.
            const int last = end < 0 ? int(qt.size()) - 1 : end;
            out += qt.mid(i, last - i + 1);
            i = last;
            continue;
        }
        if (c == QLatin1Char('y'))
            out += run >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
        else if (c == QLatin1Char('M'))
            out += run >= 2 ? QStringLiteral("mm") : QStringLiteral("m");
        else if (c == QLatin1Char('d'))
            out += run >= 2 ? QStringLiteral("dd") : QStringLiteral("d");
        else if (c == QLatin1Char('H') || c == QLatin1Char('h'))
            out += run >= 2 ? QStringLiteral("hh") : QStringLiteral("h");
        else if (c == QLatin1Char('m'))
            out += run >= 2 ? QStringLiteral("nn") : QStringLiteral("n");
        else if (c == QLatin1Char('s'))
            out += run >= 2 ? QStringLiteral("ss") : QStringLiteral("s");
        else if (c == QLatin1Char('A') || c == QLatin1Char('a')) {
            // Qt writes the marker as "AP", "ap", "A" or "a"; all are one token.
            out += QStringLiteral("AMPM");
            // For "AP" the run at 'A' is 1 because 'P' differs; taking 'P' into the run keeps it
            // from being copied as a literal, so "h:mm AP" becomes "h:nn AMPM".
            if (run == 1 && i + 1 < qt.size() && (qt[i + 1] == QLatin1Char('P') || qt[i + 1] == QLatin1Char('p')))
                ++run;
        }
        else if (c == QLatin1Char('t'))
            ; // time zone names have no place in the program's patterns
        else if (c == dateSep)
            out += QString(run, QLatin1Char('/'));
        else if (c == timeSep)
            out += QString(run, QLatin1Char(':'));
        else
            out += QString(run, c);
        i += run - 1;
    }
    // Dropping a zone name leaves its space behind, so "HH:mm:ss t" gives "hh:nn:ss " before
    // trimming.
    return out.trimmed();
}

QChar FirstSeparator(const QString &pattern, const QString &letters, QChar fallback)
{
    for (const QChar c : pattern) {
        // letters is empty at both calls, so the first character that is not a letter, digit,
        // quote or space wins: "dd.MM.yyyy" gives '.'.
        if (!c.isLetterOrNumber() && !letters.contains(c) && c != QLatin1Char('\'') && c != QLatin1Char(' '))
            return c;
    }
    return fallback;
}

} // namespace

void LoadFormatSettingsFromLocale(const QLocale &locale)
{
    TFormatSettings s;
    s.DecimalSeparator = locale.decimalPoint().isEmpty() ? QLatin1Char('.') : locale.decimalPoint().at(0);
    s.ThousandSeparator = locale.groupSeparator().isEmpty() ? QLatin1Char(',') : locale.groupSeparator().at(0);
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const QString longTime = locale.timeFormat(QLocale::LongFormat);
    s.DateSeparator = FirstSeparator(shortDate, QString(), QLatin1Char('/'));
    s.TimeSeparator = FirstSeparator(longTime, QString(), QLatin1Char(':'));
    // The separators are found first because FromQtPattern maps them to "/" and ":".
    s.ShortDateFormat = FromQtPattern(shortDate, s.DateSeparator, s.TimeSeparator);
    // The long time of Qt carries a zone name; keep hours, minutes, seconds and AM/PM.
    s.LongTimeFormat = FromQtPattern(longTime, s.DateSeparator, s.TimeSeparator);
    if (!locale.amText().isEmpty())
        s.TimeAMString = locale.amText();
    if (!locale.pmText().isEmpty())
        s.TimePMString = locale.pmText();
    s.TwoDigitYearCenturyWindow = 50;
    // On a thread with its own TThreadFormatSettings this writes that copy, not the static
    // instance.
    FormatSettings() = s;
}

void LoadFormatSettingsFromLocale()
{
    LoadFormatSettingsFromLocale(QLocale::system());
}

TDecimalSeparatorGuard::TDecimalSeparatorGuard(QChar separator)
    : FSaved(FormatSettings().DecimalSeparator)
{
    FormatSettings().DecimalSeparator = separator;
}

TDecimalSeparatorGuard::~TDecimalSeparatorGuard()
{
    FormatSettings().DecimalSeparator = FSaved;
}

TFormatSettingsGuard::TFormatSettingsGuard(const TFormatSettings &settings)
    : FSaved(FormatSettings())
{
    FormatSettings() = settings;
}

TFormatSettingsGuard::~TFormatSettingsGuard()
{
    FormatSettings() = FSaved;
}
