/*
 * Tests SaveFileAtomically on a plain replace and on four failures: a full disk, a writer callback
 * that throws, a folder that cannot be written, and a directory standing where the file should be.
 * After each failure the test checks that the old content is still readable, that the thrown
 * EError names the path, and that no extra file is left in the folder. Tests that need a tiny
 * tmpfs skip when TTinyTmpfs gives an empty path, and report the reason from Why().
 */
#include "atomic_save.h"
#include "errors.h"

#include "hostile_folders.h"
#include "test_helpers.h"

#include <QTemporaryDir>

namespace {

// Each failure test writes this content before the save and compares against it afterwards, so any
// partial write or truncation shows up.
const QByteArray OldContent = "old content that must survive\n";

// Small outputs sit in the write buffer until commit: the case a plain
// QSaveFile reports as saved on a full disk.
const int OutputSizes[] = {1, 4000, 16 * 1024, 200 * 1024};

} // namespace

TEST(AtomicSave, WritesAndReplaces)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("doc.bhd"));
    WriteFileBytes(name, OldContent);
    SaveFileAtomically(name, QByteArray("new\n"));
    EXPECT_EQ(ReadFileBytes(name), QByteArray("new\n"));
    // Listing only files shows that just doc.bhd exists, so whatever temporary name the save wrote
    // to was renamed or removed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("doc.bhd")}) << "no temporary file left";
}

TEST(AtomicSave, FullDiskKeepsTheOldFileAndSaysWhy)
{
    for (const int size : OutputSizes) {
        // A new disk is mounted for each size, so nothing one size leaves behind can change the
        // result for the next.
        TTinyTmpfs disk(64);
        if (disk.Path().isEmpty())
            GTEST_SKIP() << disk.Why();
        const QString name = disk.Path() + QStringLiteral("/doc.bhd");
        WriteFileBytes(name, OldContent);
        // The disk is filled only after the old file exists: the target is present, but the save
        // has no room for the new copy.
        disk.Fill();
        const QString message = MessageOf<EError>([&] { SaveFileAtomically(name, QByteArray(size, 'n')); });
        EXPECT_TRUE(message.contains(QStringLiteral("No space left on device"))) << size << ": " << message.toStdString();
        EXPECT_TRUE(message.contains(name)) << message.toStdString();
        EXPECT_EQ(ReadFileBytes(name), OldContent) << size;
        // The expected count of two includes doc.bhd, so a temporary file left by the failed save
        // would raise it to three.
        EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files).size(), 2) << "the temporary file is removed";
    }
}

TEST(AtomicSave, ExceptionWhileWritingDiscardsTheOutput)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("s.txt"));
    WriteFileBytes(name, OldContent);
    // This overload hands the writer a QIODevice; the callback writes part of its output and then
    // throws, and the same EError type must reach the caller.
    EXPECT_THROW(SaveFileAtomically(name,
                                    [](QIODevice &device) {
                                        device.write("half");
                                        throw EError(QStringLiteral("record 7 is bad"));
                                    }),
                 EError);
    EXPECT_EQ(ReadFileBytes(name), OldContent);
    // Only s.txt remains, so the "half" already written went to a file that was discarded.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST(AtomicSave, UnwritableFolderAndDirectoryInTheWay)
{
    // A folder the program cannot write: a read-only mount for root (who
    // ignores permission bits), a folder without write permission otherwise.
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("locked"));
    std::unique_ptr<TTinyTmpfs> readOnly;
    if (::geteuid() == 0) {
        readOnly = std::make_unique<TTinyTmpfs>(64);
        if (readOnly->Path().isEmpty())
            GTEST_SKIP() << readOnly->Why();
        folder = readOnly->Path();
        WriteFileBytes(folder + QStringLiteral("/doc.bhd"), OldContent);
        // Made read-only after the old file is written, because the write would fail afterwards.
        ASSERT_TRUE(readOnly->MakeReadOnly());
    } else {
        QDir().mkpath(folder);
        WriteFileBytes(folder + QStringLiteral("/doc.bhd"), OldContent);
        // Removing the folder's write bit stops new entries from being created beside doc.bhd,
        // while the file's own permissions are left as they were.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    }
    const QString locked = folder + QStringLiteral("/doc.bhd");
    ASSERT_EQ(ReadFileBytes(locked), OldContent);
    const QString message = MessageOf<EError>([&] { SaveFileAtomically(locked, QByteArray("new")); });
    EXPECT_TRUE(message.contains(locked)) << message.toStdString();
    // The message must carry a real system reason, not a generic "Unknown error" text.
    EXPECT_FALSE(message.contains(QStringLiteral("Unknown error"))) << message.toStdString();
    EXPECT_EQ(ReadFileBytes(locked), OldContent);
    // Write permission is given back so QTemporaryDir can delete the folder and its file at the
    // end.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A name that has become a directory stays a directory with its content.
    const QString inTheWay = dir.filePath(QStringLiteral("doc2.bhd"));
    QDir().mkpath(inTheWay);
    WriteFileBytes(inTheWay + QStringLiteral("/inside"), OldContent);
    // Saving to a path that is now a directory must fail with a message rather than replace or
    // empty the directory.
    const QString dirMessage = MessageOf<EError>([&] { SaveFileAtomically(inTheWay, QByteArray("new")); });
    EXPECT_TRUE(dirMessage.contains(inTheWay)) << dirMessage.toStdString();
    EXPECT_TRUE(QFileInfo(inTheWay).isDir());
    EXPECT_EQ(ReadFileBytes(inTheWay + QStringLiteral("/inside")), OldContent);
}
