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
#include "layers.h"
#include "tseries.h"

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
    // an empty document.
    void LoadFromFile(const QString &fileName);
    void LoadFromBytes(const QByteArray &bytes);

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
