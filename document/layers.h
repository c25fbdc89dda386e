#pragma once
// The layer records of a borehole and their owning lists, kept in ascending
// order of depth. Depths in metres, diameters and thicknesses in millimetres;
// codes are positions in the pick list named beside them (-1: no choice).

#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

#include "errors.h"

// One layer of the geological section.
struct TGeoLayer {
    double BaseDepth = 0;    // sort key
    int RockType = 0;        // pick list RockType
    int RockColour = 0;      // pick list RockColour
    int RockAge = 0;         // pick list RockAge
    int RockSize = 0;        // pick list RockSize
    int RockComposition = 0; // pick list RockComposition
    QString Description;

    bool operator==(const TGeoLayer &) const = default;
};

// One section of the piping sketch. The file and grid order is EndDepth,
// Diameter, Material, Thickness, PipeType, FilterOpening.
struct TPipeLayer {
    double EndDepth = 0;      // sort key
    double Diameter = 0;      // null allowed
    double Thickness = 0;     // null allowed
    double FilterOpening = 0; // null allowed
    int Material = 0;         // pick list PipingMaterial
    int PipeType = 0;         // pick list PipingType

    bool operator==(const TPipeLayer &) const = default;
};

// One aquifer position.
struct TAquiferLayer {
    double BaseDepth = 0; // sort key
    int HasWater = 0;     // pick list AquiferHasWater

    bool operator==(const TAquiferLayer &) const = default;
};

// One section of the drilling description.
struct TDrillDescLayer {
    double BaseDepth = 0;   // sort key
    double Diameter1 = 0;   // null allowed
    double Diameter2 = 0;   // null allowed
    double Enlargement = 0; // null allowed

    bool operator==(const TDrillDescLayer &) const = default;
};

// 1 when a's depth is greater, 0 when equal, -1 when smaller.
int CompareGeoLayers(const TGeoLayer &a, const TGeoLayer &b);
int ComparePipeLayers(const TPipeLayer &a, const TPipeLayer &b);
int CompareAquiferLayers(const TAquiferLayer &a, const TAquiferLayer &b);
int CompareDrillDescLayers(const TDrillDescLayer &a, const TDrillDescLayer &b);

inline int CompareLayers(const TGeoLayer &a, const TGeoLayer &b) { return CompareGeoLayers(a, b); }
inline int CompareLayers(const TPipeLayer &a, const TPipeLayer &b) { return ComparePipeLayers(a, b); }
inline int CompareLayers(const TAquiferLayer &a, const TAquiferLayer &b) { return CompareAquiferLayers(a, b); }
inline int CompareLayers(const TDrillDescLayer &a, const TDrillDescLayer &b) { return CompareDrillDescLayers(a, b); }

// "List index out of bounds (%d)", the list error of a bad position.
[[noreturn]] void RaiseListIndexError(int index);

// An owning list of layers. Layers keep their identity (address) while they
// are in the list, so an editor can find a layer again after Sort.
template <class T>
class TLayerList {
public:
    TLayerList() = default;
    TLayerList(const TLayerList &) = delete;
    TLayerList &operator=(const TLayerList &) = delete;

    int Count() const { return int(FList.size()); }
    T *Items(int index) const
    {
        Check(index);
        return FList[size_t(index)].get();
    }
    T *operator[](int index) const { return Items(index); }

    // Appends the layer, taking it, and returns its position (unsorted).
    int Add(std::unique_ptr<T> layer)
    {
        FList.push_back(std::move(layer));
        return Count() - 1;
    }
    // Appends a copy of `layer` and returns its position (unsorted).
    int Add(const T &layer) { return Add(std::make_unique<T>(layer)); }

    void Delete(int index)
    {
        Check(index);
        FList.erase(FList.begin() + index);
    }
    void Clear() { FList.clear(); }

    // The position of the layer at this address, or -1.
    int IndexOf(const T *layer) const
    {
        for (size_t i = 0; i < FList.size(); ++i)
            if (FList[i].get() == layer)
                return int(i);
        return -1;
    }

    // Ascending depth; layers of equal depth keep no defined order.
    void Sort()
    {
        std::stable_sort(FList.begin(), FList.end(),
                         [](const std::unique_ptr<T> &a, const std::unique_ptr<T> &b) { return CompareLayers(*a, *b) < 0; });
    }

    // Swaps the content with another list (used to apply a document read in full).
    void Swap(TLayerList &other) { FList.swap(other.FList); }

private:
    void Check(int index) const
    {
        if (index < 0 || index >= Count())
            RaiseListIndexError(index);
    }
    std::vector<std::unique_ptr<T>> FList;
};

using TGeoLayerList = TLayerList<TGeoLayer>;
using TPipeLayerList = TLayerList<TPipeLayer>;
using TAquiferLayerList = TLayerList<TAquiferLayer>;
using TDrillDescLayerList = TLayerList<TDrillDescLayer>;
