#pragma once
// What the catalogue keeps of one document, and its reading from the bytes of
// a .bhd file. Reading is safe on worker threads: every call works on its own
// document and the lookup texts are shared read-only.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

enum class TColumnType { Integer, Real, Text };

struct TCatalogueColumn {
    QString Name;
    TColumnType Type;
};

// The columns of table documents after its id, in order. They are the same on
// SQLite and PostgreSQL: the file's path, size, time and content hash, its
// status ("ok" or "failed") with the message of a failure, every saved field
// of the general page (text and numeric fields under their document key, pick
// lists as the code under the key and the item text under key + "_text"),
// then the figures derived from the layers and series.
const QVector<TCatalogueColumn> &DocumentColumns();
// The position of a column in DocumentColumns(), or -1.
int DocumentColumnIndex(const QString &name);

// Text folded for searching: case-folded, accents removed ("Θέρμη" and
// "θερμη" fold alike).
QString FoldForSearch(const QString &text);

// The items of every pick list, by section name lower-cased.
using TLookupTexts = QHash<QString, QStringList>;
// Reads `fileName` (LookupTables.ini); a missing file gives no texts.
TLookupTexts ReadLookupTexts(const QString &fileName);

// One layer row: the four lists share the table, told apart by Kind.
//  geology:   Depth BaseDepth; Code1..5 RockType, RockColour, RockAge, RockSize,
//             RockComposition; Description; CodeText the rock type's item
//  piping:    Depth EndDepth; Value1..3 Diameter, Thickness, FilterOpening;
//             Code1 Material, Code2 PipeType; CodeText the material's item
//  aquifer:   Depth BaseDepth; Code1 HasWater; CodeText its item
//  drilldesc: Depth BaseDepth; Value1..3 Diameter1, Diameter2, Enlargement
// Null numbers and "no choice" codes are SQL NULL.
struct TLayerRow {
    QString Kind;
    int Position = 0;
    QVariant Depth, Code1, Code2, Code3, Code4, Code5, Value1, Value2, Value3;
    QString Description, CodeText;
};

// One series record; Series is "manometric" or "pumping"; Date is
// "yyyy-MM-dd hh:mm".
struct TSeriesRow {
    QString Series;
    QString Date;
    QVariant Value1, Value2, Value3, Code;
    QString Comment;
};

struct TCatalogueEntry {
    QString Path;          // absolute, canonical
    qint64 Size = 0;
    qint64 ModifiedMs = 0; // file time, ms since the epoch
    bool Ok = false;
    QString Message;       // why reading failed
    QVector<QVariant> Values; // one per DocumentColumns()
    QVector<TLayerRow> Layers;
    QVector<TSeriesRow> Series;
};

// Reads one file (once) into an entry. A file that cannot be opened or read
// gives an entry with Ok false and the message; so does a document that fails
// to read.
TCatalogueEntry ReadCatalogueEntry(const QString &path, const TLookupTexts &lookup);
// The same from bytes already read.
TCatalogueEntry CatalogueEntryFromBytes(const QString &path, qint64 size, qint64 modifiedMs, const QByteArray &bytes,
                                        const TLookupTexts &lookup);

// The size and time (ms since the epoch) of a file, as the catalogue compares
// them; false when the file cannot be looked at.
bool FileStamp(const QString &path, qint64 &size, qint64 &modifiedMs);
