#pragma once
// Size checks of a loading archive, made before a count or a size read from a file is used
// to allocate.

#include <cstdint>

class CBXArchive;

// Bytes of the archive's file not yet read (of an archive without a file, its bytes not yet
// read). Hands the bytes read ahead back to the file, so call it once per count, not once
// per value.
uint64_t ArchiveBytesLeft(CBXArchive& ar);

// Throws the archive's end-of-file exception unless `count` items of at least `itemBytes`
// bytes each can still follow in the file.
void ArchiveCheckLeft(CBXArchive& ar, uint64_t count, uint64_t itemBytes);
