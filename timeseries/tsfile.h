#pragma once
// The text reader and writer of time series files, and the data settings
// that a header gives for its data lines. TTimeseries::ReadHeader/ReadData and
// WriteHeader/WriteData work on these; most callers need only
// TTimeseries::LoadFromFile and SaveToFile.
//
// Streams are QIODevice. A reader holds the whole text in memory as UTF-8
// (version 1 files are converted from the ANSI code page first); a writer
// buffers UTF-8 and converts to the ANSI code page when it writes a version 1
// file.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>

class QIODevice;

// How the data lines of a file are written.
struct TTsDataSettings {
    QChar Delimiter = QLatin1Char(',');
    QChar FlagDelimiter = QLatin1Char(' ');
    QChar DecimalSeparator = QLatin1Char('.');
    QString DateFormat = QStringLiteral("yyyy-mm-dd hh:nn");
};

// Reads lines ending in CR LF, LF or CR from a UTF-8 text held in memory.
class TTsTextReader {
public:
    // AStart skips a byte order mark.
    explicit TTsTextReader(QByteArray AUtf8Text, qsizetype AStart = 0);
    bool AtEnd() const { return FPosition >= FText.size(); }
    // The next line without its line end; valid while the reader lives.
    QByteArrayView ReadLineView();
    QString ReadLine() { return QString::fromUtf8(ReadLineView()); }
    // Bytes consumed and the size of the text.
    qsizetype Position() const { return FPosition; }
    qsizetype Size() const { return FText.size(); }
    // An upper bound of the lines left, for reserving room.
    qsizetype RemainingLinesBound() const;

private:
    QByteArray FText;
    qsizetype FPosition = 0;
};

// Writes UTF-8 or ANSI text to a device in large blocks. Flush before the
// writer goes away: the destructor does not write, so an error can always be
// reported.
class TTsTextWriter {
public:
    enum class TEncoding { Utf8, Ansi };
    TTsTextWriter(QIODevice &ADevice, TEncoding AEncoding);
    TEncoding Encoding() const { return FEncoding; }
    void WriteByteOrderMark();
    // ALine and CR LF.
    void WriteLine(const QString &ALine);
    // UTF-8 bytes; the caller ends lines itself.
    void Write(const char *AData, qsizetype ASize);
    void Flush();

private:
    QIODevice &FDevice;
    TEncoding FEncoding;
    QByteArray FBuffer;
};
