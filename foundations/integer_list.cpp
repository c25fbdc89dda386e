/*
 * Keeps 32-bit integers in a QVector. SetItems may write one past the end to grow the list by one,
 * and Assign rebuilds the list item by item through Add.
 */
#include "integer_list.h"

#include "errors.h"

void TIntegerList::SetItems(int index, int32_t value)
{
    if (index < 0 || index > Count())
        throw EListError(QStringLiteral("List index out of bounds"));
    if (index == Count())
        FItems.append(value);
    else
        FItems[index] = value;
}

int TIntegerList::Add(int32_t value)
{
    FItems.append(value);
    return Count() - 1;
}

void TIntegerList::Clear()
{
    FItems.clear();
}

int TIntegerList::IndexOf(int32_t value) const
{
    // Gives the first match when values repeat, and -1 when the value is absent.
    return int(FItems.indexOf(value));
}

void TIntegerList::Assign(const TIntegerList &source)
{
    // Clearing first would empty a list assigned to itself.
    if (&source == this)
        return;
    Clear();
    FItems.reserve(source.Count());
    for (int i = 0; i < source.Count(); ++i)
        Add(source.Items(i));
}
