#include "lookup_tables.h"

#include <QFileInfo>
#include <QSet>

#include "data_files.h"
#include "genutils.h"
#include "section_store.h"

QString LookupTablesFileName()
{
    const QString name = QStringLiteral("LookupTables.ini");
    // Without a per-user folder the path would name the file system's root;
    // that place is skipped.
    const QString userFolder = GetSpecialFolderPath(CSIDL_APPDATA);
    if (!userFolder.isEmpty()) {
        const QString userFile = userFolder + QStringLiteral("/Tevra/Stratavel/") + name;
        if (QFileInfo::exists(userFile))
            return userFile;
    }
    return DataFilePath(name);
}

void LoadLookupTables(const QList<TDataField *> &components, const QString &fileName)
{
    const TSectionStore store = TSectionStore::FromFile(fileName);
    // A repeated section name gives the keys of its first section again, so
    // only the first of each name needs a pass.
    QSet<QString> done;
    for (const TSection &section : store.Sections()) {
        const QString name = QStringLiteral("cmb") + section.Name;
        if (done.contains(AsciiLower(name)))
            continue;
        done.insert(AsciiLower(name));
        QStringList items;
        items.reserve(section.Entries.size());
        for (const TSectionEntry &e : section.Entries)
            items.append(e.Key.toString());
        for (TDataField *f : components) {
            if (f->Kind() != TFieldKind::PickList || !SameTextIgnoringAsciiCase(f->Name(), name))
                continue;
            f->SetItems(items);
            f->SetItemIndex(-1);
        }
    }
}

void LoadLookupTables(const QList<TDataField *> &components)
{
    LoadLookupTables(components, LookupTablesFileName());
}
