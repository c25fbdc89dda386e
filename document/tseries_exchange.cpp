// Carrying one column of a measurement series to and from a time series file.

#include "timeseries.h"
#include "tseries.h"

#include "document_store.h"
#include "errors.h"

#include <charconv>

namespace {
const char *const Module = "program_types";

// Series files hold single-precision values. The document keeps the decimal
// the file showed (41.62, not 41.6199989318848): the double nearest to the
// shortest text that reads back as the same float.
double NearestDecimal(float value)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double result = value;
    std::from_chars(text, written.ptr, result);
    return result;
}
// The document keeps dates to the minute: two records in one minute (a file
// with seconds) would make every later save fail on a record the user never
// sees, so such an import is refused, naming both records.
void CheckDistinctMinutes(const std::vector<TTSeriesRec> &records)
{
    for (size_t i = 1; i < records.size(); ++i) {
        const TDateTime before = records[i - 1].Date, date = records[i].Date;
        if (DiffInSeconds(date, before) < 60 && DocumentDateToStr(date) == DocumentDateToStr(before))
            throw EError(QStringLiteral("Οι εγγραφές με ημ/α: %1 και %2 πέφτουν στο ίδιο λεπτό· το έγγραφο κρατά "
                                        "τις ημερομηνίες ανά λεπτό, γι' αυτό η εισαγωγή ακυρώθηκε και η χρονοσειρά "
                                        "δεν άλλαξε.")
                             .arg(FormatDateTime(QString(), before), FormatDateTime(QString(), date)));
    }
}
} // namespace

void TTSeries::ExportToFile(const QString &fileName, int valueIndex) const
{
    Assert(valueIndex >= 1 && valueIndex <= 3, Module);
    TTimeseries ts;
    ts.SetTimeStep(tsVariable);
    ts.SetTitle(QStringLiteral("Exported time series"));
    ts.Reserve(Count());
    for (const TTSeriesRec &r : FList) {
        const double v = r.Value(valueIndex);
        if (IsNullNumber(v))
            ts.Add(r.Date, true, 0, QString(), 2);
        else
            ts.Add(r.Date, false, v, QString(), 2);
    }
    ts.SaveToFile(fileName, 2);
}

void TTSeries::ImportFromFile(const QString &fileName, int valueIndex)
{
    Assert(valueIndex >= 1 && valueIndex <= 3, Module);
    TTimeseries ts;
    ts.LoadFromFile(fileName, 0); // a rejected file stops here, before the series changes

    auto valueOf = [](const TTsRecord &r) { return r.IsNull() ? NullNumber : NearestDecimal(float(r.AsFloat())); };

    // The reader refuses files out of date order, so both sides ascend and one
    // merge pass gives what the record-by-record rule gives. A record that
    // matched stays current, since the next file date may still be the same
    // as it to the second. The merge works on copies: nothing changes until
    // the result is known to be one the document can save.
    std::vector<TTSeriesRec> old = FList;
    std::vector<TTSeriesRec> merged;
    merged.reserve(old.size() + size_t(ts.Count()));
    size_t p = 0;
    for (int j = 0; j < ts.Count(); ++j) {
        const TTsRecord &r = ts.Items(j);
        const TDateTime date = r.Date();
        while (p < old.size() && DiffInSeconds(old[p].Date, date) < 0)
            merged.push_back(std::move(old[p++]));
        if (p < old.size() && DiffInSeconds(old[p].Date, date) == 0) {
            old[p].Value(valueIndex) = valueOf(r);
        } else {
            TTSeriesRec rec;
            rec.Date = date;
            rec.Value(valueIndex) = valueOf(r);
            merged.push_back(std::move(rec));
        }
    }
    for (; p < old.size(); ++p)
        merged.push_back(std::move(old[p]));
    CheckDistinctMinutes(merged);
    FList.swap(merged);
}
