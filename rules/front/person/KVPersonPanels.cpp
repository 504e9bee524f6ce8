// The item panels of a person: finding, placing and removing the items it carries.

#include <algorithm>
#include <iterator>

#include "base/log/ErrorReport.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"

namespace
{
constexpr const char* kPersonPanelsSource = "KVPerson";
constexpr DWORD kPersonPanelsErr = 0xE0010000u;
constexpr int kItemPanelAttr = 108;
constexpr int kItemColumnAttr = 39;
constexpr int kItemRowAttr = 40;
constexpr int kTalismanTypeAttr = 42;
constexpr int kExcelIDAttr = 3;
constexpr int kSizeCodeAttr = 27;
// Talisman types that are always on while carried.
constexpr int kBagTalisman = -2;

constexpr int kTalismanPanels[] = {1, 2, 12, 15, 0};
constexpr int kCarriedPanels[] = {1,  2,  3,  0,  12, 13, 15, 22, 23, 25, 26, 27, 28, 29, 30, 34, 35,
                                  36, 31, 37, 38, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51};
constexpr int kExcelSearchPanels[] = {2, 1, 12, 15, 3, 13, 0, 37};
constexpr int kStrangerSearchPanels[] = {11, 9, 13, 3};

constexpr ENUM_PERSON_STATE kStateBusyPanel = static_cast<ENUM_PERSON_STATE>(13);

bool IsBagPanel(int panel)
{
    return panel == 1 || panel == 2 || panel == 16 || panel == 17 || panel == 18 || panel == 32;
}

bool IsDepotPage(int panel)
{
    return panel == 9 || panel == 19 || panel == 20 || panel == 21 || panel == 33;
}

// Panels whose opening puts the person in state 13.
bool IsBusyPanel(int panel)
{
    return panel == 10 || panel == 11 || panel == 22 || (panel >= 25 && panel <= 30);
}

bool Contains(const std::vector<int>& panels, int panel)
{
    return std::find(panels.begin(), panels.end(), panel) != panels.end();
}

bool Holds(const CKVChildren* panel, int id)
{
    return panel && panel->FindChildByID(id) != nullptr;
}

// Whether the player's expansion of `panels` (as ExpandPanels gives it) holds `panel`. A
// group is expanded only when it may hold the panel: a bag or depot page gives pages of its
// group, -1 any panel, any other panel itself or nothing (and costs a walk of the forge
// panels for the compound panel).
bool PlayerPanelsHold(const CKVPlayer& player, const int* panels, int count, int panel)
{
    std::vector<ENUM_UI_PANEL> one;
    for (int i = 0; i < count; ++i)
    {
        const int group = panels[i];
        if (group == -1 && count != 1) continue;
        const bool mayHold = group == -1 || group == panel || (IsBagPanel(group) && IsBagPanel(panel)) ||
                             (IsDepotPage(group) && IsDepotPage(panel));
        if (!mayHold) continue;
        player.GetItemPanelArray(group, one, 0);
        if (std::find(one.begin(), one.end(), static_cast<ENUM_UI_PANEL>(panel)) != one.end()) return true;
    }
    return false;
}
}  // namespace

std::vector<int> CKVPerson::ExpandPanels(const int* panels, int count) const
{
    std::vector<int> out;
    if (GetType() == KV_TYPE_PLAYER)
        static_cast<const CKVPlayer*>(this)->GetItemPanelArray(panels, count, out, 0);
    else if (panels && count > 0)
        out.assign(panels, panels + count);
    return out;
}

CAutoPanel CKVPerson::GetItemPanel(int panel)
{
    CAutoPanel handle;
    handle.GetItemPanel(this, panel);
    return handle;
}

CConstAutoPanel CKVPerson::GetItemPanel(int panel) const
{
    CConstAutoPanel handle;
    handle.GetItemPanel(this, panel);
    return handle;
}

int CKVPerson::PlaceFoundItem(CKVItem* item, int panel, int x, int y)
{
    CAutoPanel handle = GetItemPanel(panel);
    if (!handle.get()) return 0;
    handle->AddChild(item->ID());
    item->SetParent(ID());
    item->SetInt(kItemPanelAttr, panel);
    item->SetInt(kItemColumnAttr, x);
    item->SetInt(kItemRowAttr, y);
    return 1;
}

int CKVPerson::AutoItemPut(CKVItem* item, int panel, int* outPanel)
{
    if (!item || GetType() != KV_TYPE_PLAYER) return 0;
    auto* player = static_cast<CKVPlayer*>(this);
    player->CheckItemCopy(item);
    int group = panel;
    if (IsBagPanel(panel)) group = IsSpecialBagItem(item) ? UI_PANEL_ITEM_SPECIAL : UI_PANEL_ITEM_1;
    const std::vector<int> pages = ExpandPanels(&group, 1);
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!mng || pages.empty()) return 0;

    const auto cells = GetItemCellSize(item->GetInt(kSizeCodeAttr));
    int w = cells.first, h = cells.second;
    if (panel == 35) w = h = 1;
    for (int page : pages)
    {
        CKVOperatorMng::PanelGrid grid = {};
        CKVOperatorMng::FillExistItemPos(this, page, &grid, nullptr, 0);
        const int width = std::min<int>(GetUIPanelWidth(page), CKVOperatorMng::GRID_SIZE);
        const int height = std::min<int>(GetUIPanelHeight(page), CKVOperatorMng::GRID_SIZE);
        const auto isFree = [&](int row, int col)
        {
            for (int r = row; r < row + h; ++r)
                for (int c = col; c < col + w; ++c)
                    if (grid[r][c]) return false;
            return true;
        };
        for (int row = 0; row < height; ++row)
        {
            for (int col = 0; col < width; ++col)
            {
                if (grid[row][col] || row + h > height || col + w > width || !isFree(row, col)) continue;
                if (!PlaceFoundItem(item, page, col, row)) return 0;
                if (page == UI_PANEL_EQUIPMENT_1) mng->CalcAllEquipCanUse(this, 1, nullptr, -1);
                const int bags[] = {UI_PANEL_ITEM_1, UI_PANEL_ITEM_SPECIAL};
                if (item->GetInt(kTalismanTypeAttr) == kBagTalisman &&
                    Contains(ExpandPanels(bags, static_cast<int>(std::size(bags))), page))
                    player->SetTalismanActive(page, item->ID(), 1, 1);
                if (outPanel) *outPanel = page;
                mng->SendUpdateOneItemInfoMsg(this, page, item);
                return 1;
            }
        }
    }
    return 0;
}

int CKVPerson::AutoItemPut(int itemID, int panel, int* outPanel)
{
    if (!CKVOperatorMng::m_pKVOperatorMng) return 0;
    CKVItem* item = CKVOperatorMng::GetItemByID(itemID);
    if (panel == 1 || panel == 2 || panel < 0) panel = IsSpecialBagItem(item) ? UI_PANEL_ITEM_SPECIAL : UI_PANEL_ITEM_1;
    return AutoItemPut(item, panel, outPanel);
}

int CKVPerson::RemoveItem(CKVItem* item, int panel)
{
    if (!item) return -1;
    // Expanding the talisman panels walks the forge panels' items: only where it is needed.
    const auto talismanPanels = [this]
    { return ExpandPanels(kTalismanPanels, static_cast<int>(std::size(kTalismanPanels))); };
    if (panel == -1) panel = item->GetInt(kItemPanelAttr);
    CAutoPanel handle = GetItemPanel(panel);
    if (!handle.get()) return -1;
    const int id = item->ID();
    if (!Holds(handle.get(), id))
    {
        OutputError(kPersonPanelsErr, kPersonPanelsSource, __LINE__,
                    "道具自己身上找到的面板信息(%d)无效，　尝试全身查找", panel);
        std::vector<int> search;
        if (GetType() == KV_TYPE_PLAYER)
        {
            const int all = -1;
            search = ExpandPanels(&all, 1);
        }
        else
        {
            search = talismanPanels();
            search.insert(search.end(), std::begin(kStrangerSearchPanels), std::end(kStrangerSearchPanels));
        }
        handle.SubRef();
        for (int candidate : search)
        {
            handle = GetItemPanel(candidate);
            if (Holds(handle.get(), id))
            {
                panel = candidate;
                break;
            }
            handle.SubRef();
        }
        if (!handle.get()) return -1;
    }

    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (item->IsActiveTalismanItem())
    {
        if (GetType() == KV_TYPE_PLAYER && item->GetTalismanItemType() != kBagTalisman)
            static_cast<CKVPlayer*>(this)->SetTalismanActive(panel, id, 0, 1);
        else if (mng &&
                 (GetType() == KV_TYPE_PLAYER ? PlayerPanelsHold(*static_cast<const CKVPlayer*>(this), kTalismanPanels,
                                                                 static_cast<int>(std::size(kTalismanPanels)), panel)
                                              : Contains(talismanPanels(), panel)))
            mng->ModifyTalismanEffect(this, item, -1);
    }
    handle->RemoveChild(id);
    if (panel == UI_PANEL_EQUIPMENT_1 && mng) mng->CalcAllEquipCanUse(this, -1, item, -1);
    return panel;
}

int CKVPerson::IsHaveItem(int itemID, int panel)
{
    if (itemID == -1) return 0;
    const std::vector<int> carried = ExpandPanels(kCarriedPanels, static_cast<int>(std::size(kCarriedPanels)));
    for (int p : carried)
    {
        if (panel != -1 && p != panel) continue;
        const CAutoPanel handle = GetItemPanel(p);
        if (Holds(handle.get(), itemID)) return 1;
    }
    return 0;
}

CKVItem* CKVPerson::GetItemOnMe(DWORD itemID, int panel)
{
    return IsHaveItem(static_cast<int>(itemID), panel) ? CKVOperatorMng::GetItemByID(static_cast<int>(itemID))
                                                       : nullptr;
}

CKVItem* CKVPerson::GetItemByExcelID(DWORD excelID)
{
    return GetItemByExcelIDOnSpecialPanel(excelID, kExcelSearchPanels, static_cast<int>(std::size(kExcelSearchPanels)));
}

CKVItem* CKVPerson::GetItemByExcelIDOnSpecialPanel(DWORD excelID, const int* panels, int count)
{
    if (!panels) return nullptr;
    for (int p : ExpandPanels(panels, count))
    {
        const CAutoPanel handle = GetItemPanel(p);
        const CKVChildren* list = handle.get();
        if (!list) continue;
        for (POSITION pos = list->GetHeadPosChild(); pos;)
        {
            CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(pos));
            if (item && static_cast<DWORD>(item->GetInt(kExcelIDAttr)) == excelID) return item;
        }
    }
    return nullptr;
}

int CKVPerson::ItemOn(int panel, int excelID, int x, int y)
{
    if (!GetItemPanel(panel).get()) return 0;
    CKVItem* item = CreateItemFromTable(excelID, CREATE_ITEM_PLAIN, 0, 0, 1);
    if (!item || item->GetType() != KV_TYPE_ITEM) return 0;
    PlaceFoundItem(item, panel, x, y);
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (mng && (panel == UI_PANEL_EQUIPMENT_1 || panel == UI_PANEL_HORSE))
        mng->CalcAllEquipCanUse(this, 1, nullptr, -1);
    const int talismanPanels[] = {1, 2, 12, 15};
    if (mng && item->GetInt(kTalismanTypeAttr) == kBagTalisman &&
        Contains(ExpandPanels(talismanPanels, static_cast<int>(std::size(talismanPanels))), panel))
        mng->ModifyTalismanEffect(this, item, 1);
    return 1;
}

int CKVPerson::IsItemExist(int itemID, int panel)
{
    if (itemID < 0 || panel < 0) return 0;
    const CAutoPanel handle = GetItemPanel(panel);
    return Holds(handle.get(), itemID) ? 1 : 0;
}

void CKVPerson::SetItemPanelStatus(int panel, int open, void* data)
{
    CKVPlayer* player = GetType() == KV_TYPE_PLAYER ? static_cast<CKVPlayer*>(this) : nullptr;
    const int state = GetInt(ATTR_STATE);
    if (open)
    {
        if (IsDepotPage(panel))
        {
            if (player && state == PERSON_STATE_DEPOT) player->BeginDepotTrade(data);
        }
        else if (IsBusyPanel(panel))
        {
            SetState(kStateBusyPanel);
        }
        else if (panel == 75)
        {
            if (player && (IsHaveKill() || state == PERSON_STATE_IDLE)) player->OpenGameShop();
        }
        else if (panel == 83)
        {
            if (player) player->SetReflushRemnantMoneyState(1);
        }
    }
    else
    {
        if (IsDepotPage(panel))
        {
            if (player && state == PERSON_STATE_DEPOT) player->EndDepotTrade();
        }
        else if ((panel == 73 && state == 6) || (panel == 74 && state == 10) ||
                 (panel == 75 && player && state == PERSON_STATE_GAME_SHOP))
        {
            SetState(PERSON_STATE_IDLE);
        }
        else if (IsBusyPanel(panel) || (panel >= 40 && panel <= 50) || (panel >= 79 && panel <= 82))
        {
            SetState(PERSON_STATE_IDLE);
        }
    }
    if (panel >= 0 && panel < ITEM_PANEL_COUNT) m_byItemPanelStatus[panel] = static_cast<uint8_t>(open);
}

int CKVPerson::GetItemPanelStatus(int panel) const
{
    if (panel < 0 || panel >= ITEM_PANEL_COUNT) return 0;
    return m_byItemPanelStatus[panel];
}
