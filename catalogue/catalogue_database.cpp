#include "catalogue_database.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUrlQuery>
#include <sys/stat.h>

namespace {

QAtomicInt ConnectionCounter;

QString Quoted(const QString &name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

QString SqlType(TColumnType type)
{
    switch (type) {
    case TColumnType::Integer:
        return QStringLiteral("BIGINT");
    case TColumnType::Real:
        return QStringLiteral("DOUBLE PRECISION");
    default:
        return QStringLiteral("TEXT");
    }
}

// The location in the Greek grid, as PostGIS builds it from the two bound
// coordinates (NULL when either is missing).
const QString GeometryExpression =
    QStringLiteral("ST_SetSRID(ST_MakePoint(CAST(? AS DOUBLE PRECISION), CAST(? AS DOUBLE PRECISION)), 2100)");

const QStringList LayerColumns = {QStringLiteral("document_id"), QStringLiteral("kind"), QStringLiteral("position"),
                                  QStringLiteral("depth"),       QStringLiteral("code1"), QStringLiteral("code2"),
                                  QStringLiteral("code3"),       QStringLiteral("code4"), QStringLiteral("code5"),
                                  QStringLiteral("value1"),      QStringLiteral("value2"), QStringLiteral("value3"),
                                  QStringLiteral("description"), QStringLiteral("code_text")};
const QStringList SeriesColumns = {QStringLiteral("document_id"), QStringLiteral("series"), QStringLiteral("date"),
                                   QStringLiteral("value1"),      QStringLiteral("value2"), QStringLiteral("value3"),
                                   QStringLiteral("code"),        QStringLiteral("comment")};

// Many rows per INSERT: far fewer statements for the million series records.
class TBulkInsert {
public:
    TBulkInsert(QSqlDatabase &db, QString table, QStringList columns, std::function<void(const QSqlQuery &)> fail)
        : FDb(db), FTable(std::move(table)), FColumns(std::move(columns)), FFail(std::move(fail))
    {
    }

    void Add(std::initializer_list<QVariant> row)
    {
        for (const QVariant &v : row)
            FPending.append(v);
        if (FPending.size() >= RowsPerStatement * FColumns.size())
            Flush(false);
    }

    void Flush(bool all = true)
    {
        const int width = int(FColumns.size());
        int done = 0;
        while (FPending.size() - done >= RowsPerStatement * width || (all && FPending.size() > done)) {
            const int rows = std::min<int>(RowsPerStatement, (int(FPending.size()) - done) / width);
            QSqlQuery &q = Statement(rows);
            for (int i = 0; i < rows * width; ++i)
                q.bindValue(i, FPending[done + i]);
            if (!q.exec())
                FFail(q);
            done += rows * width;
        }
        FPending.remove(0, done);
    }

private:
    static constexpr int RowsPerStatement = 64;

    QSqlQuery &Statement(int rows)
    {
        auto it = FStatements.find(rows);
        if (it != FStatements.end())
            return *it;
        QStringList quoted;
        for (const QString &c : FColumns)
            quoted.append(Quoted(c));
        const QString one = QLatin1Char('(') + QStringList(FColumns.size(), QStringLiteral("?")).join(QLatin1Char(','))
            + QLatin1Char(')');
        QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(FTable, quoted.join(QLatin1Char(',')));
        sql += QStringList(rows, one).join(QLatin1Char(','));
        QSqlQuery q(FDb);
        if (!q.prepare(sql))
            FFail(q);
        return *FStatements.insert(rows, q);
    }

    QSqlDatabase &FDb;
    QString FTable;
    QStringList FColumns;
    std::function<void(const QSqlQuery &)> FFail;
    QVector<QVariant> FPending;
    QHash<int, QSqlQuery> FStatements;
};

} // namespace

bool TCatalogueDatabase::IsPostgresTarget(const QString &target)
{
    return target.startsWith(QLatin1String("postgresql://")) || target.startsWith(QLatin1String("postgres://"));
}

TCatalogueDatabase::TCatalogueDatabase(const QString &target, int upToVersion) : FTarget(target)
{
    FPostgres = IsPostgresTarget(target);
    FConnection = QStringLiteral("stratavel-catalogue-%1").arg(ConnectionCounter.fetchAndAddRelaxed(1));
    if (FPostgres) {
        const QUrl url(target);
        if (!url.isValid())
            throw EError(QStringLiteral("%1: not a valid postgresql:// address").arg(target));
        FTarget = url.toString(QUrl::RemovePassword);
        FDb = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), FConnection);
        if (!FDb.isValid())
            throw EError(QStringLiteral("%1: Qt's PostgreSQL driver (QPSQL) is not installed").arg(FTarget));
        QUrlQuery query(url);
        QString host = url.host(), user = url.userName(), password = url.password();
        int port = url.port();
        QStringList options;
        for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
            if (key == QLatin1String("host"))
                host = value;
            else if (key == QLatin1String("port"))
                port = value.toInt();
            else if (key == QLatin1String("user"))
                user = value;
            else if (key == QLatin1String("password"))
                password = value;
            else
                options.append(key + QLatin1Char('=') + value);
        }
        if (!host.isEmpty())
            FDb.setHostName(host);
        if (port > 0)
            FDb.setPort(port);
        if (!user.isEmpty())
            FDb.setUserName(user);
        if (!password.isEmpty())
            FDb.setPassword(password);
        FDb.setDatabaseName(url.path().mid(1));
        FDb.setConnectOptions(options.join(QLatin1Char(';')));
    } else {
        const QFileInfo info(target);
        if (info.isDir())
            throw EError(QStringLiteral("%1: is a folder, not a catalogue file").arg(target));
        if (!info.absoluteDir().exists())
            throw EError(QStringLiteral("%1: the folder %2 does not exist").arg(target, info.absolutePath()));
        FFile = info.absoluteFilePath();
        FDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnection);
        if (!FDb.isValid())
            throw EError(QStringLiteral("%1: Qt's SQLite driver (QSQLITE) is not installed").arg(target));
        FDb.setDatabaseName(FFile);
        FDb.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    }
    try {
        if (!FDb.open())
            Fail(QStringLiteral("cannot open the catalogue"), FDb.lastError().text());
        if (!FPostgres) {
            struct stat st {};
            if (::stat(QFile::encodeName(FFile).constData(), &st) == 0) {
                FInode = st.st_ino;
                FDevice = st.st_dev;
            }
            // WAL lets the window read while the command line writes.
            Exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            Exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        } else {
            Exec(QStringLiteral("SET client_min_messages TO WARNING"));
        }
        Migrate(upToVersion);
        if (FPostgres)
            SetUpGeometry();
    } catch (...) {
        FDb.close();
        FDb = QSqlDatabase();
        QSqlDatabase::removeDatabase(FConnection);
        throw;
    }
}

TCatalogueDatabase::~TCatalogueDatabase()
{
    FDb.close();
    FDb = QSqlDatabase();
    QSqlDatabase::removeDatabase(FConnection);
}

void TCatalogueDatabase::Fail(const QString &what, const QString &driverText)
{
    QString text = driverText.trimmed();
    if (!FPostgres && text.contains(QLatin1String("not a database")))
        text = QStringLiteral("the file is not an SQLite database (%1)").arg(text);
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text = text.simplified();
    if (FPostgres
        && (!FDb.isOpen() || text.contains(QLatin1String("closed the connection"))
            || text.contains(QLatin1String("terminating connection")) || text.contains(QLatin1String("no connection"))))
        text = QStringLiteral("the database server stopped answering (%1)").arg(text);
    QString message = QStringLiteral("%1: %2: %3").arg(FTarget, what, text);
    if (FInBatch)
        message += QStringLiteral("; the documents of this batch were not written");
    throw EError(message);
}

void TCatalogueDatabase::Exec(const QString &sql)
{
    QSqlQuery q(FDb);
    if (!q.exec(sql))
        Fail(QStringLiteral("the catalogue database refused a statement"), q.lastError().text());
}

int TCatalogueDatabase::SchemaVersion() const
{
    QSqlQuery q(FDb);
    if (!q.exec(QStringLiteral("SELECT version FROM catalogue_schema")) || !q.next())
        return 0;
    return q.value(0).toInt();
}

void TCatalogueDatabase::Migrate(int upToVersion)
{
    const bool hasVersionTable = [&] {
        QSqlQuery q(FDb);
        return q.exec(FPostgres ? QStringLiteral("SELECT 1 FROM pg_tables WHERE tablename = 'catalogue_schema' "
                                                 "AND schemaname = current_schema()")
                                : QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' "
                                                 "AND name = 'catalogue_schema'"))
            && q.next();
    }();
    if (!hasVersionTable) {
        // Any other table means this is someone else's database.
        QSqlQuery q(FDb);
        if (!FPostgres && q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && q.next()
            && q.value(0).toInt() > 0)
            throw EError(QStringLiteral("%1: the file is a database, but not a Stratavel catalogue").arg(FTarget));
        if (!FPostgres && q.lastError().isValid())
            Fail(QStringLiteral("cannot read the catalogue"), q.lastError().text());
    }
    int version = hasVersionTable ? SchemaVersion() : 0;
    if (version > CatalogueSchemaVersion)
        throw EError(QStringLiteral("%1: the catalogue has schema version %2, newer than this program knows (%3); "
                                    "use a newer Stratavel")
                         .arg(FTarget)
                         .arg(version)
                         .arg(CatalogueSchemaVersion));
    while (version < upToVersion) {
        const int next = version + 1;
        if (!FDb.transaction())
            Fail(QStringLiteral("cannot start a transaction"), FDb.lastError().text());
        try {
            if (next == 1) {
                QStringList columns{FPostgres ? QStringLiteral("id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                                              : QStringLiteral("id INTEGER PRIMARY KEY")};
                for (const TCatalogueColumn &c : DocumentColumns())
                    columns.append(Quoted(c.Name) + QLatin1Char(' ') + SqlType(c.Type)
                                   + (c.Name == QLatin1String("path") ? QStringLiteral(" NOT NULL UNIQUE") : QString()));
                Exec(QStringLiteral("CREATE TABLE catalogue_schema (version INTEGER NOT NULL)"));
                Exec(QStringLiteral("INSERT INTO catalogue_schema (version) VALUES (0)"));
                Exec(QStringLiteral("CREATE TABLE documents (%1)").arg(columns.join(QStringLiteral(", "))));
                Exec(QStringLiteral(
                    "CREATE TABLE layers (document_id BIGINT NOT NULL REFERENCES documents(id), kind TEXT NOT NULL, "
                    "\"position\" INTEGER NOT NULL, depth DOUBLE PRECISION, code1 INTEGER, code2 INTEGER, "
                    "code3 INTEGER, code4 INTEGER, code5 INTEGER, value1 DOUBLE PRECISION, value2 DOUBLE PRECISION, "
                    "value3 DOUBLE PRECISION, description TEXT, code_text TEXT)"));
                Exec(QStringLiteral("CREATE INDEX layers_document ON layers (document_id)"));
                Exec(QStringLiteral(
                    "CREATE TABLE series (document_id BIGINT NOT NULL REFERENCES documents(id), series TEXT NOT NULL, "
                    "\"date\" TEXT NOT NULL, value1 DOUBLE PRECISION, value2 DOUBLE PRECISION, "
                    "value3 DOUBLE PRECISION, code INTEGER, comment TEXT)"));
                Exec(QStringLiteral("CREATE INDEX series_document ON series (document_id)"));
            } else if (next == 2) {
                // The columns people filter on.
                Exec(QStringLiteral("CREATE INDEX documents_serviceid ON documents (serviceid)"));
                Exec(QStringLiteral("CREATE INDEX documents_prefecture ON documents (prefecture_text)"));
                Exec(QStringLiteral("CREATE INDEX documents_basin ON documents (basin_text)"));
            }
            Exec(QStringLiteral("UPDATE catalogue_schema SET version = %1").arg(next));
            if (!FDb.commit())
                Fail(QStringLiteral("cannot write the catalogue schema"), FDb.lastError().text());
        } catch (...) {
            FDb.rollback();
            throw;
        }
        version = next;
    }
}

void TCatalogueDatabase::SetUpGeometry()
{
    QSqlQuery q(FDb);
    bool present = q.exec(QStringLiteral("SELECT 1 FROM pg_extension WHERE extname = 'postgis'")) && q.next();
    if (!present) {
        // Installed on the server but not yet in this database: add it when
        // we may; without it the catalogue simply has no geometry column.
        QSqlQuery create(FDb);
        present = create.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS postgis"));
    }
    if (!present)
        return;
    if (!FDb.record(QStringLiteral("documents")).contains(QStringLiteral("geom"))) {
        Exec(QStringLiteral("ALTER TABLE documents ADD COLUMN geom geometry(Point, 2100)"));
        Exec(QStringLiteral("CREATE INDEX documents_geom ON documents USING GIST (geom)"));
        Exec(QStringLiteral("UPDATE documents SET geom = ST_SetSRID(ST_MakePoint(mapx, mapy), 2100) "
                            "WHERE mapx IS NOT NULL AND mapy IS NOT NULL"));
    }
    FGeometry = true;
}

void TCatalogueDatabase::CheckStillThere()
{
    if (FPostgres)
        return;
    struct stat st {};
    if (::stat(QFile::encodeName(FFile).constData(), &st) != 0 || st.st_ino != FInode || st.st_dev != FDevice)
        throw EError(QStringLiteral("%1: the catalogue file was removed or replaced while it was being written; "
                                    "the documents of the last batch were not written")
                         .arg(FTarget));
}

QHash<QString, TCatalogueDatabase::TKnown> TCatalogueDatabase::KnownDocuments()
{
    QHash<QString, TKnown> known;
    QSqlQuery q(FDb);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT id, path, file_size, file_mtime, content_hash, status, message FROM documents")))
        Fail(QStringLiteral("cannot read the catalogue"), q.lastError().text());
    while (q.next())
        known.insert(q.value(1).toString(), TKnown{q.value(0).toLongLong(), q.value(2).toLongLong(),
                                                   q.value(3).toLongLong(), q.value(4).toString(),
                                                   q.value(5).toString() == QLatin1String("ok"), q.value(6).toString()});
    return known;
}

void TCatalogueDatabase::WriteBatch(const QVector<TCatalogueEntry> &entries, const QVector<qint64> &removeIds,
                                    QHash<QString, TKnown> &known, bool rewriteAll)
{
    CheckStillThere();
    struct TInBatch {
        bool &Flag;
        explicit TInBatch(bool &flag) : Flag(flag) { Flag = true; }
        ~TInBatch() { Flag = false; }
    } inBatch(FInBatch);
    auto fail = [this](const QSqlQuery &q) { Fail(QStringLiteral("writing failed"), q.lastError().text()); };
    if (!FDb.transaction())
        Fail(QStringLiteral("cannot start a transaction"), FDb.lastError().text());
    QHash<QString, TKnown> changed;
    QVector<QString> removedPaths;
    try {
        const QVector<TCatalogueColumn> &columns = DocumentColumns();
        const int hashColumn = DocumentColumnIndex(QStringLiteral("content_hash"));
        const int xColumn = DocumentColumnIndex(QStringLiteral("mapx"));
        const int yColumn = DocumentColumnIndex(QStringLiteral("mapy"));
        QStringList names, assignments;
        for (const TCatalogueColumn &c : columns) {
            names.append(Quoted(c.Name));
            assignments.append(Quoted(c.Name) + QStringLiteral(" = ?"));
        }
        QStringList values(columns.size(), QStringLiteral("?"));
        if (FGeometry) {
            names.append(QStringLiteral("geom"));
            values.append(GeometryExpression);
            assignments.append(QStringLiteral("geom = ") + GeometryExpression);
        }
        QSqlQuery insert(FDb), update(FDb), touch(FDb), dropSeries(FDb), dropLayers(FDb), dropDocument(FDb);
        if (!insert.prepare(QStringLiteral("INSERT INTO documents (%1) VALUES (%2) RETURNING id")
                                .arg(names.join(QLatin1Char(',')), values.join(QLatin1Char(','))))
            || !update.prepare(
                QStringLiteral("UPDATE documents SET %1 WHERE id = ?").arg(assignments.join(QLatin1Char(','))))
            || !touch.prepare(QStringLiteral("UPDATE documents SET file_size = ?, file_mtime = ? WHERE id = ?"))
            || !dropSeries.prepare(QStringLiteral("DELETE FROM series WHERE document_id = ?"))
            || !dropLayers.prepare(QStringLiteral("DELETE FROM layers WHERE document_id = ?"))
            || !dropDocument.prepare(QStringLiteral("DELETE FROM documents WHERE id = ?")))
            Fail(QStringLiteral("cannot prepare the statements"), FDb.lastError().text());
        auto run = [&](QSqlQuery &q, std::initializer_list<QVariant> params) {
            int i = 0;
            for (const QVariant &p : params)
                q.bindValue(i++, p);
            if (!q.exec())
                fail(q);
        };
        auto dropRows = [&](qint64 id) {
            run(dropSeries, {id});
            run(dropLayers, {id});
        };

        for (const qint64 id : removeIds) {
            dropRows(id);
            run(dropDocument, {id});
        }
        const QSet<qint64> removing(removeIds.cbegin(), removeIds.cend());
        for (auto it = known.cbegin(); it != known.cend(); ++it)
            if (removing.contains(it->Id))
                removedPaths.append(it.key());

        TBulkInsert layers(FDb, QStringLiteral("layers"), LayerColumns, fail);
        TBulkInsert series(FDb, QStringLiteral("series"), SeriesColumns, fail);
        for (const TCatalogueEntry &e : entries) {
            const auto previous = known.constFind(e.Path);
            const QString hash = e.Values[hashColumn].toString();
            qint64 id = 0;
            if (!rewriteAll && previous != known.constEnd() && previous->Ok && e.Ok && previous->Hash == hash) {
                run(touch, {e.Size, e.ModifiedMs, previous->Id});
                changed.insert(e.Path, TKnown{previous->Id, e.Size, e.ModifiedMs, hash, true, {}});
                continue;
            }
            QSqlQuery &q = previous != known.constEnd() ? update : insert;
            int i = 0;
            for (const QVariant &v : e.Values)
                q.bindValue(i++, v);
            if (FGeometry) {
                q.bindValue(i++, e.Values[xColumn]);
                q.bindValue(i++, e.Values[yColumn]);
            }
            if (previous != known.constEnd()) {
                id = previous->Id;
                dropRows(id);
                q.bindValue(i, id);
                if (!q.exec())
                    fail(q);
            } else {
                if (!q.exec() || !q.next())
                    fail(q);
                id = q.value(0).toLongLong();
                q.finish();
            }
            for (const TLayerRow &l : e.Layers)
                layers.Add({id, l.Kind, l.Position, l.Depth, l.Code1, l.Code2, l.Code3, l.Code4, l.Code5, l.Value1,
                            l.Value2, l.Value3, l.Description, l.CodeText.isEmpty() ? QVariant() : QVariant(l.CodeText)});
            for (const TSeriesRow &r : e.Series)
                series.Add({id, r.Series, r.Date, r.Value1, r.Value2, r.Value3, r.Code, r.Comment});
            changed.insert(e.Path, TKnown{id, e.Size, e.ModifiedMs, hash, e.Ok, e.Message});
        }
        layers.Flush();
        series.Flush();
        CheckStillThere();
        if (!FDb.commit())
            Fail(QStringLiteral("cannot commit"), FDb.lastError().text());
    } catch (...) {
        FDb.rollback();
        throw;
    }
    for (const QString &path : removedPaths)
        known.remove(path);
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        known.insert(it.key(), it.value());
}

std::optional<qint64> TCatalogueDatabase::IdOfPath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    QSqlQuery q(FDb);
    if (!q.prepare(QStringLiteral("SELECT id FROM documents WHERE path = ?")))
        Fail(QStringLiteral("cannot read the catalogue"), q.lastError().text());
    q.bindValue(0, canonical.isEmpty() ? info.absoluteFilePath() : canonical);
    if (!q.exec())
        Fail(QStringLiteral("cannot read the catalogue"), q.lastError().text());
    if (q.next())
        return q.value(0).toLongLong();
    return std::nullopt;
}

TCatalogueDatabase::TResult TCatalogueDatabase::Query(const QStringList &columns, const TCatalogueFilter &filter)
{
    QStringList quoted;
    for (const QString &c : columns) {
        if (c != QLatin1String("id") && DocumentColumnIndex(c) < 0)
            throw EError(QStringLiteral("unknown column '%1'").arg(c));
        quoted.append(Quoted(c));
    }
    QString sql = QStringLiteral("SELECT %1 FROM documents").arg(quoted.join(QStringLiteral(", ")));
    if (!filter.Sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter.Sql;
    sql += QStringLiteral(" ORDER BY id");
    QSqlQuery q(FDb);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        Fail(QStringLiteral("cannot query the catalogue"), q.lastError().text());
    for (int i = 0; i < filter.Params.size(); ++i)
        q.bindValue(i, filter.Params[i]);
    if (!q.exec())
        Fail(QStringLiteral("cannot query the catalogue"), q.lastError().text());
    TResult result{columns, {}};
    while (q.next()) {
        QVector<QVariant> row(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row[i] = q.value(i);
        result.Rows.append(row);
    }
    return result;
}

qint64 TCatalogueDatabase::Count(const QString &table, const TCatalogueFilter &filter)
{
    if (table != QLatin1String("documents") && table != QLatin1String("layers") && table != QLatin1String("series"))
        throw EError(QStringLiteral("unknown table '%1'").arg(table));
    QString sql = QStringLiteral("SELECT count(*) FROM ") + table;
    if (!filter.Sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter.Sql;
    QSqlQuery q(FDb);
    if (!q.prepare(sql))
        Fail(QStringLiteral("cannot query the catalogue"), q.lastError().text());
    for (int i = 0; i < filter.Params.size(); ++i)
        q.bindValue(i, filter.Params[i]);
    if (!q.exec() || !q.next())
        Fail(QStringLiteral("cannot query the catalogue"), q.lastError().text());
    return q.value(0).toLongLong();
}
