// stratavel-cli catalogue, run as the user runs it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "postgres_server.h"

// Defined in the catalogue tests' file. GoogleTest uses this overload to print QString values as
// text in failed assertions.
void PrintTo(const QString &text, std::ostream *out);

namespace {

// Code stays -1 when the program did not finish in time and is -2 when it ended abnormally, so
// neither can match an expected exit code of 0, 1 or 2.
struct TRun {
    int Code = -1;
    QString Out;
    QString Err;
};

// Runs the program that sits next to the test binary and waits up to 120 seconds. On a timeout it
// records a failure and returns empty output with Code -1.
TRun Cli(const QStringList &args)
{
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/stratavel-cli"), args);
    TRun r;
    if (!p.waitForFinished(120000)) {
        ADD_FAILURE() << "stratavel-cli did not finish";
        return r;
    }
    // An exit code only has meaning after a normal exit, so a crash is reported as -2.
    r.Code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    r.Out = QString::fromUtf8(p.readAllStandardOutput());
    r.Err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// STRATAVEL_SOURCE_DIR is a build macro, and the examples are read from the source tree.
const QString Examples = QStringLiteral(STRATAVEL_SOURCE_DIR "/data/examples");

void Copy(const QString &from, const QString &to)
{
    // Creates the target's parent folder first, because QFile::copy does not create folders and
    // fails when the target already exists.
    QDir().mkpath(QFileInfo(to).absolutePath());
    ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
}

TEST(CatalogueCli, BuildQueryAndExportTheExamples)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("cat.sqlite"));
    TRun r = Cli({QStringLiteral("catalogue"), QStringLiteral("build"), Examples, QStringLiteral("--db"), db});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    // The summary line counts the two example documents, both added to a new catalogue.
    EXPECT_EQ(r.Out, db + QStringLiteral(": 2 documents found, 2 added, 0 updated, 0 unchanged, 0 removed, 0 failed\n"));

    r = Cli({QStringLiteral("catalogue"), QStringLiteral("query"), QStringLiteral("--db"), db});
    EXPECT_EQ(r.Code, 0);
    const QStringList lines = r.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << r.Out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("id  serviceid  boreholename")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("1   ΓΘ-127     Γεώτρηση Νέας Ραιδεστού Γ3  Θεσσαλονίκης")));

    // The filter is given once as a separate argument and once in the "--where=" form. Together
    // they leave only the one well.
    r = Cli({QStringLiteral("catalogue"), QStringLiteral("query"), QStringLiteral("--db"), db, QStringLiteral("--where"),
             QStringLiteral("total_depth > 100"), QStringLiteral("--where=search ~ ραιδεστου"), QStringLiteral("--format"),
             QStringLiteral("csv"), QStringLiteral("--columns"), QStringLiteral("serviceid,total_depth,aquifer_summary")});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    // CSV rows end in CRLF, and the summary is quoted because it contains commas.
    EXPECT_EQ(r.Out, QStringLiteral("serviceid,total_depth,aquifer_summary\r\n"
                                    "ΓΘ-127,150,\"Πολυστρωματικό σύστημα υδροφορέων; Νεογενών αποθέσεων; υδροφόρα "
                                    "στρώματα: 26 m Ασθενώς υδροφόρο, 63 m Υδροφόρο, 88 m Υδροφόρο, "
                                    "150 m Υδροφόρο υπό πίεση\"\r\n"));

    const QString out = dir.filePath(QStringLiteral("wells.geojson"));
    r = Cli({QStringLiteral("catalogue"), QStringLiteral("export"), QStringLiteral("--db"), db, QStringLiteral("--geojson"), out});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_EQ(r.Out, out + QStringLiteral(": 2 documents\n"));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(f.readAll()).object();
    EXPECT_EQ(json[QStringLiteral("type")].toString(), QStringLiteral("FeatureCollection"));
    const QJsonArray features = json[QStringLiteral("features")].toArray();
    ASSERT_EQ(features.size(), 2);
    const QJsonObject well = features[0].toObject();
    const QJsonArray point = well[QStringLiteral("geometry")].toObject()[QStringLiteral("coordinates")].toArray();
    // GeoJSON gives longitude first, then latitude, checked to within 0.02 degrees.
    EXPECT_NEAR(point[0].toDouble(), 23.07, 0.02);
    EXPECT_NEAR(point[1].toDouble(), 40.53, 0.02);
    const QJsonObject p = well[QStringLiteral("properties")].toObject();
    EXPECT_EQ(p[QStringLiteral("serviceid")].toString(), QStringLiteral("ΓΘ-127"));
    EXPECT_EQ(p[QStringLiteral("total_depth")].toDouble(), 150);
    EXPECT_TRUE(p[QStringLiteral("aquifer_summary")].toString().startsWith(QStringLiteral("Πολυστρωματικό")));

    // geojson also works as a query output format, and a filter on the service id leaves one
    // feature.
    r = Cli({QStringLiteral("catalogue"), QStringLiteral("query"), QStringLiteral("--db"), db, QStringLiteral("--format"),
             QStringLiteral("geojson"), QStringLiteral("--where"), QStringLiteral("serviceid = ΠΧ-088")});
    EXPECT_EQ(QJsonDocument::fromJson(r.Out.toUtf8()).object()[QStringLiteral("features")].toArray().size(), 1);
}

TEST(CatalogueCli, WrongUsageSaysWhatAndTouchesNoDatabase)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("never.sqlite"));
    // Each wrong usage must exit with code 2, print its message with the help hint on stderr, and
    // never create the database file.
    const struct {
        QStringList Args;
        QString Message;
    } cases[] = {
        {{QStringLiteral("catalogue")}, QStringLiteral("usage: stratavel-cli catalogue build|update|query|export ...")},
        {{QStringLiteral("catalogue"), QStringLiteral("rebuild"), QStringLiteral("--db"), db},
         QStringLiteral("unknown catalogue command 'rebuild'")},
        {{QStringLiteral("catalogue"), QStringLiteral("query")}, QStringLiteral("catalogue query needs --db TARGET")},
        {{QStringLiteral("catalogue"), QStringLiteral("build"), QStringLiteral("--db"), db},
         QStringLiteral("usage: stratavel-cli catalogue build DIR... --db TARGET")},
        {{QStringLiteral("catalogue"), QStringLiteral("query"), QStringLiteral("--db"), db, QStringLiteral("--where"),
          QStringLiteral("nosuch = 1")},
         QStringLiteral("--where: unknown column 'nosuch' at position 1")},
        {{QStringLiteral("catalogue"), QStringLiteral("query"), QStringLiteral("--db"), db, QStringLiteral("--format"),
          QStringLiteral("xml")},
         QStringLiteral("--format must be table, csv or geojson, not 'xml'")},
        {{QStringLiteral("catalogue"), QStringLiteral("query"), QStringLiteral("--db"), db, QStringLiteral("--columns"),
          QStringLiteral("id,bogus")},
         QStringLiteral("--columns: unknown column 'bogus'")},
        {{QStringLiteral("catalogue"), QStringLiteral("export"), QStringLiteral("--db"), db},
         QStringLiteral("usage: stratavel-cli catalogue export --db TARGET --geojson OUT")},
        {{QStringLiteral("check"), Examples + QStringLiteral("/borehole.bhd"), QStringLiteral("--db"), db},
         QStringLiteral("--db, --where, --format, --geojson and --columns belong to catalogue")},
    };
    for (const auto &c : cases) {
        const TRun r = Cli(c.Args);
        EXPECT_EQ(r.Code, 2) << c.Args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.Err, QStringLiteral("stratavel-cli: ") + c.Message + QStringLiteral("\nTry 'stratavel-cli --help'.\n"));
    }
    EXPECT_FALSE(QFile::exists(db));

    // This usage is correct but the catalogue does not exist, so the exit code is 1, not 2, and
    // the file is still not created.
    const TRun missing = Cli({QStringLiteral("catalogue"), QStringLiteral("query"), QStringLiteral("--db"), db});
    EXPECT_EQ(missing.Code, 1);
    EXPECT_EQ(missing.Err, db + QStringLiteral(": No such catalogue\n"));
    EXPECT_FALSE(QFile::exists(db));
}

TEST(CatalogueCli, FailedDocumentsAndFoldersAreListedAndTheRestIsCatalogued)
{
    QTemporaryDir dir;
    const QString network = dir.filePath(QStringLiteral("network"));
    Copy(Examples + QStringLiteral("/borehole.bhd"), network + QStringLiteral("/borehole.bhd"));
    {
        QFile bad(network + QStringLiteral("/bad.bhd"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        // The layer line's first field is a depth that is not a number, so reading this document
        // fails.
        bad.write("[geologicalsection]\r\nLine0=deep$1$2$3$4$5$\"\"\r\n");
    }
    const QString db = dir.filePath(QStringLiteral("cat.sqlite"));
    const QString missing = dir.filePath(QStringLiteral("nowhere"));
    const TRun r = Cli({QStringLiteral("catalogue"), QStringLiteral("build"), network, missing, QStringLiteral("--db"), db});
    EXPECT_EQ(r.Code, 1);
    // The missing folder is named first. The failed document is named by its canonical path, which
    // can differ from the temporary folder's path when that path goes through a symbolic link.
    EXPECT_EQ(r.Err, missing + QStringLiteral(": no such folder\n") + QDir(network).canonicalPath()
                         + QStringLiteral("/bad.bhd: 'deep' is not a valid floating point value\n"));
    // Both documents are found, but only the good one is added.
    EXPECT_TRUE(r.Out.endsWith(QStringLiteral("2 documents found, 1 added, 0 updated, 0 unchanged, 0 removed, 1 failed\n")));

    // A document file used as the target is refused before anything is read into it.
    const TRun notDb = Cli({QStringLiteral("catalogue"), QStringLiteral("update"), network, QStringLiteral("--db"),
                            network + QStringLiteral("/borehole.bhd")});
    EXPECT_EQ(notDb.Code, 1);
    EXPECT_TRUE(notDb.Err.contains(QStringLiteral("not an SQLite database"))) << notDb.Err.toStdString();
}

// An unreadable folder: its documents stay as they were, and it is named.
// Root reads every folder, so then the command runs as nobody.
TEST(CatalogueCli, AnUnreadableFolderKeepsItsDocuments)
{
    QTemporaryDir dir(SharedTempPath() + QStringLiteral("/stratavel-cli-XXXXXX"));
    // Canonical, so that the paths built here match the paths the program prints.
    const QString root = QDir(dir.path()).canonicalPath();
    const QString network = root + QStringLiteral("/network");
    Copy(Examples + QStringLiteral("/borehole.bhd"), network + QStringLiteral("/open/borehole.bhd"));
    Copy(Examples + QStringLiteral("/spring.bhd"), network + QStringLiteral("/locked/spring.bhd"));
    // The program itself, where nobody may run it.
    const QString cli = root + QStringLiteral("/stratavel-cli");
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/stratavel-cli"), cli));
    if (!GiveToUnprivileged(root))
        GTEST_SKIP() << "cannot hand the test folder to the user nobody";
    const QString db = root + QStringLiteral("/cat.sqlite");
    QString out;
    int code = RunUnprivileged({cli, QStringLiteral("catalogue"), QStringLiteral("build"), network, QStringLiteral("--db"), db}, &out);
    // A code of -1 means the command could not be run as nobody at all, so the test is skipped
    // rather than failed.
    if (code == -1)
        GTEST_SKIP() << "cannot run a command as nobody: " << out.toStdString();
    ASSERT_EQ(code, 0) << out.toStdString();

    // With every permission removed, the unprivileged update cannot list the folder. Permissions
    // are restored right after, before any check, so that the temporary folder can still be
    // deleted.
    ASSERT_TRUE(QFile::setPermissions(network + QStringLiteral("/locked"), QFileDevice::Permissions()));
    code = RunUnprivileged({cli, QStringLiteral("catalogue"), QStringLiteral("update"), network, QStringLiteral("--db"), db}, &out);
    QFile::setPermissions(network + QStringLiteral("/locked"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(out.contains(network + QStringLiteral("/locked: cannot read the folder: Permission denied"))) << out.toStdString();
    // Only the readable document is found and counted as unchanged. Nothing is removed, so the
    // document in the locked folder stays in the catalogue.
    EXPECT_TRUE(out.contains(QStringLiteral("1 documents found, 0 added, 0 updated, 1 unchanged, 0 removed, 0 failed")))
        << out.toStdString();
    const TRun q = Cli({QStringLiteral("catalogue"), QStringLiteral("query"), QStringLiteral("--db"), db,
                        QStringLiteral("--format"), QStringLiteral("csv"), QStringLiteral("--columns"), QStringLiteral("serviceid")});
    // Both service ids are still listed after the update.
    EXPECT_EQ(q.Out, QStringLiteral("serviceid\r\nΠΧ-088\r\nΓΘ-127\r\n")) << q.Err.toStdString();
}

TEST(CatalogueCli, APostgresqlTargetWorksTheSameWay)
{
    TPostgresServer &server = TPostgresServer::Instance();
    if (!server.Running())
        GTEST_SKIP() << "PostgreSQL server could not start: " << server.Why().toStdString();
    // NewDatabase gives a fresh target string that is passed to --db just like a file path.
    const QString target = server.NewDatabase();
    TRun r = Cli({QStringLiteral("catalogue"), QStringLiteral("build"), Examples, QStringLiteral("--db"), target});
    EXPECT_EQ(r.Code, 0) << r.Err.toStdString();
    EXPECT_TRUE(r.Out.endsWith(QStringLiteral(": 2 documents found, 2 added, 0 updated, 0 unchanged, 0 removed, 0 failed\n")));
    r = Cli({QStringLiteral("catalogue"), QStringLiteral("query"), QStringLiteral("--db"), target, QStringLiteral("--where"),
             QStringLiteral("search ~ κεφαλοβρυσο"), QStringLiteral("--format=csv"), QStringLiteral("--columns=serviceid,status")});
    EXPECT_EQ(r.Out, QStringLiteral("serviceid,status\r\nΠΧ-088,ok\r\n")) << r.Err.toStdString();
}

} // namespace
