// GM commands on hireling items, the summoned hireling, the cursor item's bind state and
// star level, the worn equipment's wear, items' bind state by table ID, and whole panels.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/records/ItemWholeInfo.h"
#include "brelix/BXCutString.h"
#include "rules/commands/KVCmd.h"
#include "rules/commands/KVFunc_Wizard.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/hirelings/HirelingItem.h"
#include "rules/front/hirelings/ItemHirelInfo.h"
#include "rules/front/person/PersonRecords.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/functions/items/KVFunc_ItemUse.h"
#include "rules/functions/player/KVFunc_PlayerRules.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"

namespace
{
constexpr int kHireField = 64;
constexpr int kHireMaxCount = 100;
constexpr WORD kHireWholeItemPack = 13324;
constexpr WORD kHireBindNotice = 13253;
constexpr int kHireBindBuffer = 512;
constexpr int kHireStarBuffer = 1024;

int HireInt(const char* args, int index)
{
    return std::atoi(kvcmd::Field(args, index, kHireField).c_str());
}

// Sends the item's whole record to the GM (pack 13324 {0, 1, 0}): false when it does not fit
// the buffer.
bool HireSendWhole(CKVPlayer* gm, CKVItem* item, int bufferSize)
{
    SSTOCUpdateItemWholeInfo info;
    item->FillSTOCWholeData(info);
    std::vector<uint8_t> buffer(static_cast<size_t>(bufferSize), 0);
    const int length = info.SaveToBuffer(buffer.data(), static_cast<unsigned>(buffer.size()));
    if (length < 0) return false;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, gm->IDNet(), kHireWholeItemPack, 0, 1, 0, buffer.data(),
                                       static_cast<WORD>(length));
    return true;
}

// The cursor item checks shared by setitembind and setequipstar: the item, or null after the
// reply.
CKVItem* HireCursorItem(CKVPlayer* gm, int kvid)
{
    CKVItem* item = CKVOperatorMng::GetItemByPanelPos(gm, 0, 0, 0);
    if (!item)
    {
        kvcmd::Reply(gm, "There is no item on your mouse panel!");
        return nullptr;
    }
    if (item->ID() != kvid)
    {
        kvcmd::Reply(gm, "You have input a wrong kvid for the item!");
        return nullptr;
    }
    return item;
}

void HireLogFour(const CKVPlayer* gm, int kind, const char* format)
{
    kvcmd::GMLog(gm, kind, 4, __LINE__, format, gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()),
                 kvcmd::NameOf(gm).c_str(), static_cast<unsigned>(gm->IDGlobal()));
}
}  // namespace

int do_birthhireitem(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!gm || !YouHaveRights(11074, gm)) return 0;
    if (GetSegmentCountTable(args, ' ') <= 0)
    {
        kvcmd::Reply(gm, "--------------- create a item, fill cmd as below -----------------");
        kvcmd::Reply(gm, " <Excel ID> {a default item, with random enduringness and normal effect}");
        kvcmd::Reply(gm, " <Excel ID> <count> {count items with random enduringness and normal effect");
        kvcmd::Reply(gm, " <Excel ID> <count> <enduringness> {count items with definite wear and normal effect");
        if (gm->GetRights() >= 8)
        {
            kvcmd::Reply(gm,
                         " <Excel ID> <count> <wear> 1 {count items, with wear, base effect, and random advanced "
                         "effect");
            kvcmd::Reply(gm,
                         " <Excel ID> <count> <wear> 3 {count items, with wear, base effect, and all advanced "
                         "effect");
            kvcmd::Reply(gm,
                         " <Excel ID> <count> <wear> 2 <append 1st effect?> <effect id> ...<append 8th effect?> "
                         "<effect id> {definite advance effect}");
        }
        return 0;
    }
    const int excelID = HireInt(args, 0);
    const int count = std::max(HireInt(args, 1), 1);
    const int phase = HireInt(args, 2);
    const int flag = HireInt(args, 3);
    const int level = std::min(HireInt(args, 4), static_cast<int>(gFormulaParaSet.MaxHirelingLevel));
    if (count > kHireMaxCount)
    {
        kvcmd::Reply(gm, "can create 100 or below items at once");
        return 0;
    }
    int wear = 1;
    for (int i = 0; i < count; ++i)
    {
        CKVItem* item = CreateItemFromTable(excelID, CREATE_ITEM_PLAIN, 1, 1, 1);
        if (!item || item->GetType() != KV_TYPE_ITEM)
        {
            kvcmd::Reply(gm, "create item lost!  ExcelID<%d>", excelID);
            return 0;
        }
        wear = std::min(wear, item->GetWearMax());
        if (wear > 0) item->SetInt(25, wear);
        const int panel = IsSpecialBagItem(item) ? 2 : 1;
        const std::string itemAlias = item->GetAlias();
        if (gm->TestAutoItemPutEx(item, panel, nullptr, nullptr))
        {
            gm->AutoItemPutEx(item, panel, nullptr, 1);
            gm->MsgInfoMissionGetItem(static_cast<DWORD>(excelID));
            kvcmd::Reply(gm, "create ok:<%s>", itemAlias.c_str());
            CalcHirelingAttribute(item, phase, gm->IDNet(), flag, level);
        }
        else if (CKVRoom* room = ThisRoom())
        {
            kvcmd::Reply(gm, "item<%s> be droped becase of full item panel", itemAlias.c_str());
            DestroyObject(item);
            BirthItemToRoom(room, gm, excelID, 1, 1.0f, nullptr, nullptr);
        }
        else
        {
            // Neither the bags nor a room take it: it is not left in the world without a place.
            DestroyObject(item);
        }
    }
    kvcmd::GMLog(
        gm, 28, 3, __LINE__,
        "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"birthitem\"指令, 创建了%u个耐久度为%d的道具 "
        "%u ]",
        gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), kvcmd::NameOf(gm).c_str(),
        static_cast<unsigned>(gm->IDGlobal()), static_cast<unsigned>(count), wear, static_cast<unsigned>(excelID));
    return 1;
}

int do_levelupofhireling(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11083, gm)) return 0;
    const int fields = GetSegmentCount(args, ' ');
    if (fields != 1 && fields != 2)
    {
        kvcmd::Reply(gm, "invalid para");
        return 0;
    }
    const int levels = HireInt(args, 0);
    if (levels <= 0)
    {
        kvcmd::Reply(gm, "out of range");
        return 0;
    }
    CKVItem* item = CKVOperatorMng::GetItemByPanelPos(gm, HIRELING_PANEL, 0, 0);
    SKVItemHirelInfo* info = item ? item->GetItemHirelInfo() : nullptr;
    if (!info) return 0;
    CKVPerson* hireling = CKVOperatorMng::GetPersonByCRID(gm->FindHirelingByItemKVID(static_cast<DWORD>(item->ID())));
    if (!hireling) return 0;
    const int old = info->level;
    const uint64_t cap = static_cast<uint64_t>(info->phase) * 10u;
    int64_t target = static_cast<int64_t>(old) + levels;
    if (static_cast<uint64_t>(target) > cap) target = static_cast<int64_t>(cap);
    const int newLevel = static_cast<int>(std::min<int64_t>(target, INT32_MAX));
    const int64_t amount = KVD_GetExpByLevelEx(newLevel, hireling->GetPersonType()) - hireling->GetExp();
    hireling->DoGetExp(amount, static_cast<ENUM_PERSON_GET_EXP_TYPE>(9), StructDoGetExpPara{1.0f, gm->IDGlobal(), 0}, 1,
                       0);
    SendPropChangeMsg(4, gm->GetActorCRID());
    kvcmd::GMLog(gm, 40, 4, __LINE__,
                 "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"levelup\"指令,生了%d 级(升级前等级%u,"
                 "升级后等级%u) ]",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), kvcmd::NameOf(gm).c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), levels, static_cast<unsigned>(old),
                 static_cast<unsigned>(newLevel));
    return 1;
}

int do_setitembind(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!gm || !YouHaveRights(11189, gm)) return 0;
    const char* format = "Command Format: setitembind <kvid> <bindmask[0-7]>";
    if (GetSegmentCount(args, ' ') != 2)
    {
        kvcmd::Reply(gm, "Invalid parameter number!");
        kvcmd::Reply(gm, "%s", format);
        return 0;
    }
    const int kvid = HireInt(args, 0);
    const int mask = HireInt(args, 1);
    if (kvid < 0 || mask < 0 || mask > 7)
    {
        kvcmd::Reply(gm, "Invalid parameter value!");
        kvcmd::Reply(gm, "%s", format);
        return 0;
    }
    CKVItem* item = HireCursorItem(gm, kvid);
    if (!item) return 0;
    const int old = item->GetCollEquid();
    item->SetCollEquid(static_cast<unsigned char>(mask));
    if (HireSendWhole(gm, item, kHireBindBuffer))
        kvcmd::Reply(gm, "Succeed to set item bind state from %d to %d!", old, mask);
    else
        kvcmd::Reply(gm, "Succeed to set item bind state from %d to %d, but fail to update client!", old, mask);
    kvcmd::GMLog(gm, 66, 4, __LINE__,
                 "用户ID: %u, 所在场景ID: %u, 名称: %s, 角色ID: %u 使用了setitembind指令，将物品 %u 的绑定状态从 %d "
                 "改变为了 %d。",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), kvcmd::NameOf(gm).c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), static_cast<unsigned>(item->GetInt(3)), old, mask);
    return 1;
}

int do_setequipstar(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!gm || !YouHaveRights(11191, gm)) return 0;
    const char* format = "Command Format: setequipstar <kvid> <starlevel:[0-20]>";
    if (GetSegmentCount(args, ' ') != 2)
    {
        kvcmd::Reply(gm, "Invalid parameter number!");
        kvcmd::Reply(gm, "%s", format);
        return 0;
    }
    const int kvid = HireInt(args, 0);
    const int star = HireInt(args, 1);
    if (kvid < 0 || star < 0 || star > 30)
    {
        kvcmd::Reply(gm, "Invalid parameter number!");
        kvcmd::Reply(gm, "%s", format);
        return 0;
    }
    CKVItem* item = HireCursorItem(gm, kvid);
    if (!item) return 0;
    const int type = GetUIItemTypeByID(item->GetInt(3));
    if (type < 9 || type > 16)
    {
        kvcmd::Reply(gm, "This item is not an equipment!");
        return 0;
    }
    if (star > 20) kvcmd::Reply(gm, "Warning: You have set the invalid star level because it is more than 20!");
    const int old = item->GetProStarLv();
    item->SetProStarLv(static_cast<unsigned char>(star));
    if (HireSendWhole(gm, item, kHireStarBuffer))
        kvcmd::Reply(gm, "Succeed to set item star level from %d to %d!", old, star);
    else
        kvcmd::Reply(gm, "Succeed to set item star level from %d to %d, but fail to update client!", old, star);
    kvcmd::GMLog(gm, 67, 4, __LINE__,
                 "用户ID: %u, 所在场景ID: %u, 名称: %s, 角色ID: %u 使用了setequipstar指令，将装备 %u 的精炼星级从 %d "
                 "改变为了 %d。",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), kvcmd::NameOf(gm).c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), static_cast<unsigned>(item->GetInt(3)), old, star);
    return 1;
}

// Makes its own rights test on the typed way too, where no gate stands before it.
int do_repairequip(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11086, gm)) return 0;
    if (GetSegmentCount(args, ' ') != 1)
    {
        kvcmd::Reply(gm, "格式不对 ");
        return 0;
    }
    RepairEquip(gm, -1);
    HireLogFour(gm, 67, "用户ID: %u, 所在场景ID: %u, 名称: %s, 角色ID: %u 使用了do_repairequip指令 。");
    return 1;
}

int do_changeitembind(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11087, gm)) return 0;
    if (GetSegmentCount(args, ' ') != 3)
    {
        kvcmd::Reply(gm, "格式不对 ");
        return 0;
    }
    const int globalID = HireInt(args, 0);
    const int excelID = HireInt(args, 1);
    const int state = HireInt(args, 2);
    if (globalID == 0) gm->SetItemBind(excelID, state);
    SetItemBindPlayer(gm, globalID, excelID);
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, gm->IDNet(), kHireBindNotice, globalID == 0 ? 1 : 0, 0xFFFF,
                                       0xFFFF, nullptr, 0);
    HireLogFour(gm, 67, "借用用户ID: %u, 所在场景ID: %u, 名称: %s, 角色ID: %u 使用了do_changeitembind指令 。");
    return 1;
}

int do_clear(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11090, gm)) return 0;
    if (GetSegmentCount(args, ' ') < 1)
    {
        kvcmd::Reply(gm, "clearitem 0/1/2/3/4(0 is special panel)");
        return 0;
    }
    if (KVCmd_DelPlayerPanelItem(gm, HireInt(args, 0)) < 0)
    {
        kvcmd::Reply(gm, "invalid para");
        return 0;
    }
    return 1;
}
