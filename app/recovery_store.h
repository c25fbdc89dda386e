#pragma once
// Recovery copies: while a document has unsaved changes, the main window
// writes it now and then to the per-user state folder
// ($XDG_STATE_HOME/stratavel, default ~/.local/state/stratavel), so that a
// crash or a power cut costs at most one interval of work.
//
// Each running program writes its own file, recovery-<pid>.bhdr, replaced
// atomically, and holds the lock recovery-<pid>.lock for as long as it runs.
// A copy is offered to a later start only when its lock can be taken, that
// is when the program that wrote it is gone; the taker keeps the lock while
// it asks, so two programs starting at once never both take one copy.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

class QLockFile;

// A copy left behind by a program that is gone.
struct TRecoveryCopy {
    QString File;
    QString DocumentPath; // empty for a document that never had a name
    QByteArray Bytes;     // the document as SaveToBytes wrote it
    QDateTime Written;
    std::shared_ptr<QLockFile> Lock; // held while this program handles the copy
};

class TRecoveryStore {
public:
    // Takes this program's lock; without a usable state folder nothing is
    // written or offered.
    TRecoveryStore();
    ~TRecoveryStore();
    TRecoveryStore(const TRecoveryStore &) = delete;
    TRecoveryStore &operator=(const TRecoveryStore &) = delete;

    static QString Folder();
    bool Enabled() const { return FLock != nullptr; }
    // This program's copy.
    QString CopyFile() const { return FCopyFile; }

    // Replaces this program's copy (EError when it cannot be written).
    void Write(const QString &documentPath, const QByteArray &bytes);
    // Removes this program's copy, if any.
    void Remove();

    // The copies whose programs are gone, newest first, each locked by this
    // program until it is discarded or dropped. Unreadable files are skipped.
    QList<TRecoveryCopy> Orphans() const;
    // Deletes a copy taken from Orphans, with its lock.
    static void Discard(TRecoveryCopy &copy);

    // The copy's file content, and its reading (false when it is not one).
    static QByteArray Encode(const QString &documentPath, const QByteArray &bytes);
    static bool Decode(const QByteArray &content, QString &documentPath, QByteArray &bytes);

private:
    QString FFolder;
    QString FCopyFile;
    std::unique_ptr<QLockFile> FLock;
};

// The interval between copies: STRATAVEL_RECOVERY_INTERVAL_MS when set to a
// positive number of milliseconds (for tests), else 60 seconds.
int RecoveryInterval();
