// The lookup tables: the bytes are LookupTables.ini, loaded into the pick
// lists of a headless document.
//
// Oracles: every pick list named by a section gets that section's keys (the
// first section of the name) and no choice; each item is one trimmed line's
// key; the items, written back as a lookup file of their own, load again to
// the same items.

#include <QDir>
#include <QFile>

#include <cstdint>
#include <unistd.h>

#include "errors.h"
#include "fuzz_common.h"
#include "headless_fields.h"
#include "lookup_tables.h"
#include "section_store.h"

namespace {

QString g_file;

void WriteFile(const QByteArray &bytes)
{
    QFile file(g_file);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fuzz::Fail(__FILE__, __LINE__, "cannot write the work file", g_file);
}

// Loads the file into a fresh set of fields; role -> items of every pick list.
QList<QPair<QString, QStringList>> Load(const QByteArray &bytes)
{
    WriteFile(bytes);
    THeadlessFieldSet fields;
    try {
        LoadLookupTables(fields.Fields(), g_file);
    } catch (const EError &e) {
        fuzz::Fail(__FILE__, __LINE__, "lookup tables refused", e.message() + QLatin1Char('\n') + fuzz::Show(bytes));
    }
    QList<QPair<QString, QStringList>> lists;
    for (const TDataField *f : fields.Fields()) {
        if (f->Kind() != TFieldKind::PickList)
            continue;
        FUZZ_CHECK(f->ItemIndex() == -1, f->Name());
        lists.append({f->Name(), f->Items()});
    }
    return lists;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::PinFormatSettings();
    const QString folder = QStringLiteral("/dev/shm/stratavel-fuzz-lookup-%1").arg(getpid());
    QDir().mkpath(folder);
    g_file = folder + QStringLiteral("/LookupTables.ini");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto lists = Load(input);

    const TSectionStore store = TSectionStore::FromUtf8(input);
    QByteArray rewritten;
    for (const auto &[name, items] : lists) {
        const TSection *section = store.Find(name.mid(3));
        QStringList keys;
        if (section)
            for (const TSectionEntry &e : section->Entries)
                keys << e.Key.toString();
        FUZZ_CHECK(items == keys, name + QStringLiteral(": items '") + items.join(QLatin1Char('|')) +
                                      QStringLiteral("', section keys '") + keys.join(QLatin1Char('|')) + QLatin1Char('\''));
        if (!section)
            continue;
        rewritten += '[' + name.mid(3).toUtf8() + "]\r\n";
        for (const QString &item : items) {
            FUZZ_CHECK(!item.contains(QLatin1Char('\n')) && !item.contains(QLatin1Char('\r')) &&
                           !item.contains(QLatin1Char('=')) &&
                           (item.isEmpty() || (item.front().unicode() > 32 && item.back().unicode() > 32)),
                       name + QStringLiteral(": item '") + item + QLatin1Char('\''));
            rewritten += item.toUtf8() + "=\r\n";
        }
    }
    const auto again = Load(rewritten);
    for (int i = 0; i < lists.size(); ++i)
        FUZZ_CHECK(again[i].second == lists[i].second,
                   lists[i].first + QStringLiteral(": '") + lists[i].second.join(QLatin1Char('|')) +
                       QStringLiteral("' written and loaded again gives '") + again[i].second.join(QLatin1Char('|')) +
                       QStringLiteral("'\n") + fuzz::Show(rewritten));
    return 0;
}
