#pragma once
// A headless document: one field per catalogue entry in a document store.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "document_store.h"
#include "format_settings.h"
#include "headless_fields.h"

struct THeadlessDocument {
    THeadlessFieldSet Fields;
    TDocumentStore Store;
    THeadlessDocument() { Store.FDataComponents = Fields.Fields(); }
    THeadlessField &Field(const char *name) { return *Fields.Field(QString::fromLatin1(name)); }
};

inline QByteArray ReadAll(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

inline void WriteAll(const QString &fileName, const QByteArray &bytes)
{
    QFile f(fileName);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A process-wide format like a Greek desktop: "," decimals, "-" and "." as
// date and time separators.
inline TFormatSettings CommaLocaleSettings()
{
    TFormatSettings s;
    s.DecimalSeparator = QLatin1Char(',');
    s.DateSeparator = QLatin1Char('-');
    s.TimeSeparator = QLatin1Char('.');
    s.ShortDateFormat = QStringLiteral("d/m/yyyy");
    s.LongTimeFormat = QStringLiteral("h:nn:ss AMPM");
    s.TimeAMString = QStringLiteral("πμ");
    s.TimePMString = QStringLiteral("μμ");
    return s;
}
