#pragma once
// The error classes of the whole program. Every failure is an exception that
// carries the message the user sees; commands let it propagate to one guard.

#include <QByteArray>
#include <QString>
#include <exception>

// The general error; base of every other error class.
class EError : public std::exception {
public:
    explicit EError(QString message);
    const QString &message() const noexcept { return FMessage; }
    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// A text that does not convert to a number, date or Boolean.
class EConvertError : public EError {
public:
    using EError::EError;
};

// A position outside a list, or a list that lacks the item asked for.
class EListError : public EError {
public:
    using EError::EError;
};

// A programming error: an unexpected Tag, column or state. The message is
// "Assertion failure" unless the check has its own, followed by the module
// that raised it, e.g. "Assertion failure (frmmain)".
class EAssertionFailed : public EError {
public:
    explicit EAssertionFailed(const QString &module, const QString &text = QStringLiteral("Assertion failure"));
    const QString &module() const noexcept { return FModule; }

private:
    QString FModule;
};

// The text as a message quotes it: whole when short, else its start and an
// ellipsis, so a huge bad input never becomes a huge message.
QString QuotedExcerpt(const QString &text);
QString QuotedExcerpt(QByteArrayView utf8);

// Raises EAssertionFailed for `module` unless `condition` holds.
inline void Assert(bool condition, const char *module)
{
    if (!condition)
        throw EAssertionFailed(QString::fromLatin1(module));
}
