#pragma once
// The pieces of the undo history: the value of one data field, and shared
// copies of the document's layer lists and series. A step keeps the copies of
// the state before and after it; parts it did not change are shared with the
// neighbouring steps, so a long history of record edits holds each series
// once per change, not once per step.

#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "data_field.h"
#include "document_store.h"

// What a data field holds: the text of an edit box or memo, the chosen
// position of a pick list.
struct TFieldValue {
    QString Text;
    int Index = -1;
    bool operator==(const TFieldValue &) const = default;
};
TFieldValue FieldValue(const TDataField &field);
void SetFieldValue(TDataField &field, const TFieldValue &value);

// The lists and series in the order of the grids that show them.
enum TDocumentPart { GeoPart, PipePart, AquiferPart, DrillDescPart, ManometricPart, PumpingPart, PartCount };

struct TDocumentParts {
    std::shared_ptr<const std::vector<TGeoLayer>> Geo;
    std::shared_ptr<const std::vector<TPipeLayer>> Pipe;
    std::shared_ptr<const std::vector<TAquiferLayer>> Aquifer;
    std::shared_ptr<const std::vector<TDrillDescLayer>> DrillDesc;
    std::shared_ptr<const std::vector<TTSeriesRec>> Manometric;
    std::shared_ptr<const std::vector<TTSeriesRec>> Pumping;

    // The part's item count.
    int Count(TDocumentPart part) const;
    // The same copy (not merely equal content) in both.
    bool Shares(const TDocumentParts &other, TDocumentPart part) const;
};

// Copies of the store's lists and series. A part whose content equals the
// one in `base` takes base's copy instead of a new one.
TDocumentParts CaptureParts(const TDocumentStore &store, const TDocumentParts *base = nullptr);
// Writes into the store each part of `parts` that is not the copy `current`
// holds; true for each part written.
std::array<bool, PartCount> ApplyParts(TDocumentStore &store, const TDocumentParts &parts, const TDocumentParts &current);

// The selected grid row (0: none) of each part's grid.
using TGridSelections = std::array<int, PartCount>;
