#pragma once
// The items of every pick list, read from LookupTables.ini: one section per
// pick list (its name without "cmb"), whose keys are the items in file order.

#include <QList>
#include <QString>

#include "data_field.h"

// The file the program reads: the per-user one (data folder +
// "/Tevra/Stratavel/LookupTables.ini") when it exists, else the one beside the
// program, else the installed one (../share/stratavel), else the path beside
// the program (which then reads as empty).
QString LookupTablesFileName();

// Fills the pick lists of `components` from the file `fileName` (a missing
// file fills nothing): for each section in file order, every pick list named
// "cmb" + section (ignoring ASCII case) gets the keys of the first section of that
// name as its items and loses its choice.
void LoadLookupTables(const QList<TDataField *> &components, const QString &fileName);

// The same from LookupTablesFileName().
void LoadLookupTables(const QList<TDataField *> &components);
