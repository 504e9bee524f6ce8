// Soldier souls: feeding essence for gold, and inheriting additional effects for points.

#include <cstdint>
#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/forge/KVFunc_SoldEssence.h"
#include "rules/functions/items/KVFunc_ItemDelete.h"
#include "rules/functions/player/KVFunc_PointCharge.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr const char* kSoldierSource = "KVOperatorMng";
constexpr int kSoldierFeedPanel = 38;
constexpr int kSoldierInheritPanel = 39;
constexpr int kSoldierTopLevel = 15;
constexpr int kSoldierMaxRows = 15;
constexpr int kSoldierMoneyAttr = 156;
constexpr int kSoldierInheritPrice = 6000;
constexpr auto kSoldierLogFeed = static_cast<ENUM_OPERA_LOG_TYPE>(50025);
constexpr auto kSoldierLogInherit = static_cast<ENUM_OPERA_LOG_TYPE>(50028);

struct SSoldierStep
{
    int threshold;  // rounded up to a multiple of 10
    int level;
    int cost;
};

int SoldierRoundUp10(int x)
{
    const int rest = x % 10;
    return rest == 0 ? x : x + (rest > 0 ? 10 - rest : -rest);
}

int SoldierLevelOf(const CKVItem* item)
{
    const SKVSoldierSoul* record = item->GetSoldierSoul();
    return record ? record->nLevel : 0;
}
}  // namespace

int CKVOperatorMng::DoSoldierSpiritCompose(CKVPlayer* player, int, CKVItem* soul, CKVItem* essence)
{
    if (!player) return -1;
    if (!soul) soul = GetItemByPanelPos(player, kSoldierFeedPanel, 0, 0);
    if (!essence) essence = GetItemByPanelPos(player, kSoldierFeedPanel, 2, 0);
    if (!soul || !essence)
    {
        SendClientSoldierMSG(player, 1, -1);
        return -1;
    }
    SKVSoldierSoul* record = soul->GetSoldierSoul();
    if (!record) return -1;
    if (record->nLevel >= kSoldierTopLevel)
    {
        SendClientSoldierMSG(player, 2, -1);
        return -1;
    }
    const int trait = GetSoldierSoulTraitByID(soul->GetInt(3));
    const int pieces = essence->GetInt(97);
    const int oldLevel = record->nLevel;
    const int startExp = static_cast<int>(record->dwExp[0]);

    CExcelTableMng& table = g_SoldierSoulLevelupTable;
    const int rows = static_cast<int>(table.GetMaxLn());
    int highest = 0;
    std::vector<SSoldierStep> steps;
    for (int row = 0; row < rows; ++row)
    {
        int level = 0, rowTrait = -1, threshold = 0, cost = 0;
        table.Get(row, 1, level, 0);
        table.Get(row, 2, rowTrait, -1);
        table.Get(row, 3, threshold, 0);
        table.Get(row, 4, cost, 0);
        if (rowTrait != trait) continue;
        if (threshold > highest) highest = threshold;
        if (startExp < threshold && level > oldLevel && static_cast<int>(steps.size()) < kSoldierMaxRows)
            steps.push_back({SoldierRoundUp10(threshold), level, cost});
    }

    int used = 0;
    int cost = 0;
    int workLevel = oldLevel;
    int exp = startExp;
    if (pieces > 0)
    {
        do
        {
            ++used;
            for (size_t i = 0; i < steps.size(); ++i)
            {
                if (exp > steps[i].threshold) continue;
                const bool belowNext = i + 1 >= steps.size() || exp < steps[i + 1].threshold;
                if (exp == steps[i].threshold && belowNext) ++workLevel;
                if (workLevel == steps[i].level - 1) cost += steps[i].cost;
            }
            exp += 10;
        } while (exp < highest && used != pieces);
    }
    if (player->GetInt(kSoldierMoneyAttr) < cost)
    {
        SendClientSoldierMSG(player, 5, -1);
        return -1;
    }

    record->dwExp[0] = static_cast<DWORD>(exp);
    record->dwExp[1] = exp < 0 ? 0xFFFFFFFFu : 0u;
    int newLevel = 0;
    for (int row = 0; row < rows; ++row)
    {
        int level = 0, rowTrait = -1, threshold = 0;
        table.Get(row, 1, level, 0);
        table.Get(row, 2, rowTrait, -1);
        table.Get(row, 3, threshold, 0);
        if (rowTrait == trait && threshold <= exp) newLevel = level;
    }
    record->nLevel = newLevel;
    if (newLevel > oldLevel) soul->LevelUpSoldierSoulEffect(trait, oldLevel);

    OutputCustomLog(kSoldierSource, __LINE__, "为角色<%d>强化兵魂消耗兵魂精华<%d>个!！", player->IDGlobal(), used);
    OutputOperaLog_new(kSoldierLogFeed, player, used, 0, 0, kSoldierSource, __LINE__, 0);
    int remove = used;
    const bool essenceLeft = used < pieces;
    if (used > 0) DeleteItemFromPerson(essence, player, remove);
    SChangeMoneyPara money{-cost, static_cast<ENUM_CHANGE_MONEY_CAUSE>(12), -1, -1};
    if (cost != 0) player->DoGetMoney(money, true);

    const int soulPanel = soul->GetInt(108);
    if (soulPanel != kSoldierFeedPanel)
    {
        soul->SetLevelupSoldierLevel(soul->GetLevelupSoldierLevel());
        SendUpdateOneItemInfoMsg(player, soulPanel, soul);
        if (essenceLeft) SendUpdateOneItemInfoMsgOnlyItem(player, essence);
    }
    else
    {
        SendUpdateItemInfoMsg(player, kSoldierFeedPanel, -1, -1, 1);
    }
    SendClientSoldierMSG(player, 0, -1);
    return 1;
}

int CKVOperatorMng::DoSoldInherCompose(CKVPlayer* player, const DWORD* slots)
{
    if (!player || !slots) return -1;
    if (GetItemByPanelPos(player, kSoldierInheritPanel, 4, 0)) return -1;
    CKVItem* receiving = GetItemByPanelPos(player, kSoldierInheritPanel, 0, 0);
    CKVItem* giving = GetItemByPanelPos(player, kSoldierInheritPanel, 2, 0);
    if (!receiving || !giving)
    {
        if (!receiving) OutputError(0xE0010003u, kSoldierSource, __LINE__, "Pos1 = %d", 0);
        if (!giving) OutputError(0xE0010003u, kSoldierSource, __LINE__, "Pos2 = %d", 2);
        SendClientSoldInheritMSG(player, 1, -1);
        return -1;
    }
    if (!receiving->GetSoldierSoul() || !giving->GetSoldierSoul()) return -1;
    if (SoldierLevelOf(receiving) < kSoldierTopLevel || SoldierLevelOf(giving) < kSoldierTopLevel)
    {
        SendClientSoldInheritMSG(player, 2, -1);
        return -1;
    }
    if (GetSoldierSoulTraitByID(receiving->GetInt(3)) > GetSoldierSoulTraitByID(giving->GetInt(3)))
    {
        SendClientSoldInheritMSG(player, 7, -1);
        return -1;
    }
    int chosen = 0;
    for (int i = 0; i < 5; ++i)
        if (slots[i] != 0) ++chosen;
    const int price = kSoldierInheritPrice * chosen;
    const int balance = player->GetCurrentPoint();
    if (chosen > 0 && balance < price)
    {
        SendClientSoldInheritMSG(player, 5, -1);
        return -1;
    }
    if (chosen == 0 || chosen > 3)
    {
        SendClientSoldInheritMSG(player, 6, -1);
        return -1;
    }

    const std::string before = ItemAddEffectTextGbk(receiving);
    DWORD copy[5];
    for (int i = 0; i < 5; ++i) copy[i] = slots[i];
    receiving->SoldSubEffectInherit(copy, receiving, giving);
    const std::string after = ItemAddEffectTextGbk(receiving);
    const std::string text = "属性继承前：" + before + ",属性继承后：" + after;
    OutputOperaLog_Sui_new(kSoldierLogInherit, player, receiving, nullptr, text.c_str(), "", 0);
    ReturnSoldEssence(player, giving, copy);
    if (receiving->GetInt(108) == kSoldierInheritPanel)
    {
        SendUpdateItemInfoMsg(player, kSoldierInheritPanel, -1, -1, 1);
    }
    else
    {
        receiving->SetLevelupSoldierLevel(receiving->GetLevelupSoldierLevel());
        SendUpdateOneItemInfoMsgOnlyItem(player, receiving);
    }
    player->SetPoint(balance - price);
    player->SetPointExp(price, static_cast<PointType>(4));
    PostSaveCharacterFile(player);
    SendPointMoneyMsg(player, 0, balance - price, 0, static_cast<int>(player->GetGoldReserve()));
    ZhuanPan(player, price, 3);
    player->SetPointChargeFlag(1);
    return 0;
}
