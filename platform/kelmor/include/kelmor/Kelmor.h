#pragma once
// Tagged allocation.
//
// Every block is allocated under a text tag that names its owner (by convention the
// owner's source header, "__ALLOC__SCENE_H__"). Tags are matched by their text, so
// two literals with the same text share one set of figures. A null tag counts as "".
//
// Blocks are aligned for any fundamental type. Allocation and freeing are thread-safe.
// The per-tag figures serve the memory statistics; the process-wide allocation count
// lets a caller prove that a code path allocates nothing.

#include <cstddef>
#include <cstdint>

// Usage figures of one tag. The tag name points at text kept by the allocator for the
// life of the process.
struct SKMTagUsage
{
    const char* pszTag;     // tag name
    uint32_t dwCurSize;     // bytes now allocated under the tag
    uint32_t dwCurBlocks;   // blocks now allocated under the tag
    uint32_t dwMaxSize;     // highest value dwCurSize has reached
    uint32_t dwMaxBlocks;   // highest value dwCurBlocks has reached
    uint32_t dwAllocCount;  // allocations made under the tag so far
};
// Byte counts and counts above 4294967295 are reported as 4294967295.

// A block of `size` bytes under `tag`; null when the memory cannot be had.
// A size of 0 gives a distinct block of no usable bytes.
void* KM_Alloc(size_t size, const char* tag);

// A tag's handle, for callers that allocate often under one tag: KM_AllocTagged with it
// counts exactly as KM_Alloc with the tag's text, without looking the text up. Finding a
// handle counts as the tag's first use; the handle lives for the whole process.
// With spareBlocks > 0 the tag keeps up to that many freed blocks of one size and hands
// them out again to KM_AllocTagged (a tag keeps the highest number asked for); kept blocks
// count as freed in the figures.
struct SKMTag;
SKMTag* KM_GetTag(const char* tag, uint32_t spareBlocks = 0);

// As KM_Alloc under the tag of `tag` (from KM_GetTag); null for a null handle.
void* KM_AllocTagged(size_t size, SKMTag* tag);

// Frees a block of KM_Alloc or KM_AllocTagged; null is ignored. The block records its own size and tag.
void KM_Free(void* block);

// As KM_Free; the size and tag the caller allocated with are accepted for callers that
// keep them, and the block's own record decides.
void KM_Free(void* block, size_t size, const char* tag);

// Fills up to `maxTags` entries, one per tag ever used, in the order the tags were
// first used; returns the number of entries filled. With a null array or maxTags <= 0,
// returns the number of tags without filling anything.
int KM_GetMemUsage(SKMTagUsage* usage, int maxTags);

// The figures of one tag; 0 when the tag was never used (the entry is then zeroed),
// else 1.
int KM_GetTagUsage(const char* tag, SKMTagUsage* usage);

// Number of successful KM_Alloc calls in the process so far.
uint64_t KM_GetAllocCount();
