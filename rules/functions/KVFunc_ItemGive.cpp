#include "rules/functions/KVFunc_ItemGive.h"

#include <algorithm>
#include <vector>

#include "rules/front/AutoPanel.h"
#include "rules/front/KVItem.h"
#include "rules/front/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"

int GiveAwardBag(CKVPlayer*, int)
{
    return 0;
}

int BoxOpenDiaoluo(CKVPlayer*, int)
{
    return 0;
}

namespace
{
// The stackable items of the Excel ID in the player's panels 1 and 2 (expanded), in order.
std::vector<CKVItem*> GhostStackItems(CKVPlayer* player, int excelID)
{
    static constexpr int kGhostPanels[] = {1, 2};
    std::vector<int> pages;
    player->GetItemPanelArray(kGhostPanels, 2, pages, 1);
    std::vector<CKVItem*> items;
    for (int page : pages)
    {
        const CAutoPanel handle = player->GetItemPanel(page);
        const CKVChildren* list = handle.get();
        if (!list) continue;
        for (POSITION pos = list->GetHeadPosChild(); pos;)
        {
            CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(pos));
            if (item && item->GetInt(3) == excelID) items.push_back(item);
        }
    }
    return items;
}
}  // namespace

int PutGhostItemOn(CKVPlayer* player, int potExcelID, int& count, int potID)
{
    if (!player || potExcelID == -1 || count < 1) return 0;
    for (CKVItem* pot : GhostStackItems(player, potExcelID))
    {
        if (count < 1) break;
        if (potID != -1 && pot->ID() != potID) continue;
        const int room = pot->GetInt(38) - pot->GetInt(97);
        if (room <= 0) continue;
        const int placed = std::min(room, count);
        pot->SetInt(97, pot->GetInt(97) + placed);
        count -= placed;
        CKVOperatorMng::SendUpdateItemContainMsg(player, pot, -1);
    }
    player->MsgInfoMissionGetItem(static_cast<DWORD>(potExcelID));
    return 1;
}

int GetCanPutGhostNum(CKVPlayer* player, int excelID)
{
    if (!player) return 0;
    int total = 0;
    for (const CKVItem* item : GhostStackItems(player, excelID)) total += item->GetInt(38) - item->GetInt(97);
    return total;
}
void OpenItemBox(CKVPlayer*, CKVPerson*, DWORD) {}
