#pragma once
// Count checks for the environment's stored lists: a count read from a file must fit in the
// bytes still left before anything is allocated for it; otherwise the archive's end-of-file
// exception is thrown.

#include <cstdint>

#include "base/tables/ArchiveBounds.h"
#include "system/scene/GridObjFormLegacy.h"

inline void EnvCheckLeft(CBXArchive& ar, uint64_t count, uint64_t itemBytes)
{
    ArchiveCheckLeft(ar, count, itemBytes);
}

inline void EnvCheckLeft(CArchive& ar, uint64_t count, uint64_t itemBytes)
{
    GridObjLegacyCheckLeft(ar, count, itemBytes);
}
