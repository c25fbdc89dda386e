#pragma once
// Replacing a file so that it ends up either wholly new or exactly as it was.
//
// QSaveFile alone is not enough: a small output only fills its buffer, the
// flush inside commit() can fail on a full disk, and commit() still renames
// the short temporary file over the target and reports success. Every file
// the program writes therefore goes through here: the data is flushed and
// checked, synced to the disk, and only then renamed into place.

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// Writes the file through `write`, which receives the temporary file. Any
// failure, or an exception from `write`, discards the temporary file and
// leaves the target untouched. Failures throw EError naming the file and the
// system's reason, e.g. Cannot write file "/x/doc.bhd". No space left on device
void SaveFileAtomically(const QString &fileName, const std::function<void(QIODevice &)> &write);
void SaveFileAtomically(const QString &fileName, const QByteArray &bytes);

// The same, reporting instead of throwing: an empty text on success, else the
// message SaveFileAtomically would throw.
QString TrySaveFileAtomically(const QString &fileName, const QByteArray &bytes);
