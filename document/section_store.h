#pragma once
// A read-only store of sections and keys, parsed from the text of a bhd
// document or of LookupTables.ini.
//
// Lines end with CR LF, LF or CR; a UTF-8 byte-order mark is optional. Each
// line is trimmed of blanks and control characters; empty lines and lines
// starting with ";" are skipped. "[name]" opens a section; other lines are
// entries of the current one (lines before the first section are ignored),
// split at the first "=" with the blanks around it removed (no "=": empty
// key). Names and keys match without regard to ASCII case; the first section of a
// name and the first entry of a key win every lookup.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVector>

// Equal but for the case of the ASCII letters A-Z; other characters must match exactly.
bool SameTextIgnoringAsciiCase(QStringView a, QStringView b);

// Keys and values point into the text the store holds.
struct TSectionEntry {
    QStringView Key;
    QStringView Value;
};

struct TSection {
    QString Name;
    QVector<TSectionEntry> Entries;
    // The value of the first entry whose key matches, ignoring ASCII case, or nullptr.
    const QStringView *Find(QStringView key) const;
    // The value that a lookup of the key of entry `index` finds: the value of
    // the first entry with that key.
    QStringView LookupValue(int index) const
    {
        return Entries[FFirstOf.isEmpty() ? index : FFirstOf[index]].Value;
    }

private:
    friend class TSectionStore;
    void FindRepeatedKeys();
    QVector<int> FFirstOf; // entry -> first entry with its key; empty when no key repeats
};

class TSectionStore {
public:
    TSectionStore() = default;
    // Parses UTF-8 text (the byte-order mark is dropped when present).
    static TSectionStore FromUtf8(const QByteArray &bytes);
    // Reads a file; a file that does not exist gives the empty store, one
    // that exists but cannot be read raises EError.
    static TSectionStore FromFile(const QString &fileName);

    const QVector<TSection> &Sections() const { return FSections; }
    // The first section of this name, ignoring ASCII case, or nullptr.
    const TSection *Find(const QString &name) const;

private:
    QString FText;
    QVector<TSection> FSections;
};
