#pragma once
// CObjManager: a serializable list of CRIDs kept in a pointer array. A CRID is stored as a
// pointer-sized value widened from 32 bits; CRID 0 is stored as 0xFFFFFFFF because a zero
// pointer marks a free slot, and CRID 0xFFFFFFFF is never stored.

#include "brelix/PointerArray.h"
#include "win32/types.h"

class CBXArchive;

class CObjManager : public CPointerArray
{
public:
    static constexpr uint32_t kVersion = 1;
    // The largest slot count, grow step or shrink floor a stored record may ask for.
    static constexpr DWORD kMaxStoredSlots = 1u << 20;

    // Appends (growing the array); the slot, or 0xFFFFFFFF for CRID 0xFFFFFFFF.
    DWORD AttachObj(DWORD dwCRID);
    // Removes the entry holding the CRID; 0 for CRID 0xFFFFFFFF or when none holds it.
    int DetachObj(DWORD dwCRID);
    int DetachObjByIndex(DWORD dwSlot);
    // 0xFFFFFFFF for a free slot.
    DWORD GetObjCRID(DWORD dwSlot) const;

    // Version, the five build arguments, the count and the CRIDs in slot order. Loading
    // rebuilds the array with the stored arguments; a record asking for more than
    // kMaxStoredSlots slots is logged, leaves the array released and throws the archive's
    // end-of-data exception, so that the record holding it is refused whole. A short record
    // throws the same exception after the CRIDs read so far are attached.
    void Serialize(CBXArchive& ar);
};
