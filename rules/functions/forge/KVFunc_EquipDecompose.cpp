#include "rules/functions/forge/KVFunc_EquipDecompose.h"

#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/forge/KVFunc_ForgeCommon.h"
#include "rules/functions/player/KVFunc_PlayerEffect.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
constexpr const char* kDecomposeSource = "KVFunc";
constexpr int kDecomposePanel = 26;
constexpr DWORD kDecomposeEssence = 443664;

bool IsDecomposeSoldierSoul(DWORD id)
{
    return id >= 800000u && id <= 900000u;
}

DWORD DecomposeStoneCell(int row, int col)
{
    DWORD value = 0;
    g_StoneConditionExc.GetDWORDValue(row, col, value, 0);
    return value;
}

// Column 4 (+ 2 per type step) of the first row of the kind, else of the last row.
DWORD DecomposeKindCell(DWORD kind, int col)
{
    const int rows = static_cast<int>(g_StoneConditionExc.GetMaxLn());
    DWORD value = 0;
    for (int row = 0; row < rows; ++row)
    {
        const DWORD rowKind = DecomposeStoneCell(row, 0);
        value = DecomposeStoneCell(row, col);
        if (rowKind != 0xFFFFFFFFu && rowKind == static_cast<DWORD>(kind)) return value;
    }
    return value;
}

CKVItem* MakeDecomposeResult(DWORD id, unsigned char collFlags)
{
    CKVItem* item = CreateItemFromTable(static_cast<int>(id), CREATE_ITEM_AD_ALL, 1, 1, 1);
    if (!item) return nullptr;
    item->SetCollEquid(collFlags);
    item->SetInt(25, item->GetWearMax());
    return item;
}

// Places a result into panel 26: 2 in a cell, 1 merged into a stack (the object is
// destroyed), 0 refused by the test, -1 refused by the placement (the object destroyed).
int PlaceDecomposeResult(CKVPlayer* player, CKVItem* item)
{
    if (!player->TestAutoItemPutEx(item, kDecomposePanel, nullptr, nullptr)) return 0;
    const int placed = player->AutoItemPutEx(item, kDecomposePanel, nullptr, 1);
    if (placed == 0)
    {
        DestroyObject(item);
        return -1;
    }
    if (placed == 1) DestroyObject(item);
    return placed;
}
}  // namespace

int IsGoodsCanDes(CKVItem* item, DWORD& code)
{
    if (!item)
    {
        code = 3;
        return 0;
    }
    const int id = item->GetInt(3);
    const int type = GetItemTableTypeByItemID(id);
    if ((type == ITT_EQUIP || type == ITT_EQUIP_LIKE) && GetUIItemTypeByID(id) != 31) return 1;
    code = 0;
    return 0;
}

int IsEquidCanDes(DWORD, DWORD&)
{
    return 1;
}

int IsDesHaveItem(CKVPerson* person, DWORD excelId, DWORD&)
{
    if (!CKVOperatorMng::m_pKVOperatorMng) return 0;
    return CKVOperatorMng::IsItemInPanel(kDecomposePanel, person, static_cast<int>(excelId)) ? 1 : 0;
}

int IsHaveSubEffectFlagNum(CKVItem* item, int count)
{
    if (!item) return 0;
    int set = 0;
    for (int slot = 16; slot <= 23; ++slot)
        if (item->IsHaveSubEffectFlags(slot)) ++set;
    return set >= count ? 1 : 0;
}

int IsEquidCanDesEx(CKVItem* item)
{
    if (!item) return 0;
    if (IsDecomposeSoldierSoul(static_cast<DWORD>(item->GetInt(3)))) return 1;
    if (item->GetInt(14) < 81 || !IsHaveSubEffectFlagNum(item, 5)) return 0;
    const int equipClass = item->GetInt(7);
    return equipClass == 1 || equipClass == 2 || equipClass == 3 || equipClass == 6 ? equipClass : 0;
}

DWORD GetStoneIDByEquidKind(DWORD kind, EEquidDesStone type)
{
    switch (type)
    {
        case EQUID_DES_STONE_1:
        case EQUID_DES_STONE_6:
            return DecomposeKindCell(kind, 4);
        case EQUID_DES_STONE_2:
            return DecomposeKindCell(kind, 6);
        case EQUID_DES_STONE_3:
            return DecomposeKindCell(kind, 8);
        case EQUID_DES_STONE_4:
            return DecomposeKindCell(kind, 10);
        case EQUID_DES_STONE_5:
            return DecomposeKindCell(kind, 12);
        default:
            return 0;
    }
}

int GetDesExtraStoneType(EEquidDesStone type, int row)
{
    if (type != EQUID_DES_STONE_1 && type != EQUID_DES_STONE_2 && type != EQUID_DES_STONE_6) return 0;
    const int tableRow = row == 6 ? 1 : 0;
    int range = 0;
    int first = 0;
    int second = 0;
    g_StoneProOddsExc.GetIntValue(tableRow, 1, range, 0);
    g_StoneProOddsExc.GetIntValue(tableRow, 2, first, 0);
    g_StoneProOddsExc.GetIntValue(tableRow, 3, second, 0);
    if (type == EQUID_DES_STONE_2)
    {
        const int x = RandomInRange(0, first);
        if (x == 0) return 0;
        return x < second ? 3 : 0;
    }
    const int x = RandomInRange(0, range);
    if (x == 0) return 0;
    if (x < first) return 2;
    return x < second ? 3 : 0;
}

void ReturnStoneIDByStoneType(DWORD kind, EEquidDesStone type, DWORD& stone1, DWORD& stone2)
{
    if (IsDecomposeSoldierSoul(static_cast<DWORD>(stone1)))
    {
        stone2 = kDecomposeEssence;
        return;
    }
    stone1 = stone2 = 0;
    switch (type)
    {
        case EQUID_DES_STONE_1:
            stone1 = GetStoneIDByEquidKind(kind, EQUID_DES_STONE_1);
            if (GetDesExtraStoneType(EQUID_DES_STONE_1, 0) != 0) stone2 = stone1;
            break;
        case EQUID_DES_STONE_2:
            stone1 = GetStoneIDByEquidKind(kind, EQUID_DES_STONE_2);
            if (GetDesExtraStoneType(EQUID_DES_STONE_2, 0) != 0)
                stone2 = GetStoneIDByEquidKind(kind, EQUID_DES_STONE_3);
            break;
        case EQUID_DES_STONE_3:
            stone1 = GetStoneIDByEquidKind(kind, EQUID_DES_STONE_3);
            break;
        case EQUID_DES_STONE_6:
        {
            stone1 = static_cast<DWORD>(DecomposeKindCell(kind, 4) + 1000u);
            const int extra = GetDesExtraStoneType(EQUID_DES_STONE_6, 6);
            if (extra != 0)
                stone2 = static_cast<DWORD>(GetStoneIDByEquidKind(kind, static_cast<EEquidDesStone>(extra)) + 1000u);
            break;
        }
        default:
            break;
    }
}

int DesStoneReturn(CKVItem* item, DWORD& stone1, DWORD& stone2, unsigned short&)
{
    if (!item) return 0;
    const DWORD kind = static_cast<DWORD>(item->GetInt(5));
    if (IsDecomposeSoldierSoul(static_cast<DWORD>(item->GetInt(3))))
    {
        stone1 = static_cast<DWORD>(item->GetInt(3));
        ReturnStoneIDByStoneType(kind, EQUID_DES_STONE_1, stone1, stone2);
        return 1;
    }
    if (item->GetInt(14) < 81 || !IsHaveSubEffectFlagNum(item, 5)) return 0;
    switch (item->GetInt(7))
    {
        case 1:
            ReturnStoneIDByStoneType(kind, EQUID_DES_STONE_1, stone1, stone2);
            return 1;
        case 2:
            ReturnStoneIDByStoneType(kind, EQUID_DES_STONE_2, stone1, stone2);
            return 1;
        case 3:
            stone1 = GetStoneIDByEquidKind(kind, EQUID_DES_STONE_3);
            stone2 = 0;
            return 1;
        case 6:
            ReturnStoneIDByStoneType(kind, EQUID_DES_STONE_6, stone1, stone2);
            return 1;
        default:
            return 0;
    }
}

int CreateDesItem(CKVPlayer* player, DWORD stone1, DWORD stone2, unsigned char collFlags)
{
    if (!player) return 0;
    if (IsDecomposeSoldierSoul(static_cast<DWORD>(stone1)))
    {
        const int trait = GetSoldierSoulTraitByID(static_cast<int>(stone1));
        int count = trait;
        if (trait == 1 || trait == 2) count = 1;
        if (trait == 4) count = 2;
        if (trait == 5 || trait == 6) count = 5;
        // Essences placed in cells by this call; merged ones live in these stacks.
        std::vector<CKVItem*> placed;
        for (int i = 0; i < count; ++i)
        {
            CKVItem* essence = MakeDecomposeResult(static_cast<DWORD>(stone2), collFlags);
            if (!essence) continue;
            const int result = PlaceDecomposeResult(player, essence);
            if (result > 0)
            {
                if (result == 2) placed.push_back(essence);
                continue;
            }
            if (result == 0) DestroyObject(essence);
            // Nothing may stay from a decomposition that does not happen.
            for (CKVItem* back : placed)
                ConsumeForgeItem(player, back, result == 0 ? 1004 : 1003, kDecomposeSource, __LINE__);
            return 0;
        }
        OutputCustomLog("", __LINE__, "为角色GlobleID<%d>分解出兵魂精华<%d>个!！", player->IDGlobal(), count);
        CKVOperatorMng::OutputOperaLog_new(OPERA_LOG_ESSENCE_GOT, player, count, 0, 0, kDecomposeSource, __LINE__, 0);
        return 1;
    }
    CKVItem* first = MakeDecomposeResult(static_cast<DWORD>(stone1), collFlags);
    if (!first) return 0;
    const int firstPlaced = PlaceDecomposeResult(player, first);
    if (firstPlaced == 0) DestroyObject(first);
    if (firstPlaced <= 0) return 0;
    CKVItem* second = stone2 ? MakeDecomposeResult(static_cast<DWORD>(stone2), collFlags) : nullptr;
    if (!second) return 1;
    const int secondPlaced = PlaceDecomposeResult(player, second);
    if (secondPlaced > 0) return 1;
    if (secondPlaced == 0) DestroyObject(second);
    if (firstPlaced == 2) ConsumeForgeItem(player, first, secondPlaced == 0 ? 1004 : 1003, kDecomposeSource, __LINE__);
    return 0;
}

int DesEquid(CKVPlayer* player, unsigned short& code)
{
    if (!player || !CKVOperatorMng::m_pKVOperatorMng || !CKVItemMng::m_pKVItemMng)
    {
        code = 2;
        return 0;
    }
    CKVItem* item = CKVOperatorMng::GetItemByPanelPos(player, kDecomposePanel, 0, 0);
    if (!item)
    {
        code = 11;
        return 0;
    }
    if (CKVOperatorMng::GetItemByPanelPos(player, kDecomposePanel, 1, 0) ||
        CKVOperatorMng::GetItemByPanelPos(player, kDecomposePanel, 2, 0))
    {
        code = 15;
        return 0;
    }
    if (!IsEquidCanDesEx(item))
    {
        code = 2;
        return 0;
    }
    DWORD stone1 = 0;
    DWORD stone2 = 0;
    DesStoneReturn(item, stone1, stone2, code);
    if (!CreateDesItem(player, stone1, stone2, item->GetCollEquid()))
    {
        code = 2;
        return 0;
    }
    CKVItem* logged[3] = {item, CKVOperatorMng::GetItemByPanelPos(player, kDecomposePanel, 1, 0),
                          CKVOperatorMng::GetItemByPanelPos(player, kDecomposePanel, 2, 0)};
    for (CKVItem* entry : logged)
        if (entry)
            CKVOperatorMng::OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(50006), player, entry, 1, 0,
                                           kDecomposeSource, __LINE__, 0);
    int excelID = item->GetInt(3);
    if (static_cast<DWORD>(excelID) == gFormulaParaSet.ItemInvalidExcelID) excelID = item->GetInt(100);
    char guid[37];
    ItemGuidText(item->GetItemGUID(), guid);
    OutPutloseItemLog(0xE0010015u, kDecomposeSource, __LINE__,
                      "读取<%d>角色文件疑似丢失道具  面板号 = %d, 道具ID:<%d>, 道具GUID:<%s>",
                      static_cast<int>(player->IDUser()), 0, excelID, guid);
    CKVItemMng::m_pKVItemMng->DelItem(player, item, 0xFFFF);
    return 1;
}

DWORD GetRandItemID(DWORD, DWORD id)
{
    msvc_srand(static_cast<unsigned>(plat::Time()));
    if (!g_EquipupdateTable.IsLoaded()) return 0;
    const int row = g_EquipupdateTable.FindLn(1, static_cast<int>(id));
    if (row < 0) return 0;
    int items[5] = {};
    for (int k = 0; k < 5; ++k) g_EquipupdateTable.GetIntValue(row, 2 + k, items[k], 0);
    int indexes[5] = {1, 2, 3, 4, 5};
    int weights[5] = {gFormulaParaSet.ProOne, gFormulaParaSet.ProTwo, gFormulaParaSet.ProThree, gFormulaParaSet.ProFour,
                      gFormulaParaSet.ProFive};
    const int picked = GetRandNum(indexes, weights);
    if (picked < 1 || picked > 5) return 0;
    return static_cast<DWORD>(static_cast<DWORD>(items[picked - 1]));
}
