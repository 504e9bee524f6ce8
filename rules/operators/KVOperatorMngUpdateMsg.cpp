// The operator manager's item update messages: whole panels, single items, removed cells
// and stack counts to the player's client.

#include "base/log/ErrorReport.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVChildren.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/operators/compound/CompoundScan.h"

namespace
{
constexpr const char* kUpdateMsgSource = "KVOperatorMng";
constexpr DWORD kUpdateMsgErr = 0xE0010000u;
constexpr WORD kPackWholeInfo = 13324;
constexpr WORD kPackRemoveCell = 13327;
constexpr WORD kPackStackCount = 13329;
constexpr WORD kPackSkillPanel = 13360;
constexpr WORD kPackCompoundPreview = 13393;
constexpr int kSkillPanel = 4;
constexpr int kCompoundPanel = 12;
constexpr int kLastUpdatePanel = 52;
constexpr int kSkillPairs = 24;

void ReportUpdateFailure(int step, const CKVItem* item, const CKVPlayer* player)
{
    OutputError(kUpdateMsgErr, kUpdateMsgSource, __LINE__,
                "道具的信息有误[%d]，传输DUD_STOC_UPDATE_SKILL_LIST消息失败！道具ID<%d>，角色GlboleID<%d>，UserID<%d>",
                step, item->GetInt(3), player->IDGlobal(), static_cast<int>(player->IDUser()));
}

const CKVPlayer* AsUpdatePlayer(const CKVPerson* person)
{
    return person && person->GetType() == KV_TYPE_PLAYER ? static_cast<const CKVPlayer*>(person) : nullptr;
}

int SendRemoveCell(const CKVPlayer* player, int panel, int x, int y)
{
    const int32_t body[3] = {panel, x, y};
    return ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kPackRemoveCell, 1, 0xFFFF, 0xFFFF, body,
                                              sizeof(body));
}
}  // namespace

int IsItemPanel(int panel)
{
    return (panel >= 0 && panel <= 3) || (panel >= 9 && panel <= 13) || (panel >= 15 && panel <= 23) ||
                   (panel >= 25 && panel <= 51)
               ? 1
               : 0;
}

int IsShortcutPanel(int panel)
{
    return panel >= 5 && panel <= 7 ? 1 : 0;
}

int IsSkillPanel(int panel)
{
    return panel == kSkillPanel ? 1 : 0;
}

int CKVOperatorMng::SendUpdateItemInfoMsg(CKVPerson* person, int panel, int x, int y, int flag)
{
    const CKVPlayer* player = AsUpdatePlayer(person);
    if (!player) return -1;
    const CAutoPanel handle = person->GetItemPanel(panel);
    const CKVChildren* children = handle.get();
    if (!children) return -1;

    if (panel == kSkillPanel)
    {
        int32_t pairs[kSkillPairs * 2];
        const SSkillData& skills = person->GetSkillData();
        for (int k = 0; k < kSkillPairs; ++k)
        {
            pairs[2 * k] = skills.GetSkillID(static_cast<DWORD>(k));
            pairs[2 * k + 1] = skills.GetSkillLv(static_cast<DWORD>(k));
        }
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kPackSkillPanel, kSkillPairs, 0, 0, pairs,
                                           sizeof(pairs));
        return 1;
    }
    if (!IsItemPanel(panel)) return 1;

    std::vector<int> pages;
    player->GetItemPanelArray(&panel, 1, pages, 0);
    bool owned = false;
    for (int page : pages) owned = owned || page == panel;
    if (!owned) return 1;

    const bool oneCell = x >= 0 && y >= 0;
    WORD records = 0;
    int used = 0;
    int packFlag = flag;
    for (POSITION pos = children->GetHeadPosChild(); pos;)
    {
        const int id = children->GetNextChild(pos);
        if (id < 1) continue;
        CKVItem* item = GetItemByID(id);
        if (!item) continue;
        if (oneCell && (item->GetInt(39) != x || item->GetInt(40) != y)) continue;
        m_ItemWholeInfo.Clear();
        if (item->FillSTOCWholeData(m_ItemWholeInfo) != 1)
        {
            ReportUpdateFailure(1, item, player);
            return -1;
        }
        m_ItemWholeInfo.sItemInfo.byPos[0] = static_cast<uint8_t>(panel);
        const int length = m_ItemWholeInfo.SaveToBuffer(m_byItemSendBuffer + used, ITEM_RECORD_MAX);
        if (length < 0)
        {
            ReportUpdateFailure(2, item, player);
            return -1;
        }
        used += length;
        ++records;
        if (used + ITEM_RECORD_MAX > ITEM_PACK_MAX)
        {
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kPackWholeInfo,
                                               static_cast<WORD>(panel), records, static_cast<WORD>(packFlag),
                                               m_byItemSendBuffer, static_cast<WORD>(used));
            records = 0;
            used = 0;
            packFlag = 0;
        }
        if (oneCell) break;
    }
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kPackWholeInfo, static_cast<WORD>(panel),
                                       records, static_cast<WORD>(packFlag), m_byItemSendBuffer,
                                       static_cast<WORD>(used));

    if (panel == kCompoundPanel && player->IsHaveForgeItem())
    {
        int result = 0;
        if (DoCompound(const_cast<CKVPlayer*>(player), result, 1) == 1)
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kPackCompoundPreview, 70,
                                               static_cast<WORD>(result), 0xFFFF, nullptr, 0);
    }
    return 1;
}

int CKVOperatorMng::SendUpdateItemInfoMsg(int netID, int panel, int x, int y, int flag)
{
    CKVPlayer* player = GetPlayerByIDNet(netID);
    return player ? SendUpdateItemInfoMsg(player, panel, x, y, flag) : -1;
}

int CKVOperatorMng::SendUpdateOneItemInfoMsg(CKVPerson* person, int panel, CKVItem* item)
{
    const CKVPlayer* player = AsUpdatePlayer(person);
    if (!player || !item || panel < 0 || panel > kLastUpdatePanel) return -1;
    if (!IsItemPanel(panel)) return -2;
    SendRemoveCell(player, panel, item->GetInt(39), item->GetInt(40));
    m_ItemWholeInfo.Clear();
    if (item->FillSTOCWholeData(m_ItemWholeInfo) != 1)
    {
        ReportUpdateFailure(3, item, player);
        return -1;
    }
    m_ItemWholeInfo.sItemInfo.byPos[0] = static_cast<uint8_t>(panel);
    const int length = m_ItemWholeInfo.SaveToBuffer(m_byItemSendBuffer, ITEM_RECORD_MAX);
    if (length < 0)
    {
        ReportUpdateFailure(4, item, player);
        return -1;
    }
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kPackWholeInfo, static_cast<WORD>(panel), 1, 0,
                                       m_byItemSendBuffer, static_cast<WORD>(length));
    item->SetUpdatePending(0);
    return 1;
}

int CKVOperatorMng::SendUpdateOneItemInfoMsgOnlyItem(CKVPerson* person, CKVItem* item)
{
    if (!item) return -1;
    return SendUpdateOneItemInfoMsg(person, item->GetInt(108), item);
}

int CKVOperatorMng::SendRemoveItemInfoMsg(CKVPerson* person, int panel, int x, int y)
{
    const CKVPlayer* player = AsUpdatePlayer(person);
    if (!player || panel < 0 || panel > kLastUpdatePanel) return -1;
    return SendRemoveCell(player, panel, x, y);
}

int CKVOperatorMng::SendRemoveOneItemInfoMsgOnlyItem(CKVPerson* person, CKVItem* item)
{
    if (!item) return -1;
    return SendRemoveItemInfoMsg(person, item->GetInt(108), item->GetInt(39), item->GetInt(40));
}

int CKVOperatorMng::SendUpdateItemContainMsg(CKVPerson* person, CKVItem* item, int value, int)
{
    const CKVPlayer* player = AsUpdatePlayer(person);
    if (!player || !item) return 0;
    const int32_t body[4] = {value, player->GetActorCRID(), item->GetInt(3), item->GetContain()};
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kPackStackCount,
                                       static_cast<WORD>(item->GetInt(108)), static_cast<WORD>(item->GetInt(39)),
                                       static_cast<WORD>(item->GetInt(40)), body, sizeof(body));
    return 1;
}

int CKVOperatorMng::DoCompound(CKVPlayer* player, int& result, int check)
{
    DWORD bind = static_cast<DWORD>(result);
    const int answer = compound_rules::DoCompound(*this, player, bind, check);
    result = static_cast<int>(bind);
    return answer;
}
