/*
 * Converts data fields to and from the values the undo history keeps, and captures and restores
 * the store's four layer lists and two series as shared, read-only vectors. CaptureParts copies
 * each list or series. When a part's content equals the one in the base snapshot, it hands back
 * the base's pointer instead, so unchanged parts keep the same pointer from one snapshot to the
 * next. ApplyParts depends on that: Shares compares pointers only, so the store rebuilds just the
 * parts whose pointer differs from the current snapshot. The flags it returns tell the caller
 * which parts were rewritten.
 */
#include "document_history.h"

TFieldValue FieldValue(const TDataField &field)
{
    // A pick list keeps only its index, with empty text. Any other field keeps its text with index
    // -1. Two values of the same field therefore compare equal exactly when the part that matters
    // is equal.
    if (field.Kind() == TFieldKind::PickList)
        return {QString(), field.ItemIndex()};
    return {field.Text(), -1};
}

void SetFieldValue(TDataField &field, const TFieldValue &value)
{
    if (field.Kind() == TFieldKind::PickList)
        field.SetItemIndex(value.Index);
    else
        field.SetText(value.Text);
}

// A null part, as in a default-built TDocumentParts, counts 0 items.
int TDocumentParts::Count(TDocumentPart part) const
{
    switch (part) {
    case GeoPart: return Geo ? int(Geo->size()) : 0;
    case PipePart: return Pipe ? int(Pipe->size()) : 0;
    case AquiferPart: return Aquifer ? int(Aquifer->size()) : 0;
    case DrillDescPart: return DrillDesc ? int(DrillDesc->size()) : 0;
    case ManometricPart: return Manometric ? int(Manometric->size()) : 0;
    case PumpingPart: return Pumping ? int(Pumping->size()) : 0;
    case PartCount: break;
    }
    return 0;
}

// Pointer identity, not content: two null parts share, and equal content in separate vectors does
// not.
bool TDocumentParts::Shares(const TDocumentParts &other, TDocumentPart part) const
{
    switch (part) {
    case GeoPart: return Geo == other.Geo;
    case PipePart: return Pipe == other.Pipe;
    case AquiferPart: return Aquifer == other.Aquifer;
    case DrillDescPart: return DrillDesc == other.DrillDesc;
    case ManometricPart: return Manometric == other.Manometric;
    case PumpingPart: return Pumping == other.Pumping;
    // PartCount is not a real part; reporting it as shared means nothing is ever written for it.
    case PartCount: break;
    }
    return true;
}

namespace {

// The full copy is built before the comparison, so an unchanged list still costs one copy, which
// is then dropped. T needs operator==. A null `base`, or a `base` that points to a null pointer,
// always yields the new copy.
template <class T>
std::shared_ptr<const std::vector<T>> Capture(const TLayerList<T> &list, const std::shared_ptr<const std::vector<T>> *base)
{
    auto copy = std::make_shared<std::vector<T>>();
    copy->reserve(size_t(list.Count()));
    for (int i = 0; i < list.Count(); ++i)
        copy->push_back(*list.Items(i));
    if (base && *base && **base == *copy)
        return *base;
    return copy;
}

std::shared_ptr<const std::vector<TTSeriesRec>> Capture(const TTSeries &series,
                                                        const std::shared_ptr<const std::vector<TTSeriesRec>> *base)
{
    // Compared in place first: a series is often long and usually unchanged.
    if (base && *base && int((*base)->size()) == series.Count()) {
        bool same = true;
        for (int i = 0; i < series.Count() && same; ++i)
            same = (**base)[size_t(i)] == series.Items(i);
        if (same)
            return *base;
    }
    auto copy = std::make_shared<std::vector<TTSeriesRec>>();
    copy->reserve(size_t(series.Count()));
    for (int i = 0; i < series.Count(); ++i)
        copy->push_back(series.Items(i));
    return copy;
}

// The new list is built on the side and then swapped in, so the store's list is replaced as a
// whole rather than edited item by item.
template <class T>
void Apply(TLayerList<T> &list, const std::vector<T> &items)
{
    TLayerList<T> fresh;
    for (const T &item : items)
        fresh.Add(item);
    list.Swap(fresh);
}

void Apply(TTSeries &series, const std::vector<TTSeriesRec> &records)
{
    TTSeries fresh;
    for (const TTSeriesRec &record : records)
        fresh.Add(record);
    series.Swap(fresh);
}

} // namespace

// Each part reuses `base` on its own. After one geological layer is edited, only Geo is a new
// vector; the other five pointers are `base`'s.
TDocumentParts CaptureParts(const TDocumentStore &store, const TDocumentParts *base)
{
    TDocumentParts parts;
    parts.Geo = Capture(store.FGeoLayers, base ? &base->Geo : nullptr);
    parts.Pipe = Capture(store.FPipeLayers, base ? &base->Pipe : nullptr);
    parts.Aquifer = Capture(store.FAquiferLayers, base ? &base->Aquifer : nullptr);
    parts.DrillDesc = Capture(store.FDrillDescLayers, base ? &base->DrillDesc : nullptr);
    parts.Manometric = Capture(store.FManometricSeries, base ? &base->Manometric : nullptr);
    parts.Pumping = Capture(store.FPumpingSeries, base ? &base->Pumping : nullptr);
    return parts;
}

// Each part of `parts` that differs from `current` is dereferenced, so it must not be null.
std::array<bool, PartCount> ApplyParts(TDocumentStore &store, const TDocumentParts &parts, const TDocumentParts &current)
{
    // Value-initialised, so every flag starts false.
    std::array<bool, PartCount> written{};
    for (int p = 0; p < PartCount; ++p)
        written[size_t(p)] = !parts.Shares(current, TDocumentPart(p));
    if (written[GeoPart])
        Apply(store.FGeoLayers, *parts.Geo);
    if (written[PipePart])
        Apply(store.FPipeLayers, *parts.Pipe);
    if (written[AquiferPart])
        Apply(store.FAquiferLayers, *parts.Aquifer);
    if (written[DrillDescPart])
        Apply(store.FDrillDescLayers, *parts.DrillDesc);
    if (written[ManometricPart])
        Apply(store.FManometricSeries, *parts.Manometric);
    if (written[PumpingPart])
        Apply(store.FPumpingSeries, *parts.Pumping);
    return written;
}
