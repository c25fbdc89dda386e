/*
 * Builds the messages of the error classes. Quoted input is cut to 1000 characters or bytes and
 * followed by an ellipsis and its full size, and each message keeps a UTF-8 copy for what().
 */
#include "errors.h"

namespace {
constexpr qsizetype ExcerptLength = 1000;
}

QString QuotedExcerpt(const QString &text)
{
    if (text.size() <= ExcerptLength)
        return text;
    return text.left(ExcerptLength) + QStringLiteral("… (%1 characters)").arg(text.size());
}

QString QuotedExcerpt(QByteArrayView utf8)
{
    if (utf8.size() <= ExcerptLength)
        return QString::fromUtf8(utf8);
    // Cut at a character boundary: continuation bytes are 10xxxxxx.
    qsizetype cut = ExcerptLength;
    while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    return QString::fromUtf8(utf8.first(cut)) + QStringLiteral("… (%1 bytes)").arg(utf8.size());
}

EError::EError(QString message)
    : FMessage(std::move(message)), FUtf8(FMessage.toUtf8())
{
}

EAssertionFailed::EAssertionFailed(const QString &module, const QString &text)
    : EError(text + QStringLiteral(" (") + module + QLatin1Char(')')), FModule(module)
{
}
