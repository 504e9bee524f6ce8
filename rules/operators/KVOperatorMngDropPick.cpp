// The operator manager's item drops onto the ground, pick-ups, stack splits and stack unions.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/items/ItemPacks.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVChildren.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/KvItemLookups.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"
#include "rules/rooms/KVRoom.h"
#include "rules/services/CheckGuid.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kDropPickSource = "KVOperatorMng";
constexpr DWORD kLostItemCode = 0xE0010015u;
constexpr DWORD kDropWarningCode = 0x50010000u;
constexpr WORD kMsgShowOnGround = 1016;
constexpr WORD kDropPickSaveFileMsg = 1029;
constexpr int kDropDestroyUser = 1001;
constexpr int kMousePanel = 0;
constexpr int kSoulUIType = 7;
constexpr int kNoSpliceAttr = 34;
constexpr int kLimitAttr = 38;
constexpr int kSoulUniteAttr = 71;
constexpr int kPreciousAttr = 78;
constexpr int kUnitsAttr = 97;
constexpr int kDropFlagsAttr = 98;
constexpr int kPanelAttr = 108;
constexpr BYTE kUnitableFlag = 10;
constexpr DWORD kBirthErrorCode = 0xE0010000u;
constexpr int kPlayTimeStateAttr = 210;
constexpr int kDropSetCount = 6;
constexpr int kFirstDropSetAttr = 35;
constexpr WORD kMsgLeftGround = 1014;
constexpr WORD kMsgUseOnHost = 1087;
constexpr WORD kPackPickNotice = 13525;
constexpr WORD kPackNotice = 13372;
constexpr WORD kNoticeProtected = 9;
constexpr int kUseOnPickAttr = 69;
constexpr int kSharedLootAttr = 77;
constexpr int kProtectedForAttr = 101;
constexpr int kProtectedUntilAttr = 102;
constexpr int kPickSkillAttr = 105;
constexpr int kSharedMoneyLeast = 25;

CKVPlayer* AsPlayer(CKVPerson* person)
{
    return person && person->GetType() == KV_TYPE_PLAYER ? static_cast<CKVPlayer*>(person) : nullptr;
}

// Writes the lost-item line of an item about to be destroyed.
void WriteLostItemLine(int user, const CKVItem* item, int line)
{
    int excelID = item->GetInt(3);
    if (static_cast<DWORD>(excelID) == gFormulaParaSet.ItemInvalidExcelID) excelID = item->GetInt(100);
    char guidText[37];
    ItemGuidText(item->GetItemGUID(), guidText);
    OutPutloseItemLog(kLostItemCode, kDropPickSource, line,
                      "读取角色<%d>文件疑似丢失道具  面板号 = %d, 道具ID:<%d>, 道具GUID:<%s>", user, 0, excelID,
                      guidText);
}

void DeleteItem(CKVPerson* person, CKVItem* item)
{
    if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->DelItem(person, item, 0xFFFF);
}

void PlaceInPanel(CKVItem* item, int panel, int x, int y)
{
    item->SetInt(kPanelAttr, panel);
    item->SetInt(39, x);
    item->SetInt(40, y);
}

void ReportPickRecord(int step, int excelID, const CKVPlayer* player)
{
    OutputError(kBirthErrorCode, kDropPickSource, __LINE__,
                "检物品：道具填充有误[%d]！道具ID<%d>，角色GlboleID<%d>，UserID<%d>", step, excelID, player->IDGlobal(),
                static_cast<int>(player->IDUser()));
}

int UIType(const CKVItem* item)
{
    return GetUIItemTypeByID(item->GetInt(3));
}
}  // namespace

int CKVOperatorMng::DestroyDroppedItem(CKVPlayer* player, CKVItem* item)
{
    OutputOperaLog(OPERA_LOG_DROP, player, item, kDropPickSource, __LINE__, 0);
    OutputCustomLog("", __LINE__, "角色GlobleID<%d>扔掉道具ID<%d>数量<%d>个!！", player->IDGlobal(), item->GetInt(3),
                    item->GetInt(kUnitsAttr));
    WriteLostItemLine(kDropDestroyUser, item, __LINE__);
    DeleteItem(player, item);
    return 1;
}

int CKVOperatorMng::DoDropItem(CKVPerson* person, int panel, int x, int y, float groundX, float groundY, int protect)
{
    CKVPlayer* player = AsPlayer(person);
    if (!player) return -1;
    CKVItem* item = GetItemByPanelPos(person, panel, x, y);
    if (!item) return -3;
    if (panel == kMousePanel && gFormulaParaSet.DROPITEM.DropDestoryItem == 1) return DestroyDroppedItem(player, item);
    if (person->IsHaveKill() || person->GetInt(98) != 0) return -2;
    if (person->IsInDiscardForbiddenZone())
    {
        OutputWarning(kDropWarningCode, kDropPickSource, __LINE__, "该区域不能丢弃物品!");
        return -10;
    }
    const int flags = item->GetInt(kDropFlagsAttr);
    if (flags & 2)
    {
        if (flags & 4) return -4;
        return DestroyDroppedItem(player, item);
    }
    const int result = DoDropItem(person, item, protect, groundX, groundY);
    if (result == 1) OutputOperaLog(OPERA_LOG_DROP, player, item, kDropPickSource, __LINE__, 0);
    return result;
}

int CKVOperatorMng::DoDropItem(CKVPerson* person, CKVItem* item, int protect, float groundX, float groundY)
{
    if (!person || (person->GetType() != KV_TYPE_PERSON && person->GetType() != KV_TYPE_PLAYER)) return -11;
    if (!item || item->GetType() != KV_TYPE_ITEM) return -12;
    CKVRoom* room = GetRoomByID(person->GetParent());
    if (!room) return -13;

    const int fromPanel = person->RemoveItem(item, item->GetInt(kPanelAttr));
    CKVPlayer* player = AsPlayer(person);
    if (player)
    {
        player->RemoveBakItem(item->ID());
        if (protect)
        {
            item->SetInt(101, player->IDGlobal());
            item->SetInt(102, static_cast<int>(GetTickCount()) + gFormulaParaSet.ItemLimitDropTime);
        }
    }
    if (gpKVObjList)
        gpKVObjList->Move(room, item);
    else
    {
        room->AddChild(item->ID());
        item->SetParent(room->ID());
    }
    item->SetInt(4, static_cast<int>(GetTickCount()));
    item->SetInt(77, 0);
    item->SetInt(kPanelAttr, -1);
    if (player) player->MsgInfoMissionGetItem(static_cast<DWORD>(item->GetInt(3)));

    if (gpKVCmdCentral)
    {
        int words[4] = {person->ID(), item->ID(), 0, 0};
        std::memcpy(&words[2], &groundX, sizeof(float));
        std::memcpy(&words[3], &groundY, sizeof(float));
        gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kMsgShowOnGround, words, 4, nullptr,
                                     player ? player->IDNet() : -1);
    }
    if (player && fromPanel != -1) SendRemoveItemInfoMsg(player, fromPanel, item->GetInt(39), item->GetInt(40));
    if (player && item->GetInt(kPreciousAttr) >= sFormulaParamenter_CheckItemMinPrecious) player->CheckItemCopy(item);
    if (CCheckGuid* guids = GetCheckGuid()) guids->ClearItem(item);
    if (player && gFormulaParaSet.DROPITEM.DoDropItem && gpKVCmdCentral)
    {
        int words[2] = {0, 0};
        gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kDropPickSaveFileMsg, words, 2, nullptr, player->IDNet());
    }
    return 1;
}

int CKVOperatorMng::DoPickItem(int playerID, int itemID)
{
    CKVPlayer* player = GetPlayerByCRID(playerID);
    CKVItem* item = GetItemByID(itemID);
    if (!player || !item) return 0;
    const int playState = player->GetInt(kPlayTimeStateAttr);
    if (playState == 1 || playState == 2) return 1;

    std::memset(m_byPickNotice, 0, PICK_NOTICE_HEAD);
    int recordLength = 0;
    CKVPlayer* owner = nullptr;
    const int protectedFor = item->GetInt(kProtectedForAttr);
    if (protectedFor != -1 && GetTickCount() < static_cast<DWORD>(item->GetInt(kProtectedUntilAttr)))
        owner = GetPlayerByGlobalID(protectedFor);
    CTeam* team = CTeamMng::m_pTeamMng ? CTeamMng::m_pTeamMng->GetTeamByMember(player) : nullptr;
    const int excelID = item->GetInt(3);
    if (owner)
    {
        const bool allowed =
            team ? team->IsMember(static_cast<DWORD>(owner->IDGlobal())) != 0 : player->IDGlobal() == protectedFor;
        if (!allowed)
        {
            const int32_t body = excelID;
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kPackNotice, kNoticeProtected, 7,
                                               0xFFFF, &body, sizeof(body));
            return 1;
        }
    }

    CKVRoom* room = GetRoomByID(item->GetParent());
    if (!room) return 0;
    int amount = std::max(1, item->GetContain());
    const int sonLevel = item->GetSonLevel();
    const bool money = CKVItemMng::IsMoney(item) != 0;
    const bool precious = !money && item->IsPrecious() != 0;
    const bool sharedLoot = item->GetInt(kSharedLootAttr) != 0;

    if (item->GetInt(kUseOnPickAttr) == 1)
    {
        CAutoPanel mouse = player->GetItemPanel(kMousePanel);
        if (!mouse.get()) return -2;
        mouse->AddChild(item->ID());
        PlaceInPanel(item, kMousePanel, -1, -1);
        room->RemoveChild(item->ID());
        if (gpKVObjList)
            gpKVObjList->Move(player, item);
        else
            item->SetParent(player->ID());
        if (gpKVCmdCentral)
        {
            int words[2] = {playerID, itemID};
            gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kMsgLeftGround, words, 2, nullptr, -1);
        }
        const int32_t body[4] = {excelID, player->IDGlobal(), 1, sonLevel};
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kPackPickNotice, 0xFFFF, 0xFFFF, 0xFFFF,
                                           body, sizeof(body));
        if (item->GetInt(kPickSkillAttr) == -1)
            DoUseItem(player, player, item);
        else if (gpKVCmdCentral)
        {
            int words[4] = {player->GetActorCRID(), itemID, player->GetActorCRID(), 1};
            gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kMsgUseOnHost, words, 4, nullptr, -1);
        }
        // The use may have spent the item: look it up again by its ID.
        CKVItem* left = GetItemByID(itemID);
        if (left == item && mouse->FindChildByID(itemID) && item->GetInt(kPanelAttr) == kMousePanel)
        {
            OutputError(kBirthErrorCode, kDropPickSource, __LINE__,
                        "使用检起即使用的道具失败!系统将他删除!，道具ID(%d)角色GID(%d)", excelID, player->IDGlobal());
            WriteLostItemLine(static_cast<int>(player->IDUser()), item, __LINE__);
            DeleteItem(player, item);
        }
        return 1;
    }

    bool picked = false;
    if (money)
    {
        SChangeMoneyPara change{static_cast<int32_t>(CKVItemMng::GetMoneyValue(item)), CHANGE_MONEY_PICK_UP, -1, -1};
        amount = player->DoGetMoney(change, true);
        DestroyObject(item);
        picked = true;
    }
    else
    {
        m_ItemWholeInfo.Clear();
        if (item->FillSTOCWholeData(m_ItemWholeInfo) != 1)
        {
            ReportPickRecord(1, excelID, player);
        }
        else
        {
            const int length = m_ItemWholeInfo.SaveToBuffer(m_byPickNotice + PICK_NOTICE_HEAD, ITEM_RECORD_MAX);
            if (length < 0)
                ReportPickRecord(2, excelID, player);
            else
                recordLength = length;
        }
        switch (player->AutoItemPutEx(item, IsSpecialBagItem(item) ? 2 : 1, nullptr, 1))
        {
            case 1:
                OutputOperaLog(OPERA_LOG_PICK_UP, player, item, kDropPickSource, __LINE__, 0);
                OutputOperaLog(OPERA_LOG_PICK_UP_MERGED, player, item, kDropPickSource, __LINE__, 0);
                DestroyObject(item);
                player->ShouldSave(1);
                picked = true;
                break;
            case 2:
                OutputOperaLog(OPERA_LOG_PICK_UP, player, item, kDropPickSource, __LINE__, 0);
                room->RemoveChild(item->ID());
                if (!player->FindChildByID(item->ID())) player->AddChild(item->ID());
                item->SetParent(player->ID());
                player->ShouldSave(1);
                picked = true;
                break;
            default:
                break;
        }
    }

    if (gpKVCmdCentral)
    {
        if (picked)
        {
            int words[2] = {playerID, itemID};
            gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kMsgLeftGround, words, 2, nullptr, -1);
        }
        const int32_t head[5] = {excelID, player->IDGlobal(), amount, sonLevel, recordLength};
        std::memcpy(m_byPickNotice, head, sizeof(head));
        const WORD length = static_cast<WORD>(PICK_NOTICE_HEAD + recordLength);
        const bool shared = sharedLoot && owner && (precious || (money && amount >= kSharedMoneyLeast));
        if (shared && team)
        {
            for (POSITION pos = team->GetMemberList().GetHeadPosition(); pos;)
            {
                const STeamMemberInfo& member = team->GetMemberList().GetNext(pos);
                if (const CKVPlayer* mate = GetPlayerByGlobalID(static_cast<int>(member.dwGlobleID)))
                    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, mate->IDNet(), kPackPickNotice, 0xFFFF, 0xFFFF,
                                                       0xFFFF, m_byPickNotice, length);
            }
        }
        else
        {
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kPackPickNotice, 0xFFFF, 0xFFFF, 0xFFFF,
                                               m_byPickNotice, length);
        }
        if (!money) player->MsgInfoMissionGetItem(static_cast<DWORD>(excelID));
    }
    return 1;
}

int CKVOperatorMng::DoSplitItem(CKVPerson* person, int p1, int x1, int y1, int p2, int x2, int y2, int count)
{
    CKVPlayer* player = AsPlayer(person);
    if (!player) return -1;
    if (!person->GetItemPanel(p1).get() || !person->GetItemPanel(p2).get()) return -5;
    CKVItem* source = GetItemByPanelPos(person, p1, x1, y1);
    if (!source) return -2;
    if (source->GetInt(kNoSpliceAttr) != 0 || count < 1) return -3;
    if (UIType(source) == kSoulUIType) return -33;
    if (GetItemByPanelPos(person, p2, x2, y2)) return -4;

    CKVItem* placed = source;
    const int units = source->GetInt(kUnitsAttr);
    if (count < units)
    {
        CKVObject* made = newitemex(1);
        if (!made) return -6;
        auto* split = static_cast<CKVItem*>(made);
        if (gpKVObjList)
            gpKVObjList->Move(person, split);
        else
            split->SetParent(person->ID());
        split->Copy(source, "DoSplitItem", 1);
        const std::string name = std::to_string(source->GetInt(3));
        const std::u16string text(name.begin(), name.end());
        split->SetName(text.c_str());
        if (CAutoPanel target = person->GetItemPanel(p2); target.get()) target->AddChild(split->ID());
        PlaceInPanel(split, p2, x2, y2);
        split->SetInt(kUnitsAttr, count);
        source->SetInt(kUnitsAttr, units - count);
        player->AddNewSplitedItem(split);
        SendUpdateItemContainMsg(person, source, -1, p1);
        placed = split;
    }
    else
    {
        if (CAutoPanel from = person->GetItemPanel(p1); from.get()) from->RemoveChild(source->ID());
        if (CAutoPanel target = person->GetItemPanel(p2); target.get()) target->AddChild(source->ID());
        PlaceInPanel(source, p2, x2, y2);
        SendRemoveItemInfoMsg(person, p1, x1, y1);
    }
    SendUpdateOneItemInfoMsg(person, p2, placed);
    return 1;
}

int CKVOperatorMng::DoUniteItem(CKVPerson* person, int p1, int x1, int y1, int p2, int x2, int y2)
{
    if (!AsPlayer(person)) return -1;
    CKVItem* source = GetItemByPanelPos(person, p1, x1, y1);
    CKVItem* target = GetItemByPanelPos(person, p2, x2, y2);
    if (!source || !target) return -2;
    if (target->GetInt(kNoSpliceAttr) != 0 && UIType(target) != kSoulUIType) return -7;
    if (g_UniteItemDataTable.IsLoaded() && g_UniteItemDataTable.FindLn(1, target->GetInt(3)) >= 0 &&
        source->GetInt(3) == target->GetInt(3))
    {
        source->SetCollEquid(kUnitableFlag);
        target->SetCollEquid(kUnitableFlag);
    }
    return DoUniteItem(person, source, p1, target, p2);
}

int CKVOperatorMng::DoUniteItem(CKVPerson* person, CKVItem* source, int sourcePanel, CKVItem* target, int targetPanel)
{
    if (!AsPlayer(person)) return -1;
    if (!source || !target) return -2;
    if (source->GetInt(3) != target->GetInt(3)) return -3;
    if (source == target) return -10;
    if (source->GetCollEquid() != target->GetCollEquid()) return -4;

    if (UIType(target) == kSoulUIType)
    {
        if (source->GetInt(kSoulUniteAttr) == 0) return -8;
        const int s = source->GetGhostNumber();
        const int t = target->GetGhostNumber();
        const int m = target->GetInt(kLimitAttr) - 1;
        if (s < 0 || t < 0) return -44;
        if (m < 0) return -55;
        if (m < t) return -66;
        if (int64_t{s} + t <= m)
        {
            target->SetGhostNumber(s + t);
            source->SetGhostNumber(0);
        }
        else
        {
            target->SetGhostNumber(m);
            source->SetGhostNumber(static_cast<int>(int64_t{s} + t - m));
        }
    }
    else
    {
        const int s = source->GetInt(kUnitsAttr);
        const int t = target->GetInt(kUnitsAttr);
        const int m = target->GetInt(kLimitAttr);
        if (s < 0 || t < 0) return -4;
        if (m < 0) return -5;
        if (m < t) return -6;
        if (int64_t{s} + t <= m)
        {
            target->SetInt(kUnitsAttr, s + t);
            WriteLostItemLine(static_cast<int>(static_cast<CKVPlayer*>(person)->IDUser()), source, __LINE__);
            DeleteItem(person, source);
            SendUpdateItemContainMsg(person, target, -1, targetPanel);
            return 1;
        }
        source->SetInt(kUnitsAttr, static_cast<int>(int64_t{s} + t - m));
        target->SetInt(kUnitsAttr, m);
    }
    SendUpdateItemContainMsg(person, source, -1, sourcePanel);
    SendUpdateItemContainMsg(person, target, -1, targetPanel);
    return 1;
}

int CKVOperatorMng::AutoUniteInItem(CKVPerson* player, int panel, int itemID)
{
    return player && itemID != -1 && panel >= 0 && panel < 53 ? 1 : 0;
}

int CKVOperatorMng::AutoUniteInItem(CKVPerson* player, int panel, CKVItem* item)
{
    return player && item && panel >= 0 && panel < 53 ? 1 : 0;
}

int CKVOperatorMng::AutoUniteOutItem(CKVPerson*, int, int)
{
    return 1;
}

int CKVOperatorMng::BirthItemFromPerson(CKVPerson* dead, CKVPerson* killer)
{
    if (!dead) return -1;
    CKVRoom* room = GetRoomByID(dead->GetParent());
    if (!room)
    {
        OutputError(kBirthErrorCode, kDropPickSource, __LINE__, "Room找不到!RoomID = <%d>、PersonCRID = <%d>。",
                    dead->GetParent(), dead->GetActorCRID());
        return -1;
    }
    const float value = dead->GetFloat(34);
    int limit = 1;
    if (killer && killer->GetType() == KV_TYPE_PLAYER)
    {
        switch (killer->GetInt(kPlayTimeStateAttr))
        {
            case 0:
                limit = 2;
                break;
            case 2:
                return 0;
            default:
                limit = 1;
                break;
        }
    }
    int sets[kDropSetCount];
    int counts[kDropSetCount] = {};
    int total = 0;
    for (int k = 0; k < kDropSetCount; ++k)
    {
        sets[k] = dead->GetInt(kFirstDropSetAttr + k);
        if ((std::rand() & 1) >= limit) continue;
        const float divisor = KVD_GetItemDmSet(sets[k]);
        if (!(divisor > 0.0f)) continue;
        const float quotient = value / divisor;
        int n = quotient >= 0.0f && quotient <= 100.0f ? static_cast<int>(quotient) : 0;
        if (static_cast<float>(std::rand()) * (1.0f / 32767.0f) < quotient - static_cast<float>(n)) ++n;
        counts[k] = n;
        total += n;
    }
    if (total > 0) DropPackItemsToRoom(sets, counts, kDropSetCount, dead, room, killer);
    return total;
}
