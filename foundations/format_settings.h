#pragma once
// The process-wide number and date format settings. Filled from the system
// locale at start; code reads separators only from here. The document and time
// series readers and writers switch the decimal separator to "." while they
// convert numbers, always through TDecimalSeparatorGuard.

#include <QChar>
#include <QString>

struct TFormatSettings {
    QChar DecimalSeparator = QLatin1Char('.');
    // Groups of thousands in numbers shown to the user (never in files).
    QChar ThousandSeparator = QLatin1Char(',');
    QChar DateSeparator = QLatin1Char('/');
    QChar TimeSeparator = QLatin1Char(':');
    // Patterns in the program's own letters (yyyy, mm, dd, hh, nn, ss, AMPM),
    // where "/" and ":" stand for the separators above.
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    int TwoDigitYearCenturyWindow = 50;
};

// The one process-wide instance, or the calling thread's own copy while a
// TThreadFormatSettings of that thread lives.
TFormatSettings &FormatSettings();

// Fills FormatSettings() from QLocale::system(); called once at start.
void LoadFormatSettingsFromLocale();

// Fills FormatSettings() from the given locale (tests pin one this way).
void LoadFormatSettingsFromLocale(const class QLocale &locale);

// Switches the process-wide decimal separator for its lifetime and restores
// the previous one on every path, errors included.
class TDecimalSeparatorGuard {
public:
    explicit TDecimalSeparatorGuard(QChar separator);
    ~TDecimalSeparatorGuard();
    TDecimalSeparatorGuard(const TDecimalSeparatorGuard &) = delete;
    TDecimalSeparatorGuard &operator=(const TDecimalSeparatorGuard &) = delete;

private:
    QChar FSaved;
};

// Replaces the whole settings for its lifetime (tests, and readers that need
// fixed date separators), restoring them on every path.
class TFormatSettingsGuard {
public:
    explicit TFormatSettingsGuard(const TFormatSettings &settings);
    ~TFormatSettingsGuard();
    TFormatSettingsGuard(const TFormatSettingsGuard &) = delete;
    TFormatSettingsGuard &operator=(const TFormatSettingsGuard &) = delete;

private:
    TFormatSettings FSaved;
};

// Gives the calling thread its own copy of `settings` for its lifetime, so
// that readers running on worker threads can switch their separator without
// touching the process-wide settings or each other.
class TThreadFormatSettings {
public:
    explicit TThreadFormatSettings(const TFormatSettings &settings);
    ~TThreadFormatSettings();
    TThreadFormatSettings(const TThreadFormatSettings &) = delete;
    TThreadFormatSettings &operator=(const TThreadFormatSettings &) = delete;

private:
    TFormatSettings FOwn;
    TFormatSettings *FPrevious;
};
