#pragma once
// TTimeseries: the time series of the library (module ts). Records in
// ascending date order under a time step, the header properties, a modified
// flag, the flags dictionary shared by the records, change listeners, and the
// text file format (versions 1 and 2) for reading and writing.
//
// Records are kept by value in one contiguous array: Add appends in O(1)
// amortised, IndexOf, FirstIndexFrom and Insert search by bisection.

#include "integer_list.h"
#include "timestep.h"
#include "tsrecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QIODevice;
class TTsTextReader;
class TTsTextWriter;
struct TTsDataSettings;

// Insert of a date that the series already holds.
class ERecordAlreadyExists : public EError {
public:
    using EError::EError;
};

// What the values of a series are. Stored as 8 bits; values above
// vtVectorAverage have no text.
enum TVariableType : uint8_t {
    vtUnknown = 0,
    vtInstantaneous = 1,
    vtCumulative = 2,
    vtAverage = 3,
    vtMaximum = 4,
    vtMinimum = 5,
    vtStdev = 6,
    vtVectorAverage = 7,
};

// "Unknown", "Instantaneous", ... "Vector averrage"; EAssertionFailed (ts) above 7.
QString VariableTypeText(TVariableType AType);
// Any mix of case; EConvertError "<text>: This string is not recognized as a
// variable type." otherwise.
TVariableType TextToVariableType(const QString &AText);

// A change listener: called without arguments.
using TNotifyEvent = std::function<void()>;
// Progress of reading or writing: position and total.
using TProgressEvent = std::function<void(int APosition, int ATotal)>;

// The value of ADateFrom or ADateTo that means "no bound on this side".
inline constexpr TDateTime NoDateBound = 1000000;

class TTimeseries {
public:
    TTimeseries();
    virtual ~TTimeseries();
    TTimeseries(const TTimeseries &) = delete;
    TTimeseries &operator=(const TTimeseries &) = delete;

    // Records ---------------------------------------------------------------
    int Count() const { return int(FRecords.size()); }
    // EListError for an index outside the list.
    TTsRecord &Items(int AIndex);
    const TTsRecord &Items(int AIndex) const;
    // The earliest and the latest record; EListError on an empty series.
    TTsRecord &First();
    TTsRecord &Last();
    const TTsRecord &First() const;
    const TTsRecord &Last() const;
    // Room for ACount records without reallocation (a hint for callers that
    // know how many records they will add).
    void Reserve(int ACount);

    void Clear();
    // Appends without searching; the caller adds in ascending date order.
    // EError when the date does not match a strict step.
    virtual int Add(TDateTime ADate, bool AIsNull, double AValue, const QString &AFlags,
                    uint8_t AStatus);
    virtual void Assign(const TTimeseries &Source);
    virtual void AssignProperties(const TTimeseries &Source);
    virtual int InsertAt(int AIndex, TDateTime ADate, bool AIsNull, double AValue,
                         const QString &AFlags, uint8_t AStatus);
    // At the date's place; ERecordAlreadyExists for a date already held.
    virtual int Insert(TDateTime ADate, bool AIsNull, double AValue, const QString &AFlags,
                       uint8_t AStatus);
    // Index of the record with that date to the second, or -1.
    int IndexOf(TDateTime ADate) const;
    // Index of the first record not earlier than ADate, or -1.
    int FirstIndexFrom(TDateTime ADate) const;

    // Properties ------------------------------------------------------------
    const TTimeStep &TimeStep() const { return FTimeStep; }
    void SetTimeStep(const TTimeStep &AStep);
    bool TimeStepStrict() const { return FTimeStepStrict; }
    void SetTimeStepStrict(bool AValue);
    // Annual steps only (EError "Time step is not annual." otherwise).
    bool HydrologicalYear() const;
    void SetHydrologicalYear(bool AValue);
    TVariableType VariableType() const { return FVariableType; }
    void SetVariableType(TVariableType AType);
    bool Modified() const { return FModified; }
    void SetModified(bool AValue);
    const QString &Title() const { return FTitle; }
    void SetTitle(const QString &ATitle);
    int Precision() const { return FPrecision; }
    // Above 18 becomes 18; negative writes to the nearest ten, hundred, ...
    void SetPrecision(int APrecision);
    // EError "Nominal offset can read only if time step is strict" when not strict.
    TStepOffset NominalOffset() const;
    TStepOffset ActualOffset() const { return FActualOffset; }

    const QString &Comment() const { return FComment; }
    void SetComment(const QString &AValue) { FComment = AValue; }
    const QString &MUnit() const { return FMUnit; }
    void SetMUnit(const QString &AValue) { FMUnit = AValue; }
    const QString &Variable() const { return FVariable; }
    void SetVariable(const QString &AValue) { FVariable = AValue; }
    int32_t VariableId() const { return FVariableId; }
    void SetVariableId(int32_t AValue) { FVariableId = AValue; }
    const QString &TimeZone() const { return FTimeZone; }
    void SetTimeZone(const QString &AValue) { FTimeZone = AValue; }
    const QString &FileName() const { return FFileName; }
    int FileVersion() const { return FFileVersion; }

    // Grid rules of the time step --------------------------------------------
    void UpdateNominalOffset();
    bool DateMatchesTimeStep(TDateTime ADate, bool ACheckAlways) const;
    void SetActualOffsetDays(double ADays);
    double ActualOffsetDays() const;
    // False with the message when a record lies off the grid.
    bool CanSetTimeStepStrict(QString &AMessage) const;

    // Flags dictionary --------------------------------------------------------
    // The id of AText, added when new. Ids stay fixed until Clear.
    int AddFlagsString(const QString &AText);
    QString FlagsString(int AId) const;
    // Sorted, case-insensitive, each distinct text once.
    const QStringList &FlagTexts() const;
    // Entry i: the position in FlagTexts of the text with id i.
    const TIntegerList &FlagIds() const;

    // Listeners: content (values, flags, status, title, precision, modified
    // flag) and structure (records added, inserted, cleared, assigned; step,
    // strictness, hydrological year, actual offset, variable type). The
    // returned id removes the listener.
    int AddContentListener(TNotifyEvent AListener);
    int AddStructureListener(TNotifyEvent AListener);
    void RemoveContentListener(int AId);
    void RemoveStructureListener(int AId);

    // Files (version 1: Windows-1253 text; version 2: UTF-8 with BOM) -------
    // Replaces the file through a temporary file: a failed save leaves the
    // old file as it was. AFormat 1 or 2.
    void SaveToFile(const QString &AFileName, int AFormat = 2, const TProgressEvent &AProgress = {});
    // Every record is checked before the first byte goes out: records the
    // reader would refuse or read back changed raise EError naming the record.
    void SaveToStream(QIODevice &AStream, int AFormat, const TProgressEvent &AProgress = {});
    // Raises EError for the first of records AFrom..ATo that a file could not
    // hold: two records in one minute (files keep dates to the minute), a
    // value that rounds past single precision at the series' precision, or a
    // flag holding the data delimiter or a line break.
    void CheckWritable(int AFrom, int ATo) const;
    void WriteHeader(TTsTextWriter &AWriter, int AFormat);
    void WriteData(TTsTextWriter &AWriter, int AFrom, int ATo, const TProgressEvent &AProgress = {});

    // AFormat 0 detects the version. Errors of reading carry "(line): " in
    // front and leave the series empty and modified.
    void LoadFromFile(const QString &AFileName, int AFormat = 0, const TProgressEvent &AProgress = {});
    // Reads the rest of AStream. AFormat 1 or 2.
    void LoadFromStream(QIODevice &AStream, int AFormat, TDateTime ADateFrom = NoDateBound,
                        TDateTime ADateTo = NoDateBound, const TProgressEvent &AProgress = {},
                        bool AReadData = true);
    // The same on the raw bytes of a file (in the encoding of its version).
    void LoadFromBytes(QByteArray AContent, int AFormat, TDateTime ADateFrom = NoDateBound,
                       TDateTime ADateTo = NoDateBound, const TProgressEvent &AProgress = {},
                       bool AReadData = true);
    static int DetectFileVersion(const QString &AFileName);
    // Returns the number of the line that ended the header; fills ASettings.
    int ReadHeader(TTsTextReader &AReader, int AFirstLine, int AFormat, TTsDataSettings &ASettings);
    void ReadData(TTsTextReader &AReader, int ALineNumber, const TTsDataSettings &ASettings,
                  TDateTime ADateFrom, TDateTime ADateTo, const TProgressEvent &AProgress = {});

private:
    friend class TTsRecord;

    int AddRecord(int AIndex, TDateTime ADate, bool AIsNull, double AValue, const QString &AFlags,
                  uint8_t AStatus, bool AUpdateAtIndexZero);
    // The flags id a record gets for AText (0: no flags).
    int FlagsIdOfText(const QString &AText);
    int FlagsIdOfDelimited(const QString &AText, QChar ADelimiter);
    const TTsRecord &CheckedItem(int AIndex) const;
    void CallContentListeners();
    void CallStructureListeners();
    void ApplyHeaderV1(const QStringList &AHeader, TTsDataSettings &ASettings);
    void ApplyHeaderV2(const QStringList &AHeader, TTsDataSettings &ASettings);
    bool HasRecordListeners() const { return !FContentListeners.empty() || !FStructureListeners.empty(); }

    std::vector<TTsRecord> FRecords;
    TTimeStep FTimeStep = tsNone;
    int32_t FVariableId = 0;
    TVariableType FVariableType = vtInstantaneous;
    bool FModified = false;
    TStepOffset FNominalOffset;
    TStepOffset FActualOffset;
    bool FTimeStepStrict = false;
    QString FComment;
    QString FTitle;
    QString FMUnit;
    QString FVariable;
    int FPrecision = 2;
    QString FFileName;
    int FFileVersion = 2;
    QString FTimeZone;

    struct TCaseInsensitiveLess {
        bool operator()(const QString &A, const QString &B) const
        {
            return QString::compare(A, B, Qt::CaseInsensitive) < 0;
        }
    };
    void UpdateFlagLists() const;

    // The flags texts by id and, in sorted order, the id of each. The sorted
    // list and the positions are made from these when asked for: kept up to
    // date on every new text, they would shift every later position, and a
    // file whose records all carry different flags would read in quadratic time.
    QStringList FFlagTextById;
    std::map<QString, int, TCaseInsensitiveLess> FFlagIdOfText;
    mutable QStringList FFlagTexts;
    mutable TIntegerList FFlagIds;
    mutable bool FFlagListsStale = false;

    std::vector<std::pair<int, TNotifyEvent>> FContentListeners;
    std::vector<std::pair<int, TNotifyEvent>> FStructureListeners;
    int FNextListenerId = 1;
};
