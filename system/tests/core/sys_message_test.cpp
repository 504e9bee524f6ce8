#include "system/core/SysMessage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../sceneobj/test_scene_obj.h"

#include "rules/commands/PackSequence.h"
#include "rules/front/ICmdCentral.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "test_module_mng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/report_entries.h"
#include "testing/rules/recording_central.h"
#include "testing/rules/test_world.h"
#include "win32/clock.h"

namespace
{
using systest::DrainSysMsgQueue;

class SysMessage : public testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = g_SysGobals;
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        DrainSysMsgQueue();
    }
    void TearDown() override
    {
        DrainSysMsgQueue();
        g_SysGobals = m_saved;
    }

    // Puts the manager into `state` (states without module included).
    void Enter(ENUM_MODULE_STATE state)
    {
        m_mng.EnterState(state);
        ASSERT_EQ(m_mng.GetModuleState(), state);
    }

    plat::TestClock m_clock;
    kvtest::ErrorLogCapture m_capture;
    systest::TestModuleMng m_mng;
    SMirvaneSysGobals m_saved;
};

TEST_F(SysMessage, QueuesOnePackPerMessageInCallOrder)
{
    Enter(MODULE_GAME);
    EXPECT_EQ(SYS_Message(2200, 1, 2, 3, "abc", 3), S_OK);
    EXPECT_EQ(SYS_Message(18102, 0, 0, 65535, nullptr, 0), S_OK);
    const std::vector<systest::QueuedPack> packs = DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].size, 13);
    EXPECT_EQ(packs[0].id, 2200);
    EXPECT_EQ(packs[0].param1, 1);
    EXPECT_EQ(packs[0].param2, 2);
    EXPECT_EQ(packs[0].param3, 3);
    EXPECT_EQ(packs[0].body, "abc");
    EXPECT_EQ(packs[1].id, 18102);
    EXPECT_EQ(packs[1].param3, 65535);
    EXPECT_EQ(packs[1].size, 10);
}

// Which ids of the checked range pass in which state, and the report of each refusal.
TEST_F(SysMessage, ChecksIdsOfTheClientRangeByModuleState)
{
    struct Case
    {
        ENUM_MODULE_STATE state;
        WORD id;
        bool queued;
        std::string report;
    };
    const std::vector<Case> cases = {
        {MODULE_LOADING, 2101, true, ""},
        {MODULE_GAME, 11998, true, ""},
        {MODULE_LOGIN, 2101, false,
         "Error： SYS_Message()不能在客户端Login模块发送 网络高层消息：\n    CmdID = 2101, Size = 4\n"},
        {MODULE_LOGIN, 11998, false,
         "Error： SYS_Message()不能在客户端Login模块发送 网络高层消息：\n    CmdID = 11998, Size = 4\n"},
        {MODULE_SHELL, 2107, true, ""},
        {MODULE_SHELL, 2109, true, ""},
        {MODULE_CREATE_CHARACTER, 4203, true, ""},
        {MODULE_CREATE_CHARACTER, 4278, true, ""},
        {MODULE_SHELL, 4539, true, ""},
        {MODULE_SHELL, 2108, false,
         "Error： SYS_Message()客户端不能在游戏外发送这样的消息：\n    CmdID = 2108, Size = 4\n"},
        {MODULE_CREATE_CHARACTER, 4204, false,
         "Error： SYS_Message()客户端不能在游戏外发送这样的消息：\n    CmdID = 4204, Size = 4\n"},
        {static_cast<ENUM_MODULE_STATE>(3), 5000, false,
         "Error： SYS_Message()不能在客户端当前模块发送 网络高层消息：\n   eModuleID = 3,    CmdID = 5000, Size = 4\n"},
        {static_cast<ENUM_MODULE_STATE>(7), 5000, false,
         "Error： SYS_Message()不能在客户端当前模块发送 网络高层消息：\n   eModuleID = 7,    CmdID = 5000, Size = 4\n"},
        // Outside the range: any state.
        {MODULE_LOGIN, 1000, true, ""},
        {MODULE_LOGIN, 18102, true, ""},
        {MODULE_SHELL, 2100, true, ""},
        {MODULE_SHELL, 11999, true, ""},
    };
    for (const Case& c : cases)
    {
        Enter(c.state);
        const size_t before = systest::ReportTexts(m_capture).size();
        const int32_t body = 7;
        const HRESULT hr = SYS_Message(c.id, 0, 0, 0, &body, sizeof(body));
        EXPECT_EQ(hr == S_OK, c.queued) << c.state << " " << c.id;
        EXPECT_EQ(DrainSysMsgQueue().size(), c.queued ? 1u : 0u) << c.state << " " << c.id;
        const std::vector<std::string> texts = systest::ReportTexts(m_capture);
        if (c.report.empty())
        {
            EXPECT_EQ(texts.size(), before) << c.state << " " << c.id;
        }
        else
        {
            ASSERT_EQ(texts.size(), before + 1) << c.state << " " << c.id;
            EXPECT_EQ(texts.back(), c.report);
        }
    }
    const std::vector<std::string> entries = systest::Reports(m_capture);
    ASSERT_FALSE(entries.empty());
    EXPECT_THAT(entries.back(), testing::HasSubstr("|0x0|"));
    EXPECT_THAT(entries.back(), testing::HasSubstr("|NetMessage|"));
}

TEST_F(SysMessage, StatesZeroAndQuitAndOtherRunModesRefuse)
{
    EXPECT_EQ(SYS_Message(3000, 0, 0, 0, nullptr, 0), E_FAIL);  // state 0
    Enter(MODULE_GAME);
    g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    EXPECT_EQ(SYS_Message(3000, 0, 0, 0, nullptr, 0), E_FAIL);
    EXPECT_EQ(SYS_Message(1000, 0, 0, 0, nullptr, 0), S_OK);
    g_SysGobals.nRunMode = CODE_WORKMODE_EDITOR;
    EXPECT_EQ(SYS_Message(3001, 0, 0, 0, nullptr, 2), E_FAIL);
    EXPECT_EQ(DrainSysMsgQueue().size(), 1u);
    const std::vector<std::string> texts = systest::ReportTexts(m_capture);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(
        texts[0],
        "Error： SYS_Message()不能在客户端当前模块发送 网络高层消息：\n   eModuleID = 0,    CmdID = 3000, Size = 0\n");
    EXPECT_EQ(texts[2],
              "Error： SYS_Message()不能在客户端发送 IsCToSCmd()=FALSE的消息：\n    CmdID = 3001, Size = 2\n");
}

TEST_F(SysMessage, TheSequenceSwitchAddsTheSequenceNumber)
{
    Enter(MODULE_GAME);
    g_bHPackSequence = 1;
    SYS_Message(5000, 0, 0, 0, "ab", 2);
    g_bHPackSequence = 0;
    SYS_Message(5000, 0, 0, 0, "ab", 2);
    const std::vector<systest::QueuedPack> packs = DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].size, 16);
    EXPECT_EQ(packs[1].size, 12);
}

TEST_F(SysMessage, ABodyOverTheSmallPackQueuesAndReportsNothing)
{
    Enter(MODULE_GAME);
    const std::string body(475, 'x');
    EXPECT_EQ(SYS_Message(5000, 0, 0, 0, body.data(), 475), E_FAIL);
    EXPECT_EQ(SYS_Message(5000, 0, 0, 0, body.data(), 474), S_OK);
    const std::vector<systest::QueuedPack> packs = DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].body, std::string(474, 'x'));
    EXPECT_TRUE(systest::ReportTexts(m_capture).empty());
}

TEST_F(SysMessage, ServerSendsGoThroughTheCommandCentral)
{
    EXPECT_EQ(SendMessageToClient(5, 100, 0, 0, 0, "x", 1), E_FAIL);
    EXPECT_EQ(SendMessageToAllClient(100, 0, 0, 0, "x", 1), E_FAIL);

    kvtest::RecordingCentral central;
    EXPECT_EQ(SendMessageToClient(-1, 100, 0, 0, 0, "x", 1), E_FAIL);
    EXPECT_EQ(SendMessageToClient(5, 0x1234, 1, 2, 3, "ab", 2), S_OK);
    EXPECT_EQ(SendMessageToAllClient(0x1234, 1, 2, 3, "ab", 2), S_OK);
    central.answer = 0;
    EXPECT_EQ(SendMessageToClient(5, 7, 0, 0, 0, "ab", 2), E_FAIL);
    EXPECT_EQ(SendMessageToAllClient(7, 0, 0, 0, "ab", 2), E_FAIL);
    gpKVCmdCentral = nullptr;

    const std::string pack(
        "\x0c\x00\x34\x12\x01\x00\x02\x00\x03\x00"
        "ab",
        12);
    ASSERT_EQ(central.sent.size(), 4u);
    EXPECT_EQ(central.sent[0].bytes, pack);
    EXPECT_EQ(central.sent[0].netID, 5);
    EXPECT_EQ(central.sent[0].flag, 1);
    EXPECT_EQ(central.sent[1].bytes, pack);
    EXPECT_EQ(central.sent[1].netID, -2);
    EXPECT_THAT(systest::Reports(m_capture),
                testing::ElementsAre(testing::StartsWith("Error： 指令消息超长：CmdID = 7, Size = 2|0x1C|")));
}
}  // namespace

// The object messages and the area and scene sends of a server host.
namespace
{
using systest::SceneRunModeScope;
using systest::TestSceneObj;

class ServerSends : public testing::Test
{
protected:
    ServerSends() { EXPECT_EQ(map.BuildBlank(16, nullptr), S_OK); }
    // A registered rules-type object bound to a new person whose table id is 321.
    TestSceneObj& Unit(int16_t type = 1100)
    {
        auto obj = std::make_unique<TestSceneObj>(type);
        CKVObject* rules = type == 2012 ? static_cast<CKVObject*>(world.Item(777)) : world.Person(nullptr, 321);
        EXPECT_NE(g_CRTable.AddCmdReceiver_TypeKv_GenID(obj.get(), rules->ID()), 0xFFFFFFFFu);
        obj->SetKVObject(rules);
        objects.push_back(std::move(obj));
        return *objects.back();
    }
    // A player object whose client is `ready`, answering to character id `character`.
    TestSceneObj& Player(int character, int ready)
    {
        auto obj = std::make_unique<TestSceneObj>(1150);
        CKVPlayer* rules = world.Player(character, character);
        rules->SetClientReady(ready);
        EXPECT_NE(g_CRTable.AddCmdReceiver_TypeKv_GenID(obj.get(), rules->ID()), 0xFFFFFFFFu);
        obj->SetKVObject(rules);
        obj->MarkPlayer();
        obj->characterID = character;
        objects.push_back(std::move(obj));
        return *objects.back();
    }
    std::vector<int> Receivers() const
    {
        std::vector<int> ids;
        for (const auto& sent : central.sent) ids.push_back(sent.netID);
        return ids;
    }
    static std::string BodyOf(DWORD crid, DWORD table, const std::string& init)
    {
        std::string body(8, '\0');
        std::memcpy(body.data(), &crid, 4);
        std::memcpy(body.data() + 4, &table, 4);
        return body + init;
    }
    void TearDown() override
    {
        for (auto& obj : objects)
            if (CScene* scene = obj->GetScene()) scene->DetachObj(obj->GetCRID());
        objects.clear();
    }

    SceneRunModeScope mode{CODE_WORKMODE_SERVER};
    kvtest::ErrorLogCapture capture;
    kvtest::TestWorld world;
    kvtest::RecordingCentral central;
    CSceneMng scenes;
    CGameMap map;
    CScene scene;
    std::vector<std::unique_ptr<TestSceneObj>> objects;
};

TEST_F(ServerSends, CreateCarriesCRIDTableIDAndInitData)
{
    TestSceneObj& unit = Unit();
    unit.initData = "xyz";
    EXPECT_EQ(SendCreateObjMessageToClient(unit.GetCRID(), 4), S_OK);
    TestSceneObj& item = Unit(2012);
    EXPECT_EQ(SendCreateObjMessageToClient(item.GetCRID(), 5), S_OK);
    ASSERT_EQ(central.sent.size(), 2u);
    EXPECT_EQ(central.sent[0].netID, 4);
    EXPECT_EQ(central.sent[0].Id(), 12102);
    EXPECT_EQ(central.sent[0].Param(1), 1);
    EXPECT_EQ(central.sent[0].Param(2), 0);
    EXPECT_EQ(central.sent[0].Param(3), 65535);
    EXPECT_EQ(central.sent[0].Body(), BodyOf(unit.GetCRID(), 321, "xyz"));
    EXPECT_EQ(central.sent[1].Param(1), 2);
    EXPECT_EQ(central.sent[1].Body(), BodyOf(item.GetCRID(), 777, ""));

    // Refused: no object, not a rules type, no rules object, init data too long or failing.
    EXPECT_EQ(SendCreateObjMessageToClient(0x123456u, 4), E_FAIL);
    TestSceneObj& unbound = Unit();
    unbound.SetKVObject(nullptr);
    EXPECT_EQ(SendCreateObjMessageToClient(unbound.GetCRID(), 4), E_FAIL);
    unit.initData.assign(505, 'i');
    EXPECT_EQ(SendCreateObjMessageToClient(unit.GetCRID(), 4), E_FAIL);
    unit.initData.assign(504, 'i');
    EXPECT_EQ(SendCreateObjMessageToClient(unit.GetCRID(), 4), S_OK);
    unit.initResult = E_FAIL;
    EXPECT_EQ(SendCreateObjMessageToClient(unit.GetCRID(), 4), E_FAIL);
    EXPECT_EQ(central.sent.size(), 3u);
    const std::vector<std::string> entries = systest::Reports(capture);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_THAT(entries[1], testing::StartsWith("Error： GetInitData Error, ExcelID = 321, ActorName = |0xE|"));
    EXPECT_THAT(entries[1], testing::HasSubstr("|NetMessage|"));
}

TEST_F(ServerSends, ByAreaReachesTheOwnClientAndReadyNotifiedPlayers)
{
    TestSceneObj& ready = Player(9, 1);
    TestSceneObj& waiting = Player(10, 0);
    TestSceneObj& dead = Player(11, 1);
    dead.SetLiving(0);
    TestSceneObj& other = Unit();
    TestSceneObj& unit = Unit();
    unit.characterID = 3;
    unit.hasNotifyList = true;
    for (const CSceneObj* obj : {&ready, &waiting, &dead, &other})
        unit.notify.push_back(SNotifyPlayer(obj->GetCRID(), 0.0f));
    unit.notify.push_back(SNotifyPlayer(0x777777u, 0.0f));

    EXPECT_EQ(SendCreateObjMessageToClientByArea(unit.GetCRID(), static_cast<ENUM_ENTERROOM_FROM_MODE>(2)), E_FAIL);
    EXPECT_EQ(Receivers(), (std::vector<int>{3, 9}));
    EXPECT_EQ(central.sent[1].Param(2), 2);
    central.sent.clear();
    EXPECT_EQ(SendActiveObjMessageToClientByArea(unit.GetCRID()), E_FAIL);
    EXPECT_EQ(Receivers(), (std::vector<int>{3, 9}));
    EXPECT_EQ(central.sent[0].Id(), 12107);
    EXPECT_EQ(central.sent[0].Param(2), 65535);
    central.sent.clear();
    EXPECT_EQ(SendDestroyObjMessageToClient(unit.GetCRID(), 7, 0), S_OK);
    EXPECT_EQ(Receivers(), (std::vector<int>{3, 9}));
    EXPECT_EQ(central.sent[0].Id(), 12104);
    EXPECT_EQ(central.sent[0].Param(1), 7);
    EXPECT_EQ(central.sent[0].Body(), BodyOf(unit.GetCRID(), 0, "").substr(0, 4));
}

TEST_F(ServerSends, ActivateSendsInitDataOnlyToANotifiedPlayer)
{
    TestSceneObj& unit = Unit();
    unit.hasNotifyList = true;
    unit.notify.push_back(SNotifyPlayer(0x42u, 0.0f));
    unit.initData.assign(4088, 'd');
    EXPECT_EQ(SendActiveObjMessageToClient(unit.GetCRID(), 6, 0x42u), S_OK);
    EXPECT_EQ(SendActiveObjMessageToClient(unit.GetCRID(), 6, 0x43u), S_OK);
    unit.initResult = -1;
    EXPECT_EQ(SendActiveObjMessageToClient(unit.GetCRID(), 6, 0x42u), S_OK);
    ASSERT_EQ(central.sent.size(), 3u);
    EXPECT_EQ(central.sent[0].Param(2), 0);
    EXPECT_EQ(central.sent[0].Body().size(), 8u + 4088u);
    for (size_t i = 1; i < 3; ++i)
    {
        EXPECT_EQ(central.sent[i].Param(2), 1);
        EXPECT_EQ(central.sent[i].Body(), BodyOf(unit.GetCRID(), 321, ""));
    }
    EXPECT_EQ(systest::ReportTexts(capture).size(), 1u);
    TestSceneObj& building = Unit(250);
    EXPECT_EQ(SendActiveObjMessageToClient(building.GetCRID(), 6, 0x42u), E_FAIL);
}

TEST_F(ServerSends, DestroyReachesAllClientsOrTheScene)
{
    scene.SetIdentity(12, &map);
    scenes.AddScene(12, &scene);
    TestSceneObj& unit = Unit();
    TestSceneObj& inScene = Player(21, 1);
    ASSERT_EQ(scene.AttachObj(unit.GetCRID(), static_cast<ECurrentState>(2)), S_OK);
    ASSERT_EQ(scene.AttachObj(inScene.GetCRID(), static_cast<ECurrentState>(2)), S_OK);
    EXPECT_EQ(SendDestroyObjMessageToClient(unit.GetCRID(), 1, -1), S_OK);
    EXPECT_EQ(SendDestroyObjMessageToClient(unit.GetCRID(), 1, 1), S_OK);
    EXPECT_EQ(Receivers(), (std::vector<int>{-2, 21}));
    central.answer = 0;
    EXPECT_EQ(SendDestroyObjMessageToClient(unit.GetCRID(), 1, -1), E_FAIL);
    EXPECT_EQ(SendMessageToClientByScene(0xFFFFFFFFu, 1, 0, 0, 0, nullptr, 0), E_FAIL);
    EXPECT_EQ(SendMessageToClientByScene(13, 1, 0, 0, 0, nullptr, 0), E_FAIL);
    TestSceneObj& server = Unit(1300);
    EXPECT_EQ(SendDestroyObjMessageToClient(server.GetCRID(), 1, -1), E_FAIL);
}

TEST_F(ServerSends, AreaSendsSearchThePlayersAroundTheObject)
{
    scene.SetIdentity(12, &map);
    scenes.AddScene(12, &scene);
    TestSceneObj& unit = Player(1, 1);
    TestSceneObj& near = Player(2, 1);
    TestSceneObj& far = Player(3, 1);
    TestSceneObj& quiet = Player(4, 1);
    TestSceneObj& elsewhere = Player(5, 1);
    TestSceneObj& monster = Unit();
    unit.relativeSceneID = near.relativeSceneID = quiet.relativeSceneID = 12;
    near.SetPos(3.0f, 0.0f, 4.0f, 0);
    far.SetPos(30.0f, 0.0f, 0.0f, 0);
    quiet.SetNeedUpdate(0);
    for (TestSceneObj* obj : {&unit, &near, &far, &quiet, &elsewhere, &monster})
        ASSERT_EQ(scene.AttachObj(obj->GetCRID(), static_cast<ECurrentState>(2)), S_OK);

    EXPECT_EQ(SendMessageToClientByArea(unit.GetCRID(), 5.0f, 300, 1, 2, 3, "b", 1, 1, 0), S_OK);
    std::vector<int> ids = Receivers();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 5}));
    central.sent.clear();
    EXPECT_EQ(SendMessageToClientByArea(unit.GetCRID(), 5.0f, 300, 1, 2, 3, "b", 1, 0, 1), S_OK);
    EXPECT_EQ(Receivers(), (std::vector<int>{2}));
    EXPECT_EQ(central.sent[0].Body(), "b");

    EXPECT_EQ(SendMessageToClientByArea(unit.GetCRID(), 0.0f, 300, 1, 2, 3, "b", 1, 1, 0), E_FAIL);
    EXPECT_EQ(SendMessageToClientByArea(0xFFFFFFFFu, 5.0f, 300, 1, 2, 3, "b", 1, 1, 0), E_FAIL);
    scene.DetachObj(monster.GetCRID());
    EXPECT_EQ(SendMessageToClientByArea(monster.GetCRID(), 5.0f, 300, 1, 2, 3, "b", 1, 1, 0), E_FAIL);
}
}  // namespace
