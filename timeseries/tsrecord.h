#pragma once
// TTsRecord: one record of a time series: a date, a single-precision value or
// none, a set of flags and a change state.
//
// A record stores its flags as a small id into its owner's flags dictionary
// (TTimeseries::AddFlagsString), so a flags text shared by many records is
// stored once. The records that a series holds live in one contiguous array:
// a reference from TTimeseries::Items stays valid until records are added,
// inserted or removed.

#include "dates.h"
#include "errors.h"

#include <QString>
#include <cstdint>

class TTimeseries;

// AsFloat of a null record. A conversion error, like the failed text
// conversions it stands beside.
class EValueIsNull : public EConvertError {
public:
    using EConvertError::EConvertError;
};

// Status values used by the library; any other value is kept as passed.
enum : uint8_t { tsrUnchanged = 0, tsrChanged = 1 };

// The nearest whole second of a date-time value, as every record date is kept.
TDateTime RoundToSecond(TDateTime ADate);

// AValue as the 32-bit float a record stores. EError "Floating point overflow"
// beyond the float range and "Invalid floating point operation" for NaN: such
// a value would be written as a text that no reader takes back.
float ToSingle(double AValue);

class TTsRecord {
public:
    TTsRecord(TTimeseries *AOwner, TDateTime ADate, bool AIsNull, double AValue,
              const QString &AFlags, uint8_t AStatus);

    TTimeseries *Owner() const { return FOwner; }
    TDateTime Date() const { return FDate; }
    uint8_t Status() const { return FStatus; }
    bool IsNull() const { return FIsNull; }

    // Copies date, status, flags (through the owners' dictionaries), null
    // state and stored value; both records need owners.
    void Assign(const TTsRecord &Source);

    // EValueIsNull for a null record.
    double AsFloat() const;
    // Stores the value as a 32-bit float and clears IsNull.
    void SetAsFloat(double AValue);
    void SetNull();
    // Empty (after trimming) makes the record null; otherwise the number in the
    // decimal separator in force, EConvertError when it is not one.
    void SetValueText(const QString &AText);
    // By the owner's Precision; empty for a null record.
    QString ValueText() const;
    // The date's label under the owner's time step.
    QString DateText() const;

    // Upper-case words separated by single spaces, or empty.
    QString Flags() const;
    void SetFlags(const QString &AText);
    QString FlagsText(QChar ADelimiter) const;
    void SetFlagsText(const QString &AText, QChar ADelimiter);
    void SetStatus(uint8_t AStatus);

    // The stored value as it is, null or not (no error).
    float StoredValue() const { return FValue; }
    // 0: no flags; k > 0: flags text with id k - 1 in the owner's dictionary.
    int32_t FlagsId() const { return FFlagsId; }

private:
    friend class TTimeseries;
    TTsRecord() = default;
    void NotifyValueChanged();
    void RequireOwnerForFlags() const;

    TTimeseries *FOwner = nullptr;
    TDateTime FDate = 0;
    float FValue = 0;
    int32_t FFlagsId = 0;
    uint8_t FStatus = 0;
    bool FIsNull = true;
};

// The value text that ValueText gives, with "." as the decimal separator,
// written to AOut (at least 400 bytes); returns the length. Shared by
// ValueText and the file writer.
int FormatRecordValue(char *AOut, float AValue, int APrecision);
