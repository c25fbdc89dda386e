#include "xdg_dirs.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

namespace {

QString AbsoluteOrEmpty(const QString &path)
{
    return !path.isEmpty() && QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QString();
}

QString SingleDir(const char *variable, const QString &fallbackBelowHome)
{
    const QString value = AbsoluteOrEmpty(qEnvironmentVariable(variable));
    if (!value.isEmpty())
        return value;
    const QString home = XdgHome();
    return home.isEmpty() ? QString() : home + fallbackBelowHome;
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
    // An empty or relative HOME would put the user's files in the current
    // folder or the file system's root (QDir::homePath's fallback): the
    // account's own home instead, and none at all when that is unknown.
    const QString home = AbsoluteOrEmpty(qEnvironmentVariable("HOME"));
    if (!home.isEmpty())
        return home;
    const passwd *account = getpwuid(geteuid());
    return account && account->pw_dir ? AbsoluteOrEmpty(QFile::decodeName(account->pw_dir)) : QString();
}

QString XdgConfigHome() { return SingleDir("XDG_CONFIG_HOME", QStringLiteral("/.config")); }

QStringList XdgConfigDirs() { return DirList("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")); }

QString XdgDataHome() { return SingleDir("XDG_DATA_HOME", QStringLiteral("/.local/share")); }

QString XdgStateHome() { return SingleDir("XDG_STATE_HOME", QStringLiteral("/.local/state")); }

QStringList XdgDataDirs() { return DirList("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")); }
