// The equipment that other players see: per cell the item last reported and whether it
// changed, flushed as one host message per changed cell; and the ride item.

#include <iterator>
#include <vector>

#include "rules/data/schemas/ItemTables.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr WORD kMsgEquipCell = 1017;
constexpr DWORD kNoEquipItem = 0xFFFFFFFFu;
constexpr int kMiningCell = 5;
constexpr int kRideKindColumn = 25;

enum : uint8_t
{
    EQUIP_CELL_SAME = 0,
    EQUIP_CELL_FILLED = 1,
    EQUIP_CELL_REPLACED = 2,
    EQUIP_CELL_EMPTIED = 3,
};

void SendEquipCell(const CKVPlayer* player, int panel, int cell, int itemID)
{
    int words[] = {player->ID(), panel, cell, itemID, 1};
    SendHostMessage(kMsgEquipCell, words, 5);
}

// Sends the emptied cells, then the filled and replaced ones (equipment cells 11 and 12
// never), and clears every state. `onChange` sees each replaced or emptied cell first.
template <class OnChange>
void FlushEquipRow(const CKVPlayer* player, int panel, SKVEquipCellRecord* row, int count, OnChange onChange)
{
    const auto skipped = [&](int cell) { return panel == UI_PANEL_EQUIPMENT_1 && (cell == 11 || cell == 12); };
    for (int cell = 0; cell < count; ++cell)
    {
        const uint8_t state = row[cell].byState;
        if (skipped(cell) || (state != EQUIP_CELL_REPLACED && state != EQUIP_CELL_EMPTIED)) continue;
        onChange(cell);
        if (state == EQUIP_CELL_EMPTIED) SendEquipCell(player, panel, cell, -1);
    }
    for (int cell = 0; cell < count; ++cell)
        if (!skipped(cell) && (row[cell].byState == EQUIP_CELL_FILLED || row[cell].byState == EQUIP_CELL_REPLACED))
            SendEquipCell(player, panel, cell, static_cast<int>(row[cell].dwItem));
    for (int cell = 0; cell < count; ++cell) row[cell].byState = EQUIP_CELL_SAME;
}
}  // namespace

void CKVPlayer::CheckEquipItemChange(int recordOnly, int forgetFirst)
{
    if (forgetFirst)
    {
        for (SKVEquipCellRecord& r : m_EquipCells) r = {};
        for (SKVEquipCellRecord& r : m_HorseEquipCells) r = {};
    }
    struct SRow
    {
        int nPanel;
        SKVEquipCellRecord* pCells;
        int nCount;
    };
    const SRow rows[] = {{UI_PANEL_EQUIPMENT_1, m_EquipCells, static_cast<int>(std::size(m_EquipCells))},
                         {UI_PANEL_HORSE, m_HorseEquipCells, static_cast<int>(std::size(m_HorseEquipCells))},
                         {UI_PANEL_BINGHUN, m_SoulEquipCells, static_cast<int>(std::size(m_SoulEquipCells))}};
    for (const SRow& row : rows)
    {
        const CAutoPanel handle = GetItemPanel(row.nPanel);
        const CKVChildren* list = handle.get();
        if (!list) return;
        std::vector<bool> seen(static_cast<size_t>(row.nCount), false);
        for (POSITION pos = list->GetHeadPosChild(); pos;)
        {
            const CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(pos));
            if (!item) continue;
            const int cell = item->GetInt(39);
            if (cell < 0 || cell >= row.nCount || item->GetInt(108) != row.nPanel || item->GetInt(99) == 0) continue;
            seen[static_cast<size_t>(cell)] = true;
            SKVEquipCellRecord& record = row.pCells[cell];
            const auto id = static_cast<DWORD>(item->ID());
            if (record.dwItem == id) continue;
            if (record.dwItem == kNoEquipItem)
                record.byState = EQUIP_CELL_FILLED;
            else if (record.byState != EQUIP_CELL_FILLED)
                record.byState = EQUIP_CELL_REPLACED;
            record.dwItem = id;
        }
        for (int cell = 0; cell < row.nCount; ++cell)
        {
            SKVEquipCellRecord& record = row.pCells[cell];
            if (recordOnly)
            {
                record.byState = EQUIP_CELL_SAME;
            }
            else if (!seen[static_cast<size_t>(cell)] && record.dwItem != kNoEquipItem)
            {
                record.byState = EQUIP_CELL_EMPTIED;
                record.dwItem = kNoEquipItem;
            }
        }
    }
}

void CKVPlayer::ChangeGSEquipItem()
{
    if (!gpKVCmdCentral) return;
    FlushEquipRow(this, UI_PANEL_EQUIPMENT_1, m_EquipCells, static_cast<int>(std::size(m_EquipCells)),
                  [this](int cell)
                  {
                      if (cell != kMiningCell) return;
                      EndMining(2);
                      if (GetStimulationState() == 2) EndStimulate(2);
                  });
    const auto none = [](int) {};
    FlushEquipRow(this, UI_PANEL_HORSE, m_HorseEquipCells, static_cast<int>(std::size(m_HorseEquipCells)), none);
    FlushEquipRow(this, UI_PANEL_BINGHUN, m_SoulEquipCells, static_cast<int>(std::size(m_SoulEquipCells)), none);
}

CKVItem* CKVPlayer::GetRideItem()
{
    return CKVOperatorMng::GetItemByPanelPos(this, UI_PANEL_EQUIPMENT_1, 9, 0);
}

int CKVPlayer::GetRideItemExcelID()
{
    const CKVItem* ride = GetRideItem();
    return ride ? ride->GetInt(3) : -1;
}

ENUM_RIDE_KIND CKVPlayer::GetRideItemKind()
{
    if (!g_RideItemExtraAttribTable.IsLoaded()) return RIDE_KIND_NONE;
    const int row = g_RideItemExtraAttribTable.FindLn(0, GetRideItemExcelID());
    if (row < 0) return RIDE_KIND_NONE;
    int kind = -1;
    g_RideItemExtraAttribTable.Get(row, kRideKindColumn, kind, -1);
    return kind == 0 ? RIDE_KIND_0 : RIDE_KIND_1;
}
