#include "base/packs/CommonPack.h"

#include <cstring>

#include "base/log/ErrorReport.h"

namespace
{
constexpr DWORD kCommonPackErrorCode = 0xE0010000u;

alignas(HPACK_CLIENT_HEADER) char s_MainHPack[HPACK_BUFFER_SIZE];
alignas(HPACK_CLIENT_HEADER) char s_RecvHPack[HPACK_BUFFER_SIZE];
alignas(SPACK_CLIENT_HEADER) char s_MainSPack[SPACK_BUFFER_SIZE];
alignas(SPACK_CLIENT_HEADER) char s_RecvSPack[SPACK_BUFFER_SIZE];

// Logs a body longer than `allowed` and gives the length to keep.
WORD CutBody(WORD n, uint32_t allowed, WORD keep, const WORD* pPara, const char* source, int line)
{
    if (pPara)
        OutputBadlyError(kCommonPackErrorCode, source, line,
                         "消息长度(%d)超出打包允许的长度(%d):para[0] = %d, para[1] = %d, para[2] = %d",
                         static_cast<int>(n), static_cast<int>(allowed), pPara[0], pPara[1], pPara[2]);
    else
        OutputBadlyError(kCommonPackErrorCode, source, line, "消息长度(%d)超出打包允许的长度(%d)", static_cast<int>(n),
                         static_cast<int>(allowed));
    return keep;
}

char* FillPack(char* pack, const void* pData, WORD n, const WORD* pPara, bool fillWhenNull)
{
    WritePackHeader(pack, static_cast<WORD>(HPACK_HEADER_SIZE + n), pPara);
    if (pData)
        std::memcpy(pack + HPACK_HEADER_SIZE, pData, n);
    else if (fillWhenNull)
        std::memset(pack + HPACK_HEADER_SIZE, 0x07, n);
    return pack;
}

HPACK_CLIENT_HEADER* FillCommonHPack(char* pack, const void* pData, WORD n, const WORD* pPara)
{
    // The buffer holds 478 body bytes; a longer body is cut rather than written past it.
    if (n > COMMON_HPACK_MAX_BODY)
        n = CutBody(n, COMMON_HPACK_MAX_BODY, COMMON_HPACK_MAX_BODY, pPara, "connectpack_high", __LINE__);
    return reinterpret_cast<HPACK_CLIENT_HEADER*>(FillPack(pack, pData, n, pPara, true));
}

SPACK_CLIENT_HEADER* FillCommonSPack(char* pack, const void* pData, WORD n, const WORD* pPara, bool fillWhenNull)
{
    if (n >= SPACK_MAX_BODY)
        n = CutBody(n, SPACK_MAX_BODY, COMMON_SPACK_CUT_BODY, pPara, "connectpack_sharp", __LINE__);
    return reinterpret_cast<SPACK_CLIENT_HEADER*>(FillPack(pack, pData, n, pPara, fillWhenNull));
}
}  // namespace

HPACK_CLIENT_HEADER* GetMainCommonHPack(const void* pData, WORD wDataSize, const WORD* pPara)
{
    return FillCommonHPack(s_MainHPack, pData, wDataSize, pPara);
}

HPACK_CLIENT_HEADER* GetRecvCommonHPack(const void* pData, WORD wDataSize, const WORD* pPara)
{
    return FillCommonHPack(s_RecvHPack, pData, wDataSize, pPara);
}

SPACK_CLIENT_HEADER* GetMainCommonSPack(const void* pData, WORD wDataSize, const WORD* pPara)
{
    return FillCommonSPack(s_MainSPack, pData, wDataSize, pPara, false);
}

SPACK_CLIENT_HEADER* GetRecvCommonSPack(const void* pData, WORD wDataSize, const WORD* pPara)
{
    return FillCommonSPack(s_RecvSPack, pData, wDataSize, pPara, true);
}
