#pragma once
// Shared by the fuzz targets: a fixed process state (C locale format
// settings, "." separator) and the check that ends the run on a broken
// oracle, so libFuzzer (or the replay test) reports the input.

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "format_settings.h"

namespace fuzz {

inline void PinFormatSettings() { LoadFormatSettingsFromLocale(QLocale::c()); }

[[noreturn]] inline void Fail(const char *file, int line, const char *what, const QString &detail)
{
    std::fprintf(stderr, "%s:%d: oracle failed: %s\n%s\n", file, line, what, detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

// Printable form of bytes for failure messages.
inline QString Show(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.left(2000).toPercentEncoding(" =[]$,:;/\"\r\n"))
        .replace(QLatin1String("\r"), QLatin1String("\\r")).replace(QLatin1String("\n"), QLatin1String("\\n\n"));
}

} // namespace fuzz

#define FUZZ_CHECK(cond, detail) \
    do { \
        if (!(cond)) \
            ::fuzz::Fail(__FILE__, __LINE__, #cond, (detail)); \
    } while (0)
