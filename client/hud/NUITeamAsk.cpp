#include "client/hud/NUITeamAsk.h"

#include "objects/playerdata/PlayerData.h"

void CNUITeamAsk::ClearSentRequest(int slot)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || slot < 0 || slot >= CPlayerData::SENT_APPLY_TYPES) return;
    data->GetSentApply(slot)->Cleanup();
    Record("ClearSentRequest", slot);
}
