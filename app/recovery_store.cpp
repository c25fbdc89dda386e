/*
 * Keeps one recovery file per running process in an owner-only state folder, paired with a lock
 * file that the writing process holds while it runs. Write and Remove touch only this process's
 * file. Orphans collects the files of other processes whose locks it can take, and keeps each lock
 * in the returned copy until Discard runs or the last holder drops it. A file is the signature
 * line, the percent-encoded document path and a newline, then the document bytes.
 */
#include "recovery_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QUrl>
#include <algorithm>

#include "atomic_save.h"
#include "xdg_dirs.h"

namespace {

const QByteArray Signature = QByteArrayLiteral("STRATAVEL-RECOVERY 1\n");
const QString CopyPrefix = QStringLiteral("recovery-");
const QString CopySuffix = QStringLiteral(".bhdr");

// recovery-1234.bhdr gives recovery-1234.lock, so a copy and its lock share the pid part.
QString LockFileOf(const QString &copyFile)
{
    QString lock = copyFile;
    lock.chop(CopySuffix.size());
    return lock + QStringLiteral(".lock");
}

} // namespace

QString TRecoveryStore::Folder()
{
    const QString state = XdgStateHome();
    return state.isEmpty() ? QString() : state + QStringLiteral("/stratavel");
}

TRecoveryStore::TRecoveryStore() : FFolder(Folder())
{
    if (FFolder.isEmpty() || !QDir().mkpath(FFolder))
        return;
    // Only the owner may read, write or enter the folder.
    QFile::setPermissions(FFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    FCopyFile = FFolder + QLatin1Char('/') + CopyPrefix + QString::number(QCoreApplication::applicationPid()) + CopySuffix;
    auto lock = std::make_unique<QLockFile>(LockFileOf(FCopyFile));
    // Held for the whole run: its age says nothing about its owner.
    lock->setStaleLockTime(0);
    // A zero timeout means no waiting; when the lock cannot be taken at once, FLock stays null and
    // Enabled is false.
    if (lock->tryLock(0))
        FLock = std::move(lock);
}

TRecoveryStore::~TRecoveryStore() = default;

QByteArray TRecoveryStore::Encode(const QString &documentPath, const QByteArray &bytes)
{
    // Percent-encoding keeps any newline out of the path, so the first newline after the signature
    // always ends it; "a b" is stored as "a%20b".
    return Signature + QUrl::toPercentEncoding(documentPath) + '\n' + bytes;
}

bool TRecoveryStore::Decode(const QByteArray &content, QString &documentPath, QByteArray &bytes)
{
    if (!content.startsWith(Signature))
        return false;
    const qsizetype end = content.indexOf('\n', Signature.size());
    if (end < 0)
        return false;
    documentPath = QUrl::fromPercentEncoding(content.mid(Signature.size(), end - Signature.size()));
    bytes = content.mid(end + 1);
    return true;
}

void TRecoveryStore::Write(const QString &documentPath, const QByteArray &bytes)
{
    if (!Enabled())
        return;
    SaveFileAtomically(FCopyFile, Encode(documentPath, bytes));
}

void TRecoveryStore::Remove()
{
    if (Enabled())
        QFile::remove(FCopyFile);
}

QList<TRecoveryCopy> TRecoveryStore::Orphans() const
{
    QList<TRecoveryCopy> copies;
    if (!Enabled())
        return copies;
    const QDir folder(FFolder);
    const QStringList names =
        folder.entryList({CopyPrefix + QLatin1Char('*') + CopySuffix}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        const QString file = folder.filePath(name);
        if (file == FCopyFile)
            continue;
        auto lock = std::make_shared<QLockFile>(LockFileOf(file));
        // Only a dead owner gives its lock up; a live one keeps it however old.
        lock->setStaleLockTime(0);
        // A held lock means a running program owns the copy, so it is skipped; a failed read below
        // drops the lock again as it leaves scope.
        if (!lock->tryLock(0))
            continue;
        QFile in(file);
        TRecoveryCopy copy;
        if (!in.open(QIODevice::ReadOnly) || !Decode(in.readAll(), copy.DocumentPath, copy.Bytes))
            continue;
        copy.File = file;
        copy.Written = QFileInfo(file).lastModified();
        copy.Lock = std::move(lock);
        copies << copy;
    }
    // Locks of programs that died with nothing to recover would pile up.
    for (const QString &name : folder.entryList({CopyPrefix + QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden)) {
        const QString lockFile = folder.filePath(name);
        QString copyFile = lockFile;
        // Five is the length of ".lock"; this gives the copy file that the lock would guard.
        copyFile.chop(5);
        copyFile += CopySuffix;
        if (lockFile == LockFileOf(FCopyFile) || QFileInfo::exists(copyFile))
            continue;
        QLockFile stale(lockFile);
        stale.setStaleLockTime(0);
        // Taking and releasing a free lock deletes its file; a held one is left alone.
        if (stale.tryLock(0))
            stale.unlock();
    }
    // Stable sorting keeps name order among copies written at the same time.
    std::stable_sort(copies.begin(), copies.end(),
                     [](const TRecoveryCopy &a, const TRecoveryCopy &b) { return a.Written > b.Written; });
    return copies;
}

void TRecoveryStore::Discard(TRecoveryCopy &copy)
{
    // The file goes before the lock, so no other program can take the lock while the file still
    // exists.
    QFile::remove(copy.File);
    if (copy.Lock)
        copy.Lock->unlock();
    copy.Lock.reset();
}

int RecoveryInterval()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("STRATAVEL_RECOVERY_INTERVAL_MS", &ok);
    // Unset, non-numeric, zero or negative values all give 60000 ms.
    return ok && value > 0 ? value : 60 * 1000;
}
