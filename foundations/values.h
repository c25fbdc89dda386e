#pragma once
// The text forms of numbers (with -99999 as the null number), the sanitising
// of free text for the document format, and delimited items.

#include <QString>

constexpr double NullNumber = -99999.0;

inline bool IsNullNumber(double value) { return value == NullNumber; }

// -99999 for the empty text, else the number in the current decimal separator;
// EConvertError "'%s' is not a valid floating point value" otherwise.
double TextToNumber(const QString &text);

// Empty for -99999, else the general format: 15 significant digits, fixed or
// exponent notation, the current decimal separator.
QString NumberToText(double value);

// The general number format alone, without the null rule (used by writers).
QString FloatToText(double value);

QString SanitizeText(const QString &text);
QString CollapseSpaces(const QString &text);

// Item `index` (1-based) of `text` split at `delimiter`; EListError when missing.
QString GetDelimitedItem(const QString &text, int index, QChar delimiter);
int DelimitedItemCount(const QString &text, QChar delimiter);
