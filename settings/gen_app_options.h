#pragma once
// Module genopts: the options that the makers' desktop programs share (the
// last database logon, automatic connection, the local coordinate system and
// the database text encoding), kept in one settings key common to them. This
// program only reads them, at every start.

#include <QString>
#include <cstdint>

// The key that the shared options live in, machine-wide and per user.
extern const QString GeneralSettingsKey; // "Software/Tevra/General"

// The database encodings, by their stored position: the name shown and the
// encoding's identifier.
constexpr int DatabaseEncodingCount = 4;
extern const char *const DatabaseEncodingNames[DatabaseEncodingCount];
extern const char *const DatabaseEncodingIds[DatabaseEncodingCount];

// The local coordinate systems, by their stored index.
constexpr int CoordinateSystemCount = 20;
QString CoordinateSystemName(int index);

// The entity types of the shared database, in their order.
constexpr int EntityTypeCount = 14;
extern const char *const EntityTypeNames[EntityTypeCount];

// The start key of the password scrambling, the same for reading and writing.
constexpr uint16_t LogonPasswordKey = 0x6C3B;

class TGenApplicationOptions {
public:
    TGenApplicationOptions();
    virtual ~TGenApplicationOptions() = default;

    // Reads every stored value that exists, machine-wide first, then per
    // user, so that a per-user value wins. Stops at the first value that does
    // not read: the values read before it keep their new contents.
    virtual void ReadSettings();
    // Writes every value to the per-user key.
    virtual void WriteSettings();

    QString LastLogonUser;
    QString LastLogonService;
    QString LastLogonServer;
    QString LastLogonPassword; // plain in memory, scrambled when stored
    int32_t LastLogonPort = 5432;
    bool AutoConnect = false;
    uint8_t LocalCoordinateSystem = 0;
    uint8_t DatabaseEncoding = 1;
};

// The conversion of a stored decimal text; EConvertError
// "'<text>' is not a valid integer value" otherwise.
int32_t DecimalTextToInt(const QString &text);
