#include "rules/front/player/OrderActivity.h"

#include <iterator>
#include <vector>

#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Activity.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
// The panels saving counts: bag pages 1, 16, 17, 18 and 32, the horse bag, the depot and the
// cursor.
constexpr int kOrderActivitySavePanels[] = {1, 16, 17, 18, 32, 15, 9, 0};
// The panel kinds of the database record, expanded into their pages.
constexpr int kOrderActivityRecordKinds[] = {1, 15, 9, 0};
constexpr int kOrderActivityItemAttr = 3;
}  // namespace

int SumItemContainInPanels(const CKVPerson& person, int templateID, const int* panels, size_t count)
{
    int sum = 0;
    for (size_t i = 0; panels && i < count; ++i)
    {
        const CConstAutoPanel handle = person.GetItemPanel(panels[i]);
        const CKVChildren* list = handle;
        if (!list) continue;
        for (POSITION pos = list->GetHeadPosChild(); pos;)
        {
            const CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(pos));
            if (item && item->GetInt(kOrderActivityItemAttr) == templateID) sum += item->GetContain();
        }
    }
    return sum;
}

int GetOrderActivityHolding(const CKVPlayer& player, int templateID)
{
    std::vector<int> panels;
    player.GetItemPanelArray(kOrderActivityRecordKinds, static_cast<int>(std::size(kOrderActivityRecordKinds)), panels,
                             1);
    return SumItemContainInPanels(player, templateID, panels.data(), panels.size());
}

void ReportOrderActivityOnSave(CKVPlayer& player)
{
    const SServerCfgParams& cfg = gFormulaParaSet.m_ServerCfg;
    if (cfg.TuvikLingOpen == 0) return;
    const int sum = SumItemContainInPanels(player, cfg.TuvikLingItemID, kOrderActivitySavePanels,
                                           std::size(kOrderActivitySavePanels));
    if (sum != 0) AchieveActivityMissoin(&player, cfg.TuvikLingActivityID, sum, 1, cfg.TuvikLingMaxLevel, -1);
}
