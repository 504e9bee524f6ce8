#include "rules/functions/player/KVFunc_Role.h"

#include <ctime>
#include <iterator>
#include <vector>

#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/person/AutoPanel.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

namespace
{
constexpr int kRoleExcelIDAttr = 3;
constexpr int kRoleStackAttr = 97;

// Calls visit for every listed item of the panel whose Excel ID matches.
template <class Visit>
void ForRoleItemsOfExcelID(CKVPerson* person, int panel, int excelID, Visit visit)
{
    const CAutoPanel handle = person->GetItemPanel(panel);
    const CKVChildren* list = handle.get();
    if (!list) return;
    for (POSITION pos = list->GetHeadPosChild(); pos;)
    {
        CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(pos));
        if (item && item->GetInt(kRoleExcelIDAttr) == excelID) visit(*item);
    }
}
}  // namespace

CKVItem* FindItemByExcelID(int excelID, CKVObject* object)
{
    if (excelID < 1 || !object) return nullptr;
    if (object->GetType() != KV_TYPE_PERSON && object->GetType() != KV_TYPE_PLAYER)
    {
        POSITION pos = nullptr;
        for (CKVObject* child = FirstInventory(object, pos);; child = NextInventory(object, pos))
        {
            if (child && child->GetType() == KV_TYPE_ITEM && child->GetInt(kRoleExcelIDAttr) == excelID)
                return static_cast<CKVItem*>(child);
            if (!pos) return nullptr;
        }
    }
    auto* person = static_cast<CKVPerson*>(object);
    static constexpr int kFindPanels[] = {1, 2, 3, 0, 12, 13, 15, 37};
    std::vector<int> panels;
    if (object->GetType() == KV_TYPE_PLAYER)
        static_cast<CKVPlayer*>(person)->GetItemPanelArray(kFindPanels, 8, panels, 0);
    else
        panels.assign(std::begin(kFindPanels), std::end(kFindPanels));
    CKVItem* found = nullptr;
    for (int panel : panels)
    {
        ForRoleItemsOfExcelID(person, panel, excelID,
                              [&found](CKVItem& item)
                              {
                                  if (!found) found = &item;
                              });
        if (found) return found;
    }
    return nullptr;
}

int GetItemNumByExcelID(int excelID, CKVObject* object, int skipDepot)
{
    if (excelID < 1 || !object) return 0;
    if (object->GetType() != KV_TYPE_PERSON && object->GetType() != KV_TYPE_PLAYER) return 0;
    auto* person = static_cast<CKVPerson*>(object);
    static constexpr int kPanels[] = {2, 1, 16, 17, 18, 32, 9, 19, 20, 21, 33, 0, 3, 12, 13, 15, 37};
    static constexpr int kDepotPanels[] = {9, 19, 20, 21, 33};
    int total = 0;
    for (int panel : kPanels)
    {
        bool depot = false;
        for (int d : kDepotPanels) depot = depot || d == panel;
        if (skipDepot && depot) continue;
        ForRoleItemsOfExcelID(person, panel, excelID,
                              [&](const CKVItem& item) {
                                  total = static_cast<int>(static_cast<unsigned>(total) +
                                                           static_cast<unsigned>(item.GetInt(kRoleStackAttr)));
                              });
    }
    return total;
}

int GetPlayerGhostNum(CKVPlayer* player, int excelID)
{
    if (!player) return 0;
    static constexpr int kStackPanels[] = {1, 2};
    std::vector<int> panels;
    player->GetItemPanelArray(kStackPanels, 2, panels, 1);
    int total = 0;
    for (int panel : panels)
        ForRoleItemsOfExcelID(
            player, panel, excelID,
            [&](const CKVItem& item)
            { total = static_cast<int>(static_cast<unsigned>(total) + static_cast<unsigned>(item.GetGhostNumber())); });
    return total;
}

float NewServerActivity(CKVObject** persons, int count)
{
    const STeamActivityConfig& cfg = gFormulaParaSet.m_TeamActivity;
    const int least = cfg.TeamForLowLevelPlayerActivityMinTeamPlayer;
    if (!cfg.TeamForLowLevelPlayerActivity || !persons || count < least) return 1.0f;
    std::tm local{};
    if (!plat::LocalTime(plat::Time(), &local)) return 1.0f;
    const int minute = local.tm_hour * 60 + local.tm_min;
    if (minute < cfg.TeamForLowLevelPlayerActivityStartHourAndMin ||
        minute > cfg.TeamForLowLevelPlayerActivityEndHourAndMin)
        return 1.0f;
    int low = 0;
    for (int i = 0; i < count; ++i)
    {
        const CKVObject* person = persons[i];
        if (!person) continue;
        if (person->GetType() == KV_TYPE_PLAYER && static_cast<const CKVPlayer*>(person)->IsHaveGhostOnMe()) continue;
        if (person->GetInt(3) < cfg.TeamForLowLevelPlayerActivityMaxPlayerLevel) ++low;
    }
    return low >= least ? cfg.TeamForLowLevelPlayerActivityExpMultipleDec : 1.0f;
}

const char* GetProfessionName(int profession, int stage)
{
    static const char* const kNames[6][2] = {{"女侠", "刺客"},     {"武将", "豪侠"},   {"弓箭手", "神射手"},
                                             {"抛投士", "狙杀者"}, {"术士", "五行师"}, {"谋士", "谋士"}};
    if (profession < 0 || profession > 5) return "未知";
    return kNames[profession][stage < 1 ? 0 : 1];
}
