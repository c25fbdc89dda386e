#pragma once
// The freedesktop base directories, read from the environment at every call
// so that a changed HOME or XDG_* takes effect at once. Relative paths in the
// variables are ignored, as the base directory rules ask.

#include <QString>
#include <QStringList>

// $HOME when absolute, else the account's home; empty when neither is known,
// and so are the per-user folders below, which then hold nothing.
QString XdgHome();
// $XDG_CONFIG_HOME, default ~/.config: the per-user settings.
QString XdgConfigHome();
// $XDG_CONFIG_DIRS, default /etc/xdg: the machine-wide settings, most
// important first.
QStringList XdgConfigDirs();
// $XDG_DATA_HOME, default ~/.local/share.
QString XdgDataHome();
// $XDG_STATE_HOME, default ~/.local/state: per-user state such as recovery copies.
QString XdgStateHome();
// $XDG_DATA_DIRS, default /usr/local/share:/usr/share, most important first.
QStringList XdgDataDirs();
