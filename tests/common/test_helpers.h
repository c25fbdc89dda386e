#pragma once
// Helpers shared by the tests.

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <ostream>

// Lets GoogleTest print QStrings in failure messages.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

// Runs `action`, expects it to throw `Error`, and returns the error's message.
template <class Error>
QString MessageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Error &e) {
        return e.message();
    }
    ADD_FAILURE() << "expected an exception";
    return QString();
}
