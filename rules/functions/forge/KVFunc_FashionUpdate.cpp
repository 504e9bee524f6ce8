#include "rules/functions/forge/KVFunc_FashionUpdate.h"

#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/forge/KVFunc_EquipCombine.h"
#include "rules/functions/forge/KVFunc_EquipDecompose.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/functions/player/KVFunc_Role.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr int kFashionPanel = 3;
constexpr int kFashionSecondStone = 443516;
constexpr WORD kFashionResultMsg = 13252;

void SendFashionResult(const CKVPlayer* player, int result)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kFashionResultMsg, static_cast<WORD>(result),
                                       65535, 65535, nullptr, 0);
}

bool HoldsEnchantBook(CKVItem* item)
{
    if (!item->IsHaveBeset()) return false;
    for (POSITION pos = item->GetHeadPosChild(); pos;)
    {
        const CKVItem* child = CKVOperatorMng::GetItemByID(item->GetNextChild(pos));
        if (child && FuMoShu(static_cast<DWORD>(child->GetInt(3)))) return true;
    }
    return false;
}

// The first of columns `first` to `last` of the table that holds the ID: its row, -1 for none.
int FashionRowOf(CFSDExcelTable& table, int first, int last, int id)
{
    const int rows = static_cast<int>(table.GetMaxLn());
    for (int col = first; col <= last; ++col)
        for (int row = 0; row < rows; ++row)
        {
            int cell = -1;
            table.GetIntValue(row, col, cell, -1);
            if (cell == id) return row;
        }
    return -1;
}

// Puts the gems taken out for the new piece back into the old one.
void ReturnFashionGems(CKVPlayer* player, CKVItem* old, CKVItem* const* gems)
{
    for (int i = 0; i < 3; ++i)
    {
        CKVItem* gem = gems[i];
        if (!gem) continue;
        gem->SetInt(108, -1);
        gem->SetInt(39, i);
        gem->SetParent(old->ID());
        old->AddChild(gem->ID());
        old->SetInt(96, 1);
        const int check = GetGemEffectCheckIndex(old->GetInt(3));
        if (check < 0 || check > 3) continue;
        player->AddPersonItemEffect(gem, old, 9, check);
        if (CKVSubEffectNewMng::m_pSubEffectNewMng)
            CKVSubEffectNewMng::m_pSubEffectNewMng->AddItemEffectToItem(old, gem, 0, 100 * check + 2);
    }
}

// Steps from the stone on: the result.
// `placing` tells whether the new piece reached its placement.
int UpgradeFashion(CKVOperatorMng& mng, CKVPlayer* player, CKVItem* old, int target, int stone, int mode,
                   int& stonePanel, bool& placing)
{
    placing = false;
    const int id = old->GetInt(3);
    if (target == id)
    {
        if (player->UseJingShiUpFashion(stone, stonePanel)) mng.SendUpdateItemInfoMsg(player, stonePanel, -1, -1, 1);
        return 4;
    }
    CKVItem* made = CreateItemFromTable(target, CREATE_ITEM_PLAIN, 1, 1, 1);
    if (!made) return 4;
    made->SetParent(player->ID());
    if (made->GetType() != KV_TYPE_ITEM)
    {
        DestroyObject(made);
        return 2;
    }
    if (mode != 0) made->SetInt(25, old->GetInt(25));
    // The stone is spent only for a new piece that has its place.
    if (!player->TestAutoItemPutEx(made, 1, nullptr, nullptr))
    {
        DestroyObject(made);
        return 4;
    }
    if (!player->UseJingShiUpFashion(stone, stonePanel))
    {
        DestroyObject(made);
        return 0;
    }
    CKVItem* gems[3] = {};
    int gemsMoved = 0;
    placing = true;
    InheritBuffFromLowItem(player, old, made, gems, gemsMoved);
    if (!player->AutoItemPutEx(made, 1, nullptr, 1))
    {
        DestroyObject(made);
        if (gemsMoved) ReturnFashionGems(player, old, gems);
        return 4;
    }
    player->RemoveItem(old, old->GetInt(108));
    DestroyObject(old);
    mng.SendUpdateOneItemInfoMsg(player, made->GetInt(108), made);
    return 1;
}
}  // namespace

void UpdateFashionByPos(CKVPlayer* player, int pos, int mode)
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!player || pos < 0 || pos > 8 || pos == 4) return;
    CKVItem* item = CKVOperatorMng::GetItemByPanelPos(player, kFashionPanel, pos, 0);
    if (!item)
    {
        SendFashionResult(player, 3);
        return;
    }
    const int id = item->GetInt(3);
    if (!g_EquipupdateTable.IsLoaded()) return;
    if (HoldsEnchantBook(item))
    {
        ShowRollMsg(player, u"请先拆除附魔书!", static_cast<ENUM_MSG_FUNC>(0), static_cast<ENUM_MSG_BALL_TYPE>(0),
                    0xFFFFFFFFu);
        return;
    }
    int row = FashionRowOf(g_EquipupdateTable, 1, 6, id);
    if (row < 0)
    {
        if (mode == 0 || !g_RingSuitUpTable.IsLoaded()) return;
        row = FashionRowOf(g_RingSuitUpTable, 1, 2, id);
        if (row < 0) return;
    }
    int target = -1;
    if (mode == 0)
    {
        int group = 0;
        g_EquipupdateTable.GetIntValue(row, 1, group, 0);
        target = static_cast<int>(GetRandItemID(static_cast<DWORD>(id), static_cast<DWORD>(group)));
    }
    else
    {
        int a = -1;
        int b = -1;
        g_RingSuitUpTable.GetIntValue(row, 1, a, -1);
        g_RingSuitUpTable.GetIntValue(row, 2, b, -1);
        if (id == a) target = b;
        if (id == b) target = a;
    }
    if (target == 0)
    {
        SendFashionResult(player, 2);
        return;
    }
    int stone = gFormulaParaSet.FashionUpItemID;
    if (GetItemNumByExcelID(stone, player, 0) < 1)
    {
        stone = kFashionSecondStone;
        if (GetItemNumByExcelID(stone, player, 0) < 1)
        {
            SendFashionResult(player, 2);
            return;
        }
    }
    if (!mng) return;
    int stonePanel = -1;
    bool placing = false;
    const int result = UpgradeFashion(*mng, player, item, target, stone, mode, stonePanel, placing);
    if (placing)
    {
        mng->SendUpdateItemInfoMsg(player, kFashionPanel, -1, -1, 1);
        if (stonePanel >= 0) mng->SendUpdateItemInfoMsg(player, stonePanel, -1, -1, 1);
    }
    SendFashionResult(player, result);
}
