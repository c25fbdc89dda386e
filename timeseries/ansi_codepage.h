#pragma once
// The ANSI code page of version 1 time series files. The files come from a
// platform whose code page is that of the running system; ours is fixed to
// Windows-1253 (Greek), converted through glibc's iconv.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

inline constexpr const char *AnsiCodePageName = "WINDOWS-1253";

// The offset of the first byte the code page leaves undefined, or -1.
qsizetype FirstUndefinedAnsiByte(QByteArrayView AAnsi);
// Bytes that the code page leaves undefined become U+FFFD.
QByteArray AnsiToUtf8(QByteArrayView AAnsi);
QString AnsiToString(QByteArrayView AAnsi);
// Characters that the code page cannot hold become "?".
QByteArray Utf8ToAnsi(QByteArrayView AUtf8);
QByteArray StringToAnsi(const QString &AText);
