/*
 * Small shared helpers: Boolean texts, version texts built from the STRATAVEL_VERSION_* build
 * macros, a data-folder lookup, and a reversible scrambler that writes bytes as hex. ScrambleToHex
 * and UnscrambleFromHex must be given the same key. Both advance the key through NextKey from the
 * scrambled byte, so the two directions stay in step byte by byte.
 */
#include "genutils.h"

#include "errors.h"

#include <QByteArray>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef STRATAVEL_VERSION_MAJOR
#error "The build must define STRATAVEL_VERSION_MAJOR, _MINOR, _RELEASE and _BUILD"
#endif

QString BoolToText(bool value)
{
    // These exact words are what TextToBool reads back, in any letter case.
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool TextToBool(const QString &text)
{
    // toLower makes the comparison case-insensitive, so "TRUE" reads as true; surrounding spaces,
    // "1" or the empty text throw EConvertError.
    const QString lower = text.toLower();
    if (lower == QLatin1String("true"))
        return true;
    if (lower == QLatin1String("false"))
        return false;
    throw EConvertError(text + QStringLiteral(": This string cannot be converted to a boolean value."));
}

QString ProgramVersion()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(STRATAVEL_VERSION_MAJOR)
        .arg(STRATAVEL_VERSION_MINOR)
        .arg(STRATAVEL_VERSION_RELEASE)
        .arg(STRATAVEL_VERSION_BUILD);
}

QString GetFileVersionText(const QString &fileName, int detail)
{
    // The version lives in the build, not in the file; a missing file has
    // none, as the file-not-found code (2) says.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        throw EError(QStringLiteral("System error in function GetFileVersionInfoSize. Error code: 2"));
    // The existence check comes before the switch, so a missing file throws even for a valid
    // detail.
    const QString major = QString::number(STRATAVEL_VERSION_MAJOR);
    const QString minor = QString::number(STRATAVEL_VERSION_MINOR);
    const QString release = QString::number(STRATAVEL_VERSION_RELEASE);
    const QString build = QString::number(STRATAVEL_VERSION_BUILD);
    switch (detail) {
    case 0:
        return major + QLatin1Char('.') + minor;
    case 1:
        return major + QLatin1Char('.') + minor + QLatin1Char('.') + release;
    case 2:
        return major + QLatin1Char('.') + minor + QLatin1Char('.') + release + QLatin1Char('.') + build;
    case 3:
        return major + QLatin1Char('.') + minor + QLatin1Char('.') + release + QStringLiteral(" (.") + build
            + QLatin1Char(')');
    default:
        throw EAssertionFailed(QStringLiteral("GenUtils"));
    }
}

QString GetSpecialFolderPath(int folderId)
{
    // Only CSIDL_APPDATA is mapped; every other id yields the empty text.
    if (folderId == CSIDL_APPDATA)
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QString();
}

namespace {

// The multiplier and increment of the key stream.
constexpr uint32_t ScrambleM = 52845;
constexpr uint32_t ScrambleA = 22719;

inline uint16_t NextKey(uint16_t key, uint8_t byte)
{
    // The mask keeps the key at 16 bits, and the 32-bit product cannot overflow: key plus byte is
    // at most 65790, and 65790 * 52845 + 22719 stays below 2^32.
    return uint16_t(((uint32_t(key) + byte) * ScrambleM + ScrambleA) & 0xFFFF);
}

} // namespace

// The texts are scrambled as UTF-8 bytes, so that characters beyond Latin-1
// (Greek names above all) come back whole; ASCII texts give one byte each.
QString ScrambleToHex(const QString &text, uint16_t key)
{
    static const char digits[] = "0123456789ABCDEF";
    // The output is twice the UTF-8 byte count long: "Ωμ" gives 4 bytes and so 8 hex digits.
    const QByteArray bytes = text.toUtf8();
    QString hex;
    hex.reserve(bytes.size() * 2);
    uint16_t k = key;
    for (const char c : bytes) {
        // Only the high byte of the key masks each byte, and the key then moves on from the masked
        // byte x, not from the plain one.
        const uint8_t x = uint8_t(uint8_t(c) ^ (k >> 8));
        hex.append(QLatin1Char(digits[x >> 4]));
        hex.append(QLatin1Char(digits[x & 0xF]));
        k = NextKey(k, x);
    }
    return hex;
}

QString UnscrambleFromHex(const QString &hex, uint16_t key)
{
    auto value = [](QChar c) -> int {
        const ushort u = c.unicode();
        if (u >= '0' && u <= '9')
            return u - '0';
        if (u >= 'A' && u <= 'F')
            return u - 'A' + 10;
        if (u >= 'a' && u <= 'f')
            return u - 'a' + 10;
        return -1;
    };
    QByteArray bytes;
    bytes.reserve(hex.size() / 2 + 1);
    uint16_t k = key;
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        // A lone last digit reads as a byte of its own, as a two-character copy would give it.
        const QString pair = hex.mid(i, 2);
        int b = 0;
        for (const QChar c : pair) {
            const int v = value(c);
            // Hex digits are read in either letter case; any other character throws EConvertError
            // naming the pair.
            if (v < 0)
                throw EConvertError(QStringLiteral("'$") + pair + QStringLiteral("' is not a valid integer value"));
            b = b * 16 + v;
        }
        bytes.append(char(uint8_t(b) ^ (k >> 8)));
        // The key advances from the hex byte b before unmasking, the same byte ScrambleToHex fed
        // to NextKey, which keeps both directions in step.
        k = NextKey(k, uint8_t(b));
    }
    // A wrong key raises no error here; it yields other bytes, which fromUtf8 decodes as well as
    // it can.
    return QString::fromUtf8(bytes);
}
