#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/records/CommandInfo.h"
#include "base/scene/OnlineServerScenes.h"
#include "base/scene/SceneAttrib.h"
#include "recording_host.h"
#include "rules/front/PrototypeTree.h"
#include "rules/functions/KVFunc_GameFactory.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/records/KVMonsterMaster.h"
#include "rules/services/DuplicateSceneMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"

using ::testing::ElementsAre;

TEST(SceneFunctions, LinkStateIsSentAsASceneCommandWithItsRecord)
{
    kvtest::RecordingHost host;
    std::vector<unsigned char> block;
    host.answers[1083] = [&](const std::vector<int>& w)
    {
        block.assign(kvtest::RecordingHost::Address<const unsigned char>(w, 2),
                     kvtest::RecordingHost::Address<const unsigned char>(w, 2) + w[4]);
    };
    ModiSceneLinkState(0x01020304u, 7, 1);
    ASSERT_EQ(host.messages.size(), 1u);
    const auto& s = host.messages[0];
    EXPECT_EQ(s.scope, MSG_SCOPE_HOST);
    EXPECT_EQ(s.id, 1083);
    EXPECT_EQ(s.target, -1);
    EXPECT_TRUE(s.text.empty());
    ASSERT_EQ(s.words.size(), 5u);  // scene, kind, block address (two words), block length
    EXPECT_EQ(s.words[0], 0x01020304);
    EXPECT_EQ(s.words[1], 1);
    EXPECT_EQ(s.words[4], 19);
    kvtest::Bytes expected;
    expected.u32(0);                                        // subject ID
    expected.u8(0).u32(0x01020304u).i32(7).i32(1).u16(15);  // version, scene, link, state, length
    EXPECT_EQ(kvtest::Hex(block), kvtest::Hex(expected.vec()));
}

// The link change travels as the base library's message record: one class of that name in
// the program (this file sees both headers), the same bytes as the record saves itself.
TEST(SceneFunctions, LinkStateSendsTheBaseLibrarysRecord)
{
    kvtest::RecordingHost host;
    std::vector<unsigned char> block;
    host.answers[1083] = [&](const std::vector<int>& w)
    {
        block.assign(kvtest::RecordingHost::Address<const unsigned char>(w, 2),
                     kvtest::RecordingHost::Address<const unsigned char>(w, 2) + w[4]);
    };
    ModiSceneLinkState(9, 2, 0);
    ASSERT_EQ(host.messages.size(), 1u);

    CModiSceneLinkState record;
    record.dwSceneID = 9;
    record.nLinkID = 2;
    record.nState = 0;
    std::vector<uint8_t> saved(64);
    const int n = record.SaveToBuffer(saved.data(), static_cast<unsigned>(saved.size()));
    ASSERT_GT(n, 0);
    kvtest::Bytes expected;
    expected.u32(0).raw(saved.data(), static_cast<size_t>(n));  // subject ID, then the record
    EXPECT_EQ(kvtest::Hex(block), kvtest::Hex(expected));
}

TEST(SceneFunctions, LinkStateRefusesNoSceneOrLinkAndNeedsAHost)
{
    kvtest::ErrorLogCapture capture;
    {
        kvtest::RecordingHost host;
        ModiSceneLinkState(0xFFFFFFFFu, 1, 1);
        ModiSceneLinkState(5, -1, 0);
        EXPECT_TRUE(host.messages.empty());
    }
    ModiSceneLinkState(5, 1, 0);  // no host: nothing to send to, nothing logged
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines)
    {
        const auto cols = kvtest::SplitColumns(line);
        EXPECT_EQ(cols[0], "Warning： ModiSceneLinkState() para error");
        EXPECT_EQ(cols[5], "KVFunc_GameFactory");
    }
}

TEST(SceneFunctions, SceneExistsOnlyWhenTheOnlineTableNamesAServer)
{
    EXPECT_EQ(IsSceneExistInServer(12), 0);  // no table
    {
        COnlineServerScenes scenes;
        scenes.InserServerScenes(3, 12);
        EXPECT_EQ(IsSceneExistInServer(12), 1);
        EXPECT_EQ(IsSceneExistInServer(13), 0);
    }
    EXPECT_EQ(IsSceneExistInServer(12), 0);
}

TEST(SceneFunctions, CountryComesFromTheHostsSceneRecord)
{
    EXPECT_EQ(GetCountryIDBySceneID(12), -1);  // no host
    kvtest::RecordingHost host;
    SSceneAttrib shu;
    shu.m_nDefaultCountry = 2;
    host.answers[KV_MSG_GET_SCENE_ATTRIB] = [&](const std::vector<int>& w)
    {
        if (w[0] == 12) *kvtest::RecordingHost::Address<SSceneAttrib*>(w, 1) = &shu;
    };
    EXPECT_EQ(GetCountryIDBySceneID(12), 2);
    EXPECT_EQ(GetCountryIDBySceneID(13), -1);  // the host gives no record
    EXPECT_EQ(GetCountryIDBySceneID(0xFFFFFFFFu), -1);
    ASSERT_EQ(host.messages.size(), 2u);  // nothing asked for scene -1
    EXPECT_EQ(host.messages[0].id, 1098);
    EXPECT_EQ(host.messages[0].words.size(), 3u);
    EXPECT_EQ(host.messages[0].words[0], 12);
}

namespace
{
// A spawner that records the switches it is given.
class SceneSwitchSpawner : public CKvRoomMonsterMaster
{
public:
    using CKvRoomMonsterMaster::CKvRoomMonsterMaster;
    HRESULT Enable(int area, const char* type, int on, int value) override
    {
        calls.push_back("Enable " + std::to_string(area) + " " + type + " " + std::to_string(on) + " " +
                        std::to_string(value));
        return S_OK;
    }
    HRESULT EnableAllThisTraveAreaID(int area, int on, int value) override
    {
        calls.push_back("EnableArea " + std::to_string(area) + " " + std::to_string(on) + " " + std::to_string(value));
        return S_OK;
    }
    HRESULT SetAutoDisable(int area, const char* type, int on) override
    {
        calls.push_back("Auto " + std::to_string(area) + " " + type + " " + std::to_string(on));
        return S_OK;
    }
    HRESULT SetAllAutoDisableThisTraveAreaID(int area, int on) override
    {
        calls.push_back("AutoArea " + std::to_string(area) + " " + std::to_string(on));
        return S_OK;
    }
    HRESULT EnableAllThisType(const char* type, int on, int value) override
    {
        calls.push_back(std::string("EnableType ") + type + " " + std::to_string(on) + " " + std::to_string(value));
        return S_OK;
    }
    void EnableAll(int on, int value) override
    {
        calls.push_back("EnableAll " + std::to_string(on) + " " + std::to_string(value));
    }
    HRESULT SetAllAutoDisableThisType(const char* type, int on) override
    {
        calls.push_back(std::string("AutoType ") + type + " " + std::to_string(on));
        return S_OK;
    }
    void SetAllAutoDisable(int on) override { calls.push_back("AutoAll " + std::to_string(on)); }
    std::vector<std::string> calls;
};

CKVObject* MakeSceneRoom()
{
    return new CKVRoom;
}
}  // namespace

TEST(SceneFunctions, RoomsAreFoundInCreationOrder)
{
    kvtest::TestWorld world;
    CKVRoom* first = world.Room(-1);
    first->SetIndex("kv/a");
    CKVRoom* second = world.Room(12);
    second->SetIndex("kv/b");
    CKVRoom* third = world.Room(12);
    third->SetIndex("kv/b");
    EXPECT_EQ(FindRoomBySceneID(12), second);
    EXPECT_EQ(FindRoomByIndex("kv/b"), second);
    EXPECT_EQ(FindRoomByIndex("KV/B"), nullptr);  // case counts
    EXPECT_EQ(GetKvRoomBySceneID(0xFFFFFFFFu), nullptr);
    // The first room with a scene sets the server's scene, kept after the room goes.
    EXPECT_EQ(GetFirstRoomSceneID(), 12u);
    second->SetInt(1, 40);
    EXPECT_EQ(GetFirstRoomSceneID(), 12u);
}

TEST(SceneFunctions, LoadRoomFindsOrCreatesCopies)
{
    kvtest::ErrorLogCapture capture;
    kvtest::TestWorld world;
    PT_Begin();
    KV_createPrepareObject(MakeSceneRoom, nullptr, "kv/dungeon", 0, 0);
    CKVRoom* town = world.Room(12);
    town->SetIndex("kv/town");
    EXPECT_EQ(LoadRoom(nullptr, "kv/town", 0), town);
    EXPECT_EQ(LoadRoom(nullptr, "kv/elsewhere", 12), town);  // by scene when one is given
    EXPECT_EQ(LoadRoom(nullptr, "kv/dungeon#1", 999), nullptr);
    CKVRoom* copy = LoadRoom(nullptr, "kv/dungeon#2", 5000);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetInt(1), 5000);
    EXPECT_STREQ(copy->GetIndex(), "kv/dungeon#2");
    EXPECT_EQ(LoadRoom(nullptr, "kv/dungeon#2", 5000), copy);
    EXPECT_EQ(LoadRoom(nullptr, "", 0), nullptr);
    EXPECT_EQ(LoadRoom(nullptr, "kv/none#3", 6000), nullptr);
    PT_End();
    const auto texts = capture.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Error： LoadRoom()：传入的房间索引为空，角色Alias：");
    EXPECT_EQ(texts[2], "Error： 创建房间失败, 找不到对应的LGC房间索引 szIndex = kv/none#3");
}

TEST(SceneFunctions, DefaultRoomIsARoomByHomeLandOrATemplate)
{
    kvtest::TestWorld world;
    PT_Begin();
    char out[64] = {};
    // Nothing registered and no room: none, also after the search without home land.
    EXPECT_EQ(FindDefaultRoom(out, 0, 1, 1), 0);
    KV_createPrepareObject(MakeSceneRoom, nullptr, "plain", 0, 0);
    EXPECT_EQ(FindDefaultRoom(out, 0, 1, 1), 1);  // the third pass: words (0, any)
    EXPECT_STREQ(out, "plain");
    KV_createPrepareObject(MakeSceneRoom, nullptr, "skipped", 1, 5);
    KV_createPrepareObject(MakeSceneRoom, nullptr, "marked", 0, 7);
    EXPECT_EQ(FindDefaultRoom(out, 0, 1, 0), 1);  // the first pass: words (0, nonzero)
    EXPECT_STREQ(out, "marked");

    CKVRoom* first = world.Room(10);
    first->SetIndex(std::string(100, 'r').c_str());
    CKVRoom* home = world.Room(11);
    home->SetIndex("home");
    home->HomeLand(1);
    EXPECT_EQ(FindDefaultRoom(out, 0, 1, 1), 1);
    EXPECT_STREQ(out, "home");
    // Without searchAll the first room, whatever its home-land flag; its index cut to 63.
    EXPECT_EQ(FindDefaultRoom(out, 0, 1, 0), 1);
    EXPECT_EQ(std::string(out), std::string(63, 'r'));
    // No room of that home land: the templates.
    EXPECT_EQ(FindDefaultRoom(out, 0, 5, 1), 1);
    EXPECT_STREQ(out, "marked");
    PT_End();
}

TEST(SceneFunctions, SpawnerSwitchesFollowAreaTypeAndState)
{
    kvtest::ErrorLogCapture capture;
    kvtest::TestWorld world;
    CKVRoom* room = world.Room(12);
    SceneSwitchSpawner spawner(room);
    room->SetRoomMonsterMaster(&spawner);
    const struct
    {
        int area;
        const char* type;
        int state;
        std::vector<std::string> calls;
    } cases[] = {
        {3, "wolf", 1, {"Enable 3 wolf 1 9"}},
        {3, "", 0, {"EnableArea 3 0 9"}},
        {3, "wolf", 2, {"Enable 3 wolf 1 9", "Auto 3 wolf 1"}},
        {3, "", 2, {"EnableArea 3 1 9", "AutoArea 3 1"}},
        {-1, "wolf", 0, {"EnableType wolf 0 9"}},
        {-1, "", 1, {"EnableAll 1 0"}},
        {-1, "wolf", 2, {"EnableType wolf 1 9", "AutoType wolf 1"}},
        {-1, "", 2, {"EnableAll 1 9", "AutoAll 1"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.area) + c.type + std::to_string(c.state));
        spawner.calls.clear();
        EXPECT_EQ(SetReflushMonsterState(12, c.area, c.type, c.state, 9), 1);
        EXPECT_EQ(spawner.calls, c.calls);
    }
    spawner.calls.clear();
    EXPECT_EQ(SetReflushMonsterState(12, 3, "wolf", 3, 9), 0);
    EXPECT_EQ(SetReflushMonsterState(13, 3, "wolf", 1, 9), 0);
    room->SetRoomMonsterMaster(nullptr);
    EXPECT_EQ(SetReflushMonsterState(12, 3, "wolf", 1, 9), 0);
    EXPECT_TRUE(spawner.calls.empty());
    EXPECT_THAT(capture.Texts(), ElementsAre("Error： SetReflushMonsterState()：传入参数不合法SceneID：12, State:3",
                                             "Error： SetReflushMonsterState()：获得场景为空！",
                                             "Error： SetReflushMonsterState()：获得场景的刷新器为空！"));
}

TEST(SceneFunctions, DuplicateScenesAndPositions)
{
    kvtest::ErrorLogCapture capture;
    kvtest::TestWorld world;
    CKVRoom* room = world.Room(5001);
    CKVAllDuplicateSceneMng& all = CKVAllDuplicateSceneMng::GetKVAllDuplicateSceneMng();
    all.Clear();
    SetDuplicateRoomIndex(7, room);
    SetDuplicateRoomIndex(7, room);
    ASSERT_NE(all.GetDuplicateSceneMng(7), nullptr);
    EXPECT_TRUE(all.GetDuplicateSceneMng(7)->HasScene(5001));
    EXPECT_EQ(capture.Texts().size(), 1u);  // the repeated scene
    all.Clear();

    EXPECT_EQ(GetSceneIDByRoom(room), 5001);
    EXPECT_EQ(GetSceneIDByRoom(nullptr), -1);

    kvtest::RecordingHost host;
    CKVPerson* person = world.Person(room);
    person->SetActorCRID(321);
    SetPosForPerson(person, 1.5f, 2.5f);
    SetPosForPerson(nullptr, 1.5f, 2.5f);
    float x = 1.5f;
    float y = 2.5f;
    int xw = 0;
    int yw = 0;
    std::memcpy(&xw, &x, 4);
    std::memcpy(&yw, &y, 4);
    EXPECT_EQ(host.SentWords(KV_MSG_SET_POS), (std::vector<std::vector<int>>{{xw, yw, 321}}));
}

// The NPC and building records: one scene command each, kind, subject and record bytes.
TEST(SceneFunctions, NpcAndBuildingRecordsTravelAsSceneCommands)
{
    kvtest::RecordingHost host;
    std::vector<unsigned char> block;
    host.answers[1083] = [&](const std::vector<int>& w)
    {
        block.assign(kvtest::RecordingHost::Address<const unsigned char>(w, 2),
                     kvtest::RecordingHost::Address<const unsigned char>(w, 2) + w[4]);
    };
    struct Case
    {
        std::function<void()> send;
        int kind;
        kvtest::Bytes bytes;
    };
    const Case cases[] = {
        {[] { AttachNPCEffect(8, 40, 1, 2, 3); }, 7, kvtest::Bytes().u32(40).u8(0).i32(1).i32(2).i32(3).u16(15)},
        {[] { DeleteNPCEffect(8, 40, 5); }, 8, kvtest::Bytes().u32(40).u8(0).i32(5).u16(7)},
        {[] { DeleteAllNPCEffect(8, 40); }, 9, kvtest::Bytes().u32(40)},
        {[] { ChangeNPCState(8, 40, 5, 6, 7); }, 5, kvtest::Bytes().u32(40).u8(0).i32(6).u32(7).u16(11)},
        {[] { UpdateBuildingState(8, 41, 2, 9); }, 0, kvtest::Bytes().u32(41).u8(0).i32(2).i32(9).u16(11)},
    };
    for (const Case& c : cases)
    {
        host.messages.clear();
        c.send();
        ASSERT_EQ(host.messages.size(), 1u) << c.kind;
        EXPECT_EQ(host.messages[0].words[0], 8);
        EXPECT_EQ(host.messages[0].words[1], c.kind);
        EXPECT_EQ(kvtest::Hex(block), kvtest::Hex(c.bytes.vec())) << c.kind;
    }
    // The building query reads the state the host wrote into the record.
    host.answers[1083] = [](const std::vector<int>& w)
    {
        auto* at = kvtest::RecordingHost::Address<unsigned char>(w, 2);
        const int32_t state = 77;
        std::memcpy(at + 5, &state, 4);
    };
    int state = 3;
    SearchBuildingState(8, 41, state);
    EXPECT_EQ(state, 77);
}

TEST(SceneFunctions, BadNpcArgumentsSendNothingAndWarn)
{
    kvtest::ErrorLogCapture capture;
    kvtest::RecordingHost host;
    ChangeNPCState(8, 40, 3, 1, 1);
    ChangeNPCState(8, 40, 7, 1, 1);
    DeleteAllNPCEffect(8, -1);
    AttachNPCEffect(8, 40, -1, 0, 0);
    CommandNpcForceAttack(8, 500, 16, 0.0f, 0.0f);
    int state = -1;
    SearchBuildingState(8, 1, state);
    EXPECT_TRUE(host.Sent(1083).empty());
    std::vector<std::string> texts;
    for (const auto& line : capture.Lines()) texts.push_back(kvtest::SplitColumns(line)[0]);
    EXPECT_THAT(
        texts,
        ElementsAre("Warning： ChangeNPCState() para error", "Warning： ChangeNPCState() para error",
                    "Warning： DeleteAllNPCEffect() para error", "Warning： AttachNPCEffect() para error",
                    "Warning： CommandNpcForceAttack() para error", "Warning： SearchBuildingState() para error"));
}

TEST(SceneFunctions, AreaCountsAskTheHostWithTheAreaMask)
{
    kvtest::RecordingHost host;
    host.answers[1033] = [](const std::vector<int>& w)
    {
        *kvtest::RecordingHost::Address<int>(w, 5) = 4;
        *kvtest::RecordingHost::Address<int>(w, 7) = 2;
    };
    int flags[16] = {};
    flags[0] = 1;
    flags[15] = 3;
    int npcs = -5;
    int players = -5;
    GetNPCAndPlayerNum(1.5f, 2.5f, 0, flags, 9, npcs, players);
    EXPECT_EQ(npcs, 4);
    EXPECT_EQ(players, 2);
    ASSERT_EQ(host.SentWords(1033).size(), 1u);
    const std::vector<int> words = host.SentWords(1033)[0];
    ASSERT_EQ(words.size(), 9u);  // x, y, map type, value, mask, two addresses of two words
    EXPECT_EQ(words[2], 0);
    EXPECT_EQ(words[3], 9);
    EXPECT_EQ(words[4], 0x8001);
    GetNPCAndPlayerNum(1.5f, 2.5f, 1, flags, 9, npcs, players);
    EXPECT_EQ(host.SentWords(1033)[1][4], -1);
    EXPECT_EQ(GetNPCAndPlayerNum(1.5f, 2.5f, 2, flags, 9, npcs, players), 0);
    EXPECT_EQ(npcs, 0);
    EXPECT_EQ(host.SentWords(1033).size(), 2u);
}
