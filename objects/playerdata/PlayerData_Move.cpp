// Item counts over the bag pages.

#include "objects/playerdata/PlayerData.h"

namespace
{
constexpr int kCountPanels[] = {1, 16, 17, 18, 2, 32};
constexpr int kGhostKind = 7;

SPDItem* MoveItemAt(const CPointerArray& list, DWORD i)
{
    return static_cast<SPDItem*>(list.GetPointer(i));
}
}  // namespace

int CPlayerData::CountItemNum(DWORD excelID)
{
    int64_t count = 0;
    int64_t ghosts = 0;
    for (int panel : kCountPanels)
    {
        const CPointerArray* list = GetPDItemPanel(panel, nullptr);
        for (DWORD i = 0; i < list->GetLength(); ++i)
        {
            const SPDItem* item = MoveItemAt(*list, i);
            if (!item || item->GetExcelID() != excelID) continue;
            if (item->GetType() == kGhostKind)
            {
                ++count;
                ghosts += item->GetContain() - 1;
            }
            else
            {
                count += item->GetContain();
            }
        }
    }
    for (int bar = 5; bar <= 7; ++bar)
    {
        const CPointerArray* list = GetPDItemPanel(bar, nullptr);
        for (DWORD i = 0; i < list->GetLength(); ++i)
        {
            SPDItem* cut = MoveItemAt(*list, i);
            if (!cut || cut->GetExcelID() != excelID) continue;
            cut->SetCurNum(static_cast<DWORD>(count));
            cut->SetGhostNumb(static_cast<DWORD>(ghosts));
        }
    }
    return static_cast<int>(count);
}

int CPlayerData::GetCountByID(DWORD excelID)
{
    int64_t count = 0;
    const CPointerArray* list = GetPDItemPanel(1, nullptr);
    for (DWORD i = 0; i < list->GetLength(); ++i)
    {
        const SPDItem* item = MoveItemAt(*list, i);
        if (item && item->GetExcelID() == excelID) count += item->GetContain();
    }
    return static_cast<int>(count);
}

int CPlayerData::GetItemPanelByExcelId(DWORD excelID, SPDItem& out)
{
    // A list of its own: a notice handler may refill the shared scratch list meanwhile.
    CPointerArray local;
    for (int panel : kCountPanels)
    {
        if (local.IsBuilt()) local.RemoveAllPointer();
        const CPointerArray* list = GetPDItemPanel(panel, &local);
        for (DWORD i = 0; i < list->GetLength(); ++i)
        {
            const SPDItem* item = MoveItemAt(*list, i);
            if (!item || item->GetExcelID() != excelID) continue;
            out = *item;
            return panel;
        }
    }
    return -1;
}
