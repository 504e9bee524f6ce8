// A player's panel groups (bag and depot pages), the single-item placement and the panel
// queries.

#include <algorithm>
#include <iterator>
#include <vector>

#include "rules/front/person/PanelCells.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/ChildItems.h"
#include "rules/items/KVItem.h"
#include "rules/items/KvItemLookups.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/clock.h"

namespace
{
constexpr int kPanelExcelAttr = 3;
constexpr int kPanelSizeAttr = 27;
constexpr int kPanelColumnAttr = 39;
constexpr int kPanelRowAttr = 40;
constexpr int kPanelTalismanAttr = 42;
constexpr int kPanelUnitsAttr = 97;
constexpr int kPanelHolderAttr = 108;
constexpr int kPanelMaxNumber = 51;
constexpr int kPanelArrayRoom = 52;

constexpr int kBagPages[] = {1, 16, 17, 18, 32};
constexpr int kDepotPages[] = {9, 19, 20, 21, 33};
// The functional items that give 5, 4, 3 and 2 pages.
constexpr int kBagPageItems[] = {440017, 440015, 440013, 440010};
constexpr int kDepotPageItems[] = {440018, 440016, 440014, 440011};
constexpr int kUsablePanels[] = {0, 1, 2, 3, 9, 12, 13, 15, 37};
constexpr int kForgePanels[] = {2, 9, 19, 20, 21, 33};
constexpr int kBagTalismanType = -2;

// The index of the page in its group, or -1.
int PageIndex(const int (&group)[5], int panel)
{
    const auto* found = std::find(std::begin(group), std::end(group), panel);
    return found == std::end(group) ? -1 : static_cast<int>(found - std::begin(group));
}

bool IsOnePanel(int panel)
{
    return panel == 0 || panel == 2 || panel == 3 || panel == 10 || panel == 11 || panel == 13 || panel == 22 ||
           panel == 23 || (panel >= 25 && panel <= 31) || (panel >= 34 && panel <= 51);
}

// The footprint of the item on the panel for the placement itself (`test` false) or its dry
// run.
std::pair<int, int> PlacementFootprint(const CKVItem* item, int panel, bool test)
{
    auto [w, h] = GetItemCellSize(item->GetInt(kPanelSizeAttr));
    if (panel == 35 || (!test && panel >= 40 && panel <= 50)) w = h = 1;
    if (panel == 3 || panel == 34 || panel == 35 || panel == 36) h = 1;
    return {w, h};
}
}  // namespace

int CKVPlayer::GetBagPageCount() const
{
    for (int i = 0; i < 4; ++i)
        if (IfHaveFunctionalItem(kBagPageItems[i])) return 5 - i;
    return 1;
}

int CKVPlayer::GetDepotPageCount() const
{
    for (int i = 0; i < 4; ++i)
        if (IfHaveFunctionalItem(kDepotPageItems[i])) return 5 - i;
    return 1;
}

unsigned CKVPlayer::GetItemPanelNumber(int panel, int all) const
{
    if (panel < -1 || panel > kPanelMaxNumber) return 0;
    if (panel == -1)
    {
        unsigned n = 0;
        for (int p = 0; p <= kPanelMaxNumber; ++p)
            if (IfCanOptItemPanel(p, false, all)) ++n;
        return n;
    }
    if (PageIndex(kBagPages, panel) >= 0) return static_cast<unsigned>(GetBagPageCount());
    if (PageIndex(kDepotPages, panel) >= 0)
        return !all && !IsOpeningDepot() ? 0u : static_cast<unsigned>(GetDepotPageCount());
    if (panel == UI_PANEL_COMPOUND) return IsHaveForgeItem() ? 1u : 0u;
    if (panel == 15) return all || const_cast<CKVPlayer*>(this)->IsPlayerHaveHorse() ? 1u : 0u;
    return IsOnePanel(panel) ? 1u : 0u;
}

bool CKVPlayer::IfCanOptItemPanel(int panel, bool depot, int all) const
{
    if (panel > 50) return false;
    if (panel == 0 || panel == 2 || panel == 3 || panel == 13 || panel == 37 || (panel >= 40 && panel <= 50))
        return true;
    const int bagPage = PageIndex(kBagPages, panel);
    if (bagPage >= 0) return GetBagPageCount() > bagPage;
    if (panel == UI_PANEL_COMPOUND) return IsHaveForgeItem() != 0;
    if (panel == 15) return all || const_cast<CKVPlayer*>(this)->IsPlayerHaveHorse();
    const int depotPage = PageIndex(kDepotPages, panel);
    if (depotPage >= 0)
    {
        if (depotPage > 0 && GetItemPanelNumber(panel, all) < static_cast<unsigned>(depotPage + 1)) return false;
        return all || IfCanOptDepot(depot) == 0;
    }
    return false;
}

unsigned CKVPlayer::GetItemPanelArray(int panel, ENUM_UI_PANEL* out, unsigned capacity, int all) const
{
    if (capacity == 0 || !out) return 0;
    const unsigned n = std::min(GetItemPanelNumber(panel, all), capacity);
    const bool bag = PageIndex(kBagPages, panel) >= 0;
    if (bag || PageIndex(kDepotPages, panel) >= 0)
    {
        if (n == 0 || n > 5) return n;
        const int* group = bag ? kBagPages : kDepotPages;
        for (unsigned i = 0; i < n; ++i) out[i] = static_cast<ENUM_UI_PANEL>(group[i]);
        return n;
    }
    if (panel == -1)
    {
        std::vector<int> expanded;
        GetItemPanelArray(kUsablePanels, static_cast<int>(std::size(kUsablePanels)), expanded, all);
        const size_t first = std::min<size_t>(expanded.size(), n);
        unsigned kept = 0;
        for (size_t i = 0; i < first; ++i)
            if (IfCanOptItemPanel(expanded[i], false, all)) out[kept++] = static_cast<ENUM_UI_PANEL>(expanded[i]);
        return kept;
    }
    if (n > 0) out[0] = static_cast<ENUM_UI_PANEL>(panel);
    return n;
}

unsigned CKVPlayer::GetItemPanelArray(int panel, std::vector<ENUM_UI_PANEL>& out, int all) const
{
    ENUM_UI_PANEL panels[kPanelArrayRoom];
    const unsigned n = GetItemPanelArray(panel, panels, kPanelArrayRoom, all);
    out.assign(panels, panels + std::min<unsigned>(n, kPanelArrayRoom));
    return static_cast<unsigned>(out.size());
}

unsigned CKVPlayer::GetItemPanelArray(const int* panels, int count, std::vector<int>& out, int all) const
{
    out.clear();
    std::vector<ENUM_UI_PANEL> one;
    for (int i = 0; panels && i < count; ++i)
    {
        if (panels[i] == -1 && count != 1) continue;
        GetItemPanelArray(panels[i], one, all);
        out.insert(out.end(), one.begin(), one.end());
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return static_cast<unsigned>(out.size());
}

void CKVPlayer::PlaceItemAt(CKVItem* item, CKVChildren& panel, int page, int column, int row)
{
    panel.AddChild(item->ID());
    item->SetParent(ID());
    item->SetInt(kPanelHolderAttr, page);
    item->SetInt(kPanelColumnAttr, column);
    item->SetInt(kPanelRowAttr, row);
}

int CKVPlayer::AutoItemPutEx(CKVItem* item, int panel, int* page, int send)
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!item || !mng) return 0;
    CheckItemCopy(item);
    const auto [w, h] = PlacementFootprint(item, panel, false);
    std::vector<ENUM_UI_PANEL> pages;
    GetItemPanelArray(panel, pages, 0);
    const bool special = IsSpecialBagItem(item) != 0;
    for (const ENUM_UI_PANEL p : pages)
    {
        if (special != (p == UI_PANEL_ITEM_SPECIAL)) continue;
        CAutoPanel handle = GetItemPanel(p);
        CKVChildren* list = handle.get();
        if (!list) continue;
        if (mng->IsItemCanSplice(item))
        {
            int units = item->GetInt(kPanelUnitsAttr);
            for (const int id : (p == 36 ? std::vector<int>{} : ChildIDs(*list)))
            {
                CKVItem* stack = CKVOperatorMng::GetItemByID(id);
                if (!stack || stack == item) continue;
                const int held = stack->GetInt(kPanelUnitsAttr);
                const int r = mng->IsCanUniteItem(item, stack, units, held);
                if (r == -1)
                {
                    stack->SetInt(kPanelUnitsAttr, held + units);
                    if (send) mng->SendUpdateOneItemInfoMsg(this, p, stack);
                    if (page) *page = p;
                    return 1;
                }
                if (r > 0)
                {
                    units -= r;
                    stack->SetInt(kPanelUnitsAttr, held + r);
                    if (send) mng->SendUpdateOneItemInfoMsg(this, p, stack);
                }
            }
            item->SetInt(kPanelUnitsAttr, units);
        }
        CKVOperatorMng::PanelGrid grid = {};
        CKVOperatorMng::FillExistItemPos(this, p, &grid, nullptr, 0);
        const auto [W, H] = PanelGridSize(p);
        SPanelCell cell;
        if (!FindFreePanelCell(grid, W, H, w, h, cell)) continue;
        PlaceItemAt(item, *list, p, cell.nColumn, cell.nRow);
        if (p == UI_PANEL_EQUIPMENT_1 || p == UI_PANEL_HORSE || p == UI_PANEL_BINGHUN)
            mng->CalcAllEquipCanUse(this, 1, nullptr, -1);
        if (item->GetInt(kPanelTalismanAttr) == kBagTalismanType)
        {
            static constexpr int kTalismanGroups[] = {1, 2, 12};
            std::vector<int> bags;
            GetItemPanelArray(kTalismanGroups, 3, bags, 0);
            if (std::find(bags.begin(), bags.end(), static_cast<int>(p)) != bags.end())
                SetTalismanActive(p, item->ID(), 1, 1);
        }
        if (send) mng->SendUpdateOneItemInfoMsg(this, p, item);
        if (page) *page = p;
        return 2;
    }
    return 0;
}

int CKVPlayer::AutoItemPutEx(int itemID, int panel, int* page, int send)
{
    if (!CKVOperatorMng::m_pKVOperatorMng) return 0;
    CKVItem* item = CKVOperatorMng::GetItemByID(itemID);
    if (panel == UI_PANEL_ITEM_1 || panel == UI_PANEL_ITEM_SPECIAL)
        panel = IsSpecialBagItem(item) ? UI_PANEL_ITEM_SPECIAL : UI_PANEL_ITEM_1;
    return AutoItemPutEx(item, panel, page, send);
}

int CKVPlayer::TestAutoItemPutEx(CKVItem* item, int panel, int* page, int* unitsLeft)
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!item || !mng) return 0;
    const auto [w, h] = PlacementFootprint(item, panel, true);
    std::vector<ENUM_UI_PANEL> pages;
    GetItemPanelArray(panel, pages, 0);
    int units = item->GetInt(kPanelUnitsAttr);
    for (const ENUM_UI_PANEL p : pages)
    {
        const CAutoPanel handle = GetItemPanel(p);
        const CKVChildren* list = handle.get();
        if (!list) continue;
        for (POSITION pos = list->GetHeadPosChild(); pos;)
        {
            const CKVItem* stack = CKVOperatorMng::GetItemByID(list->GetNextChild(pos));
            if (!stack || stack == item) continue;
            const int r = mng->IsCanUniteItem(item, stack, units, stack->GetInt(kPanelUnitsAttr));
            if (r == -1 && p != 36)
            {
                if (unitsLeft) *unitsLeft = 0;
                return 1;
            }
            if (r > 0) units -= r;
        }
        CKVOperatorMng::PanelGrid grid = {};
        CKVOperatorMng::FillExistItemPos(this, p, &grid, nullptr, 0);
        const auto [W, H] = PanelGridSize(p);
        SPanelCell cell;
        if (!FindFreePanelCell(grid, W, H, w, h, cell)) continue;
        if (page) *page = p;
        if (unitsLeft) *unitsLeft = 0;
        return 2;
    }
    if (unitsLeft) *unitsLeft = units;
    return 0;
}

CKVItem* CKVPlayer::FindFirstItem(const int* panels, int count, int lowExcelID, int highExcelID) const
{
    for (int i = 0; panels && i < count; ++i)
    {
        const CConstAutoPanel handle = GetItemPanel(panels[i]);
        const CKVChildren* list = handle.get();
        if (!list) continue;
        for (POSITION pos = list->GetHeadPosChild(); pos;)
        {
            CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(pos));
            if (!item) continue;
            const int excelID = item->GetInt(kPanelExcelAttr);
            if (excelID >= lowExcelID && excelID <= highExcelID) return item;
        }
    }
    return nullptr;
}

CKVItem* CKVPlayer::GetItem(int panel, int itemID)
{
    const CAutoPanel handle = GetItemPanel(panel);
    if (!handle.get() || !handle->FindChildByID(itemID)) return nullptr;
    return CKVOperatorMng::GetItemByID(itemID);
}

int CKVPlayer::RemoveItem(int itemID, int panel)
{
    if (panel == UI_PANEL_STALL || panel == UI_PANEL_TRADE)
    {
        CAutoPanel handle = GetItemPanel(panel);
        if (!handle.get()) return 0;
        handle->RemoveChild(itemID);
        return 1;
    }
    return CKVPerson::RemoveItem(CKVOperatorMng::GetItemByID(itemID), panel) == -1 ? 0 : 1;
}

void CKVPlayer::ArrangePanel(CKVChildren& panel)
{
    if (panel.ChildCount() < 1 || panel.ChildCount() > 36) return;
    std::vector<CKVItem*> items;
    for (POSITION pos = panel.GetHeadPosChild(); pos;)
        if (CKVItem* item = CKVOperatorMng::GetItemByID(panel.GetNextChild(pos))) items.push_back(item);
    std::stable_sort(items.begin(), items.end(),
                     [](const CKVItem* a, const CKVItem* b)
                     { return a->GetInt(kPanelSizeAttr) > b->GetInt(kPanelSizeAttr); });
    panel.ClearChild();
    for (const CKVItem* item : items) panel.AddChild(item->ID());
}

int CKVPlayer::IsHaveForgeItem() const
{
    for (const int p : kForgePanels)
    {
        const CConstAutoPanel handle = GetItemPanel(p);
        const CKVChildren* list = handle.get();
        if (!list) continue;
        for (POSITION pos = list->GetHeadPosChild(); pos;)
        {
            const CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(pos));
            if (item && IsForgeItemExcelID(static_cast<DWORD>(item->GetInt(kPanelExcelAttr)))) return 1;
        }
    }
    return 0;
}

bool CKVPlayer::IsOpeningDepot() const
{
    return (m_DepotState.dwFlags & DEPOT_FLAG_OPEN) != 0;
}

int CKVPlayer::IfCanOptDepot(bool opening) const
{
    const bool open = IsOpeningDepot();
    if (opening) return open ? 0 : 3;
    if (open || !(m_DepotState.dwFlags & DEPOT_FLAG_PASSWORD)) return 0;
    const DWORD protect = ((m_DepotState.dwFlags >> 5) & 0xFFFFFu) * 1024u;
    const bool expired =
        m_DepotState.dwOpenTime == 0 || static_cast<uint64_t>(m_DepotState.dwOpenTime) + protect <= GetTickCount();
    return expired ? 1 : 0;
}
