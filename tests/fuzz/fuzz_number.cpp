// The number texts of fields and files: TextToNumber under "." and ",",
// the writers' general format, the series reader's fast path and the
// document's integer reading.
//
// Oracles: what reads writes back to a text that reads again and writes the
// same (15 significant digits, so the second write is the fixed point); the
// fast plain-number reader gives exactly what TextToNumber gives whenever it
// accepts; an integer that reads writes back to itself.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "document_store.h"
#include "errors.h"
#include "fuzz_common.h"
#include "tsfastio.h"
#include "values.h"

namespace {

void CheckWithSeparator(const QByteArray &bytes, const QString &text, char separator)
{
    TDecimalSeparatorGuard guard{QLatin1Char(separator)};
    double value;
    try {
        value = TextToNumber(text);
    } catch (const EConvertError &) {
        double fast;
        FUZZ_CHECK(!ParsePlainNumber(QByteArrayView(bytes), separator, fast),
                   QStringLiteral("fast reader accepts what TextToNumber refuses: ") + fuzz::Show(bytes));
        return;
    }

    double fast;
    if (ParsePlainNumber(QByteArrayView(bytes), separator, fast))
        FUZZ_CHECK(std::memcmp(&fast, &value, sizeof value) == 0,
                   QStringLiteral("fast %1, TextToNumber %2 for %3")
                       .arg(fast, 0, 'g', 17).arg(value, 0, 'g', 17).arg(fuzz::Show(bytes)));

    if (!std::isfinite(value))
        return;
    const QString written = FloatToText(value);
    double reread = 0;
    try {
        reread = TextToNumber(written);
    } catch (const EConvertError &e) {
        fuzz::Fail(__FILE__, __LINE__, "written number does not read back",
                   QStringLiteral("%1 -> %2: %3").arg(value, 0, 'g', 17).arg(written, e.message()));
    }
    FUZZ_CHECK(std::isfinite(reread), QStringLiteral("%1 -> %2 reads as %3").arg(value, 0, 'g', 17).arg(written).arg(reread));
    FUZZ_CHECK(FloatToText(reread) == written,
               QStringLiteral("%1 -> %2 -> %3").arg(value, 0, 'g', 17).arg(written, FloatToText(reread)));
    FUZZ_CHECK(std::fabs(reread - value) <= std::fabs(value) * 1e-14 || reread == value,
               QStringLiteral("%1 -> %2 -> %3").arg(value, 0, 'g', 17).arg(written).arg(reread, 0, 'g', 17));
    // The field form: null stays null, everything else is the general format.
    FUZZ_CHECK(NumberToText(value).isEmpty() == IsNullNumber(value), written);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::PinFormatSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    CheckWithSeparator(bytes, text, '.');
    CheckWithSeparator(bytes, text, ',');

    // The document's own readings: Double with "." and Integer.
    double value = 0;
    bool read = true;
    try {
        value = DocumentStrToFloat(text);
    } catch (const EConvertError &) {
        read = false;
    }
    if (read && std::isfinite(value)) {
        const QString written = DocumentFloatToStr(value);
        try {
            FUZZ_CHECK(DocumentFloatToStr(DocumentStrToFloat(written)) == written, written);
        } catch (const EConvertError &e) {
            fuzz::Fail(__FILE__, __LINE__, "document number does not read back", written + QLatin1Char(' ') + e.message());
        }
    }
    try {
        const int value = DocumentStrToInt(text);
        FUZZ_CHECK(DocumentStrToInt(QString::number(value)) == value, QString::number(value));
    } catch (const EConvertError &) {
    }
    return 0;
}
