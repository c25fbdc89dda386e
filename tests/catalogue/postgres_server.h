#pragma once
// A real PostgreSQL server for the catalogue tests, started in a temporary
// folder on a Unix socket of its own and stopped at the end. As root it runs
// as the unprivileged user nobody (PostgreSQL refuses root).

#include <QString>
#include <QTemporaryDir>
#include <memory>

class TPostgresServer {
public:
    // The one server of the test run, started on first use.
    static TPostgresServer &Instance();
    // The server if one was started, else nullptr.
    static TPostgresServer *Existing();

    bool Running() const { return FRunning; }
    // Why the server could not start.
    QString Why() const { return FWhy; }
    // A new empty database and its postgresql:// address.
    QString NewDatabase();
    // Stops the server at once (as if it died), and starts it again.
    bool Kill();
    bool Start();
    void Stop();

    ~TPostgresServer();

private:
    TPostgresServer();
    bool Run(const QStringList &command, QString *output = nullptr);

    std::unique_ptr<QTemporaryDir> FDir;
    QString FBin, FData, FSocket, FUser;
    bool FAsNobody = false;
    bool FRunning = false;
    QString FWhy;
    int FDatabases = 0;
};

// Runs `command` as nobody when we are root, else as ourselves; returns the
// exit code (-1 when it could not run) and the merged output.
int RunUnprivileged(const QStringList &command, QString *output = nullptr);
// A folder for temporary files that nobody can reach as well: /tmp when we
// are root (TMPDIR may lie under a private folder), else the usual one.
QString SharedTempPath();
// Gives `path` and everything under it to nobody when we are root.
bool GiveToUnprivileged(const QString &path);
