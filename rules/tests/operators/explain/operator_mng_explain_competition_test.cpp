// The competition requests (4541-4543) and the honour table (4573) as the dispatcher routes
// them.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rooms/competition_world.h"
#include "rules/operators/ClientRequest.h"
#include "rules/rooms/HonorMission.h"
#include "testing/base/error_log_capture.h"

using namespace competition;
using kvtest::CompetitionWorld;

namespace
{
int ExplainCompetition(CompetitionWorld& arena, CKVPlayer* player, WORD id, WORD p1, const std::vector<uint8_t>& body)
{
    SClientRequest req;
    req.wID = id;
    req.wP1 = p1;
    req.pData = body.data();
    req.nSize = static_cast<int>(body.size());
    return client_request::Competition(*arena.host.GetKVOperatorMng(), player, req);
}

std::vector<uint8_t> ExplainCompetitionWords(std::initializer_list<int32_t> words)
{
    std::vector<uint8_t> out(words.size() * 4);
    std::memcpy(out.data(), words.begin(), out.size());
    return out;
}
}  // namespace

TEST(ExplainCompetition, CreateJoinQueryAndRefuse)
{
    CompetitionWorld arena;
    auto* a = arena.Competitor(1, 101);
    auto* b = arena.Competitor(2, 102);
    CKVPlayer* aPlayer = static_cast<CKVPlayer*>(arena.world.Objects().GetByID(a->GetObjectID()));
    CKVPlayer* bPlayer = static_cast<CKVPlayer*>(arena.world.Objects().GetByID(b->GetObjectID()));
    arena.host.clientPacks.clear();

    // 4541 p1 0: the body's 24 bytes create the room; 13581 (0, result, -1) follows.
    EXPECT_EQ(ExplainCompetition(arena, aPlayer, 4541, 0, CompetitionWorld::DefaultRequest()), 1);
    EXPECT_EQ(a->GetState(), PCS_ROOM_WAIT);
    const auto created = arena.PacksTo(CCompetitionMng::PACK_CREATE_RESULT, 1);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].p1, 0);
    EXPECT_EQ(created[0].p2, CE_SUCCESS);
    EXPECT_EQ(created[0].p3, 0xFFFF);
    // A body shorter than the request: 7, and no room.
    ExplainCompetition(arena, bPlayer, 4541, 0, std::vector<uint8_t>(20, 0));
    EXPECT_EQ(arena.PacksTo(CCompetitionMng::PACK_CREATE_RESULT, 2).back().p2, CE_BAD_REQUEST);
    EXPECT_EQ(arena.mng->RoomCount(), 1u);

    // 4543 p1 2 with the room ID joins it; a state outside 1-4 and 10 is refused and logged.
    ExplainCompetition(arena, bPlayer, 4543, 2, ExplainCompetitionWords({a->GetPlaceID()}));
    EXPECT_EQ(b->GetState(), PCS_ROOM_WAIT);
    {
        kvtest::ErrorLogCapture capture;
        ExplainCompetition(arena, bPlayer, 4543, 6, {});
        ASSERT_EQ(capture.Texts().size(), 1u);
        EXPECT_NE(capture.Texts()[0].find("玩家(GID:102)请求进入的状态(6)非法"), std::string::npos);
    }
    EXPECT_EQ(b->GetState(), PCS_ROOM_WAIT);

    // 4542: p1 0 a room page, p1 1 a competitor page.
    arena.host.clientPacks.clear();
    ExplainCompetition(arena, bPlayer, 4542, 0, ExplainCompetitionWords({0, -1}));
    ExplainCompetition(arena, bPlayer, 4542, 1, ExplainCompetitionWords({0, -1}));
    ExplainCompetition(arena, bPlayer, 4542, 1, ExplainCompetitionWords({0}));  // short: nothing
    EXPECT_EQ(arena.PacksTo(CCompetitionMng::PACK_ROOM_LIST, 2).size(), 1u);
    const auto players = arena.PacksTo(CCompetitionMng::PACK_PLAYER_INFO, 2);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0].p2, 2);

    // 4573: the honour table when the honour ranking exists.
    ExplainCompetition(arena, bPlayer, 4573, 0, {});
    EXPECT_TRUE(arena.host.PacksOf(CHonorMission::PACK_HONOR_TOP).empty());
    CHonorMission honor;
    ExplainCompetition(arena, bPlayer, 4573, 0, {});
    const auto table = arena.PacksTo(CHonorMission::PACK_HONOR_TOP, 2);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].body.size(), 600u);
}
