// The operator manager's item panel rules.

#include <vector>

#include "base/log/ErrorReport.h"
#include "base/log/OperaLog.h"
#include "rules/data/ItemIdentifiers.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVItem.h"
#include "rules/front/KVPlayer.h"
#include "rules/items/KVCheckFunc_ItemCheck.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"

namespace
{
constexpr const char* kOperatorMngItemsSource = "KVOperatorMng";
constexpr DWORD kOperatorMngItemsErr = 0xE0010000u;
constexpr int kEquipRequestCount = 17;
constexpr int kInlaidRequests = 3;
constexpr int kMountSlot = 9;
constexpr unsigned kArrowBagPages = 4;

// Panels whose items take one cell of row 0 by their column.
bool IsSlotPanel(int panel)
{
    switch (panel)
    {
        case 13:
        case 24:
        case 25:
        case 26:
        case 27:
        case 28:
        case 29:
        case 30:
        case 31:
        case 34:
        case 35:
        case 36:
        case 38:
        case 51:
            return true;
        default:
            return false;
    }
}

bool IsLeaving(const int32_t* moves, int count, int panel, int x, int y)
{
    for (int i = 0; moves && i < count; ++i)
    {
        const int32_t* move = moves + 6 * i;
        if (move[0] == panel && move[1] == x && move[2] == y) return true;
    }
    return false;
}
}  // namespace

int IsDoubleSlotEquipID(int excelID)
{
    const int kind = GetItemKindByExcelID(excelID);
    return (kind >= 21 && kind <= 27) || (kind >= 34 && kind <= 40) || kind == 43 ? 1 : 0;
}

int CKVOperatorMng::FillExistItemPos(CKVPerson* person, int panel, PanelGrid* grid, const int32_t* moves, int count)
{
    if (!person || person->GetType() != KV_TYPE_PLAYER || !grid) return 0;
    if (panel >= 5 && panel <= 7) return 1;
    const CAutoPanel items = person->GetItemPanel(panel);
    const CKVChildren* list = items.get();
    if (!list) return 0;
    int32_t(&cells)[GRID_SIZE][GRID_SIZE] = *grid;
    for (POSITION pos = list->GetHeadPosChild(); pos;)
    {
        CKVItem* item = GetItemByID(list->GetNextChild(pos));
        if (!item) continue;
        const int x = item->GetInt(39);
        const int y = item->GetInt(40);
        if (IsLeaving(moves, count, panel, x, y)) continue;
        auto [w, h] = GetItemCellSize(item->GetInt(27));
        if (panel == 35) w = h = 1;
        if (x < 0 || y < 0 || x + w > GRID_SIZE || y + h > GRID_SIZE)
        {
            const auto* player = static_cast<const CKVPlayer*>(person);
            OutputError(
                kOperatorMngItemsErr, kOperatorMngItemsSource, __LINE__,
                "FillExistItemPos中物品占格有问题，超出范围,PlayerGID<%d>,UID<%d>,ItemID<%d>,X<%d>,Y<%d>,W<%d>,H<%d>,"
                "P<%d>",
                player->IDGlobal(), static_cast<int>(player->IDUser()), item->GetInt(3), x, y, w, h, panel);
            continue;
        }
        if (panel == UI_PANEL_MOUSE)
        {
            cells[0][0] = 1;
        }
        else if (panel == UI_PANEL_EQUIPMENT_1)
        {
            cells[0][x] = 1;
            if ((x == 5 || x == 12) && IsDoubleSlotEquipID(item->GetInt(3))) cells[0][x - 1] = 1;
        }
        else if (IsSlotPanel(panel))
        {
            cells[0][x] = 1;
        }
        else if (panel != 23)
        {
            for (int r = y; r < y + h; ++r)
                for (int c = x; c < x + w; ++c) cells[r][c] = 1;
        }
    }
    return 1;
}

int CKVOperatorMng::CalcAllEquipCanUse(CKVPerson*, int, CKVItem*, int)
{
    return 0;
}

int CKVOperatorMng::CalcAllFuWenCanUse(CKVPerson*, int, CKVItem*, int)
{
    return 0;
}

int CKVOperatorMng::ModifyTalismanEffect(CKVPerson*, CKVItem*, int)
{
    return 0;
}

void CKVOperatorMng::RefreshAllEquipEffect(CKVPerson*) {}

int CKVOperatorMng::SendItemWearMsg(CKVPerson*, CKVItem*, int)
{
    return 0;
}

int CKVOperatorMng::IsUseEnterSceneItem(int) const
{
    return 0;
}

int CKVOperatorMng::ReduceEquipWear(CKVPerson* person, CKVItem* item, int, int, int)
{
    return person && item ? 1 : -1;
}

int CKVOperatorMng::IsCanPlayerUseItem(CKVPerson* player, CKVItem* item, int position)
{
    if (!player || !item || player->GetType() != KV_TYPE_PLAYER) return -1;
    int32_t request[kEquipRequestCount] = {};
    request[0] = player->GetInt(3) - player->GetEffectNeedReduce(10);
    request[1] = player->GetInt(157) - player->GetEffectNeedReduce(11) + player->GetInt(60);
    request[2] = player->GetInt(160) - player->GetEffectNeedReduce(12) + player->GetInt(61);
    request[3] = player->GetInt(158) - player->GetEffectNeedReduce(13) + player->GetInt(63);
    request[4] = player->GetInt(159) - player->GetEffectNeedReduce(14) + player->GetInt(62);
    request[5] = player->GetInt(137);
    request[6] = player->GetInt(26);
    request[7] = player->GetInt(173);
    const int wear = item->GetInt(25);
    request[8] = wear < 1 && position == kMountSlot ? 1 : wear;
    request[9] = item->GetInt(14);
    request[10] = item->GetInt(10);
    request[11] = item->GetInt(13);
    request[12] = item->GetInt(12);
    request[13] = item->GetInt(11);
    if (item->IsHaveBeset())
    {
        int inlaid = 0;
        for (POSITION pos = item->GetHeadPosChild(); pos && inlaid < kInlaidRequests;)
            if (const CKVItem* gem = GetItemByID(item->GetNextChild(pos))) request[14 + inlaid++] = gem->GetInt(14);
    }
    int code = 1;
    return EX_IsCanEquip(item->GetInt(3), request, kEquipRequestCount, code) ? 1 : code - 100;
}

int CKVOperatorMng::AutoSupplyArrow(CKVPerson* person, CKVItem* arrows)
{
    if (!person || person->GetType() != KV_TYPE_PLAYER || !arrows) return 0;
    const int excelID = arrows->GetInt(3);
    if (excelID == -1) return 0;
    auto* player = static_cast<CKVPlayer*>(person);
    ENUM_UI_PANEL bags[kArrowBagPages];
    const unsigned bagCount = player->GetItemPanelArray(UI_PANEL_ITEM_1, bags, kArrowBagPages, 0);
    ENUM_UI_PANEL special[kArrowBagPages];
    const unsigned specialCount = player->GetItemPanelArray(UI_PANEL_ITEM_SPECIAL, special, kArrowBagPages, 0);
    std::vector<int> pages(bags, bags + bagCount);
    pages.insert(pages.end(), special, special + specialCount);

    CKVItem* found = nullptr;
    int foundPanel = -1;
    for (const int page : pages)
    {
        const CAutoPanel handle = player->GetItemPanel(page);
        const CKVChildren* list = handle.get();
        if (!list) continue;
        for (POSITION pos = list->GetHeadPosChild(); pos;)
        {
            CKVItem* item = GetItemByID(list->GetNextChild(pos));
            if (!item || item == arrows || item->GetInt(3) != excelID) continue;
            if (!found || item->GetInt(97) < found->GetInt(97))
            {
                found = item;
                foundPanel = page;
            }
        }
    }
    if (!found) return 0;
    DoUniteItem(person, found, foundPanel, arrows, UI_PANEL_EQUIPMENT_1);
    return 1;
}

int CKVOperatorMng::IsExtraBesetEquip(DWORD excelID) const
{
    for (DWORD id : m_ExtraBesetEquipList)
        if (id == excelID) return 1;
    return 0;
}
