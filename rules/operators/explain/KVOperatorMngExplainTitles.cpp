// Client requests that show or change titles (4383, 4384) and show another player's worn
// item (4375).

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/records/TradePraiseInfo.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/operators/ClientRequest.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr const char* kTitleReqSource = "KVOperatorMng_Explain";
constexpr DWORD kTitleReqErrorCode = 0xE0010000u;
constexpr DWORD kTitleReqRefusedCode = 0x50010002u;
constexpr int kTitleReqOwn = 10000;
constexpr int kTitleReqFixed = 10010;
constexpr int kTitleReqOwnMax = 8;
constexpr int kTitleReqShowMax = 19;
constexpr WORD kTitleReqMsgNotice = 13543;
constexpr WORD kTitleReqMsgList = 13544;
constexpr WORD kTitleReqMsgOwn = 13759;
constexpr WORD kTitleReqMsgShow = 1074;
constexpr int kTitleReqShowWords = 14;
constexpr int kTitleReqRecordSize = 4096;
constexpr int kOtherItemRequestSize = 16;
constexpr int kOtherItemRecordMax = 6265;
constexpr int kOtherItemEquipPanel = 3;
constexpr WORD kOtherItemMsg = 13511;

// The body's wide text up to its terminator or the body's end.
std::u16string TitleReqText(const SClientRequest& req)
{
    std::u16string text;
    for (int at = 0; req.Has(at, 2); at += 2)
    {
        const char16_t c = static_cast<char16_t>(req.pData[at] | req.pData[at + 1] << 8);
        if (c == 0) break;
        text.push_back(c);
    }
    return text;
}

bool TitleReqMayEdit(const CKVPlayer* player)
{
    return player->GetPrestigeLevel() >= gFormulaParaSet.EditPraisePrestigeLevel;
}

void TitleReqSetOwn(CKVPlayer* player, const SClientRequest& req)
{
    const std::u16string text = TitleReqText(req);
    if (text.size() > static_cast<size_t>(kTitleReqOwnMax) || !player->AddUserPraise(kTitleReqOwn, text.c_str()))
        return;
    char16_t own[kTitleReqOwnMax + 1] = {};
    int length = kTitleReqOwnMax + 1;
    if (!player->GetOwnDefinePraise(own, length))
    {
        OutputError(kTitleReqErrorCode, kTitleReqSource, __LINE__, "得到用户的自定义称号失败：刚才添加成功了");
        return;
    }
    own[std::min(length, kTitleReqOwnMax)] = 0;
    const int chars = std::min(length, kTitleReqOwnMax) + 1;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kTitleReqMsgNotice, 2, 0xFFFF,
                                       static_cast<WORD>(chars), own, static_cast<WORD>(chars * 2));
    if (player->GetMainPraiseIndex() != kTitleReqOwn) return;
    int words[kTitleReqShowWords] = {2, player->GetActorCRID(), chars};
    std::memcpy(words + 3, own, static_cast<size_t>(chars) * 2);
    SendHostMessage(kTitleReqMsgShow, words, kTitleReqShowWords);
}

void TitleReqOperate(CKVPlayer* player, const SClientRequest& req)
{
    int32_t id = -1;
    switch (req.wP1)
    {
        case 0:
            if (req.I32(0, id)) player->SetMainPraiseIndex(id);
            break;
        case 1:
            if (TitleReqMayEdit(player)) player->SetMainPraiseIndex(kTitleReqOwn);
            break;
        case 2:
            if (TitleReqMayEdit(player)) TitleReqSetOwn(player, req);
            break;
        case 5:
            player->DelPraise(kTitleReqOwn);
            break;
        case 6:
            player->SetMainPraiseIndex(kTitleReqFixed);
            break;
        case 7:
            player->SetMainPraiseIndex(-1);
            break;
        default:
            break;
    }
}

float TitleReqBonusFloat(const SPraiseInfo& praise)
{
    float value = 0.0f;
    std::memcpy(&value, &praise.nBonusValue, sizeof(value));
    return value;
}

// The other player's system titles and own title into the record; the main title's place
// among them, or -1.
int TitleReqFillRecord(const CKVPlayer& other, CTradePraiseInfo& record)
{
    int mainPos = -1;
    uint32_t count = 0;
    auto it = record.begin();
    const uint32_t capacity = record.GetLength();
    for (const SPraiseInfo& praise : other.GetPraiseList())
    {
        const bool effect = praise.nBonusKind == 1 || praise.nBonusKind == 2;
        const uint32_t size = SSysPraise::kHeadSize + (effect ? static_cast<uint32_t>(sizeof(SPraiseEffect)) : 0);
        if (it.GetPos() + size > capacity) break;
        SSysPraise head{};
        head.dwReserve = 0;
        head.dwPraiseID = praise.dwPraiseID;
        head.dwInfoTextID = praise.dwTextID;
        head.nLeftMinutes = praise.nMinutes;
        head.dwEffectNum = effect ? 1 : 0;
        auto* bytes = reinterpret_cast<uint8_t*>(&record) + it.GetPos();
        std::memcpy(bytes, &head, sizeof(head));
        if (effect)
        {
            SPraiseEffect value{};
            value.dwEffectID = static_cast<uint32_t>(praise.nBonusTarget);
            value.fValue = praise.nBonusKind == 1 ? static_cast<float>(praise.nBonusValue) : TitleReqBonusFloat(praise);
            value.byMode = praise.nBonusKind == 1 ? 1 : 0;
            std::memcpy(bytes + SSysPraise::kHeadSize, &value, sizeof(value));
        }
        if (static_cast<int>(praise.dwPraiseID) == other.GetMainPraiseIndex()) mainPos = static_cast<int>(count);
        ++count;
        record.resize(count);
        ++it;
    }
    record.SetEnd(it);
    return mainPos;
}

void TitleReqList(CKVPlayer* player, const SClientRequest& req)
{
    int32_t globalID = -1;
    if (!req.I32(0, globalID)) return;
    CKVPlayer* other = CKVOperatorMng::GetPlayerByGlobalID(globalID);
    if (!other)
    {
        OutputWarning(kTitleReqRefusedCode, kTitleReqSource, __LINE__, "查找用户失败，全局ID(%d)", globalID);
        return;
    }
    char16_t own[kTitleReqShowMax + 1] = {};
    int ownLength = kTitleReqShowMax;
    if (!other->GetOwnDefinePraise(own, ownLength)) ownLength = 0;
    ownLength = std::clamp(ownLength, 0, kTitleReqShowMax);
    own[ownLength] = 0;

    alignas(8) static uint8_t s_titleRecord[kTitleReqRecordSize];
    CTradePraiseInfo* record =
        CTradePraiseInfo::Create(s_titleRecord, kTitleReqRecordSize, static_cast<uint32_t>(other->IDGlobal()), own);
    if (!record) return;
    const int mainPos = TitleReqFillRecord(*other, *record);
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kTitleReqMsgList,
                                       static_cast<WORD>(record->size()), static_cast<WORD>(mainPos),
                                       static_cast<WORD>(record->GetUserPraiseLength()), record, record->GetLength());
    const int main = other->GetMainPraiseIndex();
    const WORD kind = main == kTitleReqFixed ? 1 : main == -1 ? 2 : 0;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kTitleReqMsgOwn, kind,
                                       static_cast<WORD>(ownLength), static_cast<WORD>(ownLength), own,
                                       static_cast<WORD>(ownLength * 2));
}

void OtherPlayerItem(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    static uint8_t s_otherItemBuffer[kOtherItemRequestSize + kOtherItemRecordMax];
    int32_t request[4] = {};
    if (!req.I32s(0, request, 4)) return;
    std::memcpy(s_otherItemBuffer, req.pData, kOtherItemRequestSize);
    CKVPlayer* other = CKVOperatorMng::GetPlayerByGlobalID(request[0]);
    if (!other || request[1] != kOtherItemEquipPanel) return;
    CKVItem* item = CKVOperatorMng::GetItemByPanelPos(other, kOtherItemEquipPanel, request[2], request[3]);
    if (!item) return;
    mng.m_ItemWholeInfo.Clear();
    if (item->FillSTOCWholeData(mng.m_ItemWholeInfo) != 1)
    {
        OutputError(kTitleReqErrorCode, kTitleReqSource, __LINE__,
                    "查看其他玩家道具：道具填充有误[1]！道具ID<%d>，角色GlboleID<%d>，UserID<%d>", item->GetInt(3),
                    other->IDGlobal(), static_cast<int>(other->IDUser()));
        return;
    }
    const int length = mng.m_ItemWholeInfo.SaveToBuffer(s_otherItemBuffer + kOtherItemRequestSize, kOtherItemRecordMax);
    if (length < 0)
    {
        OutputError(kTitleReqErrorCode, kTitleReqSource, __LINE__,
                    "查看其他玩家道具：道具填充有误[2]！道具ID<%d>，角色GlboleID<%d>，UserID<%d>", item->GetInt(3),
                    other->IDGlobal(), static_cast<int>(other->IDUser()));
        return;
    }
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kOtherItemMsg, 0xFFFF, 0xFFFF,
                                       static_cast<WORD>(length), s_otherItemBuffer,
                                       static_cast<WORD>(kOtherItemRequestSize + length));
}
}  // namespace

namespace client_request
{
int TitleRow(CKVOperatorMng& mng, CKVPlayer* player, const SClientRequest& req)
{
    switch (req.wID)
    {
        case 4375:
            OtherPlayerItem(mng, player, req);
            return 1;
        case 4383:
            TitleReqOperate(player, req);
            return 1;
        case 4384:
            TitleReqList(player, req);
            return 1;
        default:
            return -1;
    }
}
}  // namespace client_request
