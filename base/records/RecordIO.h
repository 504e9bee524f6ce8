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
