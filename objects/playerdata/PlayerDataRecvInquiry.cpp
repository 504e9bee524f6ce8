// Received NPC conversations: the header, the options and the dialog's opening and end.

#include <algorithm>
#include <cstring>

#include "objects/playerdata/PlayerData.h"

namespace
{
// Copies at most `keep` bytes of a name of `length` bytes, terminated.
void CopyInquiryName(char* out, const uint8_t* name, int length, int keep)
{
    const int n = std::min(length, keep);
    std::memcpy(out, name, static_cast<size_t>(n));
    out[n] = 0;
}
}  // namespace

long CPlayerData::ReceiveAddInquiryHeaderMsg(const void* data, int length, int characters)
{
    m_Inquiry.Cleanup();
    char16_t header[SPDInquiry::HEADER_LEN] = {};
    if (data && characters > 0 && length > 0)
    {
        const int n = std::min({characters, SPDInquiry::HEADER_LEN - 1, length / 2});
        std::memcpy(header, data, static_cast<size_t>(n) * 2);
    }
    m_Inquiry.SetInquiryHeader(header);
    return S_OK;
}

long CPlayerData::ReceiveAddInquiryMsg(const void* data, int length, int npcNameLength, int optionNameLength,
                                       int textCharacters)
{
    if (!data || length < 4 || npcNameLength < 0 || optionNameLength < 0) return E_FAIL;
    const int64_t textBytes = textCharacters >= 0 ? static_cast<int64_t>(textCharacters) * 2 : 4;
    if (4 + static_cast<int64_t>(npcNameLength) + optionNameLength + textBytes > length) return E_FAIL;
    const auto* bytes = static_cast<const uint8_t*>(data);
    DWORD crid;
    std::memcpy(&crid, bytes, 4);
    char npc[SPDInquiry::NAME_LEN];
    CopyInquiryName(npc, bytes + 4, npcNameLength, SPDInquiry::NAME_LEN - 1);
    char option[SPDInquiry::NAME_LEN];
    CopyInquiryName(option, bytes + 4 + npcNameLength, optionNameLength, SPDInquiry::NAME_LEN - 1);
    const uint8_t* rest = bytes + 4 + npcNameLength + optionNameLength;
    m_Inquiry.SetNpcCRID(crid);
    m_Inquiry.SetNpcName(npc);
    if (textCharacters >= 0)
    {
        char16_t text[SPDInquiry::TEXT_LEN] = {};
        std::memcpy(text, rest, static_cast<size_t>(std::min(textCharacters, SPDInquiry::TEXT_LEN - 1)) * 2);
        m_Inquiry.AddInquiry(option, text);
    }
    else
    {
        // An option without its own text carries a text id.
        DWORD textID;
        std::memcpy(&textID, rest, 4);
        m_Inquiry.AddInquiry(option, textID);
    }
    return S_OK;
}

long CPlayerData::ReceiveShowInquiryDlgMsg(int p1, const void* data, int length)
{
    if (!m_pMsgCallBack) return 0;
    return m_pMsgCallBack(13019, p1, 0, 0, data, length, nullptr);
}

long CPlayerData::ReceiveEndInquiryMsg()
{
    if (!m_pMsgCallBack) return 1;
    return m_pMsgCallBack(13017, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0, nullptr);
}
