#include "rules/functions/forge/KVFunc_SoldEssence.h"

#include "base/log/ErrorReport.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/forge/KVFunc_ForgeCommon.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr const char* kEssenceSource = "KVFunc";
constexpr int kEssenceItem = 443664;
constexpr int kEssencePanel = 39;
}  // namespace

int GetReturnSoldEssence(CKVPlayer* player, CKVItem* item, DWORD* others)
{
    if (!player) return 0;
    int value = 0;
    if (item && g_SoldierSoulLevelupTable.IsLoaded())
    {
        const DWORD trait = static_cast<DWORD>(GetSoldierSoulTraitByID(item->GetInt(3)));
        const DWORD level = static_cast<DWORD>(item->GetLevelupSoldierLevel());
        const int rows = static_cast<int>(g_SoldierSoulLevelupTable.GetMaxLn());
        for (int row = 0; row < rows; ++row)
        {
            DWORD cell = 0;
            g_SoldierSoulLevelupTable.GetDWORDValue(row, 3, cell, 0);
            value = static_cast<int>(cell);
            DWORD rowLevel = 0;
            DWORD rowTrait = 0;
            g_SoldierSoulLevelupTable.GetDWORDValue(row, 1, rowLevel, 0);
            g_SoldierSoulLevelupTable.GetDWORDValue(row, 2, rowTrait, 0);
            if (rowTrait == trait && rowLevel == level) break;
        }
    }
    int count = 0;
    for (int i = 0; others && i < 5; ++i)
        if (others[i] != 0) ++count;
    const double tenth = static_cast<double>(value / 10);
    switch (count)
    {
        case 1:
            return static_cast<int>(tenth * 0.5);
        case 2:
            return static_cast<int>(tenth * 0.4);
        case 3:
            return static_cast<int>(tenth * 0.3);
        default:
            return 0;
    }
}

int ReturnSoldEssence(CKVPlayer* player, CKVItem* item, DWORD* others)
{
    if (!player) return 0;
    const int count = GetReturnSoldEssence(player, item, others);
    // No essence object is made for a count of 0: a stack of none is no item.
    CKVItem* essence = count > 0 ? CreateItemFromTable(kEssenceItem, CREATE_ITEM_AD_ALL, 1, 1, 1) : nullptr;
    if (essence)
    {
        essence->SetCollEquid(10);
        essence->SetInt(25, essence->GetWearMax());
        const int placed = player->AutoItemPutEx(essence, kEssencePanel, nullptr, 1);
        OutputError(0xE0010003u, kEssenceSource, __LINE__, "nRef = %d", placed);
        if (placed == 1)
        {
            ConsumeForgeItem(player, essence, 0, kEssenceSource, __LINE__);
            return 0;
        }
        if (placed == 0)
            DestroyObject(essence);
        else
            essence->SetInt(97, essence->GetInt(97) + count - 1);
    }
    if (item)
    {
        CKVOperatorMng::OutputOperaLog_new(OPERA_LOG_SOUL_SPENT, player, item->GetInt(3), 0, 0, kEssenceSource,
                                           __LINE__, 0);
        if (CKVItemMng::m_pKVItemMng) ConsumeForgeItem(player, item, 0, kEssenceSource, __LINE__);
    }
    OutputCustomLog("", __LINE__, "为角色GlobleID<%d>返还兵魂精华<%d>个!！", player->IDGlobal(), count);
    CKVOperatorMng::OutputOperaLog_new(OPERA_LOG_ESSENCE_GOT, player, count, 0, 0, kEssenceSource, __LINE__, 0);
    return 1;
}

int GetSoldExchanger(int key1, int key2, int key3)
{
    if (!g_ExcelSoldExchanger.IsLoaded()) return -1;
    const int rows = static_cast<int>(g_ExcelSoldExchanger.GetMaxLn());
    for (int row = 0; row < rows; ++row)
    {
        DWORD keys[3] = {};
        for (int k = 0; k < 3; ++k) g_ExcelSoldExchanger.GetDWORDValue(row, 1 + k, keys[k], 0);
        if (keys[0] != static_cast<DWORD>(key1) || keys[1] != static_cast<DWORD>(key2) ||
            keys[2] != static_cast<DWORD>(key3))
            continue;
        DWORD result = 0;
        g_ExcelSoldExchanger.GetDWORDValue(row, 4, result, 0);
        return static_cast<int>(result);
    }
    return 0;
}
