/*
 * Writes a file through QSaveFile so that the target is either fully replaced or left as it was.
 * After the caller's writer runs, the data is checked for errors, flushed and fsynced before
 * commit renames the temporary file into place. Every failure cancels the temporary file and
 * throws EError. The message names the file and gives Qt's reason, or the C library's errno text
 * when Qt has none worth showing. TrySaveFileAtomically wraps the byte-array form and returns that
 * message instead of throwing.
 */
#include "atomic_save.h"

#include "errors.h"

#include <QDir>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

QString Describe(const char *what, const QString &fileName, const QString &reason)
{
    return QString::fromLatin1(what) + QStringLiteral(" \"") + QDir::toNativeSeparators(fileName) +
           QStringLiteral("\". ") + reason;
}

// Qt sometimes reports a failed flush as "Unknown error"; the C library's
// text for errno is what the user can act on.
QString Reason(const QSaveFile &file, int savedErrno)
{
    const QString qtReason = file.errorString();
    // The errno text replaces Qt's only when errno was set and Qt's text is empty or the generic
    // one.
    if (savedErrno != 0 && (qtReason.isEmpty() || qtReason == QLatin1String("Unknown error")))
        return QString::fromLocal8Bit(std::strerror(savedErrno));
    // When Qt gives no text and errno is 0, the reason is the text for EIO, so the message never
    // ends without a reason.
    return qtReason.isEmpty() ? QString::fromLocal8Bit(std::strerror(savedErrno ? savedErrno : EIO)) : qtReason;
}

} // namespace

void SaveFileAtomically(const QString &fileName, const std::function<void(QIODevice &)> &write)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EError(Describe("Cannot create file", fileName, file.errorString()));
    // An exception from `write` leaves through the destructor, which removes
    // the temporary file.
    write(file);
    // Writing is cancelled before throwing, so the temporary file is dropped and never renamed
    // over the target.
    auto fail = [&](int savedErrno) {
        const QString reason = Reason(file, savedErrno);
        file.cancelWriting();
        throw EError(Describe("Cannot write file", fileName, reason));
    };
    // errno is cleared first, so that a value passed to fail comes from the failing call below and
    // not from earlier work.
    errno = 0;
    if (file.error() != QFileDevice::NoError)
        fail(errno);
    if (!file.flush())
        fail(errno);
    // fsync on the temporary file's descriptor puts the data on the disk before the rename, so the
    // new name never points at data still held in memory.
    if (::fsync(file.handle()) != 0)
        fail(errno);
    // commit can fail after its own internal steps, so errno is cleared again and read straight
    // after the call.
    errno = 0;
    if (!file.commit())
        throw EError(Describe("Cannot write file", fileName, Reason(file, errno)));
}

void SaveFileAtomically(const QString &fileName, const QByteArray &bytes)
{
    SaveFileAtomically(fileName, [&](QIODevice &device) {
        // A write shorter than the data counts as a failure. errno is captured at once, because
        // the errorString calls that follow could change it.
        if (device.write(bytes) != bytes.size()) {
            const int savedErrno = errno;
            throw EError(Describe("Cannot write file", fileName,
                                  device.errorString().isEmpty() || device.errorString() == QLatin1String("Unknown error")
                                      ? QString::fromLocal8Bit(std::strerror(savedErrno ? savedErrno : EIO))
                                      : device.errorString()));
        }
    });
}

QString TrySaveFileAtomically(const QString &fileName, const QByteArray &bytes)
{
    try {
        SaveFileAtomically(fileName, bytes);
        return QString();
    } catch (const EError &e) {
        return e.message();
    }
}
