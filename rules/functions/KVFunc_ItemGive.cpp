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
    if (!player || count < 1) return 0;
    CKVItem* pot = CKVOperatorMng::GetItemByID(potID);
    if (!pot || pot->GetParent() != player->ID() || pot->GetInt(3) != potExcelID) return 0;
    const int room = pot->GetInt(38) - pot->GetGhostNumber();
    if (room < 1) return 0;
    const int placed = std::min(room, count);
    pot->ChangeGhostNumber(placed);
    count -= placed;
    return 1;
}
