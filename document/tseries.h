#pragma once
// A measurement series of the document: records in ascending date order, no
// two with the same date (dates within half a second are the same).

#include <QString>
#include <vector>

#include "dates.h"
#include "values.h"

// One record. Pumping series: Value1 time from, Value2 level depth (m),
// Value3 discharge (l/s), Code pick list PumpGradient. Manometric series:
// Value1 water level (m), Code pick list ManArtesian, Comment.
struct TTSeriesRec {
    TDateTime Date = NullNumber;
    double Value1 = NullNumber;
    double Value2 = NullNumber;
    double Value3 = NullNumber;
    int Code = -1;
    QString Comment;

    double &Value(int valueIndex);             // 1..3, else assertion (program_types)
    double Value(int valueIndex) const;

    bool operator==(const TTSeriesRec &) const = default;
};

class TTSeries {
public:
    TTSeries() = default;
    TTSeries(const TTSeries &) = delete;
    TTSeries &operator=(const TTSeries &) = delete;
    virtual ~TTSeries() = default;

    int Count() const { return int(FList.size()); }
    // The record at `index`; EListError "List index out of bounds (%d)" outside.
    // References stay valid until the series gains or loses a record.
    TTSeriesRec &Items(int index);
    const TTSeriesRec &Items(int index) const;
    TTSeriesRec &operator[](int index) { return Items(index); }
    const TTSeriesRec &operator[](int index) const { return Items(index); }
    // The latest record; the series must not be empty.
    TTSeriesRec &Last();
    const TTSeriesRec &Last() const;

    // The first record whose date is the same as `date` (0 seconds apart), or -1.
    int IndexOf(TDateTime date) const;
    void Clear();
    void Delete(int index);
    // Inserts a copy of `rec` at its place in date order and returns its
    // position; a date already present raises EError "Η εγγραφή με ημ/α: ...
    // ήδη υπάρχει στη χρονοσειρά" and leaves the series unchanged.
    int Add(const TTSeriesRec &rec);
    // Add of a new record with the defaults and this date.
    int AddDate(TDateTime date);
    // Mean of the non-null values of column 1..3, 0 when there are none.
    double Mean(int valueIndex) const;

    // One column to and from a time series text file (version 2 written,
    // both versions read). A rejected file leaves the series unchanged.
    void ExportToFile(const QString &fileName, int valueIndex) const;
    void ImportFromFile(const QString &fileName, int valueIndex);

    // Swaps the content with another series (used to apply a document read in full).
    void Swap(TTSeries &other) { FList.swap(other.FList); }

private:
    std::vector<TTSeriesRec> FList;
    friend class TTSeriesMerge;
};

// The duplicate-date message for `date`.
QString DuplicateRecordMessage(TDateTime date);
