/*
 * Finds the files shipped with the program. Each lookup tries two places in order: beside the
 * executable, then an install folder given relative to it. The first place that exists wins, and
 * when none exists the path beside the executable is returned. The overloads without a folder use
 * the application's directory, so a QCoreApplication must already exist when they are called.
 */
#include "data_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString InstalledDataFolder = QStringLiteral("../share/stratavel");

QStringList Places(const QString &relative, const QString &programFolder, const QString &installedFolder)
{
    // cleanPath resolves the "..". For example, with a program folder of /opt/x/bin and the name
    // maps, the two places are /opt/x/bin/maps and /opt/x/share/stratavel/maps.
    return {QDir::cleanPath(programFolder + QLatin1Char('/') + relative),
            QDir::cleanPath(programFolder + QLatin1Char('/') + installedFolder + QLatin1Char('/') + relative)};
}

QString BesideOrInstalled(const QString &relative, const QString &programFolder, const QString &installedFolder)
{
    const QStringList places = Places(relative, programFolder, installedFolder);
    for (const QString &place : places)
        if (QFileInfo::exists(place))
            return place;
    // When no candidate exists, the result is the place beside the program, so callers always get
    // a path to report or to create.
    return places.first();
}

} // namespace

QString DataFilePath(const QString &relative, const QString &programFolder)
{
    return BesideOrInstalled(relative, programFolder, InstalledDataFolder);
}

QStringList DataFilePlaces(const QString &relative)
{
    return Places(relative, QCoreApplication::applicationDirPath(), InstalledDataFolder);
}

QString DataFilePath(const QString &relative) { return DataFilePath(relative, QCoreApplication::applicationDirPath()); }

// The manual uses the same two-place lookup, with its own documentation folder in place of the
// data folder.
QString ManualFilePath(const QString &programFolder)
{
    return BesideOrInstalled(QStringLiteral("Stratavel.pdf"), programFolder, QStringLiteral("../share/doc/stratavel"));
}

QString ManualFilePath() { return ManualFilePath(QCoreApplication::applicationDirPath()); }
