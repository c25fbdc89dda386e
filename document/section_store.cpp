/*
 * Parses INI-style text into sections of trimmed key and value views and answers lookups that
 * ignore ASCII case. FromFile reads the bytes and hands them to FromUtf8, which keeps the decoded
 * text in the store, splits it into lines, and appends sections and entries in file order with
 * views into that text. After parsing, FindRepeatedKeys runs once per section to map each entry to
 * the first entry of its key, which LookupValue then uses. Find on a section or on the store scans
 * in order and stops at the first match.
 */
#include "section_store.h"

#include <QFile>
#include <vector>

#include "errors.h"

namespace {

// Space and every code unit below it count as blanks, so tabs, NUL and stray control characters
// are trimmed along with spaces.
inline bool IsBlank(QChar c) { return c.unicode() <= 32; }

QStringView Trimmed(QStringView s)
{
    qsizetype begin = 0, end = s.size();
    while (begin < end && IsBlank(s[begin]))
        ++begin;
    while (end > begin && IsBlank(s[end - 1]))
        --end;
    return s.mid(begin, end - begin);
}

// Only A-Z are lowered; every other unit, Greek letters included, compares unchanged.
inline char16_t AsciiLowerChar(char16_t u) { return u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u; }

// A hash that agrees with SameTextIgnoringAsciiCase. Every character counts,
// so keys without ASCII letters (Greek items) do not all collide.
size_t KeyHash(QStringView key)
{
    // Each UTF-16 unit is lowered before it is mixed in. Keys that SameTextIgnoringAsciiCase calls
    // equal therefore lower to the same units and always land on the same hash.
    size_t h = 1469598103934665603ULL;
    for (QChar c : key)
        h = (h ^ AsciiLowerChar(c.unicode())) * 1099511628211ULL;
    return h;
}

} // namespace

bool SameTextIgnoringAsciiCase(QStringView a, QStringView b)
{
    // Lowering maps one unit to one unit, so strings of different lengths can never match.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (AsciiLowerChar(a[i].unicode()) != AsciiLowerChar(b[i].unicode()))
            return false;
    return true;
}

const QStringView *TSection::Find(QStringView key) const
{
    for (const TSectionEntry &e : Entries)
        if (SameTextIgnoringAsciiCase(e.Key, key))
            return &e.Value;
    return nullptr;
}

void TSection::FindRepeatedKeys()
{
    const int n = int(Entries.size());
    // The size is a power of two at least twice the entry count, so the table is at most half full
    // and probing always reaches an empty slot. For example, 20 entries give 16, then 32, then 64,
    // since 32 is still below 40.
    size_t size = 16;
    while (size < size_t(n) * 2)
        size *= 2;
    std::vector<int> table(size, -1);
    QVector<int> firstOf;
    for (int i = 0; i < n; ++i) {
        const QStringView key = Entries[i].Key;
        // Masking with size - 1 acts as modulo because size is a power of two; a taken slot steps
        // on to the next one.
        size_t slot = KeyHash(key) & (size - 1);
        int first = i;
        while (table[slot] >= 0) {
            if (SameTextIgnoringAsciiCase(Entries[table[slot]].Key, key)) {
                first = table[slot];
                break;
            }
            slot = (slot + 1) & (size - 1);
        }
        // Only first occurrences enter the table, so any later repeat probes until it reaches its
        // first entry.
        if (first == i)
            table[slot] = i;
        else if (firstOf.isEmpty()) {
            // The map is built only at the first repeat, starting as the identity, so a section
            // without repeats leaves FFirstOf empty.
            firstOf.resize(n);
            for (int k = 0; k < n; ++k)
                firstOf[k] = k;
        }
        if (!firstOf.isEmpty())
            firstOf[i] = first;
    }
    FFirstOf = firstOf;
}

TSectionStore TSectionStore::FromUtf8(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    // Without this step the mark would stay at the start of the first line, since it is above 32
    // and not trimmed, and a first "[name]" would not read as a header.
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);

    TSectionStore store;
    // Entries hold views into FText, so the text is decoded into the store before any line is
    // parsed.
    store.FText = QString::fromUtf8(view);
    TSection *current = nullptr;
    const QStringView all(store.FText);
    qsizetype pos = 0;
    const qsizetype n = all.size();
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && all[end] != QLatin1Char('\r') && all[end] != QLatin1Char('\n'))
            ++end;
        const QStringView line = Trimmed(all.mid(pos, end - pos));
        // CR LF, LF or CR ends a line.
        if (end < n && all[end] == QLatin1Char('\r') && end + 1 < n && all[end + 1] == QLatin1Char('\n'))
            pos = end + 2;
        else
            pos = end + 1;

        if (line.isEmpty() || line[0] == QLatin1Char(';'))
            continue;
        // A lone "[" or "]" fails the size test and becomes an entry of the current section.
        if (line.size() >= 2 && line[0] == QLatin1Char('[') && line.back() == QLatin1Char(']')) {
            store.FSections.append(TSection());
            // Appending may move the sections, but current is taken again right after each append,
            // so it never points at a moved one.
            current = &store.FSections.back();
            current->Name = Trimmed(line.mid(1, line.size() - 2)).toString();
            continue;
        }
        if (!current)
            continue;
        TSectionEntry entry;
        // Only the first "=" splits, so "a=b=c" gives key "a" and value "b=c"; a line without "="
        // leaves both views empty.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            entry.Key = Trimmed(line.left(eq));
            entry.Value = Trimmed(line.mid(eq + 1));
        }
        current->Entries.append(entry);
    }
    // This runs after parsing, because the map indexes each section's complete entry list.
    for (TSection &s : store.FSections)
        s.FindRepeatedKeys();
    return store;
}

TSectionStore TSectionStore::FromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.exists())
        return TSectionStore();
    if (!file.open(QIODevice::ReadOnly))
        throw EError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll returns only bytes, so the device error is checked separately to catch a failed
    // read.
    if (file.error() != QFileDevice::NoError)
        throw EError(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
    return FromUtf8(bytes);
}

const TSection *TSectionStore::Find(const QString &name) const
{
    for (const TSection &s : FSections)
        if (SameTextIgnoringAsciiCase(s.Name, name))
            return &s;
    return nullptr;
}
