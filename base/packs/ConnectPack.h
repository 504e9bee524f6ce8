#pragma once
// Pack functions: small packs (488-byte buffers) and large packs (48800-byte buffers) from
// the process-wide pack pools.
//
// A word array holds the message id and three parameters; null means four zeros.
// `bMainThread` picks the pool side (nonzero the first, 0 the second); a pack may be
// destroyed with another flag than it was made with, but always by its own kind.

#include <cstdint>

#include "win32/types.h"

// Message id that restarts the sequence numbering of small packs.
inline constexpr WORD HPACK_SEQUENCE_RESTART_ID = 13014;
// CreateSPack hands bodies up to this size to CreateHPack (unsequenced, so at most
// 484 bytes long); DestroySPack sends packs up to 484 bytes back to the small pool.
inline constexpr uint32_t SPACK_SMALL_ROUTE_MAX_BODY = 474;

// A small pack with the body (left as the buffer held it when `pData` is null). A
// sequenced pack carries the u32 sequence number after the body. Null when n > 474 or no
// buffer can be had.
char* CreateHPack(const void* pData, WORD wDataSize, int bSequence, const WORD* pPara, int bMainThread);
// A small pack with no body, never sequenced.
char* CreateEmptyHPack(const WORD* pPara, int bMainThread);
// Appends n bytes at the pack's end: 1, or 0 (pack unchanged) when the pack would pass
// 488 bytes, or for a null pack or null data.
int AddDataToHPack(char* pPack, const void* pData, WORD wDataSize);
// Returns a small pack to the pool; null is ignored.
void DestroyHPack(char* pPack, int bMainThread);
// Resets a pack to an empty header with the given words.
void CleanUpHPack(char* pPack, const WORD* pPara);
void CleanUpSPack(char* pPack, const WORD* pPara);

// Copies a received pack (its u16 length first) over a small pack, typically one of
// CreateEmptyHPack. The length must be 10 to 488 and within `nAvailable` bytes at `pSrc`;
// the copied length, or 0 (pack unchanged).
int CopyRecvDataToHPack(char* pPack, const void* pSrc, uint32_t nAvailable);

// A pack for a body of up to 48790 bytes: bodies up to 474 bytes get a small pack,
// larger ones a large pack (body bytes 0x07 when `pData` is null). Null when n > 48790.
char* CreateSPack(const void* pData, WORD wDataSize, const WORD* pPara, int bMainThread);
// Returns a pack of CreateSPack to the pool of its buffer size; null is ignored.
void DestroySPack(char* pPack, int bMainThread);

// Limits of the pools for the run mode; the argument is not used.
void AdjustClientSwitchHPackPoolLimit(int = 0);
void AdjustServerSwitchHPackPoolLimit(int = 0);
void AdjustClientSwitchSPackPoolLimit(int = 0);
void AdjustServerSwitchSPackPoolLimit(int = 0);
