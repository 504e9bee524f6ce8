#include "rules/functions/player/KVFunc_PlayerRules.h"

#include <cstring>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/log/LogOutputHelp.h"
#include "base/records/TeamRecords.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/person/AutoPanel.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/items/ChildItems.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/CityBattleMng.h"
#include "rules/rooms/CompetitionMng.h"
#include "rules/rooms/KVRoom.h"

namespace
{
constexpr const char* kPlayerRulesSource = "KVFunc";
constexpr DWORD kPlayerRulesLoseItem = 0xE0010015u;
constexpr int kPlayerRulesPanels[11] = {2, 1, 16, 17, 18, 32, 9, 19, 20, 21, 33};
}  // namespace

CKVPlayer* GetKVPlayerByID(int crid)
{
    return CKVOperatorMng::GetPlayerByCRID(crid);
}

CKVPlayer* GetSpousePlayer(CKVPlayer* player)
{
    if (!player || player->GetSpouseInfo().nGlobleID == -1) return nullptr;
    return CKVOperatorMng::GetPlayerByGlobalID(player->GetSpouseInfo().nGlobleID);
}

CKVPerson* FindPersonByAlias(const char* alias, DWORD sceneID)
{
    CKVRoom* room = GetKvRoomBySceneID(sceneID);
    if (!room || !alias || !gpKVObjList) return nullptr;
    const int id = gpKVObjList->FindByAlias(alias, room);
    if (id < 0 || id >= 1048320) return nullptr;
    CKVObject* object = gpKVObjList->GetByID(id);
    if (!object || object->ID() != id) return nullptr;
    if (object->GetType() != KV_TYPE_PERSON && object->GetType() != KV_TYPE_PLAYER) return nullptr;
    return static_cast<CKVPerson*>(object);
}

int GetPlayerNumberBySceneID(DWORD sceneID)
{
    const CKVRoom* room = CKVOperatorMng::GetRoomBySceneID(sceneID);
    return room ? room->GetPlayerNumber() : 0;
}

CKVPlayer* FindOtherPlayer(int netID)
{
    if (!gpKVObjList) return nullptr;
    for (POSITION pos = gPlayerList.GetHeadPosition(); pos;)
    {
        CKVObject* object = gpKVObjList->GetByID(gPlayerList.GetNext(pos));
        if (!object || object->GetType() != KV_TYPE_PLAYER) continue;
        auto* player = static_cast<CKVPlayer*>(object);
        if (player->IDNet() != netID) return player;
    }
    return nullptr;
}

void LGC_GivePraise(CKVPlayer* player, DWORD praise)
{
    if (player && praise != 0xFFFFFFFFu) player->AddOnePlayerPraisWithEffect(player, praise);
}

void LGC_DeletePraise(CKVPlayer* player, DWORD praise)
{
    if (player && praise != 0xFFFFFFFFu) player->DelOnePlayerPraiseEffect(player, praise);
}

void SetItemBindPlayer(CKVPlayer* player, int globalID, int item)
{
    if (!player) return;
    int words[1] = {player->IDNet()};
    SendHostMessage(1100, words, 1);
    CKVPlayer* found = nullptr;
    const int last = CKVOperatorMng::KVGetMaxCharacterID();
    for (int id = 0; id <= last && !found; ++id)
    {
        const SOnlineUserInfo* online = CKVOperatorMng::KVGetOnlineUserInfoByNetID(id, 1);
        if (!online || online->nGlobleID != globalID) continue;
        found = CKVOperatorMng::GetPlayerByGlobalID(online->nGlobleID);
    }
    if (!found) return;
    found->SetItemBind(item, 2);
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->SendUpdateItemInfoMsg(found, 1, -1, -1, 1);
}

int GivePlayerGhostPot(CKVPlayer* player, int excelID, unsigned ghosts)
{
    if (!player) return 0;
    CKVItem* item = CreateItemFromTable(excelID, CREATE_ITEM_PLAIN, 1, 1, 1);
    if (!item) return 0;
    if (GetUIItemTypeByID(item->GetInt(3)) != 7)
    {
        log_help::CLogOutputHelp()
            .SetFilePos(log_help::CLogOutputHelp::LOG_ERROR, kPlayerRulesSource, __LINE__)
            .ShowLog(0xE0010000u, "LGC想给玩家灵魂罐，但是实际给的东西不是灵魂罐 %d", excelID);
        DestroyObject(item);
        return 0;
    }
    item->SetGhostNumber(static_cast<int>(ghosts));
    if (!player->TestAutoItemPutEx(item, -1, nullptr, nullptr))
    {
        DestroyObject(item);
        return 0;
    }
    const int placed = player->AutoItemPutEx(item, -1, nullptr, 1);
    if (placed == 1 || placed == 2) CKVOperatorMng::SendItemRollMsg(player, static_cast<DWORD>(excelID), 2, 1, 0);
    return 1;
}

int KVCmd_DelPlayerPanelItem(CKVPlayer* player, int code)
{
    if (!player || code < 0 || code > 10) return -1;
    const int panel = kPlayerRulesPanels[code];
    const std::vector<int> ids = PanelChildIDs(player, panel);
    if (CKVChildren* list = player->GetItemPanel(panel).get()) list->ClearChild();
    for (int id : ids)
    {
        CKVItem* item = CKVOperatorMng::GetItemByID(id);
        if (!item) continue;
        int excelID = item->GetInt(3);
        if (static_cast<DWORD>(excelID) == gFormulaParaSet.ItemInvalidExcelID) excelID = item->GetInt(100);
        char guid[37];
        ItemGuidText(item->GetItemGUID(), guid);
        OutPutloseItemLog(kPlayerRulesLoseItem, kPlayerRulesSource, __LINE__,
                          "读取角色<%d>文件疑似丢失道具  面板号 = %d, 道具ID:<%d>, 道具GUID:<%s>",
                          static_cast<int>(player->IDUser()), panel, excelID, guid);
        if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->DelItem(player, item, panel, 65535);
    }
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->SendUpdateItemInfoMsg(player, panel, -1, -1, 1);
    return static_cast<int>(ids.size());
}

int SetKVObjPos(DWORD objectID, float x, float y)
{
    if (!gpKVCmdCentral) return 0;
    int words[3] = {static_cast<int>(objectID), 0, 0};
    std::memcpy(&words[1], &x, 4);
    std::memcpy(&words[2], &y, 4);
    return gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, 1024, words, 3, nullptr, -1);
}

int IsHaveCityEquid()
{
    CCityBattleMng* battle = CCityBattleMng::GetCityBattleMng();
    return battle ? battle->IsCanHaveEquip() : 0;
}

int EnterCompetitionHall(CKVPlayer* player)
{
    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    return mng ? mng->EnterCamping(player) : -1;
}

void LeaveCompetitionHall(CKVPlayer* player)
{
    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    if (!mng || !player) return;
    if (CCompetitionMng::CCompetitionPlayerInfo* record = mng->FindPlayer(mng->GetPlayerIDByKVID(player->ID())))
        record->ChangeState(10, 0);
}

const competition::SPlayerInfo* FindPlayerCompetitionData(const CKVPlayer* player)
{
    static competition::SPlayerInfo s_CompetitionData;
    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    if (!mng || !player) return nullptr;
    const CCompetitionMng::CCompetitionPlayerInfo* record = mng->FindPlayer(mng->GetPlayerIDByKVID(player->ID()));
    if (!record) return nullptr;
    s_CompetitionData = record->GetInfo();
    return &s_CompetitionData;
}
