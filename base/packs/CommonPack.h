#pragma once
// Common packs: four static packs that need no pool, one small and one large for the main
// thread and for the receive thread. Each call refills and returns the same pack.

#include "base/packs/PackHeader.h"
#include "win32/types.h"

// Longest bodies the common packs keep: a longer one is logged and cut.
inline constexpr uint32_t COMMON_HPACK_MAX_BODY = HPACK_BUFFER_SIZE - HPACK_HEADER_SIZE;  // 478
inline constexpr uint32_t COMMON_SPACK_CUT_BODY = 48788;

// Small: body bytes 0x07 when `pData` is null.
HPACK_CLIENT_HEADER* GetMainCommonHPack(const void* pData, WORD wDataSize, const WORD* pPara);
HPACK_CLIENT_HEADER* GetRecvCommonHPack(const void* pData, WORD wDataSize, const WORD* pPara);
// Large: a body of 48790 bytes or more keeps 48788. With null `pData` the receive pack's
// body bytes are 0x07 and the main pack's are left as they were.
SPACK_CLIENT_HEADER* GetMainCommonSPack(const void* pData, WORD wDataSize, const WORD* pPara);
SPACK_CLIENT_HEADER* GetRecvCommonSPack(const void* pData, WORD wDataSize, const WORD* pPara);
