#include "base/packs/ConnectPack.h"

#include <cstring>

#include "base/packs/PackHeader.h"
#include "base/packs/SwitchPackPool.h"

namespace
{
// Sequence number of the next sequenced small pack; main thread only.
DWORD s_dwSequence = 1;

WORD ReadPackSize(const void* pack)
{
    WORD size;
    std::memcpy(&size, pack, sizeof(size));
    return size;
}
}  // namespace

char* CreateHPack(const void* pData, WORD wDataSize, int bSequence, const WORD* pPara, int bMainThread)
{
    if (wDataSize > HPACK_MAX_BODY) return nullptr;
    char* pack = g_SwitchHPackPool.GetBuffer(bMainThread);
    if (!pack) return nullptr;
    const uint32_t extra = bSequence ? HPACK_SEQUENCE_SIZE : 0;
    WritePackHeader(pack, static_cast<WORD>(HPACK_HEADER_SIZE + wDataSize + extra), pPara);
    if (pPara && pPara[0] == HPACK_SEQUENCE_RESTART_ID) s_dwSequence = 1;
    if (pData && wDataSize > 0) std::memcpy(pack + HPACK_HEADER_SIZE, pData, wDataSize);
    if (bSequence)
    {
        std::memcpy(pack + HPACK_HEADER_SIZE + wDataSize, &s_dwSequence, sizeof(s_dwSequence));
        ++s_dwSequence;
    }
    return pack;
}

char* CreateEmptyHPack(const WORD* pPara, int bMainThread)
{
    char* pack = g_SwitchHPackPool.GetBuffer(bMainThread);
    if (pack) WritePackHeader(pack, HPACK_HEADER_SIZE, pPara);
    return pack;
}

int AddDataToHPack(char* pPack, const void* pData, WORD wDataSize)
{
    if (!pPack) return 0;
    const WORD size = ReadPackSize(pPack);
    if (static_cast<uint32_t>(size) + wDataSize > HPACK_BUFFER_SIZE) return 0;
    if (wDataSize == 0) return 1;
    if (!pData) return 0;
    std::memcpy(pPack + size, pData, wDataSize);
    const WORD grown = static_cast<WORD>(size + wDataSize);
    std::memcpy(pPack, &grown, sizeof(grown));
    return 1;
}

void DestroyHPack(char* pPack, int bMainThread)
{
    g_SwitchHPackPool.ReturnBuffer(pPack, bMainThread);
}

void CleanUpHPack(char* pPack, const WORD* pPara)
{
    if (pPack) WritePackHeader(pPack, HPACK_HEADER_SIZE, pPara);
}

void CleanUpSPack(char* pPack, const WORD* pPara)
{
    if (pPack) WritePackHeader(pPack, HPACK_HEADER_SIZE, pPara);
}

int CopyRecvDataToHPack(char* pPack, const void* pSrc, uint32_t nAvailable)
{
    if (!pPack || !pSrc || nAvailable < sizeof(WORD)) return 0;
    const WORD size = ReadPackSize(pSrc);
    if (size < HPACK_HEADER_SIZE || size > HPACK_BUFFER_SIZE || size > nAvailable) return 0;
    std::memcpy(pPack, pSrc, size);
    return size;
}

char* CreateSPack(const void* pData, WORD wDataSize, const WORD* pPara, int bMainThread)
{
    if (wDataSize > SPACK_MAX_BODY) return nullptr;
    if (wDataSize <= SPACK_SMALL_ROUTE_MAX_BODY) return CreateHPack(pData, wDataSize, 0, pPara, bMainThread);
    char* pack = g_SwitchSPackPool.GetBuffer(bMainThread);
    if (!pack) return nullptr;
    WritePackHeader(pack, static_cast<WORD>(HPACK_HEADER_SIZE + wDataSize), pPara);
    if (pData)
        std::memcpy(pack + HPACK_HEADER_SIZE, pData, wDataSize);
    else
        std::memset(pack + HPACK_HEADER_SIZE, 0x07, wDataSize);
    return pack;
}

void DestroySPack(char* pPack, int bMainThread)
{
    if (!pPack) return;
    if (ReadPackSize(pPack) <= HPACK_HEADER_SIZE + SPACK_SMALL_ROUTE_MAX_BODY)
        DestroyHPack(pPack, bMainThread);
    else
        g_SwitchSPackPool.ReturnBuffer(pPack, bMainThread);
}

void AdjustClientSwitchHPackPoolLimit(int)
{
    g_SwitchHPackPool.AdjustClientLimit();
}
void AdjustServerSwitchHPackPoolLimit(int)
{
    g_SwitchHPackPool.AdjustServerLimit();
}
void AdjustClientSwitchSPackPoolLimit(int)
{
    g_SwitchSPackPool.AdjustClientLimit();
}
void AdjustServerSwitchSPackPoolLimit(int)
{
    g_SwitchSPackPool.AdjustServerLimit();
}
