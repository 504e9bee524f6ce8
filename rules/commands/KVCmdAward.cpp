// GM command "award": money or items for every player of one country who stands in the GM's
// scene. The rewarded players get the replies; the GM gets none.

#include <cstdlib>
#include <string>
#include <vector>

#include "brelix/BXCutString.h"
#include "quillet/Convert.h"
#include "rules/commands/KVCmd.h"
#include "rules/commands/KVFunc_Wizard.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/player/PlayerRecords.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/KVFunc_Write.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"

namespace
{
constexpr DWORD kAwardID = 11176;
constexpr int kAwardField = 1024;
constexpr int kAwardMaxItems = 100;

// The object IDs of the country's players in the scene, in list order: each is looked up
// again when served.
std::vector<int> AwardRecipients(int country, int sceneID)
{
    std::vector<int> out;
    for (CKVPlayer* player : kvcmd::PlayersOfScene(sceneID))
        if (player->GetInt(135) == country) out.push_back(player->ID());
    return out;
}

// One item of the table ID into the recipient's bags, or onto the ground of the room beside
// him; false when the table makes no item.
bool AwardOneItem(CKVPlayer* player, CKVRoom* room, int excelID)
{
    CKVItem* item = CreateItemFromTable(excelID, CREATE_ITEM_PLAIN, 1, 1, 1);
    if (!item || item->GetType() != KV_TYPE_ITEM)
    {
        if (item) DestroyObject(item);
        WriteEx(player->IDNet(), "it's created lost.  ExcelID<%d>", excelID);
        return false;
    }
    item->SetInt(25, item->GetWearMax());
    const std::string alias = item->GetAlias();
    std::vector<ENUM_UI_PANEL> panels;
    player->GetItemPanelArray(IsSpecialBagItem(item) ? 2 : 1, panels, 0);
    for (ENUM_UI_PANEL panel : panels)
    {
        if (!player->TestAutoItemPutEx(item, panel, nullptr, nullptr)) continue;
        const int placed = player->AutoItemPutEx(item, panel, nullptr, 1);
        player->MsgInfoMissionGetItem(static_cast<DWORD>(excelID));
        WriteEx(player->IDNet(), "create item<%s>success！", alias.c_str());
        // Merged into a stack already held: the new object itself has no place.
        if (placed == 1) DestroyObject(item);
        return true;
    }
    WriteEx(player->IDNet(), "There is no space in the Item Inventory, and it drops to the ground.<%s>", alias.c_str());
    DestroyObject(item);
    BirthItemToRoom(room, player, excelID, 1, 1.0f, nullptr, nullptr);
    return true;
}
}  // namespace

void AwardMoneyToCountry(CKVPlayer* gm, int country, int amount, int sceneID)
{
    if (!gm) return;
    const std::string gmName = kvcmd::NameOf(gm);
    for (int id : AwardRecipients(country, sceneID))
    {
        CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(id);
        if (!player) continue;
        SChangeMoneyPara para{amount, CHANGE_MONEY_GM, gm->IDGlobal(), -1};
        player->DoGetMoney(para, true);
        char name[512] = {};
        Quillet_WcsToMbcs(player->GetName(), name);
        WriteEx(player->IDNet(), "change money ok. %s have %d$ now.", name, player->GetInt(156));
        kvcmd::GMLog(gm, 58, 3, __LINE__,
                     "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"award\"指令, 增加金钱数量 %u "
                     "],得到装备的用户ID:%d(角色ID: %u), ",
                     gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), gmName.c_str(),
                     static_cast<unsigned>(gm->IDGlobal()), static_cast<unsigned>(amount),
                     static_cast<int>(player->IDUser()), static_cast<unsigned>(player->IDGlobal()));
    }
}

void AwardItemsToCountry(int country, int excelID, int count, int sceneID)
{
    CKVPlayer* gm = ThisPlayer();
    CKVRoom* room = ThisRoom();
    if (!gm) return;
    const std::string gmName = kvcmd::NameOf(gm);
    for (int id : AwardRecipients(country, sceneID))
    {
        CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(id);
        if (!player) continue;
        if (count > kAwardMaxItems)
        {
            WriteEx(player->IDNet(), "It can only create 100 items during one query.");
            return;
        }
        for (int i = 0; i < count; ++i)
            if (!AwardOneItem(player, room, excelID)) return;
        kvcmd::GMLog(gm, 58, 3, __LINE__,
                     "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"award\"指令, 创建了%u个道具 %u "
                     "],得到装备的用户ID:%d(角色ID: %u), ",
                     gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), gmName.c_str(),
                     static_cast<unsigned>(gm->IDGlobal()), static_cast<unsigned>(count),
                     static_cast<unsigned>(excelID), static_cast<int>(player->IDUser()),
                     static_cast<unsigned>(player->IDGlobal()));
    }
}

int do_award(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(kAwardID, gm)) return 0;
    CKVRoom* room = ThisRoom();
    if (!room)
    {
        kvcmd::Reply(gm, "ThisRoom() == null");
        return 0;
    }
    const char* text = args ? args : "";
    if (GetSegmentCount(text, ' ') < 2) return 0;
    const int country = std::atoi(kvcmd::Field(text, 0, kAwardField).c_str());
    const std::string kind = kvcmd::Field(text, 1, kAwardField);
    const int value = std::atoi(kvcmd::Field(text, 2, kAwardField).c_str());
    kvcmd::GMLog(gm, 57, 4, __LINE__, "award:巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u),指令内容:%s",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), kvcmd::NameOf(gm).c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), text);
    if (kind == "-m")
        AwardMoneyToCountry(gm, country, value, room->GetInt(1));
    else if (kind == "-i")
        AwardItemsToCountry(country, value, std::atoi(kvcmd::Field(text, 3, kAwardField).c_str()), room->GetInt(1));
    else
        return 0;
    return 1;
}
