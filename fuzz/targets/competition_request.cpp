// Fuzz target: a client's competition room request (the 24 bytes of message 4541, also a
// settings update of any length) and a stored competitor record (80 bytes from the
// database), with the list entries and pages made from them.

#include <algorithm>
#include <cstring>
#include <vector>

#include "FuzzTarget.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/rooms/CompetitionMng.h"
#include "testing/rules/test_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096) return 0;
    kvtest::TestWorld world;
    CCompetitionMng* mng = CCompetitionMng::CreateCompetitionMng();
    if (!mng) return 0;
    mng->SetState(0);
    CKVPlayer* player = world.Player(1, 101, world.Room(5));
    player->SetInt(3, 50);
    mng->EnterCamping(player);
    CCompetitionMng::CCompetitionPlayerInfo* record = mng->FindPlayer(mng->GetPlayerIDByKVID(player->ID()));

    // The creation path: room ID -1, then the request.
    std::vector<uint8_t> param(4 + size, 0xFF);
    std::copy(data, data + size, param.begin() + 4);
    CCompetitionMng::SStateParam state;
    state.pData = param.data();
    state.nSize = param.size();
    if (record) record->ChangeState(competition::PCS_ROOM_WAIT, state);

    // The request as settings (both bounds) and its list entry.
    for (size_t limit : {CCompetitionMng::SCreateRoomInfo::REQUEST_SIZE, size})
    {
        CCompetitionMng::SCreateRoomInfo settings;
        if (!CCompetitionMng::SCreateRoomInfo::FromRequest(data, std::min(limit, size), 20, settings)) continue;
        CCompetitionMng::CCompetitionRoomInfo room(0, settings);
        std::vector<uint8_t> entry;
        room.AppendListEntry(entry);
        int id = -1;
        mng->CreateRoom(settings, id);
    }

    // A stored record, and the pages its numbers may ask for.
    competition::SPlayerParticularInfo stored;
    std::memcpy(&stored, data, std::min(size, sizeof(stored)));
    mng->UpdatePlayerInfo(player, stored);
    mng->QueryPlayerInfo(player, {stored.info.dwInfo, stored.info.dwState});
    mng->QueryRoomInfo(player, {stored.dwWins, stored.dwLosses});
    mng->PostPlayerInfo(record ? record->ID() : -1);
    CCompetitionMng::DestoryCompetitionMng();
    return 0;
}
