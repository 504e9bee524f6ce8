#include "rules/functions/forge/KVFunc_EquipCombine.h"

#include <algorithm>

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_FightFormula.h"
#include "rules/functions/forge/KVFunc_Consolidate.h"
#include "rules/functions/forge/KVFunc_ForgeCommon.h"
#include "rules/functions/items/KVFunc_ItemData.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"

namespace
{
constexpr const char* kCombineSource = "KVFunc";
constexpr int kCombinePanel = 27;
constexpr int kCombineSocketItem = 423372;
constexpr DWORD kCombineNone = 0xFFFFFFFFu;

DWORD RecipeCell(int row, int col)
{
    DWORD value = kCombineNone;
    g_EquipupdateExTable.GetDWORDValue(row, col, value, kCombineNone);
    return value;
}

// The first row whose column `col` holds the ID; -1 for none.
int RecipeRowOf(int col, DWORD id)
{
    const int rows = static_cast<int>(g_EquipupdateExTable.GetMaxLn());
    for (int row = 0; row < rows; ++row)
        if (RecipeCell(row, col) == id) return row;
    return -1;
}

// Row and column of the first of columns 0-5 that lists the ID; false for none.
bool FindRecipe(DWORD id, int& row, int& col)
{
    for (col = 0; col < 6; ++col)
    {
        row = RecipeRowOf(col, id);
        if (row >= 0) return true;
    }
    return false;
}

void ConsumeCombineItem(CKVPlayer* player, CKVItem* item)
{
    if (!item) return;
    CKVOperatorMng::OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(50010), player, item, 1, 0, kCombineSource,
                                   __LINE__, 0);
    ConsumeForgeItem(player, item, 0, kCombineSource, __LINE__);
}

void InlayCarriedGem(CKVPlayer* player, CKVItem* item, CKVItem* gem, int index)
{
    gem->SetInt(108, -1);
    gem->SetInt(39, index);
    item->AddChild(gem->ID());
    gem->SetParent(item->ID());
    item->SetInt(96, 1);
    const int check = GetGemEffectCheckIndex(item->GetInt(3));
    if (check < 0 || check > 3) return;
    player->AddPersonItemEffect(gem, item, 9, check);
    if (CKVSubEffectNewMng::m_pSubEffectNewMng)
        CKVSubEffectNewMng::m_pSubEffectNewMng->AddItemEffectToItem(item, gem, 0, check * 100 + 2);
}
}  // namespace

int IsGoodsCanCom(CKVItem* item, unsigned short& code)
{
    if (!item)
    {
        code = 11;
        return 0;
    }
    const int id = item->GetInt(3);
    const int type = GetItemTableTypeByItemID(id);
    if ((type == ITT_EQUIP || type == ITT_EQUIP_LIKE) && GetUIItemTypeByID(id) != 31) return 1;
    code = 2;
    return 0;
}

int LgcEquipCombine(CKVPlayer*)
{
    return 1;
}

void OpenSocketOnItem(CKVPlayer* player, CKVItem* item, int base)
{
    CKVItem* socket = CreateItemFromTable(kCombineSocketItem, CREATE_ITEM_PLAIN, 1, 1, 1);
    if (!socket) return;
    CKVSubEffectNewMng* effects = CKVSubEffectNewMng::m_pSubEffectNewMng;
    if (effects) effects->AddItemEffectToItem(item, socket, 1, 1);
    item->SetInt(47, base + 1);
    if (effects) effects->AddItemEffectToItem(item, socket, 0, 1);
    player->DropEquipAllBeset(socket, 0);
    socket->SetParent(player->ID());
    DestroyObject(socket);
}

int InheritBuffFromLowItem(CKVPlayer* player, CKVItem* oldItem, CKVItem* newItem, CKVItem** gems, int& gemsMoved)
{
    if (!player || !oldItem || !newItem || oldItem == newItem) return 0;
    const int sockets = oldItem->GetInt(23);
    const int base = newItem->GetInt(47);
    if (!oldItem->IsHaveBeset())
    {
        if (sockets == 0) gemsMoved = 0;
        for (int i = 0; i < sockets; ++i) OpenSocketOnItem(player, newItem, base);
    }
    else
    {
        gemsMoved = 1;
        if (sockets == 0) return 0;
        CKVItem* taken[3] = {};
        int count = 3;
        if (player->UnBesetAllItem(oldItem, taken, count, 1) != 1) count = 0;
        for (int i = 0; i < count; ++i)
        {
            if (gems) gems[i] = taken[i];
            OpenSocketOnItem(player, newItem, base);
            if (taken[i]) InlayCarriedGem(player, newItem, taken[i], i);
        }
        for (int i = count; i < sockets; ++i) OpenSocketOnItem(player, newItem, base);
    }
    oldItem->InheritFromItemEffectex(newItem, 1);
    if (oldItem->GetProStarLv() > 0) newItem->SetProStarLv(oldItem->GetProStarLv());
    return 1;
}

int ComEquid(CKVPlayer* player, unsigned short& code)
{
    if (!player) return 0;
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!mng || !CKVItemMng::m_pKVItemMng)
    {
        code = 2;
        player->SetPointChargeFlag(0);
        return 0;
    }
    CKVItem* slots[5] = {};
    for (int slot = 0; slot < 5; ++slot)
        slots[slot] = CKVOperatorMng::GetItemByPanelPos(player, kCombinePanel, slot, 0);
    if (!slots[0] || !slots[1] || !slots[2])
    {
        code = 4;
        return 0;
    }
    if (IsScrollItem(static_cast<DWORD>(slots[0]->GetInt(3))) &&
        IsScrollItem(static_cast<DWORD>(slots[1]->GetInt(3))) && IsScrollItem(static_cast<DWORD>(slots[2]->GetInt(3))))
        return ScrollUp(player, code) ? 1 : 0;
    if (!g_EquipupdateExTable.IsLoaded())
    {
        code = 6;
        return 0;
    }
    CKVItem* first = slots[0];
    int recipeRow = -1;
    int recipeCol = 0;
    if (!FindRecipe(static_cast<DWORD>(first->GetInt(3)), recipeRow, recipeCol))
    {
        code = 23;
        return 0;
    }
    DWORD ingredients[6];
    for (int c = 0; c < 6; ++c) ingredients[c] = RecipeCell(recipeRow, c);
    const int minLevel = static_cast<int>(RecipeCell(recipeRow, 12));
    if (minLevel > 0)
    {
        for (int kind = 0; kind < 2; ++kind)
            for (int slot = 0; slot < 3; ++slot)
                if (slots[slot]->GetWYRefine(kind) < minLevel)
                {
                    code = 52;
                    return 0;
                }
    }
    int matches = 0;
    for (int slot = 0; slot < 3; ++slot)
        for (const DWORD ingredient : ingredients)
            if (ingredient != kCombineNone && ingredient == static_cast<DWORD>(slots[slot]->GetInt(3))) ++matches;
    if (matches != 3)
    {
        code = 23;
        return 0;
    }
    if (GetItemTableTypeByItemID(first->GetInt(3)) == ITT_GEM)
    {
        code = 2;
        return 0;
    }
    if (!IsGoodsCanCom(first, code)) return 0;
    float rate = gFormulaParaSet.BaseRate;
    if (slots[3]) rate += gFormulaParaSet.BaseRateUp;
    const bool keepAttributes = slots[4] != nullptr;
    DWORD ids[3] = {static_cast<DWORD>(slots[0]->GetInt(3)), static_cast<DWORD>(slots[1]->GetInt(3)),
                    static_cast<DWORD>(slots[2]->GetInt(3))};
    std::sort(ids, ids + 3);
    DWORD candidates[3];
    for (int i = 0; i < 3; ++i)
    {
        int row = -1;
        int col = 0;
        candidates[i] = FindRecipe(ids[i], row, col) ? RecipeCell(row, col + 6) : kCombineNone;
    }
    const int pick = RandomInRange(0, 2);
    const DWORD resultID = candidates[pick] != kCombineNone ? candidates[pick] : candidates[0];
    const int need = gFormulaParaSet.EquipComNeedPoint;
    if (player->GetCurrentPoint() < need)
    {
        code = 24;
        return 0;
    }
    if (CheckForFM(player, kCombinePanel))
    {
        code = 51;
        return 0;
    }
    if (slots[0]->IsHaveBeset() || slots[1]->IsHaveBeset() || slots[2]->IsHaveBeset())
    {
        code = 53;
        return 0;
    }
    player->SetPointChargeFlag(1);
    if (KV_Util_Dic_ComPercent(rate))
    {
        CKVItem* result = CreateItemFromTable(static_cast<int>(resultID), CREATE_ITEM_PLAIN, 1, 1, 1);
        if (!result)
        {
            code = 6;
            return 0;
        }
        result->SetParent(player->ID());
        if (result->GetType() != KV_TYPE_ITEM)
        {
            DestroyObject(result);
            code = 6;
            return 0;
        }
        if (!keepAttributes)
        {
            first->InheritFromItemEffectex(result, 1);
            mng->UpdateItemEx(result, 1);
        }
        else
        {
            if (first->GetProStarLv() > 0) result->SetProStarLv(first->GetProStarLv());
            const int base = result->GetInt(47);
            for (int i = 0; i < first->GetInt(23); ++i) OpenSocketOnItem(player, result, base);
            first->InheritFromItemEffectex(result, 1);
        }
        // Nothing is charged or consumed for a result that cannot be placed.
        if (!player->TestAutoItemPutEx(result, 1, nullptr, nullptr) || !player->AutoItemPutEx(result, 1, nullptr, 1))
        {
            DestroyObject(result);
            mng->SendUpdateItemInfoMsg(player, kCombinePanel, -1, -1, 1);
            code = 6;
            return 0;
        }
        player->RemoveItem(first, first->GetInt(108));
        DestroyObject(first);
        mng->SendUpdateOneItemInfoMsg(player, 1, result);
        ConsumeCombineItem(player, slots[3]);
        ConsumeCombineItem(player, slots[4]);
        slots[3] = slots[4] = nullptr;
        ConsumeCombineItem(player, slots[1]);
        ConsumeCombineItem(player, slots[2]);
        mng->SendUpdateItemInfoMsg(player, 1, -1, -1, 1);
        mng->SendUpdateItemInfoMsg(player, kCombinePanel, -1, -1, 1);
        code = 13;
    }
    ConsumeCombineItem(player, slots[3]);
    ConsumeCombineItem(player, slots[4]);
    mng->ZhuanPan(player, need, 2);
    OutputError(0xE001000Bu, kCombineSource, __LINE__, "装备合成:用户 <%d>, 合成装备扣点<%d>!", player->IDGlobal(),
                need);
    player->SetPoint(std::max(player->GetCurrentPoint() - need, 0));
    player->SetPointExp(need, static_cast<PointType>(6));
    SendForgeSaveFileMsg(player);
    SendForgePointBalance(player);
    mng->SendUpdateItemInfoMsg(player, kCombinePanel, -1, -1, 1);
    if (code != 13)
    {
        code = 6;
        return 0;
    }
    return 1;
}
