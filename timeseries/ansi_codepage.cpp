/*
 * Converts text between the code page named by AnsiCodePageName and UTF-8 or QString through
 * iconv, and finds bytes that the code page leaves undefined. TIconv owns one iconv handle for one
 * direction. Its Convert grows the output buffer as needed and writes a replacement for each input
 * sequence it cannot convert, then steps past that sequence.
 */
#include "ansi_codepage.h"

#include "errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

class TIconv {
public:
    // iconv_open returns (iconv_t)-1 when a code page is not available. The constructor then
    // throws, naming both pages, so the destructor never closes a failed handle.
    TIconv(const char *ATo, const char *AFrom) : FHandle(iconv_open(ATo, AFrom))
    {
        if (FHandle == reinterpret_cast<iconv_t>(-1))
            throw EError(QStringLiteral("Cannot convert between %1 and %2: the code page is not available.")
                             .arg(QString::fromLatin1(AFrom), QString::fromLatin1(ATo)));
    }
    ~TIconv() { iconv_close(FHandle); }
    TIconv(const TIconv &) = delete;
    TIconv &operator=(const TIconv &) = delete;

    // Converts AIn; a sequence that cannot be converted is replaced by
    // AReplacement and skipped (ASkip gives its length in input bytes).
    template <class SkipLength>
    QByteArray Convert(QByteArrayView AIn, QByteArrayView AReplacement, SkipLength ASkip)
    {
        QByteArray out;
        // The buffer starts at twice the input plus 16 bytes and doubles on E2BIG.
        out.resize(AIn.size() * 2 + 16);
        char *in = const_cast<char *>(AIn.data());
        size_t inLeft = size_t(AIn.size());
        size_t written = 0;
        while (inLeft > 0) {
            // The output pointer is rebuilt from written on every pass because a resize may move
            // the buffer's data.
            char *outPtr = out.data() + written;
            size_t outLeft = size_t(out.size()) - written;
            const size_t r = iconv(FHandle, &in, &inLeft, &outPtr, &outLeft);
            written = size_t(outPtr - out.data());
            // A result other than -1 means all of the input was converted.
            if (r != size_t(-1))
                break;
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
            } else {
                // EILSEQ or EINVAL (an incomplete sequence at the end).
                if (size_t(out.size()) - written < size_t(AReplacement.size()))
                    out.resize(out.size() * 2 + AReplacement.size());
                memcpy(out.data() + written, AReplacement.data(), size_t(AReplacement.size()));
                written += size_t(AReplacement.size());
                // The skip is capped by inLeft, so a sequence cut off at the end cannot step past
                // the input: a lead byte of 0xE3 with one byte left skips 1.
                const size_t skip = std::min(inLeft, ASkip(static_cast<unsigned char>(*in)));
                in += skip;
                inLeft -= skip;
                // Resets the conversion state before converting resumes after the skipped bytes.
                iconv(FHandle, nullptr, nullptr, nullptr, nullptr);
            }
        }
        out.resize(qsizetype(written));
        return out;
    }

private:
    iconv_t FHandle;
};

// Length of a UTF-8 sequence from its lead byte: 0xF0 and up gives 4, 0xE0 and up gives 3, 0xC0
// and up gives 2, and any other byte, including continuation bytes, gives 1.
size_t Utf8SequenceLength(unsigned char ALead)
{
    if (ALead >= 0xF0)
        return 4;
    if (ALead >= 0xE0)
        return 3;
    if (ALead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

QByteArray AnsiToUtf8(QByteArrayView AAnsi)
{
    TIconv converter("UTF-8", AnsiCodePageName);
    // Each ANSI character is one byte, so each byte that cannot be converted is skipped on its
    // own.
    return converter.Convert(AAnsi, QByteArrayView("\xEF\xBF\xBD"), [](unsigned char) { return size_t(1); });
}

QString AnsiToString(QByteArrayView AAnsi)
{
    return QString::fromUtf8(AnsiToUtf8(AAnsi));
}

QByteArray Utf8ToAnsi(QByteArrayView AUtf8)
{
    TIconv converter(AnsiCodePageName, "UTF-8");
    // UTF-8 characters with no place in the code page become "?", and the whole sequence is
    // skipped.
    return converter.Convert(AUtf8, QByteArrayView("?"), Utf8SequenceLength);
}

QByteArray StringToAnsi(const QString &AText)
{
    return Utf8ToAnsi(AText.toUtf8());
}

qsizetype FirstUndefinedAnsiByte(QByteArrayView AAnsi)
{
    // The holes of Windows-1253, as glibc's table has them.
    static constexpr unsigned char Undefined[] = {0x81, 0x88, 0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x98,
                                                  0x9A, 0x9C, 0x9D, 0x9E, 0x9F, 0xAA, 0xD2, 0xFF};
    // The lookup is built on each call. The result is the index of the first undefined byte, or -1
    // if there is none: for "A\x81" it is 1.
    bool undefined[256] = {};
    for (unsigned char b : Undefined)
        undefined[b] = true;
    for (qsizetype i = 0; i < AAnsi.size(); ++i)
        if (undefined[static_cast<unsigned char>(AAnsi[i])])
            return i;
    return -1;
}
