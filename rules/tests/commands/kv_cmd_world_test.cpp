// GM commands on monsters, the GM's room, scene sweeps and the auto-kill tests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "gm_cmd_world.h"
#include "rules/front/PrototypeTree.h"
#include "rules/functions/player/KVFunc_Birth.h"
#include "rules/rooms/KVRoom.h"
#include "rules/services/AutoKillLogic.h"
#include "rules/services/UserLogon.h"

namespace
{
using kvtest::GMWay;
using kvtest::RecordingHost;
using testing::ElementsAre;
using testing::IsEmpty;
using Lines = std::vector<std::string>;
using LogLines = std::vector<std::pair<int, std::string>>;

// A monster with a model number, as a prepared object makes it.
class WorldProbeMonster : public CKVPerson
{
public:
    void Create(const StructCreatePara*) override
    {
        SetInt(31, 77);
        SetActorCRID(900 + ID());
    }
};

CKVObject* MakeWorldProbeMonster()
{
    return new WorldProbeMonster;
}

// A room that remembers its resets.
class ResetProbeRoom : public CKVRoom
{
public:
    int RoomReset(int a, int b) override
    {
        resets.emplace_back(a, b);
        return 1;
    }
    using CKVRoom::RoomReset;
    std::vector<std::pair<int, int>> resets;
};

// The moves that ChangeRoomEx hands on: player object ID and scene; the scene that refuses.
std::vector<std::pair<int, int>> g_worldMoves;
int g_worldRefusedScene = -1;

class KVCmdWorldTest : public kvtest::GMCmdWorld
{
protected:
    KVCmdWorldTest()
    {
        PT_Begin();
        KV_createPrepareObject(MakeWorldProbeMonster, nullptr, "QuvOnline/场景/游戏世界/wolf", 0, 0);
        KV_createPrepareObject(MakeWorldProbeMonster, nullptr, "QuvOnline/monster/wolf", 0, 0);
        m_room->SetIndex("kv/changan");
        m_savedSteps = USER_Steps();
        m_savedKillHooks = CAutoKillLogicMng::GetHooks();
        g_worldMoves.clear();
        g_worldRefusedScene = -1;
        if (g_pAutoKillLogicMng) g_pAutoKillLogicMng->ClearTests();
    }
    ~KVCmdWorldTest() override
    {
        if (g_pAutoKillLogicMng) g_pAutoKillLogicMng->ClearTests();
        CAutoKillLogicMng::SetHooks(m_savedKillHooks);
        USER_Steps() = m_savedSteps;
        PT_End();
    }
    // The host's position answers: 1069 (x, y) and 1089 (x, y, z).
    void AnswerPositions(float x, float y)
    {
        m_host.answers[1069] = [x, y](const std::vector<int>& w)
        {
            *RecordingHost::Address<int>(w, 1) = 1;
            *RecordingHost::Address<float>(w, 3) = x;
            *RecordingHost::Address<float>(w, 5) = y;
        };
        m_host.answers[1089] = [x, y](const std::vector<int>& w)
        {
            *RecordingHost::Address<int>(w, 1) = 1;
            *RecordingHost::Address<float>(w, 3) = x;
            *RecordingHost::Address<float>(w, 5) = y;
            *RecordingHost::Address<float>(w, 7) = 99.0f;
        };
    }
    // The places (x, y, z, direction) of the objects entered since the last call.
    std::vector<std::vector<float>> Entered()
    {
        std::vector<std::vector<float>> out;
        for (const auto& words : m_host.SentWords(KV_MSG_OBJECT_ENTERED))
        {
            std::vector<float> place;
            for (size_t i = 4; i < 8 && i < words.size(); ++i) place.push_back(std::bit_cast<float>(words[i]));
            out.push_back(place);
        }
        m_host.messages.clear();
        return out;
    }

    SUserLogonSteps m_savedSteps;
    SAutoKillHooks m_savedKillHooks;
};

TEST_F(KVCmdWorldTest, CreaterBossMakesMonstersByNameAtTheGM)
{
    AnswerPositions(12.5f, 30.0f);
    const std::string path = "QuvOnline/场景/游戏世界/";
    const struct
    {
        std::string args;
        size_t made;
        Lines replies;
        bool logged;
        std::string name;
    } cases[] = {
        {"wolf", 1, {}, true, "wolf"},
        {"wolf 3", 3, {}, true, "wolf"},
        {"wolf 0", 0, {}, true, "wolf"},
        {"wolf -2", 0, {}, true, "wolf"},
        {"bear 2", 0, {"该场景中不允许该怪出现!!!", "该场景中不允许该怪出现!!!"}, true, "bear"},
        {std::string(300, 'w'), 0, {"该场景中不允许该怪出现!!!"}, true, std::string(300, 'w')},
        {"wolf 3 x", 0, {"invalide argument"}, false, ""},
        // A count that would hold the server is refused whole.
        {"wolf 1001", 0, {"invalide argument"}, false, ""},
        {"wolf 2000000000", 0, {"invalide argument"}, false, ""},
        {"", 0, {"incorrect cmd fmt"}, false, ""},
    };
    for (GMWay way : {GMWay::Typed, GMWay::Client})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(kvtest::GMWayName(way)) + " " + c.args.substr(0, 20));
            Run(way, 11093, "createrboss", c.args);
            const auto places = Entered();
            ASSERT_EQ(places.size(), c.made);
            for (const auto& place : places) EXPECT_THAT(place, ElementsAre(12.5f, 30.0f, -1.0f, -1.0f));
            EXPECT_EQ(Replies(), c.replies);
            const LogLines logs = Logs();
            if (c.logged)
                EXPECT_EQ(logs, (LogLines{{68, Prefix() + "使用\"createrboss\"指令,创建怪物" + path + c.name}}));
            else
                EXPECT_THAT(logs, IsEmpty());
        }
    }
    // Blanks only: no word.
    {
        CPersonStack current(m_gm);
        do_createrboss("   ");
    }
    EXPECT_EQ(Replies(), Lines{"what?"});
    // Rights below 4 make nothing on the typed way.
    m_gm->SetRights(3, 0);
    Run(GMWay::Typed, 11093, "createrboss", "wolf");
    EXPECT_THAT(Entered(), IsEmpty());
    EXPECT_THAT(Logs(), IsEmpty());
}

TEST_F(KVCmdWorldTest, CreaterMonsterMakesOneObjectByPathAndTestsRightsOnTypedLines)
{
    AnswerPositions(4.0f, 8.0f);
    for (GMWay way : {GMWay::Typed, GMWay::Client})
    {
        SCOPED_TRACE(kvtest::GMWayName(way));
        Run(way, 11095, "creatermonster", "QuvOnline/monster/wolf");
        EXPECT_THAT(Entered(), ElementsAre(ElementsAre(4.0f, 8.0f, -1.0f, -1.0f)));
        // An unknown path makes nothing and says nothing.
        Run(way, 11095, "creatermonster", "QuvOnline/monster/nothing");
        EXPECT_THAT(Entered(), IsEmpty());
        EXPECT_THAT(Replies(), IsEmpty());
        EXPECT_THAT(Logs(), IsEmpty());
    }
    // Without an operator manager the place is 0, 0.
    CKVOperatorMng* const mng = CKVOperatorMng::m_pKVOperatorMng;
    CKVOperatorMng::m_pKVOperatorMng = nullptr;
    Run(GMWay::Typed, 11095, "creatermonster", "QuvOnline/monster/wolf");
    CKVOperatorMng::m_pKVOperatorMng = mng;
    EXPECT_THAT(Entered(), ElementsAre(ElementsAre(0.0f, 0.0f, -1.0f, -1.0f)));
    // A typed line from a GM below the table's rights 4 makes nothing.
    m_gm->SetRights(3, 0);
    Run(GMWay::Typed, 11095, "creatermonster", "QuvOnline/monster/wolf");
    EXPECT_THAT(Entered(), IsEmpty());
}

TEST_F(KVCmdWorldTest, ResetRoomSwitchesTheNationalityStateOrResets)
{
    auto* room = m_world.List(new ResetProbeRoom);
    room->SetInt(1, 40);
    m_world.Move(room, m_gm);
    m_gm->SetInt(1, 40);
    CKVPlayer* here = m_world.Player(21, 210, room);
    m_world.Player(22, 220, m_room);  // another scene: no notice
    const struct
    {
        const char* args;
        int state;
        std::vector<int> notified;  // net IDs of the 13560 packs
        std::vector<std::pair<int, int>> resets;
    } cases[] = {
        {"1002", 1, {kGMNet, 21}, {}},
        {"1001", 0, {kGMNet, 21}, {}},
        {"", 0, {}, {{0, 9}}},
        {"7", 0, {}, {{7, 9}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.args);
        room->SetNationalityState(5);
        room->resets.clear();
        m_host.clientPacks.clear();
        Run(GMWay::Client, 11177, "resetroom", c.args);
        std::vector<int> notified;
        for (const auto& pack : m_host.PacksOf(13560))
        {
            EXPECT_EQ(pack.p1, c.state);
            EXPECT_EQ(pack.p2, 0xFFFF);
            EXPECT_EQ(pack.p3, 0xFFFF);
            EXPECT_THAT(pack.body, IsEmpty());
            notified.push_back(pack.netID);
        }
        EXPECT_EQ(notified, c.notified);
        EXPECT_EQ(room->GetNationalityState(), c.notified.empty() ? 5 : c.state);
        EXPECT_EQ(room->resets, c.resets);
        EXPECT_EQ(Logs(), (LogLines{{57, "resetroom:" + Prefix(40) + ",指令内容:" + c.args}}));
    }
    // Two words end the command without a word or a log line.
    room->resets.clear();
    Run(GMWay::Typed, 11177, "resetroom", "1 2");
    EXPECT_THAT(room->resets, IsEmpty());
    EXPECT_THAT(Logs(), IsEmpty());
    // Outside a room: the reply only.
    m_world.Move(here, m_gm);
    Run(GMWay::Typed, 11177, "resetroom", "7");
    EXPECT_EQ(Replies(), Lines{"ThisRoom() == null"});
    EXPECT_THAT(Logs(), IsEmpty());
}

TEST_F(KVCmdWorldTest, ChangeSceneSendsEveryPlayerOfTheSceneToHisCentreCity)
{
    gFormulaParaSet.CenterCitySceneID_Wei = 21;
    gFormulaParaSet.CenterCitySceneID_Shu = 85;
    gFormulaParaSet.CenterCitySceneID_Wu = 26;
    USER_Steps().pfnRoomOfScene = [](DWORD) -> const char* { return "kv/city"; };
    USER_Steps().pfnChangeRoom = [](CKVPlayer* player, const char*, int, int, const int32_t* block, int, int,
                                    int scene) -> HRESULT
    {
        EXPECT_EQ(std::bit_cast<float>(block[3]), 20.0f);
        if (scene == g_worldRefusedScene) return E_FAIL;
        g_worldMoves.emplace_back(player->ID(), scene);
        return 0;
    };
    g_worldRefusedScene = 26;
    m_gm->SetInt(135, 0);
    const struct
    {
        int net;
        int global;
        DWORD user;
        int nation;
        bool here;
    } players[] = {
        {21, 210, 2100, 1, true}, {22, 220, 2200, 3, true}, {23, 230, 2300, 2, true}, {24, 240, 2400, 1, false}};
    std::vector<CKVPlayer*> made;
    for (const auto& p : players)
    {
        CKVPlayer* player = m_world.Player(p.net, p.global, p.here ? m_room : nullptr);
        player->SetIDUser(p.user);
        player->SetInt(135, p.nation);
        made.push_back(player);
    }
    Run(GMWay::Typed, 11178, "changescene", "");
    EXPECT_EQ(g_worldMoves, (std::vector<std::pair<int, int>>{{m_gm->ID(), 21}, {made[0]->ID(), 85}}));
    std::vector<std::vector<int>> points;
    for (const auto& words : m_host.SentWords(1047)) points.push_back({words[0], words[1]});
    EXPECT_EQ(points, (std::vector<std::vector<int>>{{21, 0}, {85, 0}, {26, 0}}));
    const std::string line = "changescene:" + Prefix() + "使用\"changescene\"指令,被操作的用户ID:";
    EXPECT_EQ(Logs(), (LogLines{{60, "changescene:" + Prefix()},
                                {60, line + "700(角色ID: 70), sceneid:12  ok"},
                                {60, line + "2100(角色ID: 210), sceneid:12  ok"},
                                {60, line + "2200(角色ID: 220), sceneid:12  failed"},
                                {60, line + "2300(角色ID: 230), sceneid:12  failed"}}));
    // Below the rights, or outside a room: nothing moves.
    g_worldMoves.clear();
    m_gm->SetRights(8, 0);
    Run(GMWay::Typed, 11178, "changescene", "");
    m_gm->SetRights(9, 0);
    m_world.Move(made[0], m_gm);
    Run(GMWay::Typed, 11178, "changescene", "");
    EXPECT_THAT(g_worldMoves, IsEmpty());
    EXPECT_EQ(Replies(), Lines{"ThisRoom() == null"});
    EXPECT_THAT(Logs(), IsEmpty());
}

TEST_F(KVCmdWorldTest, AutoKillDrivesTheTests)
{
    ASSERT_NE(g_pAutoKillLogicMng, nullptr);
    CAutoKillLogicMng& mng = *g_pAutoKillLogicMng;
    SAutoKillHooks hooks;
    hooks.pfnGetPlayerByGlobalID = CKVOperatorMng::GetPlayerByGlobalID;
    hooks.pfnSetObjectInRoomEx = [](CKVRoom* room, const char* name, float x, float z, float dir, float range)
    { return SetObjectInRoomEx(room, name, x, z, dir, range, nullptr); };
    CAutoKillLogicMng::SetHooks(hooks);
    const int first = mng.GetNextID();
    const std::string a = std::to_string(first);
    const std::string b = std::to_string(first + 1);
    const Lines usage = {"pause: index", "start: index",  "stop: index",     "clear: null",
                         "look: null",   "detail: index", "create: strIndex"};
    auto usageWith = [&usage](const char* add)
    {
        Lines out = {"Invalid input!", add};
        out.insert(out.end(), usage.begin(), usage.end());
        return out;
    };
    const std::string addFormat = "failed:[add: strIndex numMax rate <autoClear range showItem>]";
    const struct
    {
        std::string args;
        Lines replies;
    } cases[] = {
        {"", usageWith("add: strIndex numMax rate <autoClear range bShowItem>")},
        {"Add QuvOnline/monster/wolf 5 1", usageWith("add: strIndex numMax rate <autoClear range showItem>")},
        {"add QuvOnline/monster/wolf 10000001 1", {addFormat}},
        {"add QuvOnline/monster/wolf 0 1", {addFormat}},
        {"add QuvOnline/monster/wolf 5 0", {addFormat}},
        {"add QuvOnline/monster/wolf 5", {addFormat}},
        {"add QuvOnline/monster/wolf 5 1 1 1 1 1", {addFormat}},
        {"add QuvOnline/monster/wolf 5 1 -1", {addFormat}},
        {"add QuvOnline/monster/wolf 5 1 1 -0.5", {addFormat}},
        {"add QuvOnline/monster/wolf 5 1 1 1 -1", {addFormat}},
        {"add QuvOnline/monster/nothing 5 1", {"failed to add!"}},
        {"add QuvOnline/monster/wolf 5 2", {"successfully add kill logic, index = " + a}},
        {"add QuvOnline/monster/wolf 10000000 1 0 2.5 0", {"successfully add kill logic, index = " + b}},
        {"pause 7777", {"failed: index do not exist!"}},
        {"pause", {"failed:[pause: index]"}},
        {"start " + a + " x", {"failed:[start: index]"}},
        {"stop", {"failed:[stop: index]"}},
        {"detail", {"failed:[detail: index]"}},
        {"clear x", {"failed:[clear: null]"}},
        {"look x", {"failed:[look: null]"}},
        {"create", {"failed:[create: strIndex]"}},
        {"create QuvOnline/monster/wolf", {"create monster successfully!"}},
        {"create QuvOnline/monster/nothing", {"failed to create monster!"}},
        {"pause " + a, {"pause successfully!"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.args);
        Run(GMWay::Typed, 11205, "autokill", c.args);
        EXPECT_EQ(Replies(), c.replies);
    }
    ASSERT_EQ(mng.GetTests().size(), 2u);
    const SAutoKillLogic& one = mng.GetTests()[0];
    EXPECT_EQ(one.strPrototype, "QuvOnline/monster/wolf");
    EXPECT_EQ(std::make_tuple(one.nTotal, one.nRate, one.bAutoClear, one.fRange, one.bShowItem, one.bEnable),
              std::make_tuple(5, 2, 1, 5.0f, 1, 0));
    const SAutoKillLogic& two = mng.GetTests()[1];
    EXPECT_EQ(std::make_tuple(two.nTotal, two.nRate, two.bAutoClear, two.fRange, two.bShowItem, two.bEnable),
              std::make_tuple(10000000, 1, 0, 2.5f, 0, 1));

    Run(GMWay::Client, 11205, "autokill", "start " + a);
    EXPECT_EQ(Replies(), Lines{"start successfully!"});
    EXPECT_EQ(mng.GetTests()[0].bEnable, 1);
    Run(GMWay::Client, 11205, "autokill", "look");
    EXPECT_EQ(Replies(), (Lines{"----------------------Auto Kill Logic Total Number = 2----------------------",
                                "QuvOnline/monster/wolf " + a, "QuvOnline/monster/wolf " + b, std::string(77, '-'),
                                "look successfully!"}));
    Run(GMWay::Client, 11205, "autokill", "detail " + b);
    const Lines detail = Replies();
    ASSERT_FALSE(detail.empty());
    EXPECT_EQ(detail.back(), "show detail successfully!");
    Run(GMWay::Client, 11205, "autokill", "stop " + a);
    EXPECT_EQ(Replies(), Lines{"stop successfully!"});
    ASSERT_EQ(mng.GetTests().size(), 1u);
    EXPECT_EQ(mng.GetTests()[0].nID, first + 1);
    Run(GMWay::Client, 11205, "autokill", "stop " + a);
    EXPECT_EQ(Replies(), Lines{"failed: index do not exist!"});
    Run(GMWay::Client, 11205, "autokill", "clear");
    EXPECT_EQ(Replies(), Lines{"clear successfully!"});
    EXPECT_THAT(mng.GetTests(), IsEmpty());

    // Rights below 9 and a missing manager.
    m_gm->SetRights(8, 0);
    Run(GMWay::Typed, 11205, "autokill", "add QuvOnline/monster/wolf 5 2");
    EXPECT_THAT(Replies(), IsEmpty());
    EXPECT_THAT(mng.GetTests(), IsEmpty());
    m_gm->SetRights(9, 0);
    g_pAutoKillLogicMng = nullptr;
    Run(GMWay::Typed, 11205, "autokill", "add QuvOnline/monster/wolf 5 2");
    g_pAutoKillLogicMng = &mng;
    EXPECT_EQ(Replies(), Lines{"自动杀怪管理器不存在！"});
    EXPECT_THAT(mng.GetTests(), IsEmpty());
}
}  // namespace
