/*
 * Builds or refreshes a catalogue database of .bhd documents found under a list of folders. Scan
 * walks each folder depth-first with POSIX directory calls; it records each document's size and
 * modification time, and each folder it could not read. BuildCatalogue compares the results with
 * what the database already knows: it picks the documents to read, counts the unchanged ones and
 * marks for removal the entries whose documents are gone. The chosen documents are read in
 * parallel batches through QtConcurrent, each batch being read while the one before it is written.
 * The returned report counts added, updated, unchanged, failed and removed documents.
 */
#include "catalogue_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtConcurrent/QtConcurrentMap>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

#include "format_settings.h"

namespace {

struct TFound {
    QString Path;
    qint64 Size = 0;
    // Held in milliseconds: 12 s and 345,678,901 ns give 12,345.
    qint64 ModifiedMs = 0;
};

struct TScan {
    QVector<TFound> Files;
    QStringList Roots;      // canonical, each ending in "/"
    QStringList Unreadable; // folders whose documents are kept as they were, each ending in "/"
    QVector<TCatalogueFailure> Failures;
};

bool IsDocumentName(const char *name)
{
    const size_t n = std::strlen(name);
    // The name must be longer than the extension, so "a.BHD" matches but a bare ".bhd" does not.
    return n > 4 && strcasecmp(name + n - 4, ".bhd") == 0;
}

void Walk(const QString &folder, TScan &scan, QSet<QPair<quint64, quint64>> &visited)
{
    const QByteArray encoded = QFile::encodeName(folder);
    // An empty folder stands for the root, so child paths built as folder + "/" + name come out as
    // "/name", not "//name".
    DIR *dir = ::opendir(folder.isEmpty() ? "/" : encoded.constData());
    if (!dir) {
        const int error = errno;
        scan.Unreadable.append(folder + QLatin1Char('/'));
        scan.Failures.append({folder, QStringLiteral("cannot read the folder: %1")
                                          .arg(QString::fromLocal8Bit(std::strerror(error)))});
        return;
    }
    QStringList subfolders;
    while (dirent *e = ::readdir(dir)) {
        const char *name = e->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        // Links and entries of unknown type may be folders; stat decides, and since stat follows
        // links, a link to a folder is walked.
        const bool maybeDir = e->d_type == DT_DIR || e->d_type == DT_LNK || e->d_type == DT_UNKNOWN;
        const bool maybeDocument = IsDocumentName(name);
        if (!maybeDir && !maybeDocument)
            continue;
        const QString path = folder + QLatin1Char('/') + QFile::decodeName(name);
        struct stat st {};
        // The raw entry name is joined to the encoded folder, so names that do not decode in the
        // locale still resolve.
        if (::stat((encoded + '/' + name).constData(), &st) != 0)
            continue; // a dangling link
        if (S_ISDIR(st.st_mode)) {
            // Links may lead back up the tree.
            if (!visited.contains({st.st_dev, st.st_ino})) {
                visited.insert({st.st_dev, st.st_ino});
                subfolders.append(path);
            }
        } else if (S_ISREG(st.st_mode) && maybeDocument) {
            scan.Files.append({path, qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000});
        }
    }
    ::closedir(dir);
    // Sorting fixes the walk order, and with it which path is kept when links reach the same
    // folder twice.
    subfolders.sort();
    for (const QString &sub : subfolders)
        Walk(sub, scan, visited);
}

TScan Scan(const QStringList &folders)
{
    TScan scan;
    QSet<QPair<quint64, quint64>> visited;
    for (const QString &folder : folders) {
        const QFileInfo info(folder);
        const QString canonical = info.canonicalFilePath();
        // A missing or non-folder root is still listed as unreadable, so catalogue entries under
        // it are kept rather than removed.
        if (canonical.isEmpty() || !info.isDir()) {
            const QString absolute = info.absoluteFilePath();
            scan.Failures.append({folder, info.exists() ? QStringLiteral("not a folder") : QStringLiteral("no such folder")});
            scan.Unreadable.append(absolute + QLatin1Char('/'));
            continue;
        }
        struct stat st {};
        // If stat fails, the root is walked without being marked as visited.
        if (::stat(QFile::encodeName(canonical).constData(), &st) == 0) {
            if (visited.contains({st.st_dev, st.st_ino}))
                continue;
            visited.insert({st.st_dev, st.st_ino});
        }
        // The trailing slash keeps Under's prefix test from matching a sibling: "/data/" does not
        // match "/data2/x.bhd".
        scan.Roots.append(canonical == QLatin1String("/") ? canonical : canonical + QLatin1Char('/'));
        Walk(canonical == QLatin1String("/") ? QString() : canonical, scan, visited);
    }
    std::sort(scan.Files.begin(), scan.Files.end(), [](const TFound &a, const TFound &b) { return a.Path < b.Path; });
    return scan;
}

bool Under(const QString &path, const QStringList &folders)
{
    for (const QString &f : folders)
        if (path.startsWith(f))
            return true;
    return false;
}

} // namespace

TCatalogueReport BuildCatalogue(TCatalogueDatabase &db, const TCatalogueBuildOptions &options)
{
    TCatalogueReport report;
    const TLookupTexts lookup = options.LookupFile.isEmpty() ? TLookupTexts() : ReadLookupTexts(options.LookupFile);
    TScan scan = Scan(options.Folders);
    report.Failures = scan.Failures;
    report.Found = int(scan.Files.size());

    // Known maps each catalogued path to its stored size, modification time, status, hash and id.
    QHash<QString, TCatalogueDatabase::TKnown> known = db.KnownDocuments();
    QVector<TFound> toRead;
    QSet<QString> found;
    for (const TFound &f : scan.Files) {
        found.insert(f.Path);
        const auto k = known.constFind(f.Path);
        // Build mode reads every found document; otherwise a document is read only when it is new
        // or its size or modification time has changed.
        if (options.Mode == TCatalogueMode::Build || k == known.constEnd() || k->Size != f.Size
            || k->ModifiedMs != f.ModifiedMs) {
            toRead.append(f);
        } else if (!k->Ok) {
            // Not read again, but still named: the catalogue holds it as failed.
            ++report.Failed;
            report.Failures.append({f.Path, k->Message});
        } else {
            ++report.Unchanged;
        }
    }
    QVector<qint64> removeIds;
    // An entry is removed only when it lies under a scanned root, was not found and lies under no
    // unreadable folder; if /a/b could not be read, /a/b/x.bhd stays.
    for (auto it = known.cbegin(); it != known.cend(); ++it)
        if (Under(it.key(), scan.Roots) && !found.contains(it.key()) && !Under(it.key(), scan.Unreadable))
            removeIds.append(it->Id);
    report.Removed = int(removeIds.size());

    // Workers read with their own copy of the format settings: the reader
    // switches the decimal separator while it converts numbers.
    const TFormatSettings settings = FormatSettings();
    const auto read = [&lookup, settings](const TFound &f) {
        TThreadFormatSettings own(settings);
        return ReadCatalogueEntry(f.Path, lookup);
    };
    const int batchSize = std::max(1, options.BatchSize);
    // This is ceiling division: 25 documents in batches of 10 give 3 batches of 10, 10 and 5.
    const int batches = int((toRead.size() + batchSize - 1) / batchSize);
    auto start = [&](int batch) {
        return QtConcurrent::mapped(toRead.cbegin() + batch * batchSize,
                                    toRead.cbegin() + std::min<qsizetype>(toRead.size(), qsizetype(batch + 1) * batchSize),
                                    read);
    };

    QFuture<TCatalogueEntry> current, next;
    // Never leave workers running on our locals when a batch fails.
    struct TWait {
        // TWait is declared after the futures, so it is destroyed before them, and before any
        // return or exception from WriteBatch leaves read's references to lookup and toRead
        // dangling.
        QFuture<TCatalogueEntry> &A, &B;
        ~TWait()
        {
            A.cancel();
            B.cancel();
            A.waitForFinished();
            B.waitForFinished();
        }
    } wait{current, next};

    if (batches == 0) {
        // With nothing to read, the removals are still written.
        if (!removeIds.isEmpty())
            db.WriteBatch({}, removeIds, known);
        return report;
    }
    int written = 0;
    current = start(0);
    for (int batch = 0; batch < batches; ++batch) {
        // The next batch is read while this one is written.
        if (batch + 1 < batches)
            next = start(batch + 1);
        // results() blocks until every document of the current batch has been read.
        const QList<TCatalogueEntry> results = current.results();
        QVector<TCatalogueEntry> entries(results.cbegin(), results.cend());
        for (const TCatalogueEntry &e : entries) {
            const auto k = known.constFind(e.Path);
            if (!e.Ok) {
                ++report.Failed;
                report.Failures.append({e.Path, e.Message});
            } else if (k == known.constEnd()) {
                ++report.Added;
            } else if (k->Ok && k->Hash == e.Values[DocumentColumnIndex(QStringLiteral("content_hash"))].toString()) {
                ++report.Unchanged;
            } else {
                ++report.Updated;
            }
        }
        // The removals go only with the first batch, so each is written once.
        db.WriteBatch(entries, batch == 0 ? removeIds : QVector<qint64>(), known, options.Mode == TCatalogueMode::Build);
        written += int(entries.size());
        if (options.AfterBatch)
            options.AfterBatch(written, int(toRead.size()));
        // After the last batch, next was not restarted, so current becomes an empty future.
        current = next;
        next = QFuture<TCatalogueEntry>();
    }
    return report;
}
