#include "client/hud/NUITeamAsk.h"

#include <cstdint>

#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"

namespace
{
// Withdraws one request at the server and empties it; nothing for an empty record.
void WithdrawTeamAskRequest(SApplyInfo& info, DWORD idCard, DWORD crid)
{
    if (info.GetCRID() == 0xFFFFFFFFu && info.GetGlobleID() == 0xFFFFFFFFu) return;
    const uint32_t body[4] = {info.GetGlobleID(), idCard, crid, 1};
    SYS_Message(4308, 16, 0xFFFF, 0, body, sizeof body);
    info.Cleanup();
}
}  // namespace

void CNUITeamAsk::ClearSentRequest(int slot)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || slot < 0 || slot >= CPlayerData::SENT_APPLY_TYPES) return;
    data->GetSentApply(slot)->Cleanup();
    Record("ClearSentRequest", slot);
}

void CNUITeamAsk::ResetAll()
{
    Record("ResetAll");
    m_dwLastScene = 0xFFFFFFFFu;
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    data->SendSetTeamJoinStateToServer(1);
    data->SendSetMakeFriendToServer(1);
    data->SendSetTradeToServer(1);
    data->SendSetPKToServer(1);
    DWORD idCard = 0xFFFFFFFFu, crid = 0xFFFFFFFFu;
    const CChecker* checker = CChecker::GetChecker();
    if (const auto* player = checker ? dynamic_cast<const CSoldier*>(checker->GetCurrentPlayer()) : nullptr)
    {
        idCard = player->GetIDCard();
        crid = player->GetCRID();
    }
    for (int slot = 0; slot < CPlayerData::SENT_APPLY_TYPES; ++slot)
        WithdrawTeamAskRequest(*data->GetSentApply(slot), idCard, crid);
    for (int i = 0; SApplyInfo* info = data->GetApplyData(i); ++i) WithdrawTeamAskRequest(*info, idCard, crid);
    while (data->GetApplyNum() > 0)
    {
        SApplyInfo* first = data->GetApplyData(0);
        if (!first) break;
        data->RemoveApplyData(first);
    }
}
