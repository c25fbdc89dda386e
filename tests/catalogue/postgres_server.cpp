/*
 * Runs a throwaway PostgreSQL server for the catalogue tests and hands out fresh empty databases
 * on it. The constructor picks an installed server version, makes a temporary folder, runs initdb
 * in it and starts the server there; any failure leaves a reason in FWhy instead of throwing.
 * Every command goes through RunUnprivileged, which under root runs it as nobody, so
 * GiveToUnprivileged must hand the folder to nobody before initdb. One instance lives in
 * TheServer, made on first call to Instance and destroyed by a test environment teardown.
 */
#include "postgres_server.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <pwd.h>
#include <unistd.h>

namespace {

// With TCP turned off in Start, the port only names the socket file inside the server's folder.
const int Port = 54329;

bool IsRoot() { return ::geteuid() == 0; }

} // namespace

int RunUnprivileged(const QStringList &command, QString *output)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args = command;
    QString program = args.takeFirst();
    if (IsRoot()) {
        // The "--" stops runuser from reading the program's own options as its own.
        args = QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), program} + args;
        program = QStringLiteral("runuser");
    }
    p.start(program, args);
    if (!p.waitForStarted(10000)) {
        if (output)
            *output = program + QStringLiteral(": ") + p.errorString();
        return -1;
    }
    // Merged channels put stderr into the same output, so error text from initdb or pg_ctl reaches
    // FWhy.
    p.waitForFinished(120000);
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    // A crash counts as -1, so callers that test for 0 treat it as failure.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString SharedTempPath() { return IsRoot() ? QStringLiteral("/tmp") : QDir::tempPath(); }

bool GiveToUnprivileged(const QString &path)
{
    if (!IsRoot())
        return true;
    const passwd *pw = ::getpwnam("nobody");
    if (!pw)
        return false;
    bool ok = ::chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid) == 0;
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        ok = ::chown(QFile::encodeName(it.next()).constData(), pw->pw_uid, pw->pw_gid) == 0 && ok;
    return ok;
}

namespace {
std::unique_ptr<TPostgresServer> TheServer;

// The server stops while the application object still lives.
class TStopServer : public ::testing::Environment {
public:
    // Runs after all tests, so the server stops while the application object still lives.
    void TearDown() override { TheServer.reset(); }
};
// The pointer is kept only so the environment is registered during static initialisation.
const auto *const StopServer = ::testing::AddGlobalTestEnvironment(new TStopServer);
} // namespace

TPostgresServer &TPostgresServer::Instance()
{
    if (!TheServer)
        TheServer.reset(new TPostgresServer);
    return *TheServer;
}

TPostgresServer *TPostgresServer::Existing() { return TheServer.get(); }

TPostgresServer::TPostgresServer()
{
    // Names sort reversed, so the last version by name that has initdb is used, e.g. "16" before
    // "15".
    const QStringList candidates = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    for (const QString &version : candidates)
        if (QFile::exists(QStringLiteral("/usr/lib/postgresql/%1/bin/initdb").arg(version))) {
            FBin = QStringLiteral("/usr/lib/postgresql/%1/bin/").arg(version);
            break;
        }
    if (FBin.isEmpty()) {
        FWhy = QStringLiteral("no PostgreSQL server installed (/usr/lib/postgresql/*/bin/initdb)");
        return;
    }
    // QTemporaryDir deletes the folder when destroyed; the destructor runs Stop first, so the
    // server is down before its data goes.
    FDir = std::make_unique<QTemporaryDir>(SharedTempPath() + QStringLiteral("/stratavel-pg-XXXXXX"));
    FData = FDir->filePath(QStringLiteral("data"));
    FSocket = FDir->path();
    FUser = QStringLiteral("stratavel");
    if (!GiveToUnprivileged(FDir->path())) {
        FWhy = QStringLiteral("cannot give the server's folder to the user nobody");
        return;
    }
    QString out;
    // Trust authentication lets later connections log in as FUser without a password.
    if (!Run({FBin + QStringLiteral("initdb"), QStringLiteral("-D"), FData, QStringLiteral("-U"), FUser,
              QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
              QStringLiteral("--no-locale"), QStringLiteral("--no-sync")},
             &out)) {
        FWhy = QStringLiteral("initdb failed: ") + out.trimmed();
        return;
    }
    Start();
}

TPostgresServer::~TPostgresServer() { Stop(); }

bool TPostgresServer::Run(const QStringList &command, QString *output)
{
    return RunUnprivileged(command, output) == 0;
}

bool TPostgresServer::Start()
{
    QString out;
    // An empty listen_addresses turns off TCP, -k puts the socket in FSocket, and -F turns off
    // fsync.
    const QString options = QStringLiteral("-k %1 -c listen_addresses= -p %2 -F").arg(FSocket).arg(Port);
    if (!Run({FBin + QStringLiteral("pg_ctl"), QStringLiteral("-D"), FData, QStringLiteral("-o"), options,
              QStringLiteral("-l"), FDir->filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
              QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("start")},
             &out)) {
        // The server's log is added because pg_ctl's own output often lacks the reason.
        QFile log(FDir->filePath(QStringLiteral("server.log")));
        log.open(QIODevice::ReadOnly);
        FWhy = QStringLiteral("pg_ctl start failed: ") + out.trimmed() + QLatin1Char(' ')
            + QString::fromLocal8Bit(log.readAll()).trimmed();
        FRunning = false;
        return false;
    }
    FRunning = true;
    return true;
}

void TPostgresServer::Stop()
{
    // Does nothing unless running, so the destructor after a failed start runs no command.
    if (FRunning)
        Run({FBin + QStringLiteral("pg_ctl"), QStringLiteral("-D"), FData, QStringLiteral("-m"), QStringLiteral("fast"),
             QStringLiteral("-w"), QStringLiteral("stop")});
    FRunning = false;
}

bool TPostgresServer::Kill()
{
    // Immediate mode ends the server without a clean shutdown, as a crash would; FRunning is
    // cleared, so Start must be called again.
    const bool ok = Run({FBin + QStringLiteral("pg_ctl"), QStringLiteral("-D"), FData, QStringLiteral("-m"),
                         QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
    FRunning = false;
    return ok;
}

QString TPostgresServer::NewDatabase()
{
    // Each call takes the next number: catalogue1, catalogue2, and so on.
    const QString name = QStringLiteral("catalogue%1").arg(++FDatabases);
    {
        // Inner scope so the handle is gone before removeDatabase, which warns about connections
        // still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("test-admin"));
        db.setHostName(FSocket);
        db.setPort(Port);
        db.setUserName(FUser);
        db.setDatabaseName(QStringLiteral("postgres"));
        if (db.open()) {
            QSqlQuery q(db);
            // The name is built only from the counter, so it needs no quoting.
            q.exec(QStringLiteral("CREATE DATABASE ") + name);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-admin"));
    return QStringLiteral("postgresql:///%1?host=%2&port=%3&user=%4").arg(name, FSocket).arg(Port).arg(FUser);
}
