#include "base/records/ChatPackConvert.h"

#include <cstring>
#include <memory>

#include "base/records/ChatLine.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"

namespace
{
constexpr uint32_t kFileSize = 256;
constexpr uint32_t kFileGrowStep = 256;
constexpr uint32_t kArchiveBuffer = 4096;
}  // namespace

int FormChatToPack(void* pDest, int* pLen, WORD wChannel, const char16_t* pText, const char16_t*,
                   const char16_t* pChatName)
{
    if (!pDest || !pLen) return 0;
    auto line = std::make_unique<SChatCtoSInfo>();
    line->wChannel = wChannel;
    line->SetChatName(pChatName);
    line->SetChatText(pText);

    CBXMemoryFile file;
    if (FAILED(file.Create(kFileSize, kFileGrowStep))) return 0;
    try
    {
        CBXArchive ar(&file, CBXArchive::store, kArchiveBuffer);
        if (!line->Serialize(ar)) return 0;
        ar.Close();
    }
    catch (...)
    {
        return 0;
    }
    const int64_t size = file.GetLength();
    if (size > CHAT_PACK_MAX_SIZE) return 0;
    std::memcpy(pDest, file.GetBuffer(), static_cast<size_t>(size));
    *pLen = static_cast<int>(size);
    return 1;
}

int FormPackToChat(const void* pData, int nLen, WORD* pChannel, char16_t* pText, WORD* pTextLen, char16_t* pName,
                   WORD* pNameLen, DWORD* pSenderID)
{
    if (!pData || nLen <= 0) return 0;
    CBXMemoryFile file;
    if (FAILED(file.CreateOnExternBuffer(pData, static_cast<uint32_t>(nLen)))) return 0;
    auto line = std::make_unique<SChatStoCInfo>();
    try
    {
        CBXArchive ar(&file, CBXArchive::load, kArchiveBuffer);
        if (!line->Serialize(ar)) return 0;
    }
    catch (...)
    {
        return 0;
    }
    // The texts of a loaded line end in 0 within their arrays.
    if (pChannel) *pChannel = line->wChannel;
    if (pText) std::memcpy(pText, line->wszText, sizeof(line->wszText));
    if (pTextLen) *pTextLen = line->wTextLen;
    if (pName) std::memcpy(pName, line->wszName, sizeof(line->wszName));
    if (pNameLen) *pNameLen = line->wNameLen;
    if (pSenderID) *pSenderID = line->dwSenderID2;
    return 1;
}
