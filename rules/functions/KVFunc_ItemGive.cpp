#include "rules/functions/KVFunc_ItemGive.h"

#include <algorithm>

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

int PutGhostItemOn(CKVPlayer* player, int potExcelID, int& count, int potID)
{
    if (!player || potExcelID == -1 || count < 1) return 0;
    CKVItem* pot = CKVOperatorMng::GetItemByID(potID);
    if (pot && pot->GetParent() == player->ID() && pot->GetInt(3) == potExcelID)
    {
        const int room = pot->GetInt(38) - pot->GetInt(97);
        if (room > 0)
        {
            const int placed = std::min(room, count);
            pot->ChangeGhostNumber(placed);
            count -= placed;
            CKVOperatorMng::SendUpdateItemContainMsg(player, pot, -1);
        }
    }
    player->MsgInfoMissionGetItem(static_cast<DWORD>(potExcelID));
    return 1;
}
