/*
 * Implements the time series: records sit by value in a vector kept in ascending date order, and
 * Add, InsertAt and Insert all pass through AddRecord. AddRecord checks the date against the step
 * grid, inserts, marks the series modified, recomputes the nominal offset when needed and calls
 * the structure listeners. The time step, its strictness and the nominal offset are tied together:
 * the offset is derived from the first record whenever strictness or the first record changes.
 * Flags texts get ids in order of first appearance through a case-insensitive map, and the sorted
 * text list with its positions is rebuilt only when asked for.
 */
#include "timeseries.h"

#include "values.h"

#include <cmath>
#include <cstdlib>

namespace {

// Indexed by the TVariableType value, so the order must follow the enum 0..7; TextToVariableType
// matches against these same strings, so changing a spelling changes which text is recognised.
const char *const VariableTypeTexts[] = {"Unknown", "Instantaneous", "Cumulative", "Average",
                                         "Maximum", "Minimum",       "Stdev",      "Vector averrage"};

// Listeners run in the order they were added.
void CallAll(const std::vector<std::pair<int, TNotifyEvent>> &AListeners)
{
    // Skips the copy when nobody listens.
    if (AListeners.empty())
        return;
    // A copy, so that a listener may remove itself while being called.
    const auto listeners = AListeners;
    for (const auto &entry : listeners)
        entry.second();
}

// Removes only the first entry with that id; an unknown id does nothing.
void RemoveListener(std::vector<std::pair<int, TNotifyEvent>> &AListeners, int AId)
{
    for (auto it = AListeners.begin(); it != AListeners.end(); ++it) {
        if (it->first == AId) {
            AListeners.erase(it);
            return;
        }
    }
}

EListError IndexError(int AIndex)
{
    return EListError(QStringLiteral("List index out of bounds (%1)").arg(AIndex));
}

} // namespace

QString VariableTypeText(TVariableType AType)
{
    // The cast makes any value above 7 throw before it can index past the table.
    if (uint8_t(AType) > vtVectorAverage)
        throw EAssertionFailed(QStringLiteral("ts"));
    return QString::fromLatin1(VariableTypeTexts[AType]);
}

TVariableType TextToVariableType(const QString &AText)
{
    // Both sides are compared in lower case, so "AVERAGE" and "average" both give vtAverage (3).
    const QString lower = AText.toLower();
    for (int i = 0; i <= vtVectorAverage; ++i)
        if (lower == QString::fromLatin1(VariableTypeTexts[i]).toLower())
            return TVariableType(i);
    throw EConvertError(AText + QStringLiteral(": This string is not recognized as a variable type."));
}

TTimeseries::TTimeseries() = default;
TTimeseries::~TTimeseries() = default;

// Records -------------------------------------------------------------------

const TTsRecord &TTimeseries::CheckedItem(int AIndex) const
{
    // Shared bound check of Items, First and Last; on an empty series Last asks for index -1 and
    // throws.
    if (AIndex < 0 || AIndex >= Count())
        throw IndexError(AIndex);
    return FRecords[size_t(AIndex)];
}

// The const_cast is sound because this overload is only reached on a non-const series.
TTsRecord &TTimeseries::Items(int AIndex) { return const_cast<TTsRecord &>(CheckedItem(AIndex)); }
const TTsRecord &TTimeseries::Items(int AIndex) const { return CheckedItem(AIndex); }
TTsRecord &TTimeseries::First() { return Items(0); }
TTsRecord &TTimeseries::Last() { return Items(Count() - 1); }
const TTsRecord &TTimeseries::First() const { return Items(0); }
const TTsRecord &TTimeseries::Last() const { return Items(Count() - 1); }

void TTimeseries::Reserve(int ACount)
{
    if (ACount > 0)
        FRecords.reserve(size_t(ACount));
}

void TTimeseries::Clear()
{
    std::vector<TTsRecord>().swap(FRecords); // gives the memory back, not just the records
    // The flags dictionary goes with the records, so ids start again from 0.
    FFlagTextById.clear();
    FFlagIdOfText.clear();
    FFlagTexts.clear();
    FFlagIds.Clear();
    // The derived lists are empty and so match the empty dictionary.
    FFlagListsStale = false;
    // Calls the content listeners only if the series was not yet modified.
    SetModified(true);
    // With no records this zeroes the offset of non-annual steps but keeps an annual one, so the
    // hydrological year survives Clear.
    UpdateNominalOffset();
    CallStructureListeners();
}

int TTimeseries::AddRecord(int AIndex, TDateTime ADate, bool AIsNull, double AValue,
                           const QString &AFlags, uint8_t AStatus, bool AInsertAt)
{
    // With ACheckAlways false, a zero or non-strict step accepts any date; only appends get the
    // date in the message.
    if (!DateMatchesTimeStep(ADate, false)) {
        QString message = QStringLiteral("Record date does not match constraints");
        if (!AInsertAt)
            message += QStringLiteral(" (") + FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), ADate) +
                       QStringLiteral(").");
        throw EError(message);
    }
    // AIndex equal to Count is allowed and appends.
    if (AIndex < 0 || AIndex > Count())
        throw IndexError(AIndex);
    TTsRecord record(this, ADate, AIsNull, AValue, AFlags, AStatus);
    FRecords.insert(FRecords.begin() + AIndex, record);
    try {
        SetModified(true);
        // A first record defines the grid. A front insert can change the offset only for steps
        // above monthly; on a strict minute grid the new date already matches the offset.
        if (Count() == 1 || (AInsertAt && AIndex == 0 && FTimeStep > tsMonthly))
            UpdateNominalOffset();
        CallStructureListeners();
    } catch (...) {
        // A throwing listener leaves the record count as it was.
        FRecords.erase(FRecords.begin() + AIndex);
        throw;
    }
    return AIndex;
}

int TTimeseries::Add(TDateTime ADate, bool AIsNull, double AValue, const QString &AFlags, uint8_t AStatus)
{
    // No order check here: the caller must add in ascending date order, because FirstIndexFrom and
    // IndexOf bisect.
    return AddRecord(Count(), ADate, AIsNull, AValue, AFlags, AStatus, false);
}

int TTimeseries::InsertAt(int AIndex, TDateTime ADate, bool AIsNull, double AValue,
                          const QString &AFlags, uint8_t AStatus)
{
    return AddRecord(AIndex, ADate, AIsNull, AValue, AFlags, AStatus, true);
}

int TTimeseries::Insert(TDateTime ADate, bool AIsNull, double AValue, const QString &AFlags, uint8_t AStatus)
{
    // A date already held to the second is refused before anything changes.
    if (IndexOf(ADate) != -1)
        throw ERecordAlreadyExists(QStringLiteral("A record with that date already exists."));
    const int i = FirstIndexFrom(ADate);
    // -1 means every record is earlier, so the new one goes at the end.
    if (i == -1)
        return Add(ADate, AIsNull, AValue, AFlags, AStatus);
    return InsertAt(i, ADate, AIsNull, AValue, AFlags, AStatus);
}

int TTimeseries::FirstIndexFrom(TDateTime ADate) const
{
    int low = 0;
    int high = Count() - 1;
    while (low <= high) {
        const int mid = (low + high) / 2;
        // d < 0 means ADate lies before the record at mid.
        const int64_t d = DiffInSeconds(ADate, FRecords[size_t(mid)].Date());
        if (d < 0)
            high = mid - 1;
        else if (d == 0)
            return mid;
        else
            low = mid + 1;
    }
    // When there is no exact match, low ends at the first later record. With dates 1, 3, 5 and
    // ADate 4: mid 1 gives d > 0 and low 2, mid 2 gives d < 0 and high 1, so the result is 2. For
    // ADate 6, low reaches 3 = Count and gives -1.
    return low < Count() ? low : -1;
}

int TTimeseries::IndexOf(TDateTime ADate) const
{
    const int i = FirstIndexFrom(ADate);
    if (i >= 0 && DiffInSeconds(ADate, FRecords[size_t(i)].Date()) == 0)
        return i;
    return -1;
}

void TTimeseries::AssignProperties(const TTimeseries &Source)
{
    // Copies the header and offsets directly, with no checks and no listeners; records, flags,
    // listeners, file name and file version stay as they were.
    FTimeStep = Source.FTimeStep;
    FVariableId = Source.FVariableId;
    FVariable = Source.FVariable;
    FVariableType = Source.FVariableType;
    FNominalOffset = Source.FNominalOffset;
    FActualOffset = Source.FActualOffset;
    FTimeStepStrict = Source.FTimeStepStrict;
    FModified = Source.FModified;
    FComment = Source.FComment;
    FTitle = Source.FTitle;
    FMUnit = Source.FMUnit;
    FPrecision = Source.FPrecision;
    FTimeZone = Source.FTimeZone;
}

void TTimeseries::Assign(const TTimeseries &Source)
{
    // Assigning a series to itself would clear the very records it copies.
    if (&Source == this)
        return;
    // The properties come first so that each Add checks dates against the source's step and
    // strictness.
    AssignProperties(Source);
    Clear();
    Reserve(Source.Count());
    for (const TTsRecord &record : Source.FRecords)
        Add(record.Date(), record.IsNull(), record.StoredValue(), record.Flags(), record.Status());
    // Clear and Add set the flag to true; this restores the source's flag without calling
    // listeners or touching record statuses.
    FModified = Source.FModified;
}

// Properties ----------------------------------------------------------------

void TTimeseries::SetTimeStep(const TTimeStep &AStep)
{
    // Equality ignores Code, so a step of equal lengths with another code is not stored.
    if (AStep == FTimeStep)
        return;
    // The grid rules divide by the length; a negative month step would even
    // be taken for a minute step of length 0.
    if (AStep.LengthMinutes < 0 || AStep.LengthMonths < 0)
        throw EError(QStringLiteral("Time step lengths cannot be negative"));
    // The step can change only on an empty series.
    if (Count() > 0)
        throw EError(QStringLiteral("Cannot change time step of a non empty time series"));
    FTimeStep = AStep;
    // Month-based steps are always strict and zero steps never are.
    if (AStep >= tsMonthly)
        FTimeStepStrict = true;
    if (AStep.IsZero())
        FTimeStepStrict = false;
    FModified = true;
    CallStructureListeners();
}

void TTimeseries::SetTimeStepStrict(bool AValue)
{
    if (AValue == FTimeStepStrict)
        return;
    // Month-based steps cannot be made non-strict.
    if (!AValue && FTimeStep >= tsMonthly)
        throw EError(QStringLiteral("Time steps greater or equal than monthly are always considered strict."));
    if (AValue) {
        QString message;
        // Every record must already lie on the grid before strictness is turned on.
        if (!CanSetTimeStepStrict(message))
            throw EError(message);
    }
    FTimeStepStrict = AValue;
    UpdateNominalOffset();
    FModified = true;
    CallStructureListeners();
}

bool TTimeseries::HydrologicalYear() const
{
    if (!IsAnnual(FTimeStep))
        throw EError(QStringLiteral("Time step is not annual."));
    // Months 9 puts the grid on month 10, because DateMatchesTimeStep requires month == Months +
    // 1, so every record falls on 1 October.
    return FNominalOffset.Months != 0;
}

void TTimeseries::SetHydrologicalYear(bool AValue)
{
    if (!IsAnnual(FTimeStep))
        throw EError(QStringLiteral("Time step is not annual."));
    if (Count() > 0)
        throw EError(QStringLiteral("Cannot alter hydrological year property in a non empty time series"));
    if (AValue == HydrologicalYear())
        return;
    FNominalOffset = TStepOffset{0, AValue ? 9 : 0};
    FModified = true;
    CallStructureListeners();
}

void TTimeseries::SetVariableType(TVariableType AType)
{
    if (AType == FVariableType)
        return;
    FVariableType = AType;
    FModified = true;
    CallStructureListeners();
}

void TTimeseries::SetModified(bool AValue)
{
    // The listeners run before the flag changes, so they see the old value.
    if (AValue == FModified)
        return;
    CallContentListeners();
    FModified = AValue;
    // Clearing the flag marks every record tsrUnchanged.
    if (!AValue)
        for (auto it = FRecords.rbegin(); it != FRecords.rend(); ++it)
            it->SetStatus(tsrUnchanged);
}

void TTimeseries::SetTitle(const QString &ATitle)
{
    if (ATitle == FTitle)
        return;
    FTitle = ATitle;
    FModified = true;
    CallContentListeners();
}

void TTimeseries::SetPrecision(int APrecision)
{
    // There is no lower bound.
    if (APrecision > 18)
        APrecision = 18;
    if (APrecision == FPrecision)
        return;
    FPrecision = APrecision;
    FModified = true;
    CallContentListeners();
}

TStepOffset TTimeseries::NominalOffset() const
{
    if (!FTimeStepStrict)
        throw EError(QStringLiteral("Nominal offset can read only if time step is strict"));
    return FNominalOffset;
}

// Grid rules ----------------------------------------------------------------

void TTimeseries::UpdateNominalOffset()
{
    // For non-annual steps the offset is first zeroed; for annual steps it is left alone, since it
    // holds the hydrological year that only SetHydrologicalYear sets.
    if (!IsAnnual(FTimeStep))
        FNominalOffset = TStepOffset{};
    if (FTimeStep.IsZero() || !FTimeStepStrict || FRecords.empty())
        return;
    const TDateTime first = FRecords.front().Date();
    if (FTimeStep < tsMonthly) {
        // The offset is the first record's minute count modulo the step. For a daily step, if
        // ContinuousDays gives 45000.3333…, then 64800480 % 1440 = 480.
        const int64_t minutes = int64_t(std::nearbyint(ContinuousDays(first) * 1440.0));
        FNominalOffset = TStepOffset{int32_t(minutes % FTimeStep.LengthMinutes), 0};
    } else if (FTimeStep == tsMonthly) {
        FNominalOffset = TStepOffset{};
    } else if (!IsAnnual(FTimeStep)) {
        int year, month, day;
        DecodeDate(first, year, month, day);
        // Multi-month steps take the first record's month minus one; for a three-month step
        // starting in April, Months is 3.
        FNominalOffset = TStepOffset{0, month - 1};
    }
}

bool TTimeseries::DateMatchesTimeStep(TDateTime ADate, bool ACheckAlways) const
{
    // ACheckAlways forces the check on a non-strict step; CanSetTimeStepStrict relies on it.
    if (FTimeStep.IsZero())
        return true;
    if (!FTimeStepStrict && !ACheckAlways)
        return true;
    if (FTimeStep >= tsMonthly) {
        int year, month, day, hour, minute, second, millisecond;
        DecodeDate(ADate, year, month, day);
        if (IsAnnual(FTimeStep) && month != FNominalOffset.Months + 1)
            return false;
        DecodeTime(ADate, hour, minute, second, millisecond);
        // A month-based date must fall on day 1 at 00:00; seconds are not checked.
        if (day != 1 || hour != 0 || minute != 0)
            return false;
        if (!FRecords.empty()) {
            // The distance in months from the first record must be a whole number of steps; an
            // empty series accepts any first of a month.
            const int32_t months = std::abs(DiffInMonths(FRecords.front().Date(), ADate));
            if (months % FTimeStep.LengthMonths != 0)
                return false;
        }
        return true;
    }
    // With no records, a minute-based date defines the grid, so any date is accepted.
    if (FRecords.empty())
        return true;
    const int64_t seconds = int64_t(std::nearbyint(ContinuousDays(ADate) * 86400.0));
    const int64_t length = int64_t(FTimeStep.LengthMinutes) * 60;
    // If ContinuousDays(ADate) * 86400 rounds to 7201800 under an hourly step with offset 0, then
    // 7201800 % 3600 = 1800 ≠ 0 and the date fails.
    return seconds % length == int64_t(FNominalOffset.Minutes) * 60;
}

void TTimeseries::SetActualOffsetDays(double ADays)
{
    int32_t months = 0;
    // Monthly gets 1 month, annual 12, and every other step 0.
    if (FTimeStep == tsMonthly)
        months = 1;
    else if (IsAnnual(FTimeStep))
        months = 12;
    const double minutes = std::nearbyint(ADays * 1440.0);
    // The negated form also rejects NaN, for which both comparisons are false. 0.5 days becomes
    // 720 minutes.
    if (!(minutes >= INT32_MIN && minutes <= INT32_MAX))
        throw EError(QStringLiteral("Floating point overflow"));
    FActualOffset = TStepOffset{int32_t(minutes), months};
    FModified = true;
    CallStructureListeners();
}

double TTimeseries::ActualOffsetDays() const
{
    // Minute-based steps report the nominal offset, which throws when the step is not strict.
    if (FTimeStep >= tsMonthly)
        return FActualOffset.Minutes / 1440.0;
    return NominalOffset().Minutes / 1440.0;
}

bool TTimeseries::CanSetTimeStepStrict(QString &AMessage) const
{
    for (int i = 0; i < Count(); ++i) {
        const TTsRecord &record = FRecords[size_t(i)];
        if (!DateMatchesTimeStep(record.Date(), true)) {
            // Records are numbered from 1 in the message; only the first misfit is reported.
            AMessage = QStringLiteral("Can't set time step strict. Record nr. %1 with Date=%2 does not fit")
                           .arg(i + 1)
                           .arg(record.DateText());
            return false;
        }
    }
    AMessage.clear();
    return true;
}

// Flags dictionary ----------------------------------------------------------

int TTimeseries::AddFlagsString(const QString &AText)
{
    // The new id is the current count, used only when the text is new under case-insensitive
    // comparison, so "abc" and "ABC" share one id.
    const auto [found, added] = FFlagIdOfText.try_emplace(AText, int(FFlagTextById.size()));
    if (added) {
        FFlagTextById.append(AText);
        FFlagListsStale = true;
    }
    return found->second;
}

QString TTimeseries::FlagsString(int AId) const
{
    if (AId < 0 || AId >= FFlagTextById.size())
        throw IndexError(AId);
    return FFlagTextById.at(AId);
}

void TTimeseries::UpdateFlagLists() const
{
    if (!FFlagListsStale)
        return;
    // Walks the map in sorted order and files each text's sorted position under its id. With "B"
    // added as id 0 and "A" as id 1, FFlagTexts is "A", "B" and FFlagIds is [1, 0].
    QVector<int32_t> positions(FFlagTextById.size());
    FFlagTexts.clear();
    FFlagTexts.reserve(FFlagTextById.size());
    for (const auto &[text, id] : FFlagIdOfText) {
        positions[id] = int32_t(FFlagTexts.size());
        FFlagTexts.append(text);
    }
    FFlagIds.Clear();
    for (const int32_t position : positions)
        FFlagIds.Add(position);
    FFlagListsStale = false;
}

const QStringList &TTimeseries::FlagTexts() const
{
    UpdateFlagLists();
    return FFlagTexts;
}

const TIntegerList &TTimeseries::FlagIds() const
{
    UpdateFlagLists();
    return FFlagIds;
}

int TTimeseries::FlagsIdOfText(const QString &AText)
{
    // 0 means no flags, so dictionary ids are shifted up by one. The text is upper-cased and
    // passed through CollapseSpaces before lookup.
    if (AText.isEmpty())
        return 0;
    return AddFlagsString(CollapseSpaces(AText.toUpper())) + 1;
}

int TTimeseries::FlagsIdOfDelimited(const QString &AText, QChar ADelimiter)
{
    // Each item followed by one space: the same as the delimiters turned into
    // spaces and one space at the end.
    if (AText.isEmpty())
        return FlagsIdOfText(QString());
    // "A,B" with ',' becomes "A B ".
    QString text = AText;
    text.replace(ADelimiter, QLatin1Char(' '));
    text += QLatin1Char(' ');
    return FlagsIdOfText(text);
}

// Listeners -----------------------------------------------------------------

int TTimeseries::AddContentListener(TNotifyEvent AListener)
{
    // One counter serves both lists and starts at 1, so ids are never 0 and each id is removed
    // only from the list it was added to.
    FContentListeners.emplace_back(FNextListenerId, std::move(AListener));
    return FNextListenerId++;
}

int TTimeseries::AddStructureListener(TNotifyEvent AListener)
{
    FStructureListeners.emplace_back(FNextListenerId, std::move(AListener));
    return FNextListenerId++;
}

void TTimeseries::RemoveContentListener(int AId) { RemoveListener(FContentListeners, AId); }
void TTimeseries::RemoveStructureListener(int AId) { RemoveListener(FStructureListeners, AId); }
void TTimeseries::CallContentListeners() { CallAll(FContentListeners); }
void TTimeseries::CallStructureListeners() { CallAll(FStructureListeners); }
