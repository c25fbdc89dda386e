// The catalogue on both databases: the same cases run against an SQLite file
// and against a PostgreSQL server started for the run.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <sys/time.h>

#include "catalogue_builder.h"
#include "catalogue_output.h"
#include "postgres_server.h"

// Prints a QString as UTF-8 text when an assertion fails. This single definition also serves the
// CLI tests.
void PrintTo(const QString &text, std::ostream *out) { *out << text.toStdString(); }

namespace {

// The lookup file turns stored codes into the *_text columns, such as prefecture 20 into its
// prefecture name.
const QString Lookup = QStringLiteral(STRATAVEL_SOURCE_DIR "/data/LookupTables.ini");
const QString Examples = QStringLiteral(STRATAVEL_SOURCE_DIR "/data/examples");

// A document whose manometric series has two records at the same time. Reading it fails, and the
// tests expect exactly one failure from it.
const QByteArray DuplicateDates = "[lookupvalues]\r\nservice=1\r\n\r\n[manometricseries]\r\n"
                                  "Rec0=2009/06/23 10:00$1$-99999$-99999$0$\"\"\r\n"
                                  "Rec1=2009/06/23 10:00$2$-99999$-99999$0$\"\"\r\n\r\n";

void Write(const QString &path, const QByteArray &bytes)
{
    // Creates the parent folders so that nested network paths can be written directly. The
    // assertion only returns from this helper.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray Read(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Moves a file's time on, as an edit a while later would.
void Later(const QString &path, int seconds)
{
    struct timeval t[2];
    // Sets both the access time and the modification time to now plus the given seconds. The
    // offsets differ by file (100, 200, 300), so each changed file has a time unlike the one the
    // catalogue stored, even when the edits fall within the same second.
    gettimeofday(&t[0], nullptr);
    t[0].tv_sec += seconds;
    t[1] = t[0];
    utimes(QFile::encodeName(path).constData(), t);
}

// Each test runs once with "sqlite" and once with "postgresql". The PostgreSQL runs are skipped
// when no server could be started.
class CatalogueOn : public ::testing::TestWithParam<QString> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // Only a path. MakeNetwork, or the test itself, creates the folder.
        Network = QDir(Dir.path()).absoluteFilePath(QStringLiteral("network"));
        if (GetParam() == QLatin1String("postgresql")) {
            TPostgresServer &server = TPostgresServer::Instance();
            if (!server.Running())
                GTEST_SKIP() << "PostgreSQL server could not start: " << server.Why().toStdString();
            Target = server.NewDatabase();
        } else {
            // The file does not exist yet, and opening the catalogue is what creates it.
            Target = Dir.filePath(QStringLiteral("catalogue.sqlite"));
        }
    }

    // The examples, a document that cannot be read, and a nested copy.
    void MakeNetwork()
    {
        Write(Network + QStringLiteral("/east/borehole.bhd"), Read(Examples + QStringLiteral("/borehole.bhd")));
        // The upper-case extension is still found, while notes.txt is not a document. The network
        // therefore yields 3 documents: the two examples and the broken one.
        Write(Network + QStringLiteral("/west/deep/spring.BHD"), Read(Examples + QStringLiteral("/spring.bhd")));
        Write(Network + QStringLiteral("/west/broken.bhd"), DuplicateDates);
        Write(Network + QStringLiteral("/west/notes.txt"), "not a document");
    }

    // The default batch of 250 is more than the network holds, so these builds write a single
    // batch.
    TCatalogueReport Run(TCatalogueDatabase &db, TCatalogueMode mode, int batch = 250)
    {
        TCatalogueBuildOptions o;
        o.Mode = mode;
        o.Folders = {Network};
        o.LookupFile = Lookup;
        o.BatchSize = batch;
        return BuildCatalogue(db, o);
    }

    QVariant Value(TCatalogueDatabase &db, const QString &column, const QString &where)
    {
        const auto r = db.Query({column}, ParseCatalogueFilter(where, db.IsPostgres()));
        // A match other than exactly one row comes back as text such as "<0 rows>", so a failed
        // comparison shows how many rows matched.
        return r.Rows.size() == 1 ? r.Rows[0][0] : QVariant(QStringLiteral("<%1 rows>").arg(r.Rows.size()));
    }

    QTemporaryDir Dir;
    QString Network;
    QString Target;
};

TEST_P(CatalogueOn, BuildReadsEveryDocumentAndListsTheOnesThatFail)
{
    MakeNetwork();
    TCatalogueDatabase db(Target);
    const TCatalogueReport r = Run(db, TCatalogueMode::Build);
    // The broken document counts as found and failed, not as added.
    EXPECT_EQ(r.Found, 3);
    EXPECT_EQ(r.Added, 2);
    EXPECT_EQ(r.Failed, 1);
    ASSERT_EQ(r.Failures.size(), 1);
    EXPECT_TRUE(r.Failures[0].Path.endsWith(QLatin1String("/west/broken.bhd")));
    EXPECT_TRUE(r.Failures[0].Message.contains(QStringLiteral("ήδη υπάρχει"))) << r.Failures[0].Message.toStdString();

    // The failed document still has a row, so there are 3 documents. Only the two good ones
    // contribute series records: 109 from the well and 36 from the spring.
    EXPECT_EQ(db.Count(QStringLiteral("documents")), 3);
    EXPECT_EQ(db.Count(QStringLiteral("series")), 109 + 36);
    // The failed row keeps the same message that the report gives.
    EXPECT_EQ(Value(db, QStringLiteral("message"), QStringLiteral("status = failed")).toString(), r.Failures[0].Message);

    const QString well = QStringLiteral("serviceid = 'ΓΘ-127'");
    EXPECT_EQ(Value(db, QStringLiteral("boreholename"), well).toString(), QStringLiteral("Γεώτρηση Νέας Ραιδεστού Γ3"));
    EXPECT_EQ(Value(db, QStringLiteral("prefecture"), well).toInt(), 20);
    EXPECT_EQ(Value(db, QStringLiteral("prefecture_text"), well).toString(), QStringLiteral("Θεσσαλονίκης"));
    EXPECT_EQ(Value(db, QStringLiteral("basin_text"), well).toString(), QStringLiteral("Ανθεμούντας"));
    EXPECT_DOUBLE_EQ(Value(db, QStringLiteral("mapx"), well).toDouble(), 421350.5);
    EXPECT_DOUBLE_EQ(Value(db, QStringLiteral("altitude"), well).toDouble(), 112.4);
    EXPECT_DOUBLE_EQ(Value(db, QStringLiteral("total_depth"), well).toDouble(), 150);
    EXPECT_EQ(Value(db, QStringLiteral("aquifer_layers"), well).toInt(), 4);
    // The well's 109 records are split between its manometric and pumping series.
    EXPECT_EQ(Value(db, QStringLiteral("manometric_count"), well).toInt() + Value(db, QStringLiteral("pumping_count"), well).toInt(), 109);
    EXPECT_TRUE(Value(db, QStringLiteral("aquifer_summary"), well).toString().startsWith(
        QStringLiteral("Πολυστρωματικό σύστημα υδροφορέων; Νεογενών αποθέσεων; υδροφόρα στρώματα: 26 m")));
    // The search column matches words given in lower case without accents.
    EXPECT_TRUE(Value(db, QStringLiteral("path"), QStringLiteral("search ~ 'πηγη κεφαλοβρυσο'")).toString().endsWith(
        QLatin1String("/west/deep/spring.BHD")));
    // A missing value is NULL, not the null number.
    EXPECT_EQ(db.Count(QStringLiteral("documents"), ParseCatalogueFilter(QStringLiteral("altreper = -99999"), db.IsPostgres())), 0);

    // The layers and records belong to their document.
    const qint64 id = Value(db, QStringLiteral("id"), well).toLongLong();
    // Direct SQL on the layers table checks that the aquifer layers are stored under this
    // document's id.
    QSqlQuery q(db.Database());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*), max(depth) FROM layers WHERE kind = 'aquifer' AND document_id = %1").arg(id)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 150);
    // The path is normalized before lookup, so "east/../east" finds the same id. A file outside
    // the catalogued folders has no id.
    EXPECT_EQ(db.IdOfPath(Network + QStringLiteral("/east/../east/borehole.bhd")), id);
    EXPECT_FALSE(db.IdOfPath(Examples + QStringLiteral("/borehole.bhd")).has_value());
}

TEST_P(CatalogueOn, UpdateReadsOnlyChangedFilesKeepsIdsAndDropsVanishedOnes)
{
    MakeNetwork();
    std::optional<qint64> wellId;
    {
        TCatalogueDatabase db(Target);
        Run(db, TCatalogueMode::Build);
        wellId = db.IdOfPath(Network + QStringLiteral("/east/borehole.bhd"));
    }
    TCatalogueDatabase db(Target);
    TCatalogueReport r = Run(db, TCatalogueMode::Update);
    // The two good documents are unchanged. The broken one is counted as failed, not as unchanged.
    EXPECT_EQ(r.Unchanged, 2);
    EXPECT_EQ(r.Added + r.Updated + r.Removed, 0) << "nothing changed, nothing is read";
    // A failed document is not read again while its file stays the same, but
    // it is named again with its message.
    EXPECT_EQ(r.Failed, 1);
    ASSERT_EQ(r.Failures.size(), 1);
    EXPECT_TRUE(r.Failures[0].Message.contains(QStringLiteral("ήδη υπάρχει")));

    // A new time alone: read again, same content.
    Later(Network + QStringLiteral("/west/deep/spring.BHD"), 100);
    // The well loses its pumping series; the broken document is mended.
    QByteArray well = Read(Network + QStringLiteral("/east/borehole.bhd"));
    // Cutting the file at its pumping section drops that section and everything after it, which is
    // 55 of the well's 109 records.
    well.truncate(well.indexOf("[pumpingseries]"));
    Write(Network + QStringLiteral("/east/borehole.bhd"), well);
    Later(Network + QStringLiteral("/east/borehole.bhd"), 200);
    // The broken file becomes a copy of the spring under another service id, so it is a distinct,
    // readable document.
    Write(Network + QStringLiteral("/west/broken.bhd"), Read(Examples + QStringLiteral("/spring.bhd")).replace("ΠΧ-088", "ΠΧ-089"));
    Later(Network + QStringLiteral("/west/broken.bhd"), 300);
    Write(Network + QStringLiteral("/north/new.bhd"), Read(Examples + QStringLiteral("/spring.bhd")).replace("ΠΧ-088", "ΠΧ-090"));

    r = Run(db, TCatalogueMode::Update);
    // The new file is added, and the well and the mended file are updated. The spring is read
    // again because its time moved, but its content is the same, so it counts as unchanged.
    EXPECT_EQ(r.Added, 1);
    EXPECT_EQ(r.Updated, 2);
    EXPECT_EQ(r.Unchanged, 1);
    EXPECT_EQ(r.Failed, 0);
    EXPECT_EQ(db.IdOfPath(Network + QStringLiteral("/east/borehole.bhd")), wellId) << "a changed document keeps its id";
    EXPECT_EQ(Value(db, QStringLiteral("pumping_count"), QStringLiteral("serviceid = 'ΓΘ-127'")).toInt(), 0);
    EXPECT_EQ(Value(db, QStringLiteral("status"), QStringLiteral("serviceid = 'ΠΧ-089'")).toString(), QStringLiteral("ok"));
    // 109 - 55 records remain for the well, plus 36 each for the spring, the mended document and
    // the new one.
    EXPECT_EQ(db.Count(QStringLiteral("series")), 109 - 55 + 36 * 3);

    QFile::remove(Network + QStringLiteral("/west/deep/spring.BHD"));
    r = Run(db, TCatalogueMode::Update);
    EXPECT_EQ(r.Removed, 1);
    // The well, the mended document and the new one remain, and the spring's 36 records went with
    // it.
    EXPECT_EQ(db.Count(QStringLiteral("documents")), 3);
    EXPECT_EQ(db.Count(QStringLiteral("series")), 109 - 55 + 36 * 2) << "the records of a vanished document go with it";
    QSqlQuery orphans(db.Database());
    // Counts the layer and series rows whose document no longer exists. There must be none.
    ASSERT_TRUE(orphans.exec(QStringLiteral("SELECT (SELECT count(*) FROM layers WHERE document_id NOT IN (SELECT id FROM documents)) + "
                                            "(SELECT count(*) FROM series WHERE document_id NOT IN (SELECT id FROM documents))")));
    ASSERT_TRUE(orphans.next());
    EXPECT_EQ(orphans.value(0).toInt(), 0);

    // A folder that is gone keeps its documents: it may only be unmounted.
    QDir(Network + QStringLiteral("/north")).removeRecursively();
    TCatalogueBuildOptions o;
    o.Mode = TCatalogueMode::Update;
    o.Folders = {Network + QStringLiteral("/north")};
    r = BuildCatalogue(db, o);
    ASSERT_EQ(r.Failures.size(), 1);
    EXPECT_EQ(r.Failures[0].Message, QStringLiteral("no such folder"));
    // The document in the removed folder is not dropped, so 3 documents remain.
    EXPECT_EQ(r.Removed, 0);
    EXPECT_EQ(db.Count(QStringLiteral("documents")), 3);
}

TEST_P(CatalogueOn, FiltersBindTheirValuesAndRefuseWhatTheyDoNotKnow)
{
    MakeNetwork();
    TCatalogueDatabase db(Target);
    Run(db, TCatalogueMode::Build);
    const struct {
        const char *Filter;
        int Rows;
    } cases[] = {
        {"", 3},
        {"status = ok", 2},
        {"status != ok", 1},
        {"total_depth >= 100 and prefecture_text = Θεσσαλονίκης", 1},
        {"total_depth < 100 or total_depth is null", 2},
        {"not (status = ok)", 1},
        {"TOTAL_DEPTH > 10 AND (basin_text ~ 'Ανθεμ' OR serviceid = 'ΠΧ-088')", 1},
        {"search ~ ΘΕΡΜΗΣ", 1},
        {"basin_text ~ ανθεμ", 0},
        {"aquifer_summary is not null", 2},
        {"serviceid = 'x''; DROP TABLE documents; --'", 0},
        {"path ~ \"/west/\"", 2},
        {"id = 1 or id = 2 or id = 3", 3},
    };
    for (const auto &c : cases) {
        const TCatalogueFilter f = ParseCatalogueFilter(QString::fromUtf8(c.Filter), db.IsPostgres());
        EXPECT_EQ(db.Query({QStringLiteral("id")}, f).Rows.size(), c.Rows) << c.Filter;
    }
    EXPECT_EQ(db.Count(QStringLiteral("documents")), 3) << "the table is still there";

    // Positions count characters from 1. In "serviceid = 'open" the quote is character 13: nine
    // letters, a space, '=', a space, then the quote.
    const struct {
        const char *Filter;
        const char *Message;
    } errors[] = {
        {"nosuch = 1", "unknown column 'nosuch' at position 1"},
        {"total_depth = deep", "column 'total_depth' holds numbers, not 'deep'"},
        {"total_depth ~ 1", "'~' needs a text column, not 'total_depth'"},
        {"serviceid =", "value expected at the end of the filter"},
        {"serviceid = 'open", "unclosed quote at position 13"},
        {"status = ok status = ok", "unexpected 'status' at position 13"},
        {"(status = ok", "')' expected at the end of the filter"},
        {"status ! ok", "unknown operator '!' at position 8"},
        {"1 = 1", "column name expected at position 1"},
        {"status = ok; drop", "unexpected 'drop' at position 14"},
    };
    // Each filter must throw ECatalogueFilterError with exactly this message. Any other exception
    // leaves the loop and fails the test.
    for (const auto &e : errors) {
        try {
            ParseCatalogueFilter(QString::fromUtf8(e.Filter), db.IsPostgres());
            ADD_FAILURE() << "accepted: " << e.Filter;
        } catch (const ECatalogueFilterError &error) {
            EXPECT_EQ(error.message().toStdString(), e.Message) << e.Filter;
        }
    }
}

TEST_P(CatalogueOn, AnOlderCatalogueIsMigratedAndANewerOneRefused)
{
    MakeNetwork();
    {
        // Opens at schema version 1 and fills it, so the reopen below must migrate a catalogue
        // that holds data.
        TCatalogueDatabase db(Target, 1);
        EXPECT_EQ(db.SchemaVersion(), 1);
        Run(db, TCatalogueMode::Build);
    }
    {
        TCatalogueDatabase db(Target);
        EXPECT_EQ(db.SchemaVersion(), CatalogueSchemaVersion);
        EXPECT_EQ(db.Count(QStringLiteral("documents")), 3);
        // Raises the stored version by hand past anything the program knows.
        EXPECT_TRUE(db.Database().exec(QStringLiteral("UPDATE catalogue_schema SET version = 99")).lastError().type()
                    == QSqlError::NoError);
    }
    // Opening must throw. Reaching the next line means the newer catalogue was accepted.
    try {
        TCatalogueDatabase db(Target);
        ADD_FAILURE() << "a newer catalogue was opened";
    } catch (const EError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("schema version 99, newer than this program knows")))
            << e.message().toStdString();
    }
}

TEST_P(CatalogueOn, ADatabaseThatVanishesMidBuildStopsItAndKeepsWholeBatches)
{
    // Twelve copies of the well named w00 to w11, each with a service id of its own, so each is a
    // separate document.
    for (int i = 0; i < 12; ++i)
        Write(Network + QStringLiteral("/w%1.bhd").arg(i, 2, 10, QLatin1Char('0')),
              Read(Examples + QStringLiteral("/borehole.bhd")).replace("ΓΘ-127", QStringLiteral("ΓΘ-%1").arg(i).toUtf8()));
    const bool postgres = GetParam() == QLatin1String("postgresql");
    {
        TCatalogueDatabase db(Target);
        TCatalogueBuildOptions o;
        o.Folders = {Network};
        // A batch of 4 over 12 documents. The hook runs once, after the first batch, and takes the
        // database away before the second batch.
        o.BatchSize = 4;
        int batches = 0;
        o.AfterBatch = [&](int written, int total) {
            EXPECT_EQ(total, 12);
            EXPECT_EQ(written, 4);
            ++batches;
            if (postgres) {
                TPostgresServer::Instance().Kill();
            } else {
                // The WAL and shared-memory files go with the main file, so nothing of the open
                // database is left on disk.
                for (const char *suffix : {"", "-wal", "-shm"})
                    QFile::remove(Target + QString::fromLatin1(suffix));
            }
        };
        try {
            BuildCatalogue(db, o);
            ADD_FAILURE() << "the build went on without its database";
        } catch (const EError &e) {
            const std::string m = e.message().toStdString();
            if (postgres)
                EXPECT_TRUE(e.message().contains(QStringLiteral("the database server stopped answering"))
                            && e.message().endsWith(QStringLiteral("the documents of this batch were not written")))
                    << m;
            else
                EXPECT_TRUE(e.message().contains(QStringLiteral("the catalogue file was removed or replaced while it was being written"))) << m;
        }
        // The build stops at the second batch, so the hook ran only once.
        EXPECT_EQ(batches, 1);
    }
    if (postgres) {
        ASSERT_TRUE(TPostgresServer::Instance().Start()) << TPostgresServer::Instance().Why().toStdString();
        TCatalogueDatabase db(Target);
        // Only the first batch's 4 documents and their 4 × 109 records survive the server being
        // killed.
        EXPECT_EQ(db.Count(QStringLiteral("documents")), 4) << "the first batch stays whole, the second left nothing";
        EXPECT_EQ(db.Count(QStringLiteral("series")), 4 * 109);
        // And the catalogue carries on from there.
        TCatalogueBuildOptions o;
        o.Mode = TCatalogueMode::Update;
        o.Folders = {Network};
        // The update adds the 8 documents that were never written, giving 12 × 109 records.
        EXPECT_EQ(BuildCatalogue(db, o).Added, 8);
        EXPECT_EQ(db.Count(QStringLiteral("series")), 12 * 109);
    } else {
        // The build did not create a new file in place of the removed one.
        EXPECT_FALSE(QFile::exists(Target)) << "nothing wrote into a new file behind the removed one";
    }
}

// Names each instantiation by its parameter, so results read as .../sqlite and .../postgresql.
INSTANTIATE_TEST_SUITE_P(Db, CatalogueOn, ::testing::Values(QStringLiteral("sqlite"), QStringLiteral("postgresql")),
                         [](const auto &info) { return info.param.toStdString(); });

TEST(CataloguePostgres, LocationsAreGeometriesInTheGreekGrid)
{
    TPostgresServer &server = TPostgresServer::Instance();
    if (!server.Running())
        GTEST_SKIP() << "PostgreSQL server could not start: " << server.Why().toStdString();
    QTemporaryDir dir;
    Write(dir.filePath(QStringLiteral("a/borehole.bhd")), Read(Examples + QStringLiteral("/borehole.bhd")));
    TCatalogueDatabase db(server.NewDatabase());
    // Location columns are stored as geometry only when HasGeometry holds, and this test needs
    // them.
    ASSERT_TRUE(db.HasGeometry()) << "PostGIS is installed with the server";
    TCatalogueBuildOptions o;
    o.Folders = {dir.filePath(QStringLiteral("a"))};
    BuildCatalogue(db, o);
    QSqlQuery q(db.Database());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ST_SRID(geom), ST_X(geom), ST_Y(ST_Transform(geom, 4326)) FROM documents")));
    ASSERT_TRUE(q.next());
    // The geometry keeps the grid's SRID, and X is the document's mapx unchanged. Transformed to
    // 4326 (WGS 84), the latitude is near 40.53.
    EXPECT_EQ(q.value(0).toInt(), 2100);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 421350.5);
    EXPECT_NEAR(q.value(2).toDouble(), 40.5345, 1e-3);
}

TEST(CatalogueSqlite, RefusesFilesThatAreNotCatalogues)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("text.sqlite"));
    Write(text, "just some text, long enough to be a page header of nothing at all............................");
    const QString other = dir.filePath(QStringLiteral("other.sqlite"));
    {
        // A separate named connection, so that this plain database does not touch the default one.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(other);
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (x INTEGER)"));
        db.close();
    }
    // Removed only after the block above has destroyed its QSqlDatabase object, because Qt
    // requires that no handle to the connection is still alive.
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    const struct {
        QString Target;
        QString Message;
    } cases[] = {
        {text, QStringLiteral("not an SQLite database")},
        {other, QStringLiteral("the file is a database, but not a Stratavel catalogue")},
        {dir.path(), QStringLiteral("is a folder, not a catalogue file")},
        {dir.filePath(QStringLiteral("no/such/cat.sqlite")), QStringLiteral("does not exist")},
    };
    for (const auto &c : cases) {
        try {
            TCatalogueDatabase db(c.Target);
            ADD_FAILURE() << "opened " << c.Target.toStdString();
        } catch (const EError &e) {
            EXPECT_TRUE(e.message().contains(c.Message)) << e.message().toStdString();
        }
    }
}

TEST(CatalogueGeoJson, PointsAreWgs84FromTheGreekGrid)
{
    TCatalogueDatabase::TResult r;
    r.Columns = {QStringLiteral("id"), QStringLiteral("boreholename"), QStringLiteral("total_depth"),
                 QStringLiteral("mapx"), QStringLiteral("mapy")};
    // The grid's own origin meridian (24° E) at a known northing, a point
    // near Thessaloniki, and one without coordinates.
    r.Rows = {{1, QStringLiteral("Α"), 120.5, 500000.0, 4428236.0},
              {2, QStringLiteral("Β"), QVariant(), 421350.5, 4487210.25},
              {3, QStringLiteral("Γ"), 10.0, QVariant(), QVariant()}};
    // Rows are built by hand, so this checks only the conversion from mapx and mapy to longitude
    // and latitude.
    const QJsonArray features = QJsonDocument::fromJson(CatalogueGeoJson(r)).object()[QStringLiteral("features")].toArray();
    ASSERT_EQ(features.size(), 3);
    const QJsonArray a = features[0].toObject()[QStringLiteral("geometry")].toObject()[QStringLiteral("coordinates")].toArray();
    EXPECT_NEAR(a[0].toDouble(), 24.0, 0.01);
    // An easting of 500000 lies on the central meridian, so the longitude is 24.0 and the northing
    // alone sets the latitude.
    EXPECT_NEAR(a[1].toDouble(), 40.0, 0.01);
    const QJsonArray b = features[1].toObject()[QStringLiteral("geometry")].toObject()[QStringLiteral("coordinates")].toArray();
    EXPECT_NEAR(b[0].toDouble(), 23.073, 0.01);
    EXPECT_NEAR(b[1].toDouble(), 40.534, 0.01);
    // A row without coordinates still becomes a feature, with a null geometry.
    EXPECT_TRUE(features[2].toObject()[QStringLiteral("geometry")].isNull());
    const QJsonObject p = features[0].toObject()[QStringLiteral("properties")].toObject();
    EXPECT_EQ(p[QStringLiteral("boreholename")].toString(), QStringLiteral("Α"));
    EXPECT_EQ(p[QStringLiteral("total_depth")].toDouble(), 120.5);
    // mapx and mapy appear only as the geometry, not among the properties.
    EXPECT_FALSE(p.contains(QStringLiteral("mapx")));
    // A missing value becomes a JSON null property rather than being left out.
    EXPECT_TRUE(features[1].toObject()[QStringLiteral("properties")].toObject()[QStringLiteral("total_depth")].isNull());
}

} // namespace
