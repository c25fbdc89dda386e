/*
 * Checks where DataFilePath and ManualFilePath look for a name, using a tree under a temporary
 * root with three program folders. The build folder has its data beside the program, the prefix
 * folder has data in share/stratavel and the manual in share/doc/stratavel, and the bare folder
 * has neither. Each answer is compared with the expected path after QDir::cleanPath.
 */
#include "data_files.h"
#include "test_helpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The build tree keeps its data beside the program; an installed program has
// it in ../share/stratavel and its manual in ../share/doc/stratavel.
TEST(DataFiles, BesideTheProgramFirstThenTheInstalledFolders)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Creates a folder, or creates an empty file after making its parent folder; an ASSERT here
    // leaves only the lambda, but the failure still marks the test.
    const auto make = [&](const QString &relative, bool folder) {
        const QString path = root.filePath(relative);
        ASSERT_TRUE(QDir().mkpath(folder ? path : QFileInfo(path).absolutePath()));
        if (!folder) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    };
    make(QStringLiteral("build/bin/LookupTables.ini"), false);
    make(QStringLiteral("build/bin/imgs"), true);
    make(QStringLiteral("build/bin/Stratavel.pdf"), false);
    // A second copy in build/share makes the build case prove that the file beside the program is
    // chosen first.
    make(QStringLiteral("build/share/stratavel/LookupTables.ini"), false);
    make(QStringLiteral("prefix/share/stratavel/LookupTables.ini"), false);
    make(QStringLiteral("prefix/share/stratavel/imgs"), true);
    make(QStringLiteral("prefix/share/doc/stratavel/Stratavel.pdf"), false);
    make(QStringLiteral("prefix/bin"), true);
    make(QStringLiteral("bare/bin"), true);

    const QString build = root.filePath(QStringLiteral("build/bin"));
    const QString prefix = root.filePath(QStringLiteral("prefix/bin"));
    const QString bare = root.filePath(QStringLiteral("bare/bin"));
    const struct {
        QString Found;
        QString Expected;
    } cases[] = {
        {DataFilePath(QStringLiteral("LookupTables.ini"), build), root.filePath(QStringLiteral("build/bin/LookupTables.ini"))},
        {DataFilePath(QStringLiteral("imgs"), build), root.filePath(QStringLiteral("build/bin/imgs"))},
        {ManualFilePath(build), root.filePath(QStringLiteral("build/bin/Stratavel.pdf"))},
        {DataFilePath(QStringLiteral("LookupTables.ini"), prefix),
         root.filePath(QStringLiteral("prefix/share/stratavel/LookupTables.ini"))},
        {DataFilePath(QStringLiteral("imgs"), prefix + QStringLiteral("/")), root.filePath(QStringLiteral("prefix/share/stratavel/imgs"))},
        {ManualFilePath(prefix), root.filePath(QStringLiteral("prefix/share/doc/stratavel/Stratavel.pdf"))},
        // Found nowhere: the place beside the program, which reads as missing.
        {DataFilePath(QStringLiteral("imgs"), bare), root.filePath(QStringLiteral("bare/bin/imgs"))},
        {ManualFilePath(bare), root.filePath(QStringLiteral("bare/bin/Stratavel.pdf"))},
    };
    // Only the expected side is cleaned, so a found path must already be normalised, without
    // "bin/../share" segments.
    for (const auto &c : cases)
        EXPECT_EQ(c.Found, QDir::cleanPath(c.Expected));
}
