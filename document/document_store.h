#pragma once
// The document store: the layer lists and measurement series of the borehole,
// the list of every data field, the six refresh notifications, and the bhd
// file reader and writer.
//
// The lists and series are created once with the store and emptied in place,
// never replaced, so references held by the pages stay valid. The owner (the
// main window, or the CLI) appends every data field to FDataComponents in
// catalogue order and binds the notifications.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "data_field.h"
#include "errors.h"
#include "layers.h"
#include "tseries.h"

// A file that is not a borehole document: binary data, text that is not
// UTF-8, or content in which no document section is found. Refused before
// anything changes, so Save can never overwrite such a file with an empty
// document.
class ENotADocument : public EError {
public:
    enum class TReason { BinaryData, NotUtf8, NoDocumentSection };
    ENotADocument(TReason reason, int line, bool readsAsWindows1253, const QString &fileName = QString());
    TReason Reason() const { return FReason; }
    // The line of the first offending byte (0 for NoDocumentSection).
    int Line() const { return FLine; }
    // Text that is not UTF-8 but decodes cleanly as Windows-1253 (Greek).
    bool ReadsAsWindows1253() const { return FReadsAsWindows1253; }
    const QString &FileName() const { return FFileName; }

private:
    TReason FReason;
    int FLine;
    bool FReadsAsWindows1253;
    QString FFileName;
};

enum class TDocumentEncoding { Utf8, Windows1253 };

class TDocumentStore {
public:
    TDocumentStore() = default;
    TDocumentStore(const TDocumentStore &) = delete;
    TDocumentStore &operator=(const TDocumentStore &) = delete;

    TGeoLayerList FGeoLayers;
    TPipeLayerList FPipeLayers;
    TAquiferLayerList FAquiferLayers;
    TDrillDescLayerList FDrillDescLayers;
    TTSeries FManometricSeries;
    TTSeries FPumpingSeries;

    // Every data field, not owned; the first whose name matches wins.
    QList<TDataField *> FDataComponents;

    // Called after the lists or series changed wholesale; empty until bound.
    std::function<void()> OnGeoLayersChanged;
    std::function<void()> OnPipeLayersChanged;
    std::function<void()> OnAquiferLayersChanged;
    std::function<void()> OnDrillDescLayersChanged;
    std::function<void()> OnManometricSeriesChanged;
    std::function<void()> OnPumpingSeriesChanged;

    // The first field named `name`, ignoring ASCII case, or nullptr.
    TDataField *FindDataComponent(const QString &name) const;

    // Empties the lists and series, calls the six notifications, then empties
    // every edit box and memo and clears every pick list's choice (items stay).
    void ClearDocument();

    // Writes the whole document. The file is replaced atomically: a failed
    // save (EError) leaves any old file as it was. Numeric fields must hold
    // numbers (callers check first); a field that does not raises
    // EConvertError before anything is written. Record dates are stored to
    // the minute: two records of a series in the same minute raise the
    // duplicate-date error of TTSeries::Add, since the file could not be
    // read back.
    void SaveToFile(const QString &fileName) const;
    // The exact bytes SaveToFile writes.
    QByteArray SaveToBytes() const;

    // Reads a document. The whole file is read and checked before anything
    // changes: on error (EConvertError, EListError or EError) the fields, the
    // lists and the series are untouched. A file that does not exist reads as
    // an empty document, and so does an empty file. A file that is not a
    // document raises ENotADocument. Windows1253 reads an older document
    // written in the Greek code page (the user is asked first).
    void LoadFromFile(const QString &fileName, TDocumentEncoding encoding = TDocumentEncoding::Utf8);
    void LoadFromBytes(const QByteArray &bytes, TDocumentEncoding encoding = TDocumentEncoding::Utf8);

    // Calls the six notifications in the order geology, piping, aquifers,
    // drilling description, manometric, pumping.
    void NotifyAllChanged() const;
};

// Wraps in double quotes.
QString QuoteText(const QString &text);
// Drops the first and last character of a text of two or more characters.
QString UnquoteText(const QString &text);

// The Integer and Double readings of the document file (Double with "."),
// raising EConvertError "'%s' is not a valid integer value" or
// "'%s' is not a valid floating point value".
int DocumentStrToInt(const QString &text);
double DocumentStrToFloat(const QString &text);
// A Double in the file's number form ("." separator, general format).
QString DocumentFloatToStr(double value);
// A record date in the file's form "yyyy/mm/dd hh:nn", always with "/" and
// ":" whatever the locale; and its reading (which accepts the locale's
// separators, "-" and "T" too).
QString DocumentDateToStr(TDateTime date);
TDateTime DocumentStrToDate(const QString &text);
