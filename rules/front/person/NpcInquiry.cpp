#include "rules/front/person/NpcInquiry.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/KVPerson.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr const char* kNpcChatSource = "KVNpcChatMng";
constexpr DWORD kNpcChatError = 0xE0010000u;
constexpr int kNpcInquiryNotice = 39;

std::list<SNpcInquiry>& NpcInquiryList()
{
    static std::list<SNpcInquiry> list;
    return list;
}

int ReportTooManyOptions()
{
    return OutputError(kNpcChatError, kNpcChatSource, __LINE__, "NPC的对话项数超过了最大允许数:%d",
                       SNpcInquiry::MAX_OPTIONS);
}

void NoticeNpc(DWORD npcCRID)
{
    if (CKVPerson* npc = CKVOperatorMng::GetPersonByCRID(static_cast<int>(npcCRID)))
        CKVSubEffectNewMng::SendPropChangeMsg(kNpcInquiryNotice, npc->GetActorCRID());
}
}  // namespace

int SNpcInquiry::AddOption(NpcInquiryHandler handler, DWORD itemID)
{
    if (nOptionCount >= MAX_OPTIONS)
    {
        ReportTooManyOptions();
        return -1;
    }
    dwOptionItemID[nOptionCount] = itemID;
    pfnHandler[nOptionCount] = handler;
    return nOptionCount++;
}

SNpcInquiryText* SNpcInquiry::StoreText(const char16_t* text)
{
    size_t length = std::char_traits<char16_t>::length(text);
    if (length > SNpcInquiryText::MAX_CHARS)
    {
        OutputError(kNpcChatError, kNpcChatSource, __LINE__, "NPC对话长度超出最大长度%d，自动被截断",
                    SNpcInquiryText::MAX_CHARS + 1);
        length = SNpcInquiryText::MAX_CHARS;
    }
    auto record = std::make_unique<SNpcInquiryText>();
    record->dwItemID = static_cast<uint32_t>(nNextItemID);
    std::copy_n(text, length, record->szText);
    pTexts[nTextCount] = std::move(record);
    return pTexts[nTextCount++].get();
}

int SNpcInquiry::AddText(NpcInquiryHandler handler, const char16_t* text)
{
    if (nTextCount >= MAX_TEXTS)
    {
        ReportTooManyOptions();
        return -1;
    }
    if (!text || !*text)
    {
        OutputError(kNpcChatError, kNpcChatSource, __LINE__, "NPC的对话内容为空");
        return -1;
    }
    const int index = AddOption(handler, static_cast<DWORD>(nNextItemID));
    StoreText(text);
    ++nNextItemID;
    return index;
}

void SNpcInquiry::Reply(DWORD itemID, DWORD value)
{
    dwReplyItemID = itemID;
    dwReplyValue = value;
}

int SNpcInquiry::ReplyText(const char16_t* text, DWORD value)
{
    if (nTextCount >= MAX_TEXTS) return ReportTooManyOptions();
    if (!text || !*text) return OutputError(kNpcChatError, kNpcChatSource, __LINE__, "NPC的对话内容为空");
    dwReplyItemID = static_cast<uint32_t>(nNextItemID);
    dwReplyValue = value;
    StoreText(text);
    ++nNextItemID;
    return 1;
}

void SNpcInquiry::Reset()
{
    nOptionCount = 0;
    dwReplyItemID = 0;
    dwReplyValue = 0xFFFFFFFFu;
    nNextItemID = FIRST_TEXT_ID;
    for (auto& text : pTexts) text.reset();
    nTextCount = 0;
}

void SNpcInquiry::Begin(DWORD npcCRID)
{
    Reset();
    dwNpcCRID = npcCRID;
    NoticeNpc(npcCRID);
}

int SNpcInquiry::Send(int netID)
{
    if (nOptionCount < 1 && dwReplyItemID == 0) return 0;
    nOptionCount = std::min(nOptionCount, MAX_OPTIONS);
    for (int i = 0; i < nTextCount; ++i)
    {
        if (!pTexts[i]) continue;
        uint8_t body[4 + sizeof(SNpcInquiryText)];
        std::memcpy(body, &dwNpcCRID, 4);
        std::memcpy(body + 4, pTexts[i].get(), sizeof(SNpcInquiryText));
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, netID, PACK_ID, 1, 1, 0xFFFF, body, sizeof(body));
        pTexts[i].reset();
    }
    nTextCount = 0;
    std::vector<uint32_t> body;
    body.push_back(dwNpcCRID);
    body.push_back(dwReplyValue);
    body.push_back(dwReplyItemID);
    body.insert(body.end(), dwOptionItemID, dwOptionItemID + std::max(nOptionCount, 0));
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, netID, PACK_ID, static_cast<WORD>(nOptionCount), 0, 0xFFFF,
                                       body.data(), static_cast<int>(body.size() * sizeof(uint32_t)));
    return 1;
}

int SNpcInquiry::Select(DWORD itemID)
{
    CKVPerson* npc = GetNpc();
    if (!npc) return -1;
    for (int i = 0; i < std::min(nOptionCount, MAX_OPTIONS); ++i)
    {
        if (dwOptionItemID[i] != itemID) continue;
        if (!pfnHandler[i]) break;  // the first option of that ID decides
        // The handler may end the dialogue: nothing of it is read afterwards.
        return (npc->*pfnHandler[i])();
    }
    Reset();
    return -1;
}

CKVPerson* SNpcInquiry::GetNpc() const
{
    return CKVOperatorMng::GetPersonByCRID(static_cast<int>(dwNpcCRID));
}

SNpcInquiry* OpenNpcInquiry()
{
    return &NpcInquiryList().emplace_back();
}

void CloseNpcInquiry(SNpcInquiry* inquiry)
{
    std::list<SNpcInquiry>& list = NpcInquiryList();
    auto it = std::find_if(list.begin(), list.end(), [inquiry](const SNpcInquiry& x) { return &x == inquiry; });
    if (it == list.end()) return;
    NoticeNpc(it->dwNpcCRID);
    it->Reset();
    list.erase(it);
}

size_t NpcInquiryCount()
{
    return NpcInquiryList().size();
}
