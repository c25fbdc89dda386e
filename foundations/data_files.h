#pragma once
// Where the program finds the files supplied with it. In the build tree they
// stand beside the executable; an installed program (bin/stratavel) has its
// data in ../share/stratavel and its manual in ../share/doc/stratavel.

#include <QString>
#include <QStringList>

// `relative` (a file or a folder) beside the program, else in the installed
// data folder; when neither exists, the path beside the program.
QString DataFilePath(const QString &relative);
QString DataFilePath(const QString &relative, const QString &programFolder);
// The places DataFilePath looks at, in order.
QStringList DataFilePlaces(const QString &relative);

// The user manual, Stratavel.pdf: beside the program, else in the installed
// documentation folder; when neither exists, the path beside the program.
QString ManualFilePath();
QString ManualFilePath(const QString &programFolder);
