#include "file_association.h"

#include "app_options.h"
#include "atomic_save.h"
#include "errors.h"
#include "xdg_dirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>

const QString BhdExtension = QStringLiteral("bhd");
const QString BhdFileTypeName = QStringLiteral("Stratavel.bhd");
const QString BhdContentType = QStringLiteral("text/vnd.nimbrel.Stratavel");

QString BhdTypeDescription() { return QStringLiteral("Stratavel data file"); }

QString CheckBoxCaption() { return QStringLiteral("Check this every time Stratavel starts"); }

QString RegisteredNotice()
{
    return QStringLiteral("*.bhd file type (borehole data) has been associated with Stratavel. Next time you open "
                          "(e.g. by double clicking) a *.bhd file, it will load within Stratavel interface.");
}

QString TakeoverQuestion()
{
    return QStringLiteral("Borehole data files with extension *.bhd are associated with another software. Do you want "
                          "to override this and associate *.bhd files with Stratavel?");
}

QString RepairQuestion()
{
    return QStringLiteral("Borehole data files with extension *.bhd are associated with a different version of "
                          "Stratavel, maybe installed in another folder. Do you want to fix this issue so *.bhd files "
                          "will open with the current running version of Stratavel?");
}

namespace {

const QString DefaultApplicationsGroup = QStringLiteral("Default Applications");
const QString DesktopEntryGroup = QStringLiteral("Desktop Entry");
// Above the usual 50, so that a type the user chose wins over one that a
// program installed machine-wide without asking.
constexpr int OwnGlobWeight = 80;
constexpr int ToolTimeoutMs = 10000;

[[noreturn]] void FailedToSetData(const QString &fileName)
{
    throw EError(QStringLiteral("Failed to set data for '%1'").arg(fileName));
}

// A place below a per-user folder; none when the user has no home.
QString Below(const QString &base, const QString &relative)
{
    return base.isEmpty() ? QString() : base + relative;
}

void WriteWholeFile(const QString &fileName, const QByteArray &bytes)
{
    if (fileName.isEmpty() || !QDir().mkpath(QFileInfo(fileName).absolutePath()))
        FailedToSetData(fileName);
    if (!TrySaveFileAtomically(fileName, bytes).isEmpty())
        FailedToSetData(fileName);
}

// The value escapes of desktop entries and mimeapps.list.
QString UnescapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        switch (value[++i].unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default: out += QLatin1Char('\\'); out += value[i]; break;
        }
    }
    return out;
}

QString EscapeValue(const QString &value)
{
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

// The entries of one group of a desktop-style key file, unescaped, in file
// order; keys with a locale suffix are left out.
QList<QPair<QString, QString>> ReadGroup(const QString &fileName, const QString &group)
{
    QList<QPair<QString, QString>> entries;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    bool inGroup = false;
    for (const QString &rawLine : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inGroup = line.mid(1, line.size() - 2) == group;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inGroup || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (key.contains(QLatin1Char('[')))
            continue;
        entries.append({key, UnescapeValue(line.mid(equals + 1).trimmed())});
    }
    return entries;
}

QString GroupValue(const QList<QPair<QString, QString>> &entries, const QString &key, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    // The last one wins, as the desktop reads a key given twice.
    QString value;
    for (const auto &entry : entries)
        if (entry.first.compare(key, cs) == 0)
            value = entry.second;
    return value;
}

QStringList ApplicationDirs()
{
    QStringList dirs;
    if (const QString own = Below(XdgDataHome(), QStringLiteral("/applications")); !own.isEmpty())
        dirs << own;
    for (const QString &dir : XdgDataDirs())
        dirs << dir + QStringLiteral("/applications");
    return dirs;
}

// The installed desktop entry `id`, the first of the application folders; an
// entry marked Hidden counts as removed.
QString FindDesktopEntry(const QString &id)
{
    if (id.isEmpty() || id.contains(QLatin1Char('/')))
        return QString();
    for (const QString &dir : ApplicationDirs()) {
        const QString fileName = dir + QLatin1Char('/') + id;
        if (!QFileInfo(fileName).isFile())
            continue;
        const auto entries = ReadGroup(fileName, DesktopEntryGroup);
        if (GroupValue(entries, QStringLiteral("Hidden")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return QString();
        return fileName;
    }
    return QString();
}

struct TGlobMatch {
    QString ContentType;
    int Weight = -1;
};

void ConsiderGlob(TGlobMatch &best, const QString &contentType, const QString &pattern, int weight,
                  const QString &extension)
{
    if (contentType.isEmpty() || pattern.compare(QStringLiteral("*.") + extension, Qt::CaseInsensitive) != 0)
        return;
    if (weight > best.Weight)
        best = {contentType, weight};
}

void ReadGlobs2(TGlobMatch &best, const QString &fileName, const QString &extension)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.trimmed().split(QLatin1Char(':'));
        if (fields.size() < 3)
            continue;
        bool ok = false;
        const int weight = fields[0].toInt(&ok);
        if (ok)
            ConsiderGlob(best, fields[1], fields[2], weight, extension);
    }
}

void ReadPackages(TGlobMatch &best, const QString &folder, const QString &extension)
{
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        QString type;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("mime-type")) {
                type = xml.attributes().value(QLatin1String("type")).toString();
            } else if (xml.name() == QLatin1String("glob")) {
                const auto attributes = xml.attributes();
                bool ok = false;
                int weight = attributes.value(QLatin1String("weight")).toInt(&ok);
                if (!ok)
                    weight = 50;
                ConsiderGlob(best, type, attributes.value(QLatin1String("pattern")).toString(), weight, extension);
            }
        }
    }
}

// The content type that "*.<extension>" has: the per-user database first
// (its packages, read even where update-mime-database never ran, and its
// compiled globs), then each machine-wide one; within one, the heaviest glob.
QString ContentTypeOfExtension(const QString &extension)
{
    TGlobMatch best;
    ReadPackages(best, Below(XdgDataHome(), QStringLiteral("/mime/packages")), extension);
    ReadGlobs2(best, Below(XdgDataHome(), QStringLiteral("/mime/globs2")), extension);
    if (!best.ContentType.isEmpty())
        return best.ContentType;
    for (const QString &dir : XdgDataDirs()) {
        ReadGlobs2(best, dir + QStringLiteral("/mime/globs2"), extension);
        if (!best.ContentType.isEmpty())
            return best.ContentType;
    }
    return QString();
}

QStringList MimeAppsLists()
{
    QStringList files{MimeAppsListFile()};
    for (const QString &dir : XdgConfigDirs())
        files << dir + QStringLiteral("/mimeapps.list");
    files << Below(XdgDataHome(), QStringLiteral("/applications/mimeapps.list"));
    for (const QString &dir : XdgDataDirs())
        files << dir + QStringLiteral("/applications/mimeapps.list");
    return files;
}

// The desktop entry id that opens `contentType`: the first installed default
// of the mimeapps.list files, else the first installed entry that lists the
// type.
QString DefaultApplicationOf(const QString &contentType)
{
    for (const QString &list : MimeAppsLists()) {
        const auto entries = ReadGroup(list, DefaultApplicationsGroup);
        const QString ids = GroupValue(entries, contentType, Qt::CaseInsensitive);
        for (const QString &id : ids.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!FindDesktopEntry(id.trimmed()).isEmpty())
                return id.trimmed();
    }
    for (const QString &folder : ApplicationDirs()) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name)) {
            const auto entries = ReadGroup(dir.filePath(name), DesktopEntryGroup);
            const QStringList types = GroupValue(entries, QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
            if (!types.contains(contentType, Qt::CaseInsensitive))
                continue;
            // The first folder that has the id decides, hidden or not.
            if (FindDesktopEntry(name) == dir.filePath(name))
                return name;
        }
    }
    return QString();
}

QByteArray MimePackage(const QString &extension, const QString &contentType, const QString &typeDescription)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("mime-info"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    xml.writeStartElement(QStringLiteral("mime-type"));
    xml.writeAttribute(QStringLiteral("type"), contentType);
    xml.writeTextElement(QStringLiteral("comment"), typeDescription);
    xml.writeEmptyElement(QStringLiteral("sub-class-of"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("text/plain"));
    xml.writeEmptyElement(QStringLiteral("generic-icon"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("text-x-generic"));
    xml.writeEmptyElement(QStringLiteral("glob"));
    xml.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*.") + extension);
    xml.writeAttribute(QStringLiteral("weight"), QString::number(OwnGlobWeight));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// The application icon for the entry of the program at `programPath`: the
// file an installation or the build put near it, else the theme's name.
QString IconOf(const QString &programPath)
{
    const QString folder = QFileInfo(programPath).absolutePath();
    const QString file = QStringLiteral(STRATAVEL_APP_ID ".svg");
    for (const QString &place : {QStringLiteral("/../share/icons/hicolor/scalable/apps/"), QStringLiteral("/icons/")}) {
        const QString candidate = QDir::cleanPath(folder + place + file);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return QStringLiteral(STRATAVEL_APP_ID);
}

QByteArray DesktopEntry(const QString &contentType, const QString &typeDescription, const QString &programPath)
{
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=Stratavel\n");
    text += QStringLiteral("Comment=") + EscapeValue(typeDescription) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + EscapeValue(OpenCommandOf(programPath)) + QLatin1Char('\n');
    text += QStringLiteral("Icon=") + EscapeValue(IconOf(programPath)) + QLatin1Char('\n');
    text += QStringLiteral("MimeType=") + contentType + QStringLiteral(";\n");
    text += QStringLiteral("Terminal=false\n");
    // An opener of documents, not a launcher of its own.
    text += QStringLiteral("NoDisplay=true\n");
    return text.toUtf8();
}

// mimeapps.list with `contentType` defaulting to `desktopId`; every other
// line of the file stays as it was, byte for byte (it may hold text in
// another encoding). The desktop merges a repeated [Default Applications]
// group, the later line winning, so the type keeps one line in all of them.
QByteArray WithDefaultApplication(const QByteArray &old, const QString &contentType, const QString &desktopId)
{
    QList<QByteArray> lines = old.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Lines that this adds end the way the file's lines do.
    const QByteArray eol = old.contains('\n') && lines.first().endsWith('\r') ? QByteArray("\r") : QByteArray();
    if (!lines.isEmpty() && !old.endsWith('\n') && !lines.last().endsWith('\r'))
        lines.last() += eol;
    const QByteArray header = '[' + DefaultApplicationsGroup.toUtf8() + ']';
    const QByteArray type = contentType.toUtf8();
    const QByteArray entry = type + '=' + desktopId.toUtf8() + ';' + eol;
    qsizetype groupStart = -1;
    qsizetype groupEnd = -1;
    bool inGroup = false;
    bool placed = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.startsWith('[')) {
            if (inGroup && groupEnd < 0)
                groupEnd = i;
            inGroup = line == header;
            if (inGroup && groupStart < 0)
                groupStart = i;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inGroup || equals <= 0 || line.left(equals).trimmed().compare(type, Qt::CaseInsensitive) != 0)
            continue;
        if (placed) {
            lines.removeAt(i--);
            continue;
        }
        lines[i] = entry;
        placed = true;
    }
    if (!placed && groupStart < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << eol;
        lines << header + eol << entry;
    } else if (!placed) {
        // After the group's last entry, before any blank lines that part it from the next.
        qsizetype at = groupEnd < 0 ? lines.size() : groupEnd;
        while (at > groupStart + 1 && lines[at - 1].trimmed().isEmpty())
            --at;
        lines.insert(at, entry);
    }
    return lines.join('\n') + '\n';
}

void RunTool(const QString &name, const QString &folder)
{
    const QString tool = QStandardPaths::findExecutable(name);
    if (tool.isEmpty() || folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    QProcess process;
    process.setProgram(tool);
    process.setArguments({folder});
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(ToolTimeoutMs))
        return;
    if (!process.waitForFinished(ToolTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
    }
}

// The desktop's caches follow the new registration; where a tool is missing
// the desktop reads the files themselves, so there is nothing to report.
void NotifyAssociationsChanged()
{
    RunTool(QStringLiteral("update-mime-database"), Below(XdgDataHome(), QStringLiteral("/mime")));
    RunTool(QStringLiteral("update-desktop-database"), Below(XdgDataHome(), QStringLiteral("/applications")));
}

// The program an Exec line starts: its first word, with the quoting and
// escapes of Exec undone.
QString ExecProgram(const QString &exec)
{
    QString word;
    qsizetype i = 0;
    while (i < exec.size() && exec[i].isSpace())
        ++i;
    if (i < exec.size() && exec[i] == QLatin1Char('"')) {
        for (++i; i < exec.size() && exec[i] != QLatin1Char('"'); ++i) {
            if (exec[i] == QLatin1Char('\\') && i + 1 < exec.size())
                ++i;
            word += exec[i];
        }
    } else {
        for (; i < exec.size() && !exec[i].isSpace(); ++i)
            word += exec[i];
    }
    return word.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// Whether `a` and `b` name the same program file, links followed.
bool SameProgramFile(const QString &a, const QString &b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    const QString canonicalB = QFileInfo(b).canonicalFilePath();
    if (!canonicalA.isEmpty() && !canonicalB.isEmpty())
        return canonicalA == canonicalB;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// Whether the installed desktop entry `id` starts the program at
// `programPath`, named by its path or found on the PATH.
bool EntryStartsProgram(const QString &id, const QString &programPath)
{
    const QString fileName = FindDesktopEntry(id);
    if (fileName.isEmpty())
        return false;
    QString program = ExecProgram(GroupValue(ReadGroup(fileName, DesktopEntryGroup), QStringLiteral("Exec")));
    if (program.isEmpty())
        return false;
    if (!program.contains(QLatin1Char('/')))
        program = QStandardPaths::findExecutable(program);
    return !program.isEmpty() && SameProgramFile(program, programPath);
}

// The entries that make bhd documents Stratavel's: the per-user one this
// check writes, and the one an installed package puts in the system's
// applications folder.
bool IsStratavelEntry(const QString &fileType)
{
    return fileType == BhdFileTypeName || fileType == QLatin1String(STRATAVEL_APP_ID);
}

bool ReservedInExec(QChar c)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c);
}

} // namespace

QString MimePackageFile(const QString &fileTypeName)
{
    return Below(XdgDataHome(), QStringLiteral("/mime/packages/") + fileTypeName + QStringLiteral(".xml"));
}

QString DesktopEntryFile(const QString &fileTypeName)
{
    return Below(XdgDataHome(), QStringLiteral("/applications/") + fileTypeName + QStringLiteral(".desktop"));
}

QString MimeAppsListFile() { return Below(XdgConfigHome(), QStringLiteral("/mimeapps.list")); }

QString OpenCommandOf(const QString &programPath)
{
    QString path = programPath;
    // A "%" would read as a field code.
    path.replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (std::any_of(path.cbegin(), path.cend(), ReservedInExec)) {
        QString quoted = QStringLiteral("\"");
        for (const QChar c : path) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                quoted += QLatin1Char('\\');
            quoted += c;
        }
        path = quoted + QLatin1Char('"');
    }
    return path + QStringLiteral(" %f");
}

void RegisterFileType(const QString &extension, const QString &contentType, const QString &fileTypeName,
                      const QString &typeDescription, const QString &programPath)
{
    const QString package = MimePackageFile(fileTypeName);
    const QString entry = DesktopEntryFile(fileTypeName);
    QFile::remove(package);
    QFile::remove(entry);
    WriteWholeFile(package, MimePackage(extension, contentType, typeDescription));
    WriteWholeFile(entry, DesktopEntry(contentType, typeDescription, programPath));

    const QString list = MimeAppsListFile();
    QByteArray old;
    if (QFileInfo::exists(list)) {
        QFile file(list);
        if (!file.open(QIODevice::ReadOnly))
            FailedToSetData(list);
        old = file.readAll();
    }
    WriteWholeFile(list, WithDefaultApplication(old, contentType, fileTypeName + QStringLiteral(".desktop")));
    NotifyAssociationsChanged();
}

bool IsExtensionRegistered(const QString &extension) { return !ContentTypeOfExtension(extension).isEmpty(); }

QString GetExtensionFileType(const QString &extension)
{
    const QString contentType = ContentTypeOfExtension(extension);
    if (contentType.isEmpty())
        return QString();
    QString id = DefaultApplicationOf(contentType);
    if (id.endsWith(QLatin1String(".desktop")))
        id.chop(8);
    return id;
}

QString GetFileTypeOpenCommand(const QString &fileTypeName)
{
    const QString fileName = FindDesktopEntry(fileTypeName + QStringLiteral(".desktop"));
    if (fileName.isEmpty())
        return QString();
    return GroupValue(ReadGroup(fileName, DesktopEntryGroup), QStringLiteral("Exec"));
}

TAnswer AskWithCheckBox(const QString &message, bool &flag)
{
    return Dialogs().MessageWithCheckBox(message, TMessageIcon::Question, TMessageButtons::YesNo, CheckBoxCaption(),
                                         flag);
}

void CheckFileAssociation() { CheckFileAssociation(QCoreApplication::applicationFilePath()); }

void CheckFileAssociation(const QString &programPath)
{
    auto registerFileType = [&programPath] {
        RegisterFileType(BhdExtension, BhdContentType, BhdFileTypeName, BhdTypeDescription(), programPath);
    };

    if (!IsExtensionRegistered(BhdExtension)) {
        registerFileType();
        Dialogs().Message(RegisteredNotice(), TMessageIcon::Information, TMessageButtons::Ok);
        ApplicationOptions.CheckExtension = true;
        ApplicationOptions.CheckFileOpener = true;
    }
    // An entry of another name that starts this very program (a package's
    // system-wide one, say) opens bhd documents with us: nothing to take over.
    const auto startsThisProgram = [&programPath](const QString &fileType) {
        return !fileType.isEmpty() && EntryStartsProgram(fileType + QStringLiteral(".desktop"), programPath);
    };
    QString opener = GetExtensionFileType(BhdExtension);
    if (ApplicationOptions.CheckExtension && !IsStratavelEntry(opener) && !startsThisProgram(opener)) {
        bool flag = ApplicationOptions.CheckExtension;
        if (AskWithCheckBox(TakeoverQuestion(), flag) == TAnswer::Yes)
            registerFileType();
        ApplicationOptions.CheckExtension = flag;
        ApplicationOptions.WriteCheckExtension();
        opener = GetExtensionFileType(BhdExtension);
    }
    // Another copy is a question only while bhd documents are ours: after a
    // declined takeover it would offer the same takeover under a wrong name.
    // The per-user entry must carry this program's own open command; the
    // installed one must start this program.
    const bool anotherCopy =
        (opener == BhdFileTypeName && GetFileTypeOpenCommand(BhdFileTypeName) != OpenCommandOf(programPath))
        || (opener == QLatin1String(STRATAVEL_APP_ID) && !startsThisProgram(opener));
    if (ApplicationOptions.CheckFileOpener && anotherCopy) {
        bool flag = ApplicationOptions.CheckFileOpener;
        if (AskWithCheckBox(RepairQuestion(), flag) == TAnswer::Yes)
            registerFileType();
        ApplicationOptions.CheckFileOpener = flag;
        ApplicationOptions.WriteCheckFileOpener();
    }
}
