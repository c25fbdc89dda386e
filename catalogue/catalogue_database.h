#pragma once
// A catalogue database: an SQLite file (a plain path) or a PostgreSQL
// database ("postgresql://user:password@host:port/dbname?host=/socket/dir").
// Opening creates the tables, or migrates them from an older version of the
// program; the schema is the same on both, and on PostgreSQL with PostGIS the
// documents also get a point geometry (EPSG:2100) for GIS tools.
//
// Errors (EError) carry messages meant for the user. One object is one
// connection and belongs to the thread that made it.

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

#include "catalogue_entry.h"
#include "catalogue_filter.h"

constexpr int CatalogueSchemaVersion = 2;

class TCatalogueDatabase {
public:
    // `upToVersion` stops migrating at that version (tests of the migration).
    explicit TCatalogueDatabase(const QString &target, int upToVersion = CatalogueSchemaVersion);
    ~TCatalogueDatabase();
    TCatalogueDatabase(const TCatalogueDatabase &) = delete;
    TCatalogueDatabase &operator=(const TCatalogueDatabase &) = delete;

    static bool IsPostgresTarget(const QString &target);

    QString Target() const { return FTarget; }
    bool IsPostgres() const { return FPostgres; }
    bool HasGeometry() const { return FGeometry; }
    int SchemaVersion() const;
    QSqlDatabase &Database() { return FDb; }

    // What is known of each catalogued file, by path.
    struct TKnown {
        qint64 Id = 0;
        qint64 Size = 0;
        qint64 ModifiedMs = 0;
        QString Hash;
        bool Ok = false;
        QString Message; // why it could not be read
    };
    QHash<QString, TKnown> KnownDocuments();

    // Writes the entries and removes the documents `removeIds`, all in one
    // transaction: on any error nothing of the batch stays. An entry whose
    // path is known replaces that document's rows and keeps its id; one whose
    // content is unchanged (same hash, read fine before) only gets its new
    // size and time, unless `rewriteAll` (a build, which also refreshes the
    // item texts). Updates `known` to match.
    void WriteBatch(const QVector<TCatalogueEntry> &entries, const QVector<qint64> &removeIds,
                    QHash<QString, TKnown> &known, bool rewriteAll = false);

    // The catalogue id of the document at `path` (compared as an absolute,
    // canonical path), if catalogued.
    std::optional<qint64> IdOfPath(const QString &path);

    struct TResult {
        QStringList Columns;
        QVector<QVector<QVariant>> Rows;
    };
    // The documents that pass `filter`, in id order, with the given columns
    // ("id" or names of DocumentColumns(); unknown names raise EError).
    TResult Query(const QStringList &columns, const TCatalogueFilter &filter);

    // Counts of the rows of a table (documents, layers, series).
    qint64 Count(const QString &table, const TCatalogueFilter &filter = {});

private:
    void Exec(const QString &sql);
    void Migrate(int upToVersion);
    void SetUpGeometry();
    void CheckStillThere();
    [[noreturn]] void Fail(const QString &what, const QString &driverText);

    QString FTarget;
    QString FConnection;
    QSqlDatabase FDb;
    bool FPostgres = false;
    bool FGeometry = false;
    bool FInBatch = false;
    // The SQLite file as opened: a file removed under us is noticed before
    // a batch commits into a file nobody can reach any more.
    QString FFile;
    quint64 FInode = 0;
    quint64 FDevice = 0;
};
