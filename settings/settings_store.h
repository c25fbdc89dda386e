#pragma once
// The settings store: keys named by paths ("Software/Tevra/General") that
// hold named values, each a text or a 32-bit integer. Two roots: the
// machine-wide one, read-only, under $XDG_CONFIG_DIRS, and the per-user one
// under $XDG_CONFIG_HOME. A key is one human-readable file in its root,
// "Software/Tevra/General" being <root>/Tevra/General.conf (the config folder
// itself stands for "Software"), with one value a line:
//
//   "LastLogonUser"="maria"
//   "CheckExtension"=dword:00000001
//
// Texts are quoted with \\ and \" escaped (\n, \r, \t for control
// characters); integers are eight hexadecimal digits. A line of any other form
// is kept as a value of unknown type, which no read accepts.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

enum class TSettingsRoot { Machine, User };
enum class TSettingsDataType { None, Text, Integer, Unknown };

class TSettingsKey {
public:
    // The key `path` under `root` when it exists; the machine-wide root is
    // looked up folder by folder, the first that holds the key giving it.
    static std::optional<TSettingsKey> OpenReadOnly(TSettingsRoot root, const QString &path);
    // The per-user key `path`, created when missing; nothing when its folder
    // cannot be made.
    static std::optional<TSettingsKey> OpenForWriting(const QString &path);

    bool ValueExists(const QString &name) const;
    TSettingsDataType DataType(const QString &name) const;
    QStringList ValueNames() const;
    // A missing text reads as empty; a value of another type raises EError
    // "Invalid data type for '<name>'". A key whose file exists but could not
    // be read raises EError naming the file on every read and write, and its
    // file is never overwritten.
    QString ReadString(const QString &name) const;
    // A missing or non-integer value raises EError "Invalid data type for '<name>'".
    int32_t ReadInteger(const QString &name) const;
    // Each write saves the key's file at once; a read-only key or a file that
    // cannot be written raises EError "Failed to set data for '<name>'".
    // Lines the store does not own (comments, other forms) are kept as written.
    void WriteString(const QString &name, const QString &text);
    void WriteInteger(const QString &name, int32_t value);

    const QString &FileName() const { return FFileName; }

private:
    struct TValue {
        QString Name;
        TSettingsDataType Type = TSettingsDataType::None;
        QString Text;      // the text, or the raw data of an unknown type
        int32_t Integer = 0;
    };

    // One line of the file as read; ValueName names the value it holds
    // ("@" for the default value), empty for comments and other lines.
    struct TLine {
        QString Text;
        QString ValueName;
    };

    TSettingsKey(const QString &fileName, bool writable);
    void Load();
    static QString Render(const TValue &value);
    void Save(const QString &changedName);
    const TValue *Find(const QString &name) const;
    void Put(const TValue &value);
    // Puts the value and saves the key, or leaves both as they were.
    void Write(const TValue &value);

    QString FFileName;
    bool FWritable = false;
    QList<TValue> FValues;
    QList<TLine> FLines;
    QStringList FChanged; // values written since the file was read
    QString FReadError;   // why an existing file could not be read
};

// The file that holds key `path` in the root folder `rootFolder`; empty for a
// path that names no key ("", "Software", or parts such as "..").
QString SettingsKeyFile(const QString &rootFolder, const QString &path);
// The root folders, most important first: $XDG_CONFIG_DIRS for the machine,
// $XDG_CONFIG_HOME for the user.
QStringList SettingsRootFolders(TSettingsRoot root);
