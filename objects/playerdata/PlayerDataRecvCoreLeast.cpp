// The skill activation check of the player data.

#include "objects/playerdata/PlayerData.h"

int CPlayerData::IsCanActiveSkill(const SPDItem* item)
{
    return item && item->IsCanActiveSkill() ? 1 : 0;
}
