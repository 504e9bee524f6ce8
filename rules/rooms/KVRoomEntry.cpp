// Players entering and leaving a room, the room's relations and PK locks sent to them, and
// players moved out to their initial areas.

#include <cstring>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "base/scene/SceneAttrib.h"
#include "rules/data/LevelLookups.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/hirelings/KVPlayerHireling.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/player/PlayerStatusResend.h"
#include "rules/front/trade/KVStall.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/functions/KVFunc_Switch.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SkillRows.h"
#include "rules/rooms/CompetitionMng.h"
#include "rules/rooms/KVRoom.h"
#include "rules/rooms/PKMatchMng.h"
#include "rules/rooms/RoomChildren.h"

namespace
{
constexpr const char* kRoomEntrySource = "KVRoomEntry";

// The players of the global player list standing in the scene.
std::vector<CKVPlayer*> RoomEntryScenePlayers(int sceneID)
{
    std::vector<int> ids;
    for (POSITION pos = gPlayerList.GetHeadPosition(); pos;) ids.push_back(gPlayerList.GetNext(pos));
    std::vector<CKVPlayer*> players;
    for (int id : ids)
    {
        CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(id);
        if (player && player->GetInt(1) == sceneID) players.push_back(player);
    }
    return players;
}

void RoomEntrySendPack(const CKVPlayer* player, WORD id, WORD p1, WORD p2, WORD p3, const void* data, WORD length)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), id, p1, p2, p3, data, length);
}

// The forced PK switch of a lock for one player: 1 -> 1, 2 -> 0, 3 -> 2.
void RoomEntryLockSwitch(CKVPlayer* player, int lock)
{
    if (lock == 1) player->ChangePKSwitch(1, 1);
    if (lock == 2) player->ChangePKSwitch(0, 1);
    if (lock == 3) player->ChangePKSwitch(2, 1);
}

}  // namespace

void RoomEntrySendStatuses(CKVPlayer* player)
{
    const SSubeffectStatus& statuses = player->GetSubEffectStatusInfo();
    for (int status = 0; status < SSubeffectStatus::FLAG_COUNT; ++status)
    {
        const float left = statuses.GetFlagTime(status);
        if (!(left > 5.0f)) continue;
        int32_t entries[8][3] = {};
        for (auto& entry : entries) entry[0] = -1;
        int filled = 0;
        for (const SKVPersonSubEffect& held : player->GetPersonSubEffectList())
        {
            if (filled >= 8) break;
            if (held.nStatusFlag != status) continue;
            entries[filled][0] = held.sEffect.nEffectID;
            entries[filled][1] = held.sEffect.nParam;
            entries[filled][2] = held.sEffect.cSeed;
            ++filled;
        }
        RoomEntrySendPack(player, CKVRoom::PACK_STATUS, static_cast<WORD>(status),
                          static_cast<WORD>(TruncToInt32(left)), 1, entries, sizeof(entries));
    }
    for (int state = 0; state < 5; ++state)
    {
        const int time = player->GetSpecialStateTime(state);
        if (time > 0 && CKVSkillNewMng::m_pKVSkillNewMng)
            CKVSkillNewMng::m_pKVSkillNewMng->SetSpecialState(nullptr, player,
                                                              static_cast<ENUM_PERSON_SPECIAL_STATE>(state), time);
    }
    int words[2] = {117, player->ID()};
    SendHostMessage(CKVRoom::MSG_PROP_CHANGE, words, 2);
}

namespace
{

// The saved initial area of the player.
void RoomEntryToInitArea(CKVPlayer* player)
{
    const SGSSaveInfo& save = player->GetGSSaveInfo();
    ChangeRoomEx(player, static_cast<DWORD>(save.nSceneID), save.fX, save.fY, 1.0f, 1, 0);
}
}  // namespace

void CKVRoom::OnAfterEnterZone(DWORD, const DWORD*, DWORD, CKVPerson* person)
{
    if (person) person->ChangeAttForZone();
}

void CKVRoom::OnBeforeLeaveZone(DWORD, const DWORD*, DWORD, CKVPerson* person)
{
    if (person) person->ChangeAttForZone();
}

void CKVRoom::OnChangeRoomMsg(DWORD, DWORD sceneID)
{
    CKVPlayer* player = ThisPlayer();
    if (!player) return;
    const DWORD body[2] = {sceneID, player->GetChangeRoomTextID()};
    RoomEntrySendPack(player, PACK_ROLL, 10, 12, 0xFFFF, body, sizeof(body));
    player->SetChangeRoomTextID(0xFFFFFFFFu);
}

void CKVRoom::OnBeforeLeaveRoom(DWORD, ENUM_LEAVE_ROOM_TYPE)
{
    CKVPlayer* player = ThisPlayer();
    if (!player) return;
    if (m_nRoleCount > 0) --m_nRoleCount;
    // The summoned hirelings go back into their items.
    const std::vector<SHirelingInfo> hirelings = player->GetAllHirelingCRID();
    for (const SHirelingInfo& hireling : hirelings)
    {
        const CKVPerson* person = CKVOperatorMng::GetPersonByCRID(static_cast<int>(hireling.dwCRID));
        if (!person) continue;
        const DWORD itemID = person->GetBirthItemKVID();
        CKVItem* item = itemID < 0xFFF00u ? CKVOperatorMng::GetItemByID(static_cast<int>(itemID)) : nullptr;
        if (!item || !item->GetItemHirelInfo() || item->GetItemHirelInfo()->state != 1) continue;
        WithdrawHireling(player);
        HoursecarlEffectToPlayer(player, item, 0);
    }
    // 2. A running PK match of this scene counts the player out.
    PKMatchOnLeaveRoom(this, player);
}

void CKVRoom::SendRoomRelationToClient(DWORD netID)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, static_cast<int>(netID), PACK_ROOM_RELATION,
                                       static_cast<WORD>(GetInt(1)), 0xFFFF, 0xFFFF, &m_CountryRelation,
                                       sizeof(m_CountryRelation));
}

void CKVRoom::SendRoomRelationToAllClient()
{
    for (CKVPlayer* player : RoomEntryScenePlayers(GetInt(1))) SendRoomRelationToClient(player->IDNet());
}

void CKVRoom::ChangePlayerPKSwitch(CKVPlayer* player)
{
    if (!player || m_eLockPKType == ROOM_LOCK_PK_NONE) return;
    RoomEntryLockSwitch(player, m_eLockPKType);
    const int32_t lock = m_eLockPKType;
    RoomEntrySendPack(player, PACK_ROLL, 19, 7, 0xFFFF, &lock, sizeof(lock));
}

void CKVRoom::ChangeAllPlayerPKSwitch()
{
    const int32_t lock = m_eLockPKType;
    for (CKVPlayer* player : RoomEntryScenePlayers(GetInt(1)))
    {
        if (lock >= 1 && lock <= 3) player->ChangePKSwitch(lock, 1);
        RoomEntrySendPack(player, PACK_ROLL, 19, 7, 0xFFFF, &lock, sizeof(lock));
    }
}

void CKVRoom::OnAfterEnterThisRoom(DWORD sceneID, ENUM_ENTER_ROOM_TYPE type)
{
    CKVPlayer* player = ThisPlayer();
    if (!player) return;
    SSceneAttrib* attrib = GetSceneAttrib();
    const int worldType = GetWorldType();

    // 1. Nation guard: a player of another nation goes to the market scene.
    if (worldType == 0 && attrib && attrib->m_nDefaultCountry != -1 && player->GetInt(135) != -1 &&
        player->GetInt(135) != attrib->m_nDefaultCountry && player->GetRights() < 3)
    {
        ChangeRoomEx(player, 19, 64.0f, 26.0f, 4.0f, 0, 0xFFFFFFFFu);
        OutputError(0xE0010000u, kRoomEntrySource, __LINE__, "%d国玩家<%d>在%d国的场景(%d)登陆,强制送回三国市场",
                    player->GetInt(135), player->IDGlobal(), attrib->m_nDefaultCountry,
                    static_cast<int>(attrib->GetID()));
    }
    // 2. Nationality state.
    if (attrib) m_nNationalityState = attrib->IsHaveFlag(1);
    if (m_nNationalityState != 0 || worldType == 1)
        RoomEntrySendPack(player, PACK_NATIONALITY, 1, 0xFFFF, 0xFFFF, nullptr, 0);
    // 3.
    player->AutoItemListPut();
    // 4. The switched skills to the host.
    if (type == ENTER_ROOM_CHANGE)
    {
        const DWORD switches = player->GetSkillSwitchState();
        for (int i = 0; i < 20; ++i)
        {
            if (!(switches & (1u << i))) continue;
            int words[4] = {player->GetActorCRID(), player->GetSkillData().GetSkillID(static_cast<DWORD>(i)), -1, 1};
            SendHostMessage(MSG_SKILL_SWITCH, words, 4);
        }
    }
    // 5.
    const DWORD states[2] = {player->GetSkillActiveState(), player->GetSkillSwitchState()};
    RoomEntrySendPack(player, PACK_SKILL_STATES, 0xFFFF, 0xFFFF, 0xFFFF, states, sizeof(states));
    // 6. The running statuses and special states of a player from another room.
    if (type == ENTER_ROOM_CHANGE) RoomEntrySendStatuses(player);
    // 7. A starting competitor has arrived in its competition scene.
    if (CCompetitionMng* competition = CCompetitionMng::GetCompetitionMng())
        if (CCompetitionMng::CCompetitionPlayerInfo* record =
                competition->FindPlayer(competition->GetPlayerIDByKVID(player->ID())))
            if (record->GetState() == competition::PCS_STARTING) record->ChangeState(competition::PCS_ENTERED, 0);
    // 8.
    if (type == ENTER_ROOM_CHANGE) OnChangeRoomMsg(player->GetLastSceneID(), sceneID);
    // 9.
    player->SetClientHaveReady(1);
    player->CheckBirthSceneCanHit();
    // 10.
    if (type == ENTER_ROOM_GAME)
    {
        if (CKVOperatorMng* manager = CKVOperatorMng::m_pKVOperatorMng)
        {
            manager->GetPromotionGift(player);
            manager->GetWorldGradeOrder(player);
            manager->GetRemnantMoney(player);
        }
        player->OnAfterEnterGame();
        RoomEntrySendPack(player, PACK_RAND_ACTIVITY, static_cast<WORD>(GetRandActivityState()), 0xFFFF, 0xFFFF,
                          nullptr, 0);
    }
    // 11.
    if (IsCountryRelationActive()) SendRoomRelationToClient(static_cast<DWORD>(player->IDNet()));
    // 12.
    ChangePlayerPKSwitch(player);
    // 13. The scene's stalls.
    if (CKVSceneStalls* stalls = CKVStallMng::Get().Find(static_cast<DWORD>(GetInt(1))))
        stalls->SendToPlayer(-1, player);
    // 14.
    int words[3] = {static_cast<int>(sceneID), player->GetActorCRID(), type};
    SendHostMessage(MSG_PLAYER_ENTERED, words, 3);
    // 15. The PK matches.
    PKMatchOnEnterRoom(player);
}

void CKVRoom::KickAllThisRoomPlayerToInitArea()
{
    for (CKVPlayer* player : RoomPlayerChildren(*this))
    {
        const int scene = player->GetGSSaveInfo().nSceneID;
        if (scene == 277 || (scene >= 281 && scene <= 283))
            ChangeRoomEx(player, 19, 65.0f, 16.0f, 4.0f, 0, 0xFFFFFFFFu);
        else
            RoomEntryToInitArea(player);
    }
}

void CKVRoom::KickOwnerPlayerToInitArea(const int* globalIDs, int count)
{
    if (!globalIDs || count < 1) return;
    std::vector<CKVPlayer*> owners;
    for (CKVPlayer* player : RoomPlayerChildren(*this))
    {
        if (static_cast<int>(owners.size()) >= count) break;
        for (int i = 0; i < count; ++i)
            if (globalIDs[i] == player->IDGlobal())
            {
                owners.push_back(player);
                break;
            }
    }
    for (CKVPlayer* player : owners) RoomEntryToInitArea(player);
}

void CKVRoom::KickPlayerToInitArea(const int* globalIDs, int count)
{
    if (!globalIDs || count < 1) return;
    std::vector<int> ids;
    for (POSITION pos = gPlayerList.GetHeadPosition(); pos;) ids.push_back(gPlayerList.GetNext(pos));
    int moved = 0;
    for (int id : ids)
    {
        if (moved >= count) break;
        CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(id);
        if (!player) continue;
        for (int i = 0; i < count; ++i)
            if (globalIDs[i] == player->IDGlobal())
            {
                RoomEntryToInitArea(player);
                ++moved;
                break;
            }
    }
}
