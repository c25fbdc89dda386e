#pragma once
// Building and updating a catalogue from folders of documents.
//
// The folders are walked for *.bhd files; the files to read are read in
// parallel on every core, each file once (the hash is taken from the same
// bytes that are parsed), and written in batches, one transaction per batch,
// so a catalogue is never left half-written. Build reads every file; update
// reads only files that are new or whose size or time changed. Both drop the
// documents under the given folders whose file is gone, except under folders
// that could not be read, which keep what they had.

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "catalogue_database.h"

enum class TCatalogueMode { Build, Update };

struct TCatalogueFailure {
    QString Path;
    QString Message;
};

struct TCatalogueReport {
    int Found = 0;     // documents found under the folders
    int Added = 0;     // new in the catalogue
    int Updated = 0;   // read again, content changed
    int Unchanged = 0; // not read again, or read with the same content
    int Removed = 0;   // file gone
    int Failed = 0;    // documents that could not be read, now or unchanged since (also in Failures)
    // Documents and folders that could not be read, with the reason.
    QVector<TCatalogueFailure> Failures;
};

struct TCatalogueBuildOptions {
    TCatalogueMode Mode = TCatalogueMode::Build;
    QStringList Folders;
    QString LookupFile;  // item texts of the pick lists; empty: none
    int BatchSize = 250; // documents per transaction
    // Called after every committed batch with the documents written so far
    // and the number to write.
    std::function<void(int written, int total)> AfterBatch;
};

// Raises EError when the database fails; a batch that failed is not written,
// those before it are.
TCatalogueReport BuildCatalogue(TCatalogueDatabase &db, const TCatalogueBuildOptions &options);
