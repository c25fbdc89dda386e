/*
 * Keeps a measurement series as a vector sorted by date, comparing dates with DiffInSeconds.
 * Lookups and inserts find the place by binary search. Add refuses a date that is already present
 * before it changes anything. Value maps the column numbers 1 to 3 onto the record's fields, and
 * Mean and the file exchange read and write through it.
 */
#include "tseries.h"

#include <algorithm>

#include "errors.h"
#include "layers.h"

namespace {
const char *const Module = "program_types";
} // namespace

double &TTSeriesRec::Value(int valueIndex)
{
    // Any number outside 1..3 falls through to the assertion error that names the module.
    switch (valueIndex) {
    case 1:
        return Value1;
    case 2:
        return Value2;
    case 3:
        return Value3;
    }
    throw EAssertionFailed(QString::fromLatin1(Module));
}

// The const overload calls the writable one and only reads through the reference it returns.
double TTSeriesRec::Value(int valueIndex) const { return const_cast<TTSeriesRec *>(this)->Value(valueIndex); }

QString DuplicateRecordMessage(TDateTime date)
{
    return QStringLiteral("Η εγγραφή με ημ/α: ") + FormatDateTime(QString(), date)
        + QStringLiteral(" ήδη υπάρχει στη χρονοσειρά");
}

TTSeriesRec &TTSeries::Items(int index)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    return FList[size_t(index)];
}

const TTSeriesRec &TTSeries::Items(int index) const { return const_cast<TTSeries *>(this)->Items(index); }

// On an empty series the index is -1, which Items rejects with the list error.
TTSeriesRec &TTSeries::Last() { return Items(Count() - 1); }
const TTSeriesRec &TTSeries::Last() const { return Items(Count() - 1); }

int TTSeries::IndexOf(TDateTime date) const
{
    // The records are in ascending date order and the seconds difference to
    // `date` grows with the record's date, so the first record not earlier
    // than `date` is the only candidate for the first match.
    const auto it = std::partition_point(FList.begin(), FList.end(),
                                         [date](const TTSeriesRec &r) { return DiffInSeconds(r.Date, date) < 0; });
    // partition_point gives the first record not earlier than date; it is a match only when the
    // two are 0 seconds apart.
    if (it != FList.end() && DiffInSeconds(it->Date, date) == 0)
        return int(it - FList.begin());
    return -1;
}

void TTSeries::Clear() { FList.clear(); }

void TTSeries::Delete(int index)
{
    if (index < 0 || index >= Count())
        RaiseListIndexError(index);
    FList.erase(FList.begin() + index);
}

int TTSeries::Add(const TTSeriesRec &rec)
{
    // A date later than the last record is appended without a search, which is the usual case when
    // records arrive in order.
    if (FList.empty() || DiffInSeconds(rec.Date, FList.back().Date) > 0) {
        FList.push_back(rec);
        return Count() - 1;
    }
    // The check comes before the insert, so the series is unchanged when the exception leaves.
    if (IndexOf(rec.Date) >= 0)
        throw EError(DuplicateRecordMessage(rec.Date));
    // No record shares the date, so the sorted place is after every earlier record.
    const auto it = std::partition_point(FList.begin(), FList.end(),
                                         [&rec](const TTSeriesRec &r) { return DiffInSeconds(r.Date, rec.Date) < 0; });
    // Records after the insertion point move, so references obtained earlier from Items are no
    // longer valid.
    const auto pos = FList.insert(it, rec);
    return int(pos - FList.begin());
}

int TTSeries::AddDate(TDateTime date)
{
    TTSeriesRec rec;
    rec.Date = date;
    return Add(rec);
}

double TTSeries::Mean(int valueIndex) const
{
    Assert(valueIndex >= 1 && valueIndex <= 3, Module);
    double sum = 0;
    int count = 0;
    for (const TTSeriesRec &r : FList) {
        const double v = r.Value(valueIndex);
        if (!IsNullNumber(v)) {
            sum += v;
            ++count;
        }
    }
    // Nulls count in neither the sum nor the count: values 2, null and 4 give (2 + 4) / 2 = 3.
    return count == 0 ? 0 : sum / count;
}
