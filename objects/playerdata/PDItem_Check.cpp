// Use and equipment checks of an item record.

#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "system/input/Checker.h"

// Least form: usable whenever there is a local player and its player data; the per-type
// rules come with the item-use checks.
int SPDItem::IsCanUse(int& code) const
{
    code = 0;
    CChecker* checker = CChecker::GetChecker();
    if (!checker || !checker->GetCurrentPlayer() || !CPlayerData::GetPlayerData()) return 0;
    return 1;
}
