#pragma once
// Real places where writing fails: a full file system, a folder that cannot
// be written, a name that is a directory. Mounting needs root; without it the
// tests that need a mount skip with a message.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>

// A tiny tmpfs mounted for the life of the object; Path() is empty when it
// could not be mounted (then call GTEST_SKIP with Why()).
class TTinyTmpfs {
public:
    explicit TTinyTmpfs(int kibibytes)
    {
        if (!FParent.isValid() || ::geteuid() != 0) {
            FWhy = QStringLiteral("needs root to mount a tmpfs");
            return;
        }
        FMountPoint = FParent.path() + QStringLiteral("/mnt");
        QDir().mkpath(FMountPoint);
        const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k";
        const QByteArray point = QFile::encodeName(FMountPoint);
        if (::mount("tmpfs", point.constData(), "tmpfs", 0, options.constData()) != 0) {
            FWhy = QStringLiteral("cannot mount a tmpfs here");
            FMountPoint.clear();
        }
    }
    ~TTinyTmpfs()
    {
        if (!FMountPoint.isEmpty())
            ::umount2(QFile::encodeName(FMountPoint).constData(), MNT_DETACH);
    }
    TTinyTmpfs(const TTinyTmpfs &) = delete;
    TTinyTmpfs &operator=(const TTinyTmpfs &) = delete;

    const QString &Path() const { return FMountPoint; }
    std::string Why() const { return FWhy.toStdString(); }

    // From now on nothing can be written here, not even by root.
    bool MakeReadOnly() const
    {
        return ::mount("tmpfs", QFile::encodeName(FMountPoint).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    // Fills what is left of the file system, so the next write has no room.
    void Fill() const
    {
        QFile filler(FMountPoint + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        // The last partial block may have gone in; a final byte-by-byte top-up
        // leaves not even one byte free.
        while (filler.write("x", 1) == 1 && filler.flush()) {
        }
    }

private:
    QTemporaryDir FParent;
    QString FMountPoint;
    QString FWhy;
};

inline QByteArray ReadFileBytes(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteFileBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}
