// Talismans of a player: switching one on or off within the shared capacity, the bags that
// the same request opens, and bringing the switched-on set back within the rules.

#include <algorithm>
#include <ctime>
#include <iterator>
#include <memory>
#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/AutoPanel.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/items/KVFunc_ItemGive.h"
#include "rules/items/ChildItems.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/KvItemLookups.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kTalismanSource = "KVPlayer";
constexpr WORD kTalismanStatePack = 13707;
constexpr int kTalismanSwitchDelayMs = 60000;

// The entry of a type -1 talisman kind: the item switched on last and its switch delay.
class CTalismanSwitchEntry : public CPlayerExtensionEntry
{
public:
    explicit CTalismanSwitchEntry(int itemID)
        : nItemID(itemID), Token(static_cast<float>(kTalismanSwitchDelayMs), 1.0f, 0.0f)
    {
    }
    int32_t nItemID;
    orlan::CTimeToken Token;
};

bool IsListed(int value, const int* first, const int* last)
{
    return std::find(first, last, value) != last;
}

// The local day of the year (0 = 1 January).
DWORD TalismanToday()
{
    const time_t now = static_cast<time_t>(plat::Time());
    tm local{};
    localtime_r(&now, &local);
    return static_cast<DWORD>(local.tm_yday);
}

// Pack 13707: the item's panel, a flag, the result, and the item's ID, column and row.
void SendTalismanState(const CKVPlayer* player, int panel, int flag, int result, const CKVItem* item)
{
    const int32_t data[3] = {item->ID(), item->GetInt(39), item->GetInt(40)};
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kTalismanStatePack, static_cast<WORD>(panel),
                                       static_cast<WORD>(flag), static_cast<WORD>(result), data, sizeof(data));
}
}  // namespace

void CKVPlayer::UseUpOneUnit(CKVItem* item, int panel)
{
    if (!item) return;
    if (item->GetInt(106) == 0)
    {
        CKVOperatorMng::SendUpdateItemContainMsg(this, item, 0, -1);
        return;
    }
    const int count = item->GetInt(97);
    if (count > 1)
    {
        item->SetInt(97, count - 1);
        CKVOperatorMng::SendUpdateItemContainMsg(this, item, 0, -1);
        return;
    }
    int excelID = item->GetInt(3);
    if (static_cast<DWORD>(excelID) == gFormulaParaSet.ItemInvalidExcelID) excelID = item->GetInt(100);
    char guidText[37];
    ItemGuidText(item->GetItemGUID(), guidText);
    OutPutloseItemLog(0xE0010015u, kTalismanSource, __LINE__,
                      "读取角色<%d>文件疑似丢失道具  面板号 = %d, 道具ID:<%d>, 道具GUID:<%s>", 1001, panel, excelID,
                      guidText);
    if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->DelItem(this, item, panel, 0);
}

int CKVPlayer::SetTalismanActive(int panel, int itemID, int activate, int set)
{
    CKVItem* item = CKVOperatorMng::GetItemByID(itemID);
    if (!item) return -1;
    if (item->GetParent() != ID()) return -3;
    CPersonStack current(this);
    const int excelID = item->GetInt(3);
    const int hook = IsCanUsePackItemOfLGC(excelID);

    static constexpr int kBagPanels[] = {1, 16, 17, 18, 0, 12, 2, 32};
    static constexpr int kHirelingPanels[] = {3, 0, 22, 23, 12};
    const bool allowed = IsHousecarlItem(static_cast<DWORD>(excelID))
                             ? IsListed(panel, std::begin(kHirelingPanels), std::end(kHirelingPanels))
                             : IsListed(panel, std::begin(kBagPanels), std::end(kBagPanels));
    if (activate && (panel != item->GetInt(108) || !allowed)) return -2;

    if (IsGiveGiftBag(static_cast<DWORD>(excelID)) || IsSoldierBag(static_cast<DWORD>(excelID)))
    {
        const int opened =
            IsGiveGiftBag(static_cast<DWORD>(excelID)) ? GiveAwardBag(this, excelID) : BoxOpenDiaoluo(this, excelID);
        if (!opened) return 0;
        if (CKVOperatorMng::GetItemByID(itemID) == item) UseUpOneUnit(item, panel);
        return 1;
    }
    if (item->IsTalismanItem() && GetEffectSwitchStatus(0)) return 1;

    const int type = item->GetTalismanItemType();
    int result = 0;
    bool restore = false;
    if (!item->IsTalismanItem())
    {
        result = 2;
        restore = true;
    }
    else if (activate && ((item->GetInt(14) > 0 && item->GetInt(14) > GetInt(3)) ||
                          (item->GetInt(14) < 0 && -item->GetInt(14) <= GetInt(3))))
    {
        result = 3;
        restore = true;
    }
    else if (!activate && type == -2 && !(IsDead() && item->GetInt(75)) && IsTalismanPanel(item->GetInt(108)))
    {
        result = 4;
        restore = true;
    }
    else if (excelID >= 443650 && excelID <= 443655 && GetXianShiBaoXiangInfo() != 0 &&
             GetXianShiBaoXiangInfo() == TalismanToday())
    {
        ShowRollMsg(this, 53957, MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0xFFFFFFFFu);
        return 5;
    }
    else if (!activate)
    {
        result = SwitchTalismanOff(item, set);
    }
    else
    {
        result = SwitchTalismanOn(item, set, hook);
        if (result < 0) return 0;  // handled by the pack-item hook, or the item went
        restore = result == 1 || result == 6;
    }

    if (restore) item->SetTalismanItemActive(activate ? 0 : 1);
    // Switching may take the item away: nothing of it is read once it is gone.
    if (CKVOperatorMng::GetItemByID(itemID) != item) return result;
    static constexpr int kSilentItems[] = {440582, 440572, 440580, 440819, 441365};
    if (gpKVCmdCentral && hook == 0 && !IsListed(excelID, std::begin(kSilentItems), std::end(kSilentItems)))
        SendTalismanState(this, item->GetInt(108), item->IsActiveTalismanItem(), result, item);
    return result;
}

int CKVPlayer::IsTalismanPanel(int panel) const
{
    static constexpr int kGroups[] = {1, 2, 12};
    std::vector<int> pages;
    GetItemPanelArray(kGroups, 3, pages, 0);
    return std::find(pages.begin(), pages.end(), panel) != pages.end() ? 1 : 0;
}

int CKVPlayer::SwitchTalismanOff(CKVItem* item, int set)
{
    const int excelID = item->GetInt(3);
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (item->GetInt(99) == 0)
    {
        if (set == 0 && item->IsActiveTalismanItem())
            OutputError(0xE0010000u, kTalismanSource, __LINE__, "明明是开启的护身符， 但是却没有被加上附加效果");
        if (excelID == 440801) SetReinforce(0.0f, REINFORCE_KIND_1);
        item->SetTalismanItemActive(0);
        return 0;
    }
    if (set == 0 && item->IsActiveTalismanItem()) return 0;
    const int space = item->GetTalismanItemSpace();
    item->SetTalismanItemActive(0);
    if (mng && mng->ModifyTalismanEffect(this, item, -1) == 0 && m_pExtension)
        m_pExtension->nActiveTalismanCount -= space;
    if (excelID == 440801 || excelID == 440803 || excelID == 440804 || excelID == 440805)
        SetReinforce(0.0f, REINFORCE_KIND_1);
    return 0;
}

int CKVPlayer::SwitchTalismanOn(CKVItem* item, int set, int hook)
{
    if (set == 0 && !item->IsActiveTalismanItem()) return 0;
    if (item->GetInt(99) != 0) return 0;
    const int itemID = item->ID();
    const int excelID = item->GetInt(3);
    const int type = item->GetTalismanItemType();
    const int space = item->GetTalismanItemSpace();
    if (type != -1 && type != -2 && GetActiveTalismanItemCount() + space > gFormulaParaSet.MaxWorkingAmuletNumber)
        return 1;
    if (type == -1 && hook == 0 && m_pExtension)
    {
        auto& entries = m_pExtension->Entries;
        auto it = entries.find(excelID);
        if (it == entries.end())
        {
            entries[excelID] = std::make_unique<CTalismanSwitchEntry>(itemID);
        }
        else
        {
            auto* entry = static_cast<CTalismanSwitchEntry*>(it->second.get());
            if (entry->Token(1.0f) < 0.0f) return 6;
            CKVItem* other = CKVOperatorMng::GetItemByID(entry->nItemID);
            if (other && other != item && other->GetParent() == ID())
            {
                const int otherResult = SetTalismanActive(-1, other->ID(), 0, 1);
                if (CKVOperatorMng::GetItemByID(itemID) != item) return -1;
                SendTalismanState(this, item->GetInt(108), 0, otherResult, other);
            }
            entry->nItemID = itemID;
        }
    }
    if (hook != 0 && OnUseKVItemForPackItem(excelID)) return -1;
    item->SetTalismanItemActive(1);
    // Switching on may use the item up (see CKVItem::SetTalismanItemActive).
    if (CKVOperatorMng::GetItemByID(itemID) != item) return -1;
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (mng && mng->ModifyTalismanEffect(this, item, 1) == 0 && m_pExtension)
        m_pExtension->nActiveTalismanCount += space;
    return 0;
}

void CKVPlayer::AdjustActiveTalismanCount()
{
    if (!m_pExtension) return;
    if (IsDead())
    {
        m_pExtension->dwFlags |= SPlayerExtension::FLAG_RECOUNT_TALISMANS;
        return;
    }
    static constexpr int kGroups[] = {1, 2};
    std::vector<int> panels;
    GetItemPanelArray(kGroups, 2, panels, 1);
    const bool room = GetActiveTalismanItemCount() < gFormulaParaSet.MaxWorkingAmuletNumber;
    for (int panel : panels)
    {
        std::vector<int> ids;
        {
            CAutoPanel list = GetItemPanel(panel);
            if (!list.get()) continue;
            // The switches below may move or take items: walk a copy and resolve each ID.
            ids = ChildItemIDs(*list.get());
        }
        for (int id : ids)
        {
            CKVItem* item = CKVOperatorMng::GetItemByID(id);
            if (!item || item->GetParent() != ID() || !item->IsTalismanItem()) continue;
            if (!room)
            {
                if (item->IsActiveTalismanItem() && item->GetTalismanItemSpace() > 0)
                    SetTalismanActive(panel, id, 0, 1);
                continue;
            }
            if (item->GetTalismanItemType() == -2)
            {
                const int result = SetTalismanActive(panel, id, 1, 1);
                if (result != 0)
                {
                    OutputError(0xE0010000u, kTalismanSource, __LINE__, "尝试自动开启-2类型护身符失败(%d)", result);
                    break;
                }
            }
            else if (item->IsActiveTalismanItem() && SetTalismanActive(panel, id, 1, 0) != 0)
            {
                break;
            }
        }
    }
}
