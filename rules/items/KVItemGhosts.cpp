// Ghost counts and talismans of an item.
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
// The ghost count of UI item type 7 is kept one above the count.
int GhostOffset(const CKVItem& item)
{
    return GetUIItemTypeByID(item.GetInt(3)) == 7 ? 1 : 0;
}

bool IsSlashOrderTalisman(int excelID)
{
    return excelID == 440572 || excelID == 440580 || excelID == 440582 || excelID == 440819;
}

constexpr int kSlashOrderForbiddenScene = 298;
}  // namespace

int CKVItem::GetGhostNumber() const
{
    return GetInt(97) - GhostOffset(*this);
}

void CKVItem::SetGhostNumber(int n)
{
    const int limit = GetInt(38);
    if (n > limit) n = limit;
    if (n < 0) n = 0;
    SetInt(97, n + GhostOffset(*this));
    if (CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(GetParent()))
        CKVOperatorMng::SendUpdateItemContainMsg(player, this, 1, GetInt(108));
}

int CKVItem::IsGhostFull() const
{
    return GetGhostNumber() >= GetInt(38) ? 1 : 0;
}

int CKVItem::IsGhostEmpty() const
{
    return GetInt(97) < 1 + GhostOffset(*this) ? 1 : 0;
}

void CKVItem::SetTalismanItemActive(int on)
{
    if (!IsTalismanItem() || m_key.talismanActive == on) return;
    CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(GetParent());
    if (!player) return;
    CPersonStack guard(player);

    const int excelID = GetInt(3);
    const int scene = player->GetInt(1);
    const int column13 = GetItemTableDataInt(excelID, 13, nullptr);
    if (column13 >= 90000 && column13 <= 99999 && (scene == 249 || scene == 253)) return;
    if (IsSlashOrderTalisman(excelID))
    {
        if (player->GetSceneID() == kSlashOrderForbiddenScene)
        {
            ShowRollMsg(player, u"本场景禁止使用激斩令！", MSG_FUNC_0, MSG_BALL_TYPE_0, 0xFFFFFFFFu);
            return;
        }
        if (player->GetStimulationState()) return;
    }
    m_key.talismanActive = on;
    if (!on) return;

    // Either deletion destroys the item: nothing of it is touched afterwards.
    CKVItemMng* mng = CKVItemMng::m_pKVItemMng;
    if (player->IsCanUseStimulateItem(static_cast<DWORD>(excelID)))
    {
        player->SetStimulationBurstTime(gFormulaParaSet.KVF_Attrib_Stimulation.StimulationBeginTime);
        player->BeginStimulate();
        if (mng) mng->DelItem(player, this, 0, 0xFFFF);
        return;
    }
    if (player->IsCanUsePackItemOfLGC(excelID) && mng) mng->DelItem(player, this, 0, 0xFFFF);
}
