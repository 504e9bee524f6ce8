#include "client/items/bag/EquipRepairTotals.h"

#include "client/common/ClientAccessors.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"

// The repair total and the worn-down test of an equipment panel's `slots` cells (x, 0).
int64_t PanelRepairTotal(int panel, int slots)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    int64_t total = 0;
    for (int slot = 0; data && slot < slots; ++slot)
    {
        const SPDItem* item = data->GetPDItem(panel, slot, 0);
        if (item && item->IsNeedRepair() && GetItemExcelDataInt(static_cast<int32_t>(item->GetExcelID()), 42, 0) == 0)
            total += item->GetPrice(2);
    }
    return total;
}

int PanelHasWornItems(int panel, int slots)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    for (int slot = 0; data && slot < slots; ++slot)
    {
        const SPDItem* item = data->GetPDItem(panel, slot, 0);
        if (item && GetClientWear(item->GetWear()) < GetClientWear(item->GetWearMax())) return 1;
    }
    return 0;
}
