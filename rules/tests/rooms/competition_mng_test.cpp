#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "competition_world.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/front/person/PersonAttribs.h"
#include "rules/front/person/PersonStack.h"
#include "rules/functions/player/KVFunc_PlayerRules.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/PKMatchMng.h"

using namespace competition;
using kvtest::CompetitionWorld;
using Record = CCompetitionMng::CCompetitionPlayerInfo;

namespace
{
uint32_t CompetitionU32(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// A task that appends its tag when it runs.
class TagTask : public CCompetitionMng::CLogicTask
{
public:
    TagTask(DWORD seconds, int tag, std::vector<int>& out) : CLogicTask(seconds), m_nTag(tag), m_Out(out) {}
    void Run() override { m_Out.push_back(m_nTag); }

private:
    int m_nTag;
    std::vector<int>& m_Out;
};
}  // namespace

TEST(CompetitionRecords, PublicRecordAndStoredFormKeepTheirBytes)
{
    SPlayerInfo info;
    info.nPlaceID = 7;
    info.nPoints = -3;
    info.nStoredValue = 0x11223344;
    info.nID = 9;
    info.SetBits(0, 8, 45);
    info.SetBits(8, 2, 2);
    info.SetBits(10, 2, SEAT_WAITING);
    info.SetBits(12, 4, 15);
    info.SetBits(19, 5, 2);
    info.SetState(PCS_READY);
    info.wszName[0] = u'A';
    info.wszName[1] = u'B';
    const auto* bytes = reinterpret_cast<const uint8_t*>(&info);
    const uint32_t word20 = 45u | 2u << 8 | 2u << 10 | 15u << 12 | 2u << 19;
    EXPECT_EQ(CompetitionU32({bytes, bytes + 68}, 0), 7u);
    EXPECT_EQ(CompetitionU32({bytes, bytes + 68}, 12), 0x11223344u);
    EXPECT_EQ(CompetitionU32({bytes, bytes + 68}, 16), 9u);
    EXPECT_EQ(CompetitionU32({bytes, bytes + 68}, 20), word20);
    EXPECT_EQ(CompetitionU32({bytes, bytes + 68}, 24), 4u);
    EXPECT_EQ(bytes[28], 'A');
    EXPECT_EQ(bytes[30], 'B');
    EXPECT_EQ(info.ListSize(), 32u);
    // A length field above the name's 20 characters is held to 20.
    info.SetBits(19, 5, 31);
    EXPECT_EQ(info.ListSize(), 68u);
}

TEST(CompetitionManager, EnteringTheHallChecksStateLevelAndLife)
{
    CompetitionWorld arena;
    CKVPlayer* low = arena.Player(1, 101, sDBCfg_Competition_LowLevelForEnter - 1);
    CKVPlayer* dead = arena.Player(2, 102);
    dead->SetHaveKill(1);
    CKVPlayer* busy = arena.Player(3, 103);
    busy->SetInt(PA_STATE, PERSON_STATE_NPC_TRADE);
    EXPECT_EQ(arena.mng->EnterCamping(nullptr), CE_NOT_FOUND);
    EXPECT_EQ(arena.mng->EnterCamping(low), CE_STATE);
    EXPECT_EQ(arena.mng->EnterCamping(dead), CE_STATE);
    EXPECT_EQ(arena.mng->EnterCamping(busy), CE_STATE);
    arena.mng->SetState(CCompetitionMng::CAMPING_STOP);
    EXPECT_EQ(arena.mng->EnterCamping(arena.Player(4, 104)), CE_WRONG_STATE);
    EXPECT_EQ(arena.mng->TotalPlayerSize(), 0u);

    arena.mng->SetState(CCompetitionMng::CAMPING_WORK);
    Record* first = arena.Competitor(5, 105);
    Record* second = arena.Competitor(6, 106);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->ID(), 0);
    EXPECT_EQ(second->ID(), 1);
    EXPECT_EQ(first->GetState(), PCS_IDLE);
    EXPECT_EQ(first->GetSeatRole(), SEAT_SEATED);
    EXPECT_EQ(first->GetTeam(), NO_TEAM);
    EXPECT_EQ(first->GetInfo().Level(), 30);
    // The entry position came from the host: {object, three addresses}.
    const auto asks = arena.host.SentWords(CCompetitionMng::MSG_ENTRY_POSITION);
    ASSERT_EQ(asks.size(), 2u);
    EXPECT_EQ(asks[0].size(), 7u);
    int scene = 0, x = 0, y = 0;
    first->GetEntryPosition(scene, x, y);
    EXPECT_EQ(scene, CompetitionWorld::kHallScene);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    // The hall opens: 13523 (76, -1, -1) {room count}.
    const auto open = arena.PacksTo(CCompetitionMng::PACK_HALL_OPEN, 5);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].p1, 76);
    EXPECT_EQ(open[0].p2, 0xFFFF);
    EXPECT_EQ(open[0].body, std::vector<uint8_t>({0, 0, 0, 0}));
    EXPECT_EQ(arena.world.Objects().GetByID(first->GetObjectID())->GetInt(PA_STATE), PERSON_STATE_GAME_SHOP_EX);
    // Entering again from the hall finds the record in state 1: 4.
    EXPECT_EQ(arena.mng->EnterCamping(static_cast<CKVPlayer*>(arena.world.Objects().GetByID(first->GetObjectID()))),
              CE_STATE);
}

TEST(CompetitionManager, PlayerPagesHoldAtMostTwentyAndNothingPastTheEnd)
{
    CompetitionWorld arena;
    std::vector<Record*> records;
    for (int i = 0; i < 35; ++i) records.push_back(arena.Competitor(100 + i, 1000 + i));
    CKVPlayer* asker = static_cast<CKVPlayer*>(arena.world.Objects().GetByID(records[0]->GetObjectID()));
    struct Case
    {
        uint32_t start, end;
        size_t sent;
    } cases[] = {{0, 0xFFFFFFFFu, 20}, {30, 40, 5}, {35, 50, 0}, {40, 45, 0}, {10, 5, 0}};
    for (const Case& c : cases)
    {
        arena.host.clientPacks.clear();
        arena.mng->QueryPlayerInfo(asker, {c.start, c.end});
        const auto packs = arena.PacksTo(CCompetitionMng::PACK_PLAYER_INFO, 100);
        if (c.sent == 0)
        {
            EXPECT_TRUE(packs.empty()) << c.start;
            continue;
        }
        ASSERT_EQ(packs.size(), 1u) << c.start;
        EXPECT_EQ(packs[0].p1, 35);
        EXPECT_EQ(packs[0].p2, c.sent);
        EXPECT_EQ(packs[0].p3, 1);
        // Names of two characters: 32 bytes an entry.
        EXPECT_EQ(packs[0].body.size(), 32u * c.sent);
        EXPECT_EQ(CompetitionU32(packs[0].body, 16), c.start);
    }
}

TEST(CompetitionManager, StoredDataMergesOnceAndPostsTheChange)
{
    CompetitionWorld arena;
    Record* a = arena.Competitor(1, 101);
    arena.Competitor(2, 102);
    CKVPlayer* player = static_cast<CKVPlayer*>(arena.world.Objects().GetByID(a->GetObjectID()));
    SPlayerParticularInfo stored;
    stored.info.nPoints = 40;
    stored.info.nStoredValue = 77;
    stored.dwWins = 3;
    stored.dwLosses = 2;
    stored.dwDraws = 1;  // no mark
    arena.host.clientPacks.clear();
    EXPECT_EQ(arena.mng->UpdatePlayerInfo(player, stored), CE_BAD_ARGUMENT);
    EXPECT_TRUE(arena.host.PacksOf(CCompetitionMng::PACK_PLAYER_INFO).empty());
    EXPECT_EQ(arena.mng->UpdatePlayerInfo(arena.Player(9, 109), stored), CE_NOT_FOUND);

    stored.dwDraws = SPlayerParticularInfo::STORED_MARK | 1;
    EXPECT_EQ(arena.mng->UpdatePlayerInfo(player, stored), CE_SUCCESS);
    EXPECT_EQ(a->GetWins(), 3u);
    EXPECT_EQ(a->GetDraws(), 1u);
    EXPECT_EQ(a->GetInfo().nPoints, 40);
    EXPECT_EQ(a->GetInfo().nStoredValue, 77);
    EXPECT_TRUE(a->HasStoredData());
    // One post of the 68-byte record to each of the two competitors.
    const auto posts = arena.host.PacksOf(CCompetitionMng::PACK_PLAYER_INFO);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].p1, 2);
    EXPECT_EQ(posts[0].p2, 1);
    EXPECT_EQ(posts[0].p3, 1);
    EXPECT_EQ(posts[0].body.size(), 68u);
    EXPECT_EQ(arena.mng->UpdatePlayerInfo(player, stored), CE_WRONG_STATE);
}

TEST(CompetitionManager, TasksRunInDueOrderAndOverdueAtOnce)
{
    CompetitionWorld arena;
    std::vector<int> order;
    EXPECT_EQ(arena.mng->PushTask(new TagTask(10, 1, order)), 1);
    EXPECT_EQ(arena.mng->PushTask(new TagTask(5, 2, order)), 2);
    EXPECT_EQ(arena.mng->PushTask(new TagTask(10, 3, order)), 3);
    arena.m_clock.Advance(5000);
    arena.mng->DoLogicTask();
    EXPECT_EQ(order, std::vector<int>({2}));
    arena.m_clock.Advance(4999);
    arena.mng->DoLogicTask();
    EXPECT_EQ(order.size(), 1u);
    arena.m_clock.Advance(1);
    arena.mng->DoLogicTask();
    EXPECT_EQ(order, std::vector<int>({2, 1, 3}));
    // A task made before the clock moved on is overdue: it runs at once.
    auto* late = new TagTask(1, 4, order);
    arena.m_clock.Advance(2000);
    EXPECT_EQ(arena.mng->PushTask(late), -1);
    EXPECT_EQ(order.back(), 4);
    EXPECT_EQ(arena.mng->TaskCount(), 0u);
}

TEST(CompetitionRooms, CreationRefusesBadSettingsWithoutUsingAnID)
{
    CompetitionWorld arena;
    struct Case
    {
        int high, low, seats, teams, model;
        int result;
    } cases[] = {
        {201, 10, 2, 2, 0, CE_REFUSED}, {100, 0, 2, 2, 0, CE_REFUSED},  {50, 60, 2, 2, 0, CE_REFUSED},
        {100, 10, 1, 2, 0, CE_REFUSED}, {100, 10, 5, 2, 0, CE_REFUSED}, {100, 10, 2, 3, 0, CE_REFUSED},
        {100, 10, 2, 2, 1, CE_REFUSED},  // model 1's group is empty
        {100, 10, 4, 2, 0, CE_SUCCESS},
    };
    for (const Case& c : cases)
    {
        const auto request =
            CompetitionWorld::Request(CompetitionWorld::kSceneType, c.high, c.low, c.seats, c.teams, c.model, u"R");
        CCompetitionMng::SCreateRoomInfo settings;
        ASSERT_TRUE(CCompetitionMng::SCreateRoomInfo::FromRequest(request.data(), request.size(), 20, settings));
        int id = -7;
        EXPECT_EQ(arena.mng->CreateRoom(settings, id), c.result) << c.high << " " << c.low << " " << c.seats;
        if (c.result == CE_SUCCESS)
        {
            EXPECT_EQ(id, 0);
            EXPECT_EQ(arena.mng->FindRoom(0)->GetSettings().GroupValue(), 1);
        }
    }
    CCompetitionMng::SCreateRoomInfo unknown;
    auto request = CompetitionWorld::Request(9, 100, 10, 2, 2, 0, u"");
    CCompetitionMng::SCreateRoomInfo::FromRequest(request.data(), request.size(), 20, unknown);
    int id = -1;
    EXPECT_EQ(arena.mng->CreateRoom(unknown, id), CE_REFUSED);
    g_CompetitionSceneData.Reset();
    request = CompetitionWorld::DefaultRequest();
    CCompetitionMng::SCreateRoomInfo::FromRequest(request.data(), request.size(), 20, unknown);
    EXPECT_EQ(arena.mng->CreateRoom(unknown, id), CE_NO_FREE_SCENE);
}

TEST(CompetitionRooms, RequestAndListEntryKeepTheirLayouts)
{
    CompetitionWorld arena;
    Record* owner = arena.Competitor(1, 101);
    // A name of 12 characters: the 24 bytes hold 8 of them.
    auto request = CompetitionWorld::Request(CompetitionWorld::kSceneType, 90, 20, 3, 2, 0, u"ABCDEFGHIJKL");
    request.resize(24);
    arena.host.clientPacks.clear();
    ASSERT_EQ(CompetitionWorld::CreateRoomFor(owner, request), CE_SUCCESS);
    const CCompetitionMng::CCompetitionRoomInfo* room = arena.mng->FindRoom(owner->GetPlaceID());
    ASSERT_TRUE(room);
    EXPECT_EQ(room->GetSettings().strName, u"ABCDEFGH");
    EXPECT_EQ(owner->GetSeatRole(), SEAT_OWNER);
    EXPECT_EQ(owner->GetState(), PCS_ROOM_WAIT);
    EXPECT_EQ(room->GetState(), RCS_OPEN);
    // The new room's one-entry page to the competitor.
    const auto pages = arena.PacksTo(CCompetitionMng::PACK_ROOM_LIST, 1);
    ASSERT_FALSE(pages.empty());
    const std::vector<uint8_t> expected = {3,   0, 0,   0, 0,   0, 0,   0, 0,   0, 90,  20, 2,   0x80, 0,   0,
                                           'A', 0, 'B', 0, 'C', 0, 'D', 0, 'E', 0, 'F', 0,  'G', 0,    'H', 0};
    // Taken when the page was sent the room was new (state 0); the later page shows it open.
    std::vector<uint8_t> entry;
    room->AppendListEntry(entry);
    std::vector<uint8_t> open = expected;
    open[13] = 0x81;
    EXPECT_EQ(entry, open);
    EXPECT_EQ(pages[0].body, expected);
    EXPECT_EQ(pages[0].p1, 1);
    EXPECT_EQ(pages[0].p2, 1);
    // A short request is refused.
    Record* other = arena.Competitor(2, 102);
    request.resize(20);
    EXPECT_EQ(CompetitionWorld::CreateRoomFor(other, request), CE_BAD_REQUEST);
    // A settings update cuts the name to 15 characters.
    auto update = CompetitionWorld::Request(CompetitionWorld::kSceneType, 90, 20, 3, 2, 0, u"0123456789ABCDEFGHIJ");
    arena.mng->OnClientMsg(owner, update.data(), update.size());
    EXPECT_EQ(room->GetSettings().strName, u"0123456789ABCDE");
    EXPECT_EQ(room->GetSettings().GroupValue(), 1);
}

TEST(CompetitionRooms, RoomPagesStartOverPastTheEnd)
{
    CompetitionWorld arena;
    Record* asker = arena.Competitor(1, 101);
    for (int i = 0; i < 12; ++i)
    {
        CCompetitionMng::SCreateRoomInfo settings;
        const auto request = CompetitionWorld::DefaultRequest();
        CCompetitionMng::SCreateRoomInfo::FromRequest(request.data(), request.size(), 20, settings);
        int id = -1;
        ASSERT_EQ(arena.mng->CreateRoom(settings, id), CE_SUCCESS);
        EXPECT_EQ(id, i);
    }
    CKVPlayer* player = static_cast<CKVPlayer*>(arena.world.Objects().GetByID(asker->GetObjectID()));
    struct Case
    {
        uint32_t start, count;
        int first, sent, p2;
    } cases[] = {{5, 100, 5, 7, 0}, {40, 3, 0, 3, 1}, {0, 0xFFFFFFFFu, 0, 12, 1}};
    for (const Case& c : cases)
    {
        arena.host.clientPacks.clear();
        arena.mng->QueryRoomInfo(player, {c.start, c.count});
        const auto pages = arena.PacksTo(CCompetitionMng::PACK_ROOM_LIST, 1);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].p1, c.sent);
        EXPECT_EQ(pages[0].p2, c.p2);
        EXPECT_EQ(CompetitionU32(pages[0].body, 4), static_cast<uint32_t>(c.first));
        EXPECT_EQ(asker->GetLastRoomID(), c.first + c.sent - 1);
    }
}

TEST(CompetitionRooms, SeatsTeamsAndTheAutomaticStart)
{
    CompetitionWorld arena;
    Record* a = arena.Competitor(1, 101);
    Record* b = arena.Competitor(2, 102);
    Record* c = arena.Competitor(3, 103);
    ASSERT_EQ(CompetitionWorld::CreateRoomFor(a, CompetitionWorld::DefaultRequest()), 0);
    const int roomID = a->GetPlaceID();
    CCompetitionMng::CCompetitionRoomInfo* room = arena.mng->FindRoom(roomID);
    ASSERT_EQ(b->ChangeState(PCS_ROOM_WAIT, roomID), 0);
    EXPECT_EQ(b->GetSeatRole(), SEAT_WAITING);
    EXPECT_EQ(a->ChangeState(PCS_SEATED, -1), CE_BAD_ARGUMENT);
    EXPECT_EQ(a->ChangeState(PCS_SEATED, 2), CE_REFUSED);
    // Both in team 0, ready: no start.
    ASSERT_EQ(a->ChangeState(PCS_SEATED, 0), 0);
    ASSERT_EQ(b->ChangeState(PCS_SEATED, 0), 0);
    EXPECT_EQ(b->GetSeatRole(), SEAT_SEATED);
    ASSERT_EQ(c->ChangeState(PCS_ROOM_WAIT, roomID), 0);
    EXPECT_EQ(c->ChangeState(PCS_SEATED, 1), CE_WRONG_STATE);  // both seats taken
    EXPECT_EQ(c->GetState(), PCS_ROOM_WAIT);
    ASSERT_EQ(a->ChangeState(PCS_READY, 0), 0);
    EXPECT_EQ(a->GetState(), PCS_READY);
    // B changes team and is ready; the waiting C blocks the start.
    ASSERT_EQ(b->ChangeState(PCS_SEATED, 1), 0);
    ASSERT_EQ(b->ChangeState(PCS_READY, 0), 0);
    EXPECT_EQ(room->GetState(), RCS_OPEN);
    EXPECT_EQ(room->GetReadyCount(), 2);
    // The waiting one leaves the room: the leave starts it.
    ASSERT_EQ(c->ChangeState(PCS_IDLE, 0), 0);
    EXPECT_EQ(room->GetState(), RCS_START);
    EXPECT_EQ(a->GetState(), PCS_STARTING);
    EXPECT_EQ(b->GetState(), PCS_STARTING);
    ASSERT_TRUE(room->GetScene());
    EXPECT_EQ(room->GetScene()->SceneID(), 901);
    EXPECT_EQ(room->GetScene()->GetState(), SCS_WAIT);
    EXPECT_EQ(room->GetScene()->GetExpected(), std::vector<int>({a->ID(), b->ID()}));
    EXPECT_EQ(arena.mng->TaskCount(), 1u);
    // Every team jumps to (scene, 32, 32, 10).
    int scene = 0;
    float x = 0, y = 0, z = 0;
    room->GetScene()->GetPlayerContain().GetPlayerData(a->ID())->GetJumpPosition(scene, x, y, z);
    EXPECT_EQ(scene, 901);
    EXPECT_EQ(x, 32.0f);
    EXPECT_EQ(z, 10.0f);
    // A starting room refuses a newcomer.
    EXPECT_EQ(c->ChangeState(PCS_ROOM_WAIT, roomID), CE_WRONG_STATE);
}

TEST(CompetitionRooms, AFailedStartOpensTheRoomAgainWithEverybodyWaiting)
{
    CompetitionWorld arena(std::vector<int>{});  // no instance in the pool
    Record* a = arena.Competitor(1, 101);
    Record* b = arena.Competitor(2, 102);
    ASSERT_EQ(CompetitionWorld::CreateRoomFor(a, CompetitionWorld::DefaultRequest()), 0);
    const CCompetitionMng::CCompetitionRoomInfo* room = arena.mng->FindRoom(a->GetPlaceID());
    ASSERT_EQ(b->ChangeState(PCS_ROOM_WAIT, a->GetPlaceID()), 0);
    ASSERT_EQ(a->ChangeState(PCS_SEATED, 0), 0);
    ASSERT_EQ(b->ChangeState(PCS_SEATED, 1), 0);
    ASSERT_EQ(a->ChangeState(PCS_READY, 0), 0);
    EXPECT_EQ(b->ChangeState(PCS_READY, 0), CE_NO_FREE_SCENE);
    EXPECT_EQ(room->GetState(), RCS_OPEN);
    EXPECT_TRUE(room->GetSeated().empty());
    EXPECT_EQ(room->GetWaiting().size(), 2u);
    EXPECT_EQ(room->GetReadyCount(), 0);
    EXPECT_EQ(a->GetState(), PCS_ROOM_WAIT);
    EXPECT_EQ(b->GetState(), PCS_ROOM_WAIT);
    EXPECT_EQ(arena.mng->TaskCount(), 0u);
}

TEST(CompetitionRooms, OwnerLeavesThenTheLastOneClosesTheRoom)
{
    CompetitionWorld arena;
    Record* a = arena.Competitor(1, 101);
    Record* b = arena.Competitor(2, 102);
    Record* c = arena.Competitor(3, 103);
    ASSERT_EQ(CompetitionWorld::CreateRoomFor(a, CompetitionWorld::DefaultRequest()), 0);
    const int roomID = a->GetPlaceID();
    const CCompetitionMng::CCompetitionRoomInfo* room = arena.mng->FindRoom(roomID);
    ASSERT_EQ(b->ChangeState(PCS_ROOM_WAIT, roomID), 0);
    ASSERT_EQ(c->ChangeState(PCS_ROOM_WAIT, roomID), 0);
    ASSERT_EQ(b->ChangeState(PCS_SEATED, 0), 0);
    ASSERT_EQ(a->ChangeState(PCS_IDLE, 0), 0);
    EXPECT_EQ(room->GetOwner(), b->ID());
    EXPECT_EQ(b->GetSeatRole(), SEAT_OWNER);
    EXPECT_EQ(a->GetState(), PCS_IDLE);
    ASSERT_EQ(b->ChangeState(PCS_IDLE, 0), 0);
    arena.host.clientPacks.clear();
    ASSERT_EQ(c->ChangeState(PCS_IDLE, 0), 0);
    EXPECT_EQ(arena.mng->FindRoom(roomID), nullptr);
    EXPECT_EQ(arena.mng->RoomCount(), 0u);
    // Everybody had seen the room: 13577 {room ID}.
    const auto gone = arena.host.PacksOf(CCompetitionMng::PACK_ROOM_GONE);
    EXPECT_EQ(gone.size(), 3u);
    // A destroyed room's ID is never found again, also with later rooms.
    ASSERT_EQ(CompetitionWorld::CreateRoomFor(a, CompetitionWorld::DefaultRequest()), 0);
    EXPECT_EQ(a->GetPlaceID(), roomID + 1);
    EXPECT_EQ(b->ChangeState(PCS_ROOM_WAIT, roomID), CE_ROOM_NOT_FOUND);
}

TEST(CompetitionRooms, AWaitingMemberWhoLeavesTheHallLeavesNoPointerBehind)
{
    CompetitionWorld arena;
    Record* a = arena.Competitor(1, 101);
    Record* b = arena.Competitor(2, 102);
    ASSERT_EQ(CompetitionWorld::CreateRoomFor(a, CompetitionWorld::DefaultRequest()), 0);
    const int roomID = a->GetPlaceID();
    ASSERT_EQ(b->ChangeState(PCS_ROOM_WAIT, roomID), 0);
    ASSERT_EQ(b->GetSeatRole(), SEAT_WAITING);
    const int leaver = b->ID();
    ASSERT_EQ(b->ChangeState(PCS_LEFT, 0), 0);
    EXPECT_EQ(arena.mng->FindPlayer(leaver), nullptr);
    const CCompetitionMng::CCompetitionRoomInfo* room = arena.mng->FindRoom(roomID);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->GetWaiting(), std::vector<Record*>({a}));
    // The others hear of the leaver: 13580 (count, 1, 0) {ID}.
    const auto left = arena.PacksTo(CCompetitionMng::PACK_PLAYER_INFO, 1);
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left.back().p3, 0);
    EXPECT_EQ(CompetitionU32(left.back().body, 0), static_cast<uint32_t>(leaver));
}

TEST(CompetitionScenes, AMatchRunsFromArrivalToTheResults)
{
    CompetitionWorld arena;
    gFormulaParaSet.KVF_Fight_Calc_PKExpCoeff = {10.0f, 0.0f, 0.0f};
    Record* a = arena.Competitor(1, 101);
    Record* b = arena.Competitor(2, 102);
    ASSERT_NO_FATAL_FAILURE(arena.StartMatch(a, b));
    const int roomID = a->GetPlaceID();
    // Relations: team 0 friendly toward team 1 is an exception of the default rule.
    CCompetitionMng::CCompetitionSceneInfo* scene = arena.mng->FindRoom(roomID)->GetScene();
    scene->GetPlayerContain().SetRelation(0, 1, RELATION_FRIEND);
    arena.m_clock.Advance(9999);
    arena.mng->DoLogicTask();
    EXPECT_EQ(arena.mng->FindRoom(roomID)->GetState(), RCS_START);
    arena.m_clock.Advance(1);
    arena.mng->DoLogicTask();
    EXPECT_EQ(arena.mng->FindRoom(roomID)->GetState(), RCS_FIGHT);
    const auto relations = arena.PacksTo(CCompetitionMng::PACK_RELATIONS, 1);
    ASSERT_EQ(relations.size(), 1u);
    EXPECT_EQ(relations[0].p1, 1);
    EXPECT_EQ(relations[0].body, std::vector<uint8_t>({1 * 16 + 0}));

    // The players arrive: the room object's entry step takes each to state 6.
    CKVRoom* sceneRoom = CKVOperatorMng::GetRoomBySceneID(901);
    for (Record* r : {a, b})
    {
        CKVPlayer* player = static_cast<CKVPlayer*>(arena.world.Objects().GetByID(r->GetObjectID()));
        arena.world.Move(sceneRoom, player);
        player->SetInt(1, 901);
        CPersonStack current(player);
        sceneRoom->OnAfterEnterThisRoom(901, ENTER_ROOM_CHANGE);
    }
    ASSERT_EQ(arena.mng->FindScene(901), scene);
    EXPECT_EQ(scene->GetState(), SCS_READY);
    EXPECT_EQ(a->GetState(), PCS_SCENE_READY);
    EXPECT_EQ(b->GetState(), PCS_SCENE_READY);
    EXPECT_EQ(a->GetPlaceID(), 901);
    // Ten seconds later the fight begins.
    arena.m_clock.Advance(10000);
    arena.mng->DoLogicTask();
    ASSERT_EQ(arena.mng->FindScene(901), scene);
    EXPECT_EQ(scene->GetState(), SCS_FIGHT);
    EXPECT_EQ(a->GetState(), PCS_FIGHT);
    // B dies: one team is left, the scene finishes and frees itself.
    CKVPlayer* bPlayer = static_cast<CKVPlayer*>(arena.world.Objects().GetByID(b->GetObjectID()));
    bPlayer->SetHaveKill(1);
    bPlayer->SetFloat(5, 100.0f);
    bPlayer->SetFloat(70, 20.0f);
    bPlayer->SetFloat(7, 50.0f);
    bPlayer->SetFloat(71, 5.0f);
    EXPECT_EQ(arena.mng->OnPersonKilled(b, PCS_KILLED, 0), CE_SUCCESS);
    EXPECT_EQ(bPlayer->GetFloat(4), 120.0f);
    EXPECT_EQ(bPlayer->GetFloat(6), 55.0f);
    EXPECT_EQ(arena.mng->FindScene(901), nullptr);
    EXPECT_EQ(arena.mng->FindRoom(roomID), nullptr);
    EXPECT_EQ(a->GetState(), PCS_IDLE);
    EXPECT_EQ(b->GetState(), PCS_IDLE);
    // Strengths 10 and 10, two teams: rate(A) (10/10 + 0) x 10 = 10, rate(B) (1 - 2) x 10.
    EXPECT_EQ(a->GetWins(), 1u);
    EXPECT_EQ(b->GetLosses(), 1u);
    EXPECT_EQ(a->GetInfo().nPoints, 10);
    EXPECT_EQ(b->GetInfo().nPoints, -10);
    // B was revived by the host as it left (1018) and refilled.
    EXPECT_EQ(arena.host.SentWords(CCompetitionMng::MSG_REVIVE).size(), 1u);
    // The instance is free again at the front of its pool.
    EXPECT_EQ(CPKMatch::GetFreeSceneId(CKVAllDuplicateSceneMng::GetKVAllDuplicateSceneMng().GetDuplicateSceneMng(
                  CompetitionWorld::kSceneType)),
              901);
}

TEST(CompetitionScenes, ALeaverIsReplacedByASubstituteThatReportsBack)
{
    CompetitionWorld arena({901});
    Record* a = arena.Competitor(1, 101);
    Record* b = arena.Competitor(2, 102);
    Record* c = arena.Competitor(3, 103);
    ASSERT_EQ(CompetitionWorld::CreateRoomFor(a, CompetitionWorld::Request(3, 100, 10, 3, 2, 0, u"X")), 0);
    const int roomID = a->GetPlaceID();
    for (Record* r : {b, c}) ASSERT_EQ(r->ChangeState(PCS_ROOM_WAIT, roomID), 0);
    ASSERT_EQ(a->ChangeState(PCS_SEATED, 0), 0);
    ASSERT_EQ(b->ChangeState(PCS_SEATED, 0), 0);
    ASSERT_EQ(c->ChangeState(PCS_SEATED, 1), 0);
    for (Record* r : {a, b, c}) ASSERT_EQ(r->ChangeState(PCS_READY, 0), 0);
    CCompetitionMng::CCompetitionSceneInfo* scene = arena.mng->FindScene(901);
    ASSERT_TRUE(scene);
    for (Record* r : {a, b, c})
    {
        CKVPlayer* player = static_cast<CKVPlayer*>(arena.world.Objects().GetByID(r->GetObjectID()));
        arena.world.Move(CKVOperatorMng::GetRoomBySceneID(901), player);
        player->SetInt(1, 901);
    }
    for (Record* r : {a, b, c}) ASSERT_EQ(r->ChangeState(PCS_ENTERED, 0), 0);
    EXPECT_EQ(scene->GetState(), SCS_READY);
    // A report of a living competitor in the ready scene: both teams still live.
    EXPECT_EQ(scene->EnterScene(a, PCS_ALIVE), CE_SUCCESS);
    EXPECT_EQ(scene->GetState(), SCS_READY);
    arena.m_clock.Advance(10000);
    arena.mng->DoLogicTask();
    ASSERT_EQ(scene->GetState(), SCS_FIGHT);
    // A leaves the hall during the fight: a substitute takes its place, its record stays.
    const int aID = a->ID();
    ASSERT_EQ(a->ChangeState(PCS_LEFT, 0), CE_SUCCESS);
    ASSERT_EQ(arena.mng->FindPlayer(aID), a);
    EXPECT_EQ(a->GetState(), PCS_LEFT);
    EXPECT_EQ(a->GetSubstituteCount(), 1);
    EXPECT_EQ(scene->GetLeaverCount(), 1);
    EXPECT_TRUE(scene->GetParticipants()[0]->IsSubstitute());
    // Entering the hall again meanwhile fails and removes nothing.
    CKVPlayer* aPlayer = static_cast<CKVPlayer*>(arena.world.Objects().GetByID(a->GetObjectID()));
    aPlayer->SetInt(PA_STATE, PERSON_STATE_IDLE);
    EXPECT_EQ(arena.mng->EnterCamping(aPlayer), CE_STATE);
    EXPECT_EQ(arena.mng->FindPlayer(aID), a);
    // C dies: team 0 (B) wins; A's substitute reports its win and the record goes.
    static_cast<CKVPlayer*>(arena.world.Objects().GetByID(c->GetObjectID()))->SetHaveKill(1);
    EXPECT_EQ(arena.mng->OnPersonKilled(c, PCS_KILLED, 0), CE_SUCCESS);
    EXPECT_EQ(arena.mng->FindScene(901), nullptr);
    EXPECT_EQ(arena.mng->FindPlayer(aID), nullptr);
    EXPECT_EQ(b->GetWins(), 1u);
    EXPECT_EQ(c->GetLosses(), 1u);
}

TEST(CompetitionScenes, EventsAnswerByTheSceneState)
{
    CompetitionWorld arena;
    Record* a = arena.Competitor(1, 101);
    Record* b = arena.Competitor(2, 102);
    ASSERT_NO_FATAL_FAILURE(arena.StartMatch(a, b));
    CCompetitionMng::CCompetitionSceneInfo* scene = arena.mng->FindScene(901);
    ASSERT_TRUE(scene);
    for (Record* r : {a, b})
    {
        CKVPlayer* player = static_cast<CKVPlayer*>(arena.world.Objects().GetByID(r->GetObjectID()));
        arena.world.Move(CKVOperatorMng::GetRoomBySceneID(901), player);
        player->SetInt(1, 901);
    }
    EXPECT_EQ(scene->EnterScene(a, PCS_SCENE_READY), CE_STATE);  // waiting: kinds 5 and 6 only
    ASSERT_EQ(a->ChangeState(PCS_ENTERED, 0), 0);
    EXPECT_EQ(a->GetPlaceID(), 901);
    EXPECT_EQ(scene->GetParticipants(), std::vector<Record*>({a}));
    // A competitor in state 6 reported killed while the scene still waits: 8.
    EXPECT_EQ(scene->EnterScene(a, PCS_KILLED), CE_REFUSED);
    EXPECT_EQ(arena.mng->OnPersonKilled(a, 99, 0), CE_STATE);
    EXPECT_EQ(scene->CmdState(SCS_IDLE, 0), CE_BAD_REQUEST);
    EXPECT_EQ(scene->CmdState(SCS_FIGHT, 0), CE_WRONG_STATE);
    EXPECT_EQ(scene->CmdState(9, 0), CE_BAD_REQUEST);
    // The last expected arrival turns the scene ready and everybody to state 7.
    ASSERT_EQ(b->ChangeState(PCS_ENTERED, 0), 0);
    EXPECT_EQ(scene->GetState(), SCS_READY);
    EXPECT_EQ(a->GetState(), PCS_SCENE_READY);
    EXPECT_EQ(b->GetState(), PCS_SCENE_READY);
    EXPECT_TRUE(scene->GetExpected().empty());
    EXPECT_EQ(scene->GetParticipants().size(), 2u);
    EXPECT_EQ(b->ChangeState(PCS_FIGHT, 0), CE_SCENE_STATE);
    // Both leave: nobody of either team lives in the scene, it finishes and frees itself.
    ASSERT_EQ(a->ChangeState(PCS_IDLE, 0), CE_SUCCESS);
    EXPECT_EQ(arena.mng->FindScene(901), nullptr);
    EXPECT_EQ(b->GetState(), PCS_IDLE);
    EXPECT_EQ(a->GetState(), PCS_IDLE);
}

TEST(CompetitionScenes, PoolInstancesAreReservedFromTheFrontAndComeBackFirst)
{
    CompetitionWorld arena({901, 902});
    CDuplicateSceneMng* pool =
        CKVAllDuplicateSceneMng::GetKVAllDuplicateSceneMng().GetDuplicateSceneMng(CompetitionWorld::kSceneType);
    CCompetitionMng::SCreateSceneInfo info;
    info.nSceneType = CompetitionWorld::kSceneType;
    int first = -1, second = -1, third = 5;
    EXPECT_EQ(arena.mng->CreateScene(info, first), CE_SUCCESS);
    EXPECT_EQ(info.nSceneID, first);
    EXPECT_EQ(arena.mng->CreateScene(info, second), CE_SUCCESS);
    EXPECT_NE(first, second);
    EXPECT_EQ(arena.mng->CreateScene(info, third), CE_NO_FREE_SCENE);
    EXPECT_EQ(third, -1);
    arena.mng->FreeScene(second);
    EXPECT_EQ(CPKMatch::GetFreeSceneId(pool), second);
    EXPECT_EQ(arena.mng->CreateScene(info, third), CE_SUCCESS);
    EXPECT_EQ(third, second);
    info.nSceneType = 77;
    EXPECT_EQ(arena.mng->CreateScene(info, third), CE_NO_FREE_SCENE);
    // RemoveScene adds a free entry for a scene the pool did not hold, at the front.
    CPKMatch::RemoveScene(pool, 950);
    EXPECT_EQ(CPKMatch::GetFreeSceneId(pool), 950);
    EXPECT_TRUE(CPKMatch::ReleaseScene(pool, 950));
    EXPECT_FALSE(CPKMatch::ReleaseScene(pool, 950));
}

TEST(CompetitionManager, HallRulesForScriptsFindEnterAndLeave)
{
    EXPECT_EQ(EnterCompetitionHall(nullptr), -1);  // no manager yet
    CompetitionWorld arena;
    arena.mng->SetState(CCompetitionMng::CAMPING_WORK);
    CKVPlayer* player = arena.Player(7, 107);
    CKVPlayer* other = arena.Player(8, 108);
    EXPECT_EQ(FindPlayerCompetitionData(nullptr), nullptr);
    EXPECT_EQ(FindPlayerCompetitionData(player), nullptr);
    LeaveCompetitionHall(player);  // no competitor: nothing

    ASSERT_EQ(EnterCompetitionHall(player), 0);
    ASSERT_EQ(EnterCompetitionHall(other), 0);
    const SPlayerInfo* data = FindPlayerCompetitionData(player);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Level(), 30);
    EXPECT_EQ(data->wszName[0], u'P');
    const int playerID = data->nID;
    // One shared record: the next call overwrites it.
    EXPECT_EQ(FindPlayerCompetitionData(other), data);
    EXPECT_NE(data->nID, playerID);

    // Leaving (state 10) takes the player's record out of the hall; the other stays.
    LeaveCompetitionHall(player);
    EXPECT_EQ(FindPlayerCompetitionData(player), nullptr);
    EXPECT_EQ(arena.mng->TotalPlayerSize(), 1u);
    ASSERT_NE(FindPlayerCompetitionData(other), nullptr);
}
