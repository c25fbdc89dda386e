/*
 * Implements the key files. Load parses a file into FValues, the value set with names compared
 * regardless of letter case, and FLines, every line together with the value name it holds. Each
 * write goes through Write: Put stores the value, its name joins FChanged, and Save rebuilds the
 * text from FLines, renders anew only changed values and appends new ones. Save then replaces the
 * file through TrySaveFileAtomically and reloads it. A file that exists but cannot be read, or is
 * not UTF-8, sets FReadError; every later read and save then raises instead of treating the key as
 * empty.
 */
#include "settings_store.h"

#include "atomic_save.h"
#include "errors.h"
#include "text_check.h"
#include "xdg_dirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

QString InvalidDataType(const QString &name)
{
    return QStringLiteral("Invalid data type for '%1'").arg(name);
}

QString FailedToSetData(const QString &name)
{
    return QStringLiteral("Failed to set data for '%1'").arg(name);
}

// Escaping the backslash, the quote and CR, LF and tab keeps a value on one line: a"b becomes
// "a\"b". Unquote reverses it.
QString Quote(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '"': out += QStringLiteral("\\\""); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default: out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// Reads a quoted text starting at `pos`; on success `pos` is past the closing
// quote.
std::optional<QString> Unquote(const QString &line, qsizetype &pos)
{
    // Fails unless a quote stands at pos; pos is only moved on success.
    if (pos >= line.size() || line[pos] != QLatin1Char('"'))
        return std::nullopt;
    QString out;
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('"')) {
            pos = i + 1;
            return out;
        }
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        // A backslash as the last character has nothing to escape, so the text is rejected.
        if (++i >= line.size())
            return std::nullopt;
        switch (line[i].unicode()) {
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        default: out += line[i];
        }
    }
    // No closing quote: nullopt, pos unchanged.
    return std::nullopt;
}

} // namespace

QStringList SettingsRootFolders(TSettingsRoot root)
{
    // The machine root can be several folders, in $XDG_CONFIG_DIRS order; the user root is always
    // the single $XDG_CONFIG_HOME.
    return root == TSettingsRoot::Machine ? XdgConfigDirs() : QStringList{XdgConfigHome()};
}

QString SettingsKeyFile(const QString &rootFolder, const QString &path)
{
    // Backslashes count as separators and empty parts are dropped, so "Software\\Tevra//General"
    // equals "Software/Tevra/General".
    QStringList parts = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A leading "Software" in any letter case is dropped: "Software/Tevra/General" under <root>
    // gives <root>/Tevra/General.conf.
    if (!parts.isEmpty() && parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    if (parts.isEmpty() || rootFolder.isEmpty())
        return QString();
    // A "." or ".." part is refused so that the file cannot lie outside the root folder.
    for (const QString &part : parts)
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return QString();
    return rootFolder + QLatin1Char('/') + parts.join(QLatin1Char('/')) + QStringLiteral(".conf");
}

TSettingsKey::TSettingsKey(const QString &fileName, bool writable) : FFileName(fileName), FWritable(writable)
{
    // Loading never throws. A read failure is kept in FReadError and raised by later calls.
    Load();
}

std::optional<TSettingsKey> TSettingsKey::OpenReadOnly(TSettingsRoot root, const QString &path)
{
    // The first folder whose key file exists gives the key, even if later folders hold the same
    // values.
    for (const QString &folder : SettingsRootFolders(root)) {
        const QString fileName = SettingsKeyFile(folder, path);
        // A folder at the key's path is not a key.
        if (!fileName.isEmpty() && QFileInfo(fileName).isFile())
            return TSettingsKey(fileName, false);
    }
    return std::nullopt;
}

std::optional<TSettingsKey> TSettingsKey::OpenForWriting(const QString &path)
{
    const QString fileName = SettingsKeyFile(XdgConfigHome(), path);
    // Only the parent folders are made here. The file itself appears at the first save, since Load
    // treats a missing file as empty.
    if (fileName.isEmpty() || !QDir().mkpath(QFileInfo(fileName).absolutePath()))
        return std::nullopt;
    if (QFileInfo(fileName).exists() && !QFileInfo(fileName).isFile())
        return std::nullopt;
    return TSettingsKey(fileName, true);
}

void TSettingsKey::Load()
{
    // Everything is reset. A reload after Save therefore starts with no changed names.
    FValues.clear();
    FLines.clear();
    FChanged.clear();
    FReadError.clear();
    QFile file(FFileName);
    if (!file.exists())
        return;
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // Covers both a failed open and an error during readAll.
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        // Treated as empty, the next write would replace what the user has.
        FReadError = QStringLiteral("Cannot read settings file \"%1\". %2").arg(FFileName, file.errorString());
        return;
    }
    // Decoded as UTF-8, other bytes would turn into U+FFFD and be written
    // back so: such a file is left as it is, like one that cannot be read.
    if (const qsizetype bad = FirstInvalidUtf8(bytes); bad >= 0) {
        FReadError = QStringLiteral("Cannot read settings file \"%1\". Line %2 is not UTF-8 text.")
                         .arg(FFileName)
                         .arg(LineAt(bytes, bad));
        return;
    }
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    // Drops the empty piece after the final line break, so "a\n" and "a" both give one line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the final line break
    for (QString line : lines) {
        // Every CR before the LF goes: a kept one would be a line end of
        // its own once the line is written back.
        while (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Every line is recorded before it is parsed, so comments and lines that are not values
        // are written back by Save.
        FLines.append({line, QString()});
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
            continue;
        TValue value;
        qsizetype pos = 0;
        // "@" names the default value, held with an empty name.
        if (trimmed.startsWith(QLatin1Char('@'))) {
            pos = 1;
        } else {
            const auto name = Unquote(trimmed, pos);
            if (!name)
                continue;
            value.Name = *name;
        }
        // The '=' must follow the name directly: "A" = "x" has a space there and is kept only as a
        // line, not as a value.
        if (pos >= trimmed.size() || trimmed[pos] != QLatin1Char('='))
            continue;
        ++pos;
        const QString data = trimmed.mid(pos);
        qsizetype textPos = pos;
        // Text only when the quoted part ends the line. "A"="x" y falls through to the unknown
        // type.
        if (const auto text = Unquote(trimmed, textPos); text && textPos == trimmed.size()) {
            value.Type = TSettingsDataType::Text;
            value.Text = *text;
        } else if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive) && data.size() > 6 && data.size() <= 14) {
            bool ok = false;
            const uint32_t number = data.mid(6).toUInt(&ok, 16);
            value.Type = ok ? TSettingsDataType::Integer : TSettingsDataType::Unknown;
            value.Integer = int32_t(number);
            value.Text = data;
        } else {
            value.Type = TSettingsDataType::Unknown;
            value.Text = data;
        }
        // Marks the line as carrying this value, so Save knows which line to rewrite.
        FLines.last().ValueName = value.Name.isEmpty() ? QStringLiteral("@") : value.Name;
        // A later line with the same name overrides an earlier one in memory.
        Put(value);
    }
}

QString TSettingsKey::Render(const TValue &value)
{
    QString out = value.Name.isEmpty() ? QStringLiteral("@") : Quote(value.Name);
    out += QLatin1Char('=');
    switch (value.Type) {
    case TSettingsDataType::Text: out += Quote(value.Text); break;
    case TSettingsDataType::Integer:
        // Always eight zero-padded digits: -1 renders as dword:ffffffff, 10 as dword:0000000a.
        out += QStringLiteral("dword:%1").arg(uint32_t(value.Integer), 8, 16, QLatin1Char('0'));
        break;
    // Unknown data is written back exactly as read.
    default: out += value.Text; break;
    }
    return out;
}

void TSettingsKey::Save(const QString &changedName)
{
    // Keys opened read-only are never saved.
    if (!FWritable)
        throw EError(FailedToSetData(changedName));
    // With an unreadable file the real contents are unknown, so writing would destroy them.
    if (!FReadError.isEmpty())
        throw EError(FailedToSetData(changedName) + QStringLiteral(". ") + FReadError +
                     QStringLiteral(" It is left as it is."));
    // The file's own lines stay as they are, comments and lines of other
    // forms included; only the lines of changed values are written anew.
    const auto sameName = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    const auto changed = [&](const QString &name) {
        return std::any_of(FChanged.begin(), FChanged.end(), [&](const QString &c) { return sameName(c, name); });
    };
    QString out;
    // The header comment is added only when the file had no lines, that is, for a new or empty
    // file.
    if (FLines.isEmpty())
        out = QStringLiteral("; Stratavel settings. Values: \"Name\"=\"text\" or \"Name\"=dword:<8 hex digits>\n");
    QStringList written;
    for (const TLine &line : FLines) {
        // Comments, other lines and values not written since the load are copied verbatim.
        if (line.ValueName.isEmpty() || !changed(line.ValueName)) {
            out += line.Text + QLatin1Char('\n');
            continue;
        }
        // A changed value replaces its first line; repeats of it go.
        if (std::any_of(written.begin(), written.end(), [&](const QString &w) { return sameName(w, line.ValueName); }))
            continue;
        written << line.ValueName;
        // The "@" marker maps back to the empty name under which Find holds the default value.
        if (const TValue *value = Find(line.ValueName == QLatin1String("@") ? QString() : line.ValueName))
            out += Render(*value) + QLatin1Char('\n');
    }
    // Values without a line, the ones added since the load, are appended in the order they were
    // first put.
    for (const TValue &value : FValues) {
        const QString name = value.Name.isEmpty() ? QStringLiteral("@") : value.Name;
        const bool hasLine = std::any_of(FLines.begin(), FLines.end(),
                                         [&](const TLine &line) { return sameName(line.ValueName, name); });
        if (!hasLine)
            out += Render(value) + QLatin1Char('\n');
    }
    // The registry's own message, followed by why the file could not be written.
    if (const QString failure = TrySaveFileAtomically(FFileName, out.toUtf8()); !failure.isEmpty())
        throw EError(FailedToSetData(changedName) + QStringLiteral(". ") + failure);
    // Reloading clears FChanged, so the next save rewrites only values written after it.
    Load(); // the file as written is the new base
}

const TSettingsKey::TValue *TSettingsKey::Find(const QString &name) const
{
    // Value names compare without regard to letter case, as the names of a
    // key are one set.
    for (const TValue &value : FValues)
        if (value.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &value;
    return nullptr;
}

void TSettingsKey::Put(const TValue &value)
{
    // Replaces the entry whose name matches regardless of case, so a key never holds two values
    // differing only in letter case.
    for (TValue &existing : FValues)
        if (existing.Name.compare(value.Name, Qt::CaseInsensitive) == 0) {
            // The name keeps the spelling it was first stored with.
            const QString name = existing.Name;
            existing = value;
            existing.Name = name;
            return;
        }
    // New names go last, which is the order in which Save appends them.
    FValues.append(value);
}

bool TSettingsKey::ValueExists(const QString &name) const
{
    // Every query raises the stored read error, so an unreadable file never reads as an empty key.
    if (!FReadError.isEmpty())
        throw EError(FReadError);
    return Find(name) != nullptr;
}

TSettingsDataType TSettingsKey::DataType(const QString &name) const
{
    if (!FReadError.isEmpty())
        throw EError(FReadError);
    const TValue *value = Find(name);
    return value ? value->Type : TSettingsDataType::None;
}

QStringList TSettingsKey::ValueNames() const
{
    if (!FReadError.isEmpty())
        throw EError(FReadError);
    QStringList names;
    for (const TValue &value : FValues)
        names << value.Name;
    return names;
}

QString TSettingsKey::ReadString(const QString &name) const
{
    if (!FReadError.isEmpty())
        throw EError(FReadError);
    const TValue *value = Find(name);
    // A missing text reads as empty, unlike ReadInteger, which raises.
    if (!value)
        return QString();
    // A value of unknown type, such as "A"=hex:01, also raises here.
    if (value->Type != TSettingsDataType::Text)
        throw EError(InvalidDataType(name));
    return value->Text;
}

int32_t TSettingsKey::ReadInteger(const QString &name) const
{
    if (!FReadError.isEmpty())
        throw EError(FReadError);
    const TValue *value = Find(name);
    // A missing value raises too, so callers should check ValueExists first.
    if (!value || value->Type != TSettingsDataType::Integer)
        throw EError(InvalidDataType(name));
    return value->Integer;
}

void TSettingsKey::WriteString(const QString &name, const QString &text)
{
    TValue value;
    value.Name = name;
    value.Type = TSettingsDataType::Text;
    value.Text = text;
    Write(value);
}

void TSettingsKey::WriteInteger(const QString &name, int32_t number)
{
    TValue value;
    value.Name = name;
    value.Type = TSettingsDataType::Integer;
    value.Integer = number;
    Write(value);
}

void TSettingsKey::Write(const TValue &value)
{
    // A value that cannot be saved is not kept in memory either.
    const QList<TValue> saved = FValues;
    const QStringList savedChanged = FChanged;
    Put(value);
    // Duplicates in FChanged are harmless; Save only tests whether a name is present.
    FChanged << (value.Name.isEmpty() ? QStringLiteral("@") : value.Name);
    try {
        Save(value.Name);
    } catch (...) {
        // FLines are not touched by Put, so restoring the values and names makes memory match the
        // file again.
        FValues = saved;
        FChanged = savedChanged;
        throw;
    }
}
