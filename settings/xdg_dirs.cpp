#include "xdg_dirs.h"

#include <QDir>

namespace {

QString AbsoluteOrEmpty(const QString &path)
{
    return !path.isEmpty() && QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}

QString SingleDir(const char *variable, const QString &fallbackBelowHome)
{
    const QString value = AbsoluteOrEmpty(qEnvironmentVariable(variable));
    return value.isEmpty() ? XdgHome() + fallbackBelowHome : value;
}

QStringList DirList(const char *variable, const QString &fallback)
{
    QStringList dirs;
    for (const QString &part : qEnvironmentVariable(variable).split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString dir = AbsoluteOrEmpty(part);
        if (!dir.isEmpty() && !dirs.contains(dir))
            dirs << dir;
    }
    return dirs.isEmpty() ? fallback.split(QLatin1Char(':')) : dirs;
}

} // namespace

QString XdgHome()
{
    const QString home = AbsoluteOrEmpty(qEnvironmentVariable("HOME"));
    return home.isEmpty() ? QDir::homePath() : home;
}

QString XdgConfigHome() { return SingleDir("XDG_CONFIG_HOME", QStringLiteral("/.config")); }

QStringList XdgConfigDirs() { return DirList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")); }

QString XdgDataHome() { return SingleDir("XDG_DATA_HOME", QStringLiteral("/.local/share")); }

QStringList XdgDataDirs() { return DirList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")); }
