#pragma once
// Helpers for Serialize bodies that write and read the same fields in the same order:
// a storing archive writes each value, a loading archive reads it back.

#include <cstdint>

#include "brelix/BXArchive.h"

namespace recio
{
// One value of its own width.
template <class T>
inline void Io(CBXArchive& ar, T& value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

// An int held in a wider field that travels as one byte: written as its low byte, read back
// without sign (T = uint8_t) or with sign (T = int8_t).
template <class T>
inline void IoByte(CBXArchive& ar, int32_t& value)
{
    static_assert(sizeof(T) == 1);
    if (ar.IsStoring())
    {
        ar << static_cast<uint8_t>(value);
    }
    else
    {
        T byte = 0;
        ar >> byte;
        value = byte;
    }
}

// A flag held in an int that travels as one byte, 0 or 1.
inline void IoFlag(CBXArchive& ar, int32_t& value)
{
    if (ar.IsStoring())
    {
        ar << static_cast<uint8_t>(value ? 1 : 0);
    }
    else
    {
        uint8_t byte = 0;
        ar >> byte;
        value = byte;
    }
}

// The leading format byte: written as 0, read and ignored.
inline void IoFormat(CBXArchive& ar)
{
    uint8_t format = 0;
    Io(ar, format);
}

// A run of bytes of a fixed size: the memory image of the field.
inline void IoRaw(CBXArchive& ar, void* data, uint32_t size)
{
    if (ar.IsStoring())
        ar.Write(data, size);
    else
        ar.Read(data, size);
}
}  // namespace recio
