#include "errors.h"

EError::EError(QString message)
    : FMessage(std::move(message)), FUtf8(FMessage.toUtf8())
{
}

EAssertionFailed::EAssertionFailed(const QString &module, const QString &text)
    : EError(text + QStringLiteral(" (") + module + QLatin1Char(')')), FModule(module)
{
}
