#include "client/hud/NUISuicide.h"

#include "objects/battle/Soldier.h"
#include "system/input/Checker.h"

int CanSuicide()
{
    CChecker* checker = CChecker::GetChecker();
    const auto* player = checker ? dynamic_cast<const CSoldier*>(checker->GetCurrentPlayer()) : nullptr;
    if (!player) return 0;
    return player->GetPlayerState() == 0 && static_cast<int>(player->GetBattleUnitState()) == 0 ? 1 : 0;
}
