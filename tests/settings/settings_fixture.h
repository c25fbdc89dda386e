/*
 * Points HOME and the XDG variables at folders inside one QTemporaryDir before each test. It also
 * resets the global ApplicationOptions in both SetUp and TearDown, so one test's options never
 * reach the next. XDG_CONFIG_DIRS lists etc-xdg-first before etc-xdg, which gives machine-wide
 * lookups a fixed order. Path, Write and Read all take paths relative to that home.
 */
#pragma once
// A temporary home for each test: HOME, the XDG config and data folders (two
// machine-wide folders of each), fresh program options and scripted dialogs.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app_options.h"
#include "scripted_dialogs.h"
#include "test_helpers.h"

class TemporaryHomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Home.isValid());
        const QByteArray root = QFile::encodeName(Home.path());
        qputenv("HOME", root);
        qputenv("XDG_CONFIG_HOME", root + "/config");
        qputenv("XDG_CONFIG_DIRS", root + "/etc-xdg-first:" + root + "/etc-xdg");
        qputenv("XDG_DATA_HOME", root + "/data");
        qputenv("XDG_DATA_DIRS", root + "/usr-local-share:" + root + "/usr-share");
        ApplicationOptions = TApplicationOptions();
    }

    void TearDown() override { ApplicationOptions = TApplicationOptions(); }

    QString Path(const QString &relative) const { return Home.path() + QLatin1Char('/') + relative; }

    void Write(const QString &relative, const QByteArray &bytes) const
    {
        // Creates any missing parent folders and truncates, so each call replaces the whole file.
        const QString fileName = Path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(fileName).absolutePath()));
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QByteArray Read(const QString &relative) const
    {
        QFile file(Path(relative));
        // A file that cannot be opened reads as empty, the same as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Removed with its contents when the test object is destroyed.
    QTemporaryDir Home;
};
