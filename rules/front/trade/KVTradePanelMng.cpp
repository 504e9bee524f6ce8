// The trade panel manager: the snapshot of an exchange and the restore of the owner's items.

#include "rules/front/trade/KVTradePanelMng.h"

#include <algorithm>
#include <iterator>

#include "base/log/ErrorReport.h"
#include "base/log/LogOutputHelp.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/KVChildren.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"

namespace
{
constexpr const char* kRestoreSource = "KVPlayer";
constexpr DWORD kRestoreErr = 0xE0010000u;
constexpr int kRestoreExcelAttr = 3;
constexpr int kRestoreOrderAttr = 27;
constexpr int kRestoreColumnAttr = 39;
constexpr int kRestoreRowAttr = 40;
constexpr int kRestorePanelAttr = 108;
constexpr int kRestoreMaxBags = 32;
constexpr int kRestoreMaxSplitBags = 8;

// The panels a full restore rebuilds besides the bag panels.
constexpr int kRestorePanels[] = {0,  2,  3,  12, 13, 15, 22, 23, 25, 26, 27, 28, 29, 30, 34, 36, 35,
                                  31, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51};
// The panels updated after a live full restore (1 all bags, 9 all depot pages).
constexpr int kRestoreUpdatePanels[] = {1,  2,  0,  3,  12, 13, 15, 9,  11, 22, 23, 25, 26, 27,
                                        28, 29, 30, 34, 35, 36, 31, 37, 38, 47, 48, 49, 50, 51};

std::vector<int> RestoreBagPanels(const CKVPlayer* player)
{
    const int bag = UI_PANEL_ITEM_1;
    std::vector<int> bags;
    player->GetItemPanelArray(&bag, 1, bags, 0);
    return bags;
}

void RestoreSendPanel(CKVPlayer* player, int panel)
{
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->SendUpdateItemInfoMsg(player, panel, -1, -1, 1);
}

// Drops an item that has no place left at the owner's feet, with the log line.
void RestoreDropItem(CKVPlayer* player, CKVItem* item, int panel)
{
    log_help::CLogOutputHelp()
        .SetFilePos(log_help::CLogOutputHelp::LOG_BADLY_ERROR, kRestoreSource, __LINE__)
        .ShowLog(kRestoreErr, "物品(ID,KVID)(%d,%d)存在于装备栏(%d)上，但是目前该装备栏为空，所以将物品丢弃到地上",
                 item->GetInt(kRestoreExcelAttr), item->ID(), panel);
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->DoDropItem(player, item, 1, -1.0f, -1.0f);
}
}  // namespace

bool TradeItemOrderLess(const CKVItem* a, const CKVItem* b)
{
    return b->GetInt(kRestoreOrderAttr) > a->GetInt(kRestoreOrderAttr);
}

int CKVTradePanelMng::Begin(CKVPlayer* player)
{
    if (!player) return 0;
    m_nOwner = player->IDGlobal();
    Clear();
    std::vector<int> panels;
    player->GetItemPanelArray(SNAPSHOT_PANELS, static_cast<int>(std::size(SNAPSHOT_PANELS)), panels, 1);
    for (int panel : panels)
    {
        const CConstAutoPanel handle = static_cast<const CKVPlayer*>(player)->GetItemPanel(panel);
        if (!handle.get()) continue;
        for (POSITION pos = handle->GetHeadPosChild(); pos;)
        {
            const int id = handle->GetNextChild(pos);
            const CKVItem* item = CKVOperatorMng::GetItemByID(id);
            if (!item) continue;
            m_BakItems.push_back({id, static_cast<uint16_t>(item->GetInt(kRestoreColumnAttr)),
                                  static_cast<uint16_t>(item->GetInt(kRestoreRowAttr)), panel});
        }
    }
    return 1;
}

void CKVTradePanelMng::SortItems()
{
    if (m_Items.empty() || m_Items.size() > static_cast<size_t>(MAX_SORTED_ITEMS)) return;
    std::vector<CKVItem*> items;
    for (int id : m_Items)
        if (CKVItem* item = CKVOperatorMng::GetItemByID(id)) items.push_back(item);
    std::stable_sort(items.begin(), items.end(), TradeItemOrderLess);
    m_Items.clear();
    for (const CKVItem* item : items) m_Items.push_back(item->ID());
}

void CKVTradePanelMng::AddSplitItem(CKVItem* item)
{
    if (item) m_SplitItems.push_back({item->ID(), 0xFFFF, 0xFFFF, -1});
}

void CKVTradePanelMng::RemoveBakItem(int itemID)
{
    const auto same = [itemID](const SKVTradeItemPlace& place) { return place.nItemID == itemID; };
    if (std::erase_if(m_BakItems, same) == 0) std::erase_if(m_SplitItems, same);
}

void CKVTradePanelMng::RemoveItem(int itemID)
{
    std::erase_if(m_BakItems, [itemID](const SKVTradeItemPlace& place) { return place.nItemID == itemID; });
    m_Items.remove(itemID);
}

void CKVTradePanelMng::Clear()
{
    m_BakItems.clear();
    m_Items.clear();
    m_SplitItems.clear();
}

bool CKVTradePanelMng::IsInSnapshot(int itemID) const
{
    return std::any_of(m_BakItems.begin(), m_BakItems.end(),
                       [itemID](const SKVTradeItemPlace& place) { return place.nItemID == itemID; });
}

int CKVTradePanelMng::Restore(CKVPlayer* player, int mode)
{
    if (!player || !CKVOperatorMng::m_pKVOperatorMng) return 0;
    const std::vector<int> bags = RestoreBagPanels(player);
    if (mode == 0)
    {
        int offered = 0;
        if (QuickRestore(player, bags, offered))
        {
            if (offered)
            {
                RestoreSendPanel(player, UI_PANEL_MOUSE);
                RestoreSendPanel(player, UI_PANEL_ITEM_SPECIAL);
                for (int bag : bags) RestoreSendPanel(player, bag);
            }
            return 1;
        }
    }
    FullRestore(player, bags, mode);
    return 1;
}

int CKVTradePanelMng::QuickRestore(CKVPlayer* player, const std::vector<int>& bags, int& offered)
{
    const CKVItem* cursor = CKVOperatorMng::GetItemByPanelPos(player, UI_PANEL_MOUSE, 0, 0);
    if (m_Items.empty() && !cursor)
    {
        Clear();
        if (gFormulaParaSet.TradeUpdate.TradeUpdateSwitch1 != 0)
        {
            RestoreSendPanel(player, UI_PANEL_MOUSE);
            for (int bag : bags) RestoreSendPanel(player, bag);
        }
        return 1;
    }
    SortItems();
    if (cursor)
    {
        m_Items.push_back(cursor->ID());
        player->GetItemPanel(UI_PANEL_MOUSE)->RemoveChild(cursor->ID());
    }
    CKVChildren pending;
    for (int id : m_Items) pending.AddChild(id);
    offered = pending.ChildCount();
    for (int bag : bags)
        if (player->AutoItemListPut(&pending, bag, 1, 4)) break;
    if (pending.ChildCount() > 0) return 0;
    Clear();
    return 1;
}

void CKVTradePanelMng::FullRestore(CKVPlayer* player, const std::vector<int>& bags, int mode)
{
    std::vector<int> numbers(bags.begin(), bags.begin() + std::min<size_t>(bags.size(), kRestoreMaxBags));
    numbers.insert(numbers.end(), std::begin(kRestorePanels), std::end(kRestorePanels));
    std::vector<std::pair<int, CAutoPanel>> panels;
    bool missing = false;
    for (int number : numbers)
    {
        CAutoPanel handle = player->GetItemPanel(number);
        if (!handle.get())
        {
            missing = true;
            continue;
        }
        handle->ClearChild();
        panels.emplace_back(number, handle);
    }
    if (missing) OutputBadlyError(kRestoreErr, kRestoreSource, __LINE__, "%s", "交易恢复的时候，用户面板不全存在");

    for (auto it = m_BakItems.begin(); it != m_BakItems.end();)
    {
        CKVItem* item = CKVOperatorMng::GetItemByID(it->nItemID);
        if (!item)
        {
            ++it;
            continue;
        }
        const auto found =
            std::find_if(panels.begin(), panels.end(), [&](const auto& entry) { return entry.first == it->nPanel; });
        const int column = static_cast<int16_t>(it->wColumn);
        const int row = static_cast<int16_t>(it->wRow);
        if (found == panels.end() || column < 0 || row < 0)
        {
            // An item with no place left is dropped, never lost.
            RestoreDropItem(player, item, it->nPanel);
            it = m_BakItems.erase(it);
            continue;
        }
        found->second->AddChild(item->ID());
        item->SetParent(player->ID());
        item->SetInt(kRestorePanelAttr, it->nPanel);
        item->SetInt(kRestoreColumnAttr, column);
        item->SetInt(kRestoreRowAttr, row);
        ++it;
    }
    panels.clear();

    for (const SKVTradeItemPlace& split : m_SplitItems)
    {
        CKVItem* item = CKVOperatorMng::GetItemByID(split.nItemID);
        if (!item) continue;
        bool fits = false;
        for (size_t i = 0; i < bags.size() && i < static_cast<size_t>(kRestoreMaxSplitBags) && !fits; ++i)
            fits = player->TestAutoItemPutEx(item, bags[i], nullptr, nullptr) != 0;
        const int placed = fits ? player->AutoItemPutEx(item, UI_PANEL_ITEM_1, nullptr, 0)
                                : player->AutoItemPutEx(item, UI_PANEL_EQUIPMENT_1, nullptr, 0);
        if (!placed) RestoreDropItem(player, item, split.nPanel);
    }

    Clear();
    player->AdjustActiveTalismanCount();
    if (mode != 0) return;
    std::vector<int> updates;
    player->GetItemPanelArray(kRestoreUpdatePanels, static_cast<int>(std::size(kRestoreUpdatePanels)), updates, 0);
    for (int panel : updates) RestoreSendPanel(player, panel);
}
