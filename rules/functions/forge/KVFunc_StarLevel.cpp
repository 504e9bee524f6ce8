#include "rules/functions/forge/KVFunc_StarLevel.h"

#include "rules/data/schemas/ForgeTables.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Monster.h"
#include "rules/functions/forge/KVFunc_PromotionBonus.h"
#include "rules/items/KVItem.h"

namespace
{
constexpr int kStarLevelPairs = 5;

void ChangeStarLevelEffects(CKVPlayer* player, CKVItem* item, int add)
{
    if (!player || !item) return;
    const int star = item->GetProStarLv();
    if (star == 0) return;
    const int kind = item->GetInt(5);
    const int rows = static_cast<int>(g_StoneLevelDamage.GetMaxLn());
    for (int row = 0; row < rows; ++row)
    {
        int rowKind = -1;
        int rowStar = -1;
        g_StoneLevelDamage.GetIntValue(row, 0, rowKind, -1);
        g_StoneLevelDamage.GetIntValue(row, 1, rowStar, -1);
        if (rowKind != kind || rowStar != star) continue;
        for (int pair = 0; pair < kStarLevelPairs; ++pair)
        {
            int effectID = -1;
            int level = -1;
            g_StoneLevelDamage.GetIntValue(row, 2 + 2 * pair, effectID, -1);
            g_StoneLevelDamage.GetIntValue(row, 3 + 2 * pair, level, -1);
            if (effectID == -1 || level == -1) continue;
            SetMonsterSubEffect(player, effectID, level, 1, add, 1, -1.0f, 1);
        }
    }
    ChangeData(player, item, add, star);
}
}  // namespace

void AddEffectToPlayer(CKVPlayer* player, CKVItem* item)
{
    ChangeStarLevelEffects(player, item, 1);
}

void SubEffectToPlayer(CKVPlayer* player, CKVItem* item)
{
    ChangeStarLevelEffects(player, item, 0);
}
