#pragma once
// Checks that bytes from outside are text before a reader decodes them, so a
// binary or wrongly encoded file is refused instead of read as something else
// (invalid UTF-8 would otherwise turn silently into U+FFFD and be saved so).

#include <QByteArrayView>

// The offset of the first byte that is not part of well-formed UTF-8
// (overlong forms, surrogates and code points past U+10FFFF included), or -1.
qsizetype FirstInvalidUtf8(QByteArrayView bytes);

// The 1-based line of an offset: line breaks are LF, CR LF or a lone CR.
int LineAt(QByteArrayView bytes, qsizetype offset);
