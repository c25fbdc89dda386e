/*
 * Converts between editor inputs and record values, builds the locale-formatted date and time
 * pickers, and carries out the row-click, new, change and remove steps of a measurement series.
 * TSeriesEditor works only through its callbacks: Series supplies the list, ReadInputs and
 * LoadInputs move values between the inputs and a record, and Modified reports a change. Each step
 * that alters the series refills the grid before setting its selection, since Refill moves the
 * selection to row 1. New and Remove then call RowClick, because SetSelection raises no
 * RowClicked.
 */
#include "editor_support.h"

#include <QDateEdit>
#include <QTimeEdit>

#include "field_widgets.h"
#include "format_settings.h"
#include "values.h"

double RequiredNumber(const QString &text)
{
    // The empty text is refused here, before TextToNumber, so an empty required input always
    // raises EConvertError.
    if (text.isEmpty())
        throw EConvertError(QStringLiteral("'' is not a valid floating point value"));
    return TextToNumber(text);
}

QString PickListItem(const TPickListField *pick, int code)
{
    // A null pick list also gives the empty text. Otherwise the code is a position in the list's
    // own items: code 2 of a five-item list gives its third item.
    if (!pick || code < 0 || code >= pick->count())
        return QString();
    return pick->itemText(code);
}

int PickedCode(const TPickListField *pick, int own)
{
    // A shown position always wins. Otherwise the hidden ItemIndex is kept only when it equals
    // `own`: a row loaded with code 7 into a five-item list and changed gives back 7, while an add
    // (own -1) gives -1.
    if (pick->currentIndex() >= 0)
        return pick->currentIndex();
    return pick->ItemIndex() == own ? own : -1;
}

QString RecordDateText(TDateTime date)
{
    return FormatDateTime(QStringLiteral("yyyy/mm/dd hh:nn"), date);
}

namespace {

// The locale's short date pattern in Qt's letters: month "m" becomes "M", the
// year four digits and "/" the date separator; other letters are quoted.
QString QtShortDatePattern()
{
    const TFormatSettings &settings = FormatSettings();
    QString pattern;
    const QString &source = settings.ShortDateFormat;
    // Example: ShortDateFormat "d/m/yy" with DateSeparator "." becomes "d'.'M'.'yyyy".
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        const char16_t u = c.toLower().unicode();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quoted literal stays one, in Qt's quotes.
            const qsizetype end = source.indexOf(c, i + 1);
            // An unclosed quote makes the rest of the format literal. `i` lands on the closing
            // quote or the end, and the loop's ++i steps past it; an empty pair adds nothing.
            const qsizetype last = end < 0 ? source.size() : end;
            const QString literal = source.mid(i + 1, last - i - 1);
            if (!literal.isEmpty())
                pattern += QLatin1Char('\'') + literal + QLatin1Char('\'');
            i = last;
        } else if (u == u'm')
            pattern += QLatin1Char('M');
        else if (u == u'y') {
            // Always four digits: a typed two-digit year would land in the 1900s.
            while (i + 1 < source.size() && source[i + 1].toLower() == QLatin1Char('y'))
                ++i;
            pattern += QStringLiteral("yyyy");
        } else if (u == u'd')
            pattern += QChar(u);
        else if (c == QLatin1Char('/'))
            pattern += QLatin1Char('\'') + QString(settings.DateSeparator) + QLatin1Char('\'');
        else if (c.isLetter())
            pattern += QLatin1Char('\'') + QString(c) + QLatin1Char('\'');
        else
            pattern += c;
    }
    // The check looks for the letters anywhere in the pattern, quoted ones included. A pattern
    // lacking any of them falls back to a fixed day/month/year order.
    if (!pattern.contains(QLatin1Char('M')) || !pattern.contains(QLatin1Char('y')) || !pattern.contains(QLatin1Char('d')))
        return QStringLiteral("dd/MM/yyyy");
    return pattern;
}

} // namespace

QDateEdit *CreateDatePicker(const QString &name, QWidget *parent)
{
    auto *picker = new QDateEdit(QDate(2009, 6, 23), parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QtShortDatePattern());
    picker->setCalendarPopup(true);
    // Lowers QDateEdit's default minimum of 14 September 1752 so that earlier dates can be picked.
    picker->setMinimumDate(QDate(100, 1, 1));
    return picker;
}

QTimeEdit *CreateTimePicker(const QString &name, QWidget *parent)
{
    auto *picker = new QTimeEdit(QTime(0, 0), parent);
    picker->setObjectName(name);
    // Whole minutes only: the document stores no seconds, so two records
    // within one minute could not both be saved and read back.
    const QString separator = QString(FormatSettings().TimeSeparator);
    // The separator is quoted so that it stays literal even if it is a Qt format letter.
    picker->setDisplayFormat(QStringLiteral("HH'") + separator + QStringLiteral("'mm"));
    return picker;
}

TDateTime PickedInstant(const QDateEdit *date, const QTimeEdit *time)
{
    const QDate d = date->date();
    const QTime t = time->time();
    // Seconds and milliseconds are forced to 0, matching the minute-only picker.
    return AddDays(EncodeDate(d.year(), d.month(), d.day()), EncodeTime(t.hour(), t.minute(), 0, 0));
}

// ---------------------------------------------------------------------------

TTSeries &TSeriesEditor::Records() const
{
    TTSeries *series = Series();
    // A missing series is an Assert failure, never a null reference.
    Assert(series != nullptr, Module);
    return *series;
}

void TSeriesEditor::RowClick()
{
    // Top 0 (no item selected) gives -1, and nothing is loaded.
    const int i = Grid->Selection().Top - 1;
    if (i < 0)
        return;
    TTSeries &series = Records();
    Assert(i < series.Count(), Module);
    LoadInputs(series.Items(i));
}

void TSeriesEditor::New()
{
    TTSeries &series = Records();
    const TDateTime t = NewInstant();
    series.AddDate(t); // a date already present raises, and nothing else happens
    // The new record's position is looked up by its instant, not assumed to be last.
    const int i = series.IndexOf(t);
    Grid->Refill();
    // Grid row = item index + 1, because row 0 is the header.
    Grid->SetSelection(GridRowRect(i + 1));
    Modified();
    RowClick();
}

void TSeriesEditor::Change()
{
    const int r = Grid->Selection().Top;
    if (r - 1 < 0)
        return;
    TTSeries &series = Records();
    Assert(r - 1 < series.Count(), Module);
    // Every input is converted before anything is stored: a failure leaves
    // the record as it was.
    TTSeriesRec changed = series.Items(r - 1);
    ReadInputs(changed);
    series.Items(r - 1) = changed;
    Grid->Refill();
    // Refill put the selection on row 1, so row r is selected again.
    Grid->SetSelection(GridRowRect(r));
    Modified();
}

void TSeriesEditor::Remove()
{
    TTSeries &series = Records();
    if (series.Count() == 0)
        return;
    const int r = Grid->Selection().Top;
    const int i = r - 1;
    Assert(i >= 0 && i < series.Count(), Module);
    series.Delete(i);
    Grid->Refill();
    // Example: with three records, removing row 3 leaves two and selects row 2. Removing the only
    // record selects row 0, and the RowClick that follows loads nothing.
    Grid->SetSelection(GridRowRect(std::min(r, series.Count())));
    Modified();
    RowClick();
}
