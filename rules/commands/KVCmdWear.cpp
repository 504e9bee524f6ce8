// GM commands on item wear, count and intension, the soul jars of the GM's bag and the GM's
// skill levels.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "brelix/BXCutString.h"
#include "rules/commands/KVCmd.h"
#include "rules/commands/KVFunc_Wizard.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/person/AutoPanel.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/items/KVFunc_ItemData.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr int kWearField = 1024;
constexpr int kWearShortField = 64;
constexpr int kWearJarType = 7;
constexpr int kWearMaxGhostKind = 4;
constexpr WORD kWearSkillPack = 13013;

struct SWearPanel
{
    const char* heading;
    int panel;
};
constexpr SWearPanel kWearPanels[] = {
    {"UI_PANEL_ITEM_1", 1},         {"UI_PANEL_ITEM_SPECIAL", 2},   {"UI_PANEL_EQUIPMENT_1", 3},
    {"UI_PANEL_MOUSE", 0},          {"UI_PANEL_COMPOUND", 12},      {"UI_PANEL_HORSE", 13},
    {"UI_PANEL_ITEM_2", 16},        {"UI_PANEL_ITEM_3", 17},        {"UI_PANEL_ITEM_4", 18},
    {"UI_PANEL_PRIVATEHOME_1", 9},  {"UI_PANEL_PRIVATEHOME_2", 19}, {"UI_PANEL_PRIVATEHOME_3", 20},
    {"UI_PANEL_PRIVATEHOME_4", 21}, {"UI_PANEL_PRIVATEHOME_5", 33}, {"UI_PANEL_ITEM_5", 32},
    {"UI_PANEL_BINGHUN", 37},
};

int WearInt(const char* args, int index, int size = kWearField)
{
    return std::atoi(kvcmd::Field(args, index, size).c_str());
}

void WearItemLine(const CKVPlayer* gm, const CKVItem* item)
{
    kvcmd::Reply(gm, "KVID=%d, EXCELID=%d, WEAR[%d] ,COUNT[%d] ,INTENSION[%f] ,%s", item->ID(), item->GetInt(3),
                 item->GetInt(25), item->GetInt(97), static_cast<double>(item->GetFloat(72)), item->GetAlias());
}

bool WearValidID(int id)
{
    if (id < 0 || id >= 0xFFF00 || !gpKVObjList || static_cast<unsigned>(id) >= gpKVObjList->GetMaxMaxKvObjs())
        return false;
    const CKVObject* object = gpKVObjList->GetByID(id);
    return object && object->ID() == id;
}

// The soul jars of the GM's main bag, in bag order.
std::vector<CKVItem*> WearJars(CKVPlayer* gm)
{
    std::vector<CKVItem*> jars;
    const CAutoPanel bag = gm->GetItemPanel(1);
    const CKVChildren* list = bag.get();
    if (!list) return jars;
    for (POSITION pos = list->GetHeadPosChild(); pos;)
    {
        CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(pos));
        if (item && GetUIItemTypeByID(item->GetInt(3)) == kWearJarType) jars.push_back(item);
    }
    return jars;
}

int WearFreeSpace(const CKVItem* jar)
{
    return static_cast<int>(
        std::clamp<int64_t>(static_cast<int64_t>(jar->GetInt(38)) - jar->GetInt(97), INT32_MIN, INT32_MAX));
}

void WearFill(CKVItem* jar)
{
    jar->SetInt(97, jar->GetInt(38));
}
}  // namespace

int do_wear(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11080, gm)) return 0;
    if (GetSegmentCount(args, ' ') == 0)
    {
        kvcmd::Reply(gm, "list : show all things");
        kvcmd::Reply(gm, "modi <KVID> <wear> change wear value");
        kvcmd::Reply(gm, "modi <KVID> <num> 2 change count");
        kvcmd::Reply(gm, "modi <KVID> <repair intension> 3 change intension");
        return 0;
    }
    const std::string sub = kvcmd::Field(args, 0, kWearField);
    const int id = WearInt(args, 1);
    const std::string valueText = kvcmd::Field(args, 2, kWearField);
    const int value = std::atoi(valueText.c_str());
    const auto floatValue = static_cast<float>(std::atof(valueText.c_str()));
    const int mode = WearInt(args, 3);
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    char description[256] = {};
    if (sub == "list")
    {
        std::snprintf(description, sizeof(description), "view equipment");
        for (const SWearPanel& p : kWearPanels)
        {
            kvcmd::Reply(gm, "%s", p.heading);
            const CAutoPanel panel = gm->GetItemPanel(p.panel);
            const CKVChildren* list = panel.get();
            if (!list) continue;
            for (POSITION pos = list->GetHeadPosChild(); pos;)
            {
                const int childID = list->GetNextChild(pos);
                if (!WearValidID(childID)) continue;
                if (mng) mng->SendUpdateItemInfoMsg(gm, p.panel, -1, -1, 1);
                if (CKVItem* item = CKVOperatorMng::GetItemByID(childID)) WearItemLine(gm, item);
            }
        }
    }
    else if (sub == "modi")
    {
        CKVItem* item = CKVOperatorMng::GetItemByID(id);
        if (!item)
        {
            kvcmd::Reply(gm, "invalid para");
            return 0;
        }
        const int flag = IsSpecialBagItem(item) ? 2 : 1;
        if (mode == 2)
        {
            item->SetInt(97, value);
            CKVOperatorMng::SendUpdateItemContainMsg(gm, item, -1, flag);
            std::snprintf(description, sizeof(description), "(ID:%u)COUNTAIN:%u<modi 2>",
                          static_cast<unsigned>(item->GetInt(3)), static_cast<unsigned>(item->GetInt(97)));
        }
        else
        {
            if (mode == 3)
                item->SetRepairIntensity(floatValue);
            else
                item->SetInt(25, std::min(value, item->GetWearMax()));
            CKVOperatorMng::SendUpdateItemContainMsg(gm, item, -1, flag);
            if (mng) mng->SendItemWearMsg(gm, item, flag);
            if (mode == 3)
                std::snprintf(description, sizeof(description), "(ID:%u)INTENSION:%f<modi 3>",
                              static_cast<unsigned>(item->GetInt(3)), static_cast<double>(item->GetFloat(72)));
            else
                std::snprintf(description, sizeof(description), "(ID:%u)WEAR:%d<modi>",
                              static_cast<unsigned>(item->GetInt(3)), item->GetInt(25));
        }
        WearItemLine(gm, item);
    }
    else
    {
        kvcmd::Reply(gm, "invalid para");
        return 0;
    }
    const std::string name = kvcmd::NameOf(gm);
    kvcmd::GMLog(gm, 49, 4, __LINE__, "巫师用户ID: %u 巫师所在场景ID %u:[ 巫师\"%s\"(角色ID: %u)使用\"wear\"指令,%s ]",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), name.c_str(),
                 static_cast<unsigned>(gm->IDGlobal()), description);
    return 1;
}

int do_loadghost(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11069, gm)) return 0;
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!mng) return 0;
    const int fields = GetSegmentCount(args, ' ');
    if (fields > 2)
    {
        kvcmd::Reply(gm, "Invalid argument");
        return 0;
    }
    const std::vector<CKVItem*> jars = WearJars(gm);
    if (fields == 0)
    {
        for (CKVItem* jar : jars) WearFill(jar);
    }
    else if (fields == 1)
    {
        const int kind = WearInt(args, 0);
        for (CKVItem* jar : jars)
            if (jar->GetInt(67) == kind) WearFill(jar);
    }
    else
    {
        const int kind = WearInt(args, 0);
        const int count = WearInt(args, 1);
        if (kind < 0 || count < 0)
        {
            kvcmd::Reply(gm, "invalid argument");
            return 0;
        }
        std::vector<CKVItem*> collected;
        int64_t total = 0;
        for (CKVItem* jar : jars)
        {
            if (total >= count) break;
            const int jarKind = jar->GetInt(67);
            if (jarKind < 0 || jarKind > kWearMaxGhostKind)
            {
                OutputInformation(0x60010000, kvcmd::kSource, __LINE__, "灵魂罐(%d) 灵魂类型数据读取异常", jarKind);
                continue;
            }
            const int space = WearFreeSpace(jar);
            if (jarKind != kind || space <= 0) continue;
            collected.push_back(jar);
            total += space;
        }
        if (total < count)
        {
            kvcmd::Reply(gm, "Not Enough Space, Space:%d", static_cast<int>(total));
            return 0;
        }
        int left = count;
        for (CKVItem* jar : collected)
        {
            if (left <= 0) break;
            const int space = WearFreeSpace(jar);
            if (space < left)
            {
                WearFill(jar);
                left -= space;
            }
            else
            {
                jar->SetInt(97, jar->GetInt(97) + left);
                left = 0;
            }
        }
    }
    kvcmd::Reply(gm, "create ghost success");
    mng->SendUpdateItemInfoMsg(gm, 1, -1, -1, 1);
    const std::string name = kvcmd::NameOf(gm);
    kvcmd::GMLog(gm, 55, 2, __LINE__,
                 "巫师用户ID: %u 巫师所在场景ID %u: [ 巫师\"%s\"(角色ID: %u)使用\"loadghost\"指令填装灵魂 ]",
                 gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), name.c_str(),
                 static_cast<unsigned>(gm->IDGlobal()));
    return 1;
}

int do_skilllevel(const char* args)
{
    CKVPlayer* gm = ThisPlayer();
    if (!YouHaveRights(11071, gm)) return 0;
    const int fields = GetSegmentCount(args, ' ');
    if (fields != 0 && fields != 2)
    {
        kvcmd::Reply(gm, "incorrect cmd fmt");
        return 0;
    }
    SSkillData& skills = gm->GetSkillData();
    int slot = 0;
    int oldLevel = 0;
    int level = 0;
    if (fields == 2)
    {
        slot = WearInt(args, 0, kWearShortField);
        level = WearInt(args, 1, kWearShortField);
        if (slot < 0 || slot >= SSkillData::SLOT_COUNT)
        {
            kvcmd::Reply(gm, "incorrect skill index");
            return 0;
        }
        const int skillID = skills.GetSkillID(static_cast<DWORD>(slot));
        const int64_t maximum = GetSkillMaxLevel(static_cast<DWORD>(skillID));
        if (level < 0 || level > maximum - 1)
        {
            kvcmd::Reply(gm, "incorrect skill level");
            return 0;
        }
        oldLevel = skills.GetSkillLv(static_cast<DWORD>(slot)) + 1;
        skills.SetSkillLv(static_cast<DWORD>(slot), level - 1);
        const int32_t payload[3] = {slot, 0, gm->GetInt(182)};
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, gm->IDNet(), kWearSkillPack, 4, static_cast<WORD>(level - 1),
                                           static_cast<WORD>(gm->GetInt(172)), payload, sizeof(payload));
    }
    const std::string name = kvcmd::NameOf(gm);
    kvcmd::Reply(gm, "=== Player: %s    =====  Skill Data =======", name.c_str());
    for (int i = 0; i < SSkillData::SLOT_COUNT; ++i)
        kvcmd::Reply(gm, "No.%d    SkillID: %6d     SkillLevel: %2d", i, skills.GetSkillID(static_cast<DWORD>(i)),
                     skills.GetSkillLv(static_cast<DWORD>(i)) + 1);
    kvcmd::Reply(gm, "===========================================");
    kvcmd::GMLog(
        gm, 36, 4, __LINE__,
        "巫师用户ID: %u 巫师所在场景ID %u: [ 巫师\"%s\"(角色ID: %u)使用\"skilllevel\"指令将技能 %u 等级由 %u 修改为 "
        "%u ]",
        gm->IDUser(), static_cast<unsigned>(gm->GetSceneID()), name.c_str(), static_cast<unsigned>(gm->IDGlobal()),
        static_cast<unsigned>(slot), static_cast<unsigned>(oldLevel), static_cast<unsigned>(level));
    return 1;
}
