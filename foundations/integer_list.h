#pragma once
// TIntegerList: a growable list of 32-bit integers.

#include <QVector>
#include <cstdint>

class TIntegerList {
public:
    int Count() const { return int(FItems.size()); }
    int32_t Items(int index) const { return FItems[index]; }
    // index < Count replaces, index == Count appends, else EListError.
    void SetItems(int index, int32_t value);
    int Add(int32_t value);
    void Clear();
    int IndexOf(int32_t value) const;
    virtual void Assign(const TIntegerList &source);
    virtual ~TIntegerList() = default;

private:
    QVector<int32_t> FItems;
};
