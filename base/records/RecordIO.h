#pragma once
// Field helpers of the record layouts: one call stores or loads, after the archive's mode.
//
// Packed records cannot bind their members to references, so fields go through their
// memory image: the bytes of a little-endian field are its wire bytes.

#include <cstdint>

#include "brelix/BXArchive.h"

// Stores or loads `size` bytes at `field`.
inline void SerializeRaw(CBXArchive& ar, void* field, uint32_t size)
{
    if (ar.IsStoring())
        ar.Write(field, size);
    else
        ar.Read(field, size);
}

// The leading format byte: written as 0, read and ignored.
inline void SerializeFormatByte(CBXArchive& ar)
{
    uint8_t format = 0;
    if (ar.IsStoring())
        ar << format;
    else
        ar >> format;
}

// The same helpers in one namespace, for Serialize bodies that write and read the same fields
// in the same order.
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

inline void IoFormat(CBXArchive& ar)
{
    SerializeFormatByte(ar);
}

inline void IoRaw(CBXArchive& ar, void* data, uint32_t size)
{
    SerializeRaw(ar, data, size);
}
}  // namespace recio
