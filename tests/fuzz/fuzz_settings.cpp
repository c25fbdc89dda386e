// The settings store's file reader: the bytes are the file of one per-user
// key, under an XDG_CONFIG_HOME of the fuzzer's own.
//
// Oracles: every value reads as its type says (a text as a text, an integer
// as an integer, anything else refused with the data type error); after a
// write of another value the key's file reads back with every value it had,
// of the same type and content; a second write of the same value writes
// identical bytes.

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

#include "errors.h"
#include "fuzz_common.h"
#include "settings_store.h"

namespace {

const QString KeyPath = QStringLiteral("Software/Tevra/Fuzz");
const QString ProbeName = QStringLiteral("FuzzProbe");
QString g_file;

QByteArray ReadFile()
{
    QFile file(g_file);
    if (!file.open(QIODevice::ReadOnly))
        fuzz::Fail(__FILE__, __LINE__, "cannot read the key's file", g_file);
    return file.readAll();
}

// Name, type and content of every value, in the key's order.
QString Snapshot(const TSettingsKey &key, bool withProbe)
{
    QString out;
    for (const QString &name : key.ValueNames()) {
        if (!withProbe && name.compare(ProbeName, Qt::CaseInsensitive) == 0)
            continue;
        out += QStringLiteral("'%1' ").arg(name);
        const TSettingsDataType type = key.DataType(name);
        switch (type) {
        case TSettingsDataType::Text:
            out += QStringLiteral("text '%1'").arg(key.ReadString(name));
            break;
        case TSettingsDataType::Integer:
            out += QStringLiteral("integer %1").arg(key.ReadInteger(name));
            break;
        default:
            out += QStringLiteral("type %1").arg(int(type));
            try {
                key.ReadString(name);
                fuzz::Fail(__FILE__, __LINE__, "a value of no known type reads as text", name);
            } catch (const EError &e) {
                FUZZ_CHECK(e.message() == QStringLiteral("Invalid data type for '%1'").arg(name), e.message());
            }
            try {
                key.ReadInteger(name);
                fuzz::Fail(__FILE__, __LINE__, "a value of no known type reads as integer", name);
            } catch (const EError &) {
            }
        }
        out += QLatin1Char('\n');
    }
    return out;
}

std::optional<TSettingsKey> Open(const QByteArray &bytes)
{
    try {
        return TSettingsKey::OpenForWriting(KeyPath);
    } catch (const EError &) {
        // A file that cannot be taken as settings is refused as a whole.
        return std::nullopt;
    }
    (void)bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::PinFormatSettings();
    const QString home = QStringLiteral("/dev/shm/stratavel-fuzz-settings-%1").arg(getpid());
    QDir().mkpath(home + QStringLiteral("/config/Tevra"));
    setenv("HOME", home.toUtf8().constData(), 1);
    setenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toUtf8().constData(), 1);
    setenv("XDG_CONFIG_DIRS", (home + QStringLiteral("/machine")).toUtf8().constData(), 1);
    g_file = home + QStringLiteral("/config/Tevra/Fuzz.conf");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 16 * 1024)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile file(g_file);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
            fuzz::Fail(__FILE__, __LINE__, "cannot write the key's file", g_file);
    }
    std::optional<TSettingsKey> key = Open(input);
    if (!key)
        return 0;
    QString before;
    try {
        before = Snapshot(*key, false);
    } catch (const EError &e) {
        // A file the store cannot take is said on every read and never written.
        FUZZ_CHECK(e.message().startsWith(QStringLiteral("Cannot read settings file")), e.message());
        try {
            key->WriteString(ProbeName, QStringLiteral("probe"));
            fuzz::Fail(__FILE__, __LINE__, "a file that does not read is written", e.message());
        } catch (const EError &) {
        }
        FUZZ_CHECK(ReadFile() == input, e.message());
        return 0;
    }
    try {
        key->WriteString(ProbeName, QStringLiteral("probe"));
    } catch (const EError &e) {
        // A key whose file could not be read is never written over.
        FUZZ_CHECK(ReadFile() == input, e.message());
        return 0;
    }
    const QByteArray written = ReadFile();

    std::optional<TSettingsKey> again = Open(written);
    FUZZ_CHECK(again.has_value(), QStringLiteral("the written file is refused\n") + fuzz::Show(written));
    const QString after = Snapshot(*again, false);
    FUZZ_CHECK(after == before, QStringLiteral("values read:\n%1\nvalues after a write and a read:\n%2\nwritten:\n%3")
                                    .arg(before, after, fuzz::Show(written)));
    FUZZ_CHECK(again->ReadString(ProbeName) == QStringLiteral("probe"), fuzz::Show(written));
    try {
        again->WriteString(ProbeName, QStringLiteral("probe"));
    } catch (const EError &e) {
        fuzz::Fail(__FILE__, __LINE__, "the written key cannot be written again", e.message());
    }
    FUZZ_CHECK(ReadFile() == written, QStringLiteral("first write:\n%1\nsecond write:\n%2")
                                          .arg(fuzz::Show(written), fuzz::Show(ReadFile())));
    return 0;
}
