#include "client/console/ConsoleTestCmd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "client/player/CheckerEx.h"
#include "client/tests/console/console_fixture.h"
#include "datakit/client/ClientKit.h"
#include "datakit/client/ClientKitWorld.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/GhostNPC.h"
#include "objects/battle/Soldier.h"
#include "objects/core/GameObjBuilder.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/tests/core/game_obj_test_env.h"
#include "system/actor/ActorLib.h"
#include "system/actor/GraphicEffect.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "tress/TressEffectLib.h"
#include "ui/core/MainMenuData.h"
#include "vantor_fixtures/EffectFixture.h"

namespace
{
using consoletest::DrainSent;

std::string AsString(const std::vector<BYTE>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

class ConsoleTestCmd : public consoletest::ConsoleFixture
{
protected:
    ConsoleTestCmd() { g_nTestChatChannel = 1; }
    ~ConsoleTestCmd() override { g_nTestChatChannel = 1; }
};

TEST(ConsoleTestRecords, ChatLineLayout)
{
    // name "ab", text "hi": u16 6, two u32 of all bits, the two texts with terminators.
    const std::vector<BYTE> plain = BuildTestChatLine(1, u"ab", u"hi");
    EXPECT_EQ(kvtest::Hex(plain), "06 00 ff ff ff ff ff ff ff ff 61 00 62 00 00 00 68 00 69 00 00 00");
}

TEST(ConsoleTestRecords, FactionRecordsHaveTheirSizesAndOffsets)
{
    struct Case
    {
        WORD kind;
        size_t size;
    };
    for (const Case c : {Case{0, 102}, Case{1, 42}, Case{3, 0}, Case{1000, 53}, Case{1001, 126}, Case{1002, 100}})
        EXPECT_EQ(BuildTestFactionRecord(c.kind, 7, u"Test_7", 0x01020304u, u"hero").size(), c.size) << c.kind;

    const std::vector<BYTE> create = BuildTestFactionRecord(0, 7, u"Test_7", 0x01020304u, u"hero");
    EXPECT_EQ(create[4], 'T');
    EXPECT_EQ(create[14], '7');
    EXPECT_EQ(create[16], 0);
    EXPECT_EQ(kvtest::Hex(std::vector<BYTE>(create.begin() + 44, create.begin() + 50)), "04 03 02 01 00 00");
    EXPECT_EQ(create[54], 'h');
    EXPECT_EQ(create[60], 'o');
    const std::vector<BYTE> join = BuildTestFactionRecord(1000, 9, nullptr, 5, u"abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(join[4], 9);
    EXPECT_EQ(join[8], 5);
    EXPECT_EQ(join[12], 'a');
    EXPECT_EQ(join[12 + 2 * 18], 's');  // 19 units of the name
    EXPECT_EQ(join[12 + 2 * 19], 0);    // and its terminator
    const std::vector<BYTE> leave = BuildTestFactionRecord(1001, 9, nullptr, 5, nullptr);
    EXPECT_EQ(leave[4], 9);
    EXPECT_EQ(leave[48], 5);
    const std::vector<BYTE> members = BuildTestFactionRecord(1002, 9, nullptr, 5, nullptr);
    EXPECT_EQ(members[44], 9);
    EXPECT_EQ(members[90], 0xFF);
    EXPECT_EQ(members[91], 0xFF);
}

TEST(ConsoleTestRecords, ItemTypeTexts)
{
    struct Case
    {
        int32_t type;
        const char16_t* text;
    };
    for (const Case c : {Case{-1, u"无效值"}, Case{0, u"(道具)普通"}, Case{7, u"(道具)灵魂罐道具"}, Case{8, u"未知"},
                         Case{17, u"(道具)乘骑"}, Case{18, u"未知"}, Case{24, u"未知"}, Case{28, u"(装备)马鞍[带马镫]"},
                         Case{32, u"未知"}, Case{39, u"未知"}, Case{42, u"(快捷方式)普通"}, Case{43, u"未知"}})
        EXPECT_EQ(std::u16string(GetItemTypeTextOfType(c.type)), c.text) << c.type;
    char16_t text[100];
    GetItemTypeText(-12345, text);  // no such item
    EXPECT_EQ(std::u16string(text), u"无效值");
}

TEST_F(ConsoleTestCmd, ChatChannelsTagsAndLines)
{
    EXPECT_EQ(Run(u"d_chat").size(), 11u);
    EXPECT_EQ(Run(u"d_chat C3"), std::vector<std::u16string>{u"[大喊]"});
    EXPECT_EQ(Run(u"d_chat c14"), std::vector<std::u16string>{u"[大喊]"});  // unchanged
    EXPECT_EQ(Run(u"d_chat cx"), std::vector<std::u16string>{u"[大喊]"});
    EXPECT_EQ(Run(u"d_chat t"), std::vector<std::u16string>{u"[大喊]"});
    Run(u"d_chat f");
    std::vector<consoletest::SentMsg> sent = DrainSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, TESTMSG_CHAT_CHANNEL);
    EXPECT_EQ(sent[0].p1, 3);
    EXPECT_EQ(sent[0].p2, 1);
    EXPECT_EQ(sent[0].p3, 1);
    EXPECT_EQ(sent[1].p3, 0);

    Run(u"d_chat c5");
    Run(u"d_chat bob :hi there");
    sent = DrainSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, TESTMSG_CHAT_LINE);
    EXPECT_EQ(sent[0].p1, 5);
    EXPECT_EQ(sent[0].p2, 0xFFFF);
    EXPECT_EQ(sent[0].p3, 18);  // "hi there" and its terminator
    EXPECT_EQ(sent[0].body, AsString(BuildTestChatLine(5, u"bob", u"hi there")));
    EXPECT_EQ(sent[0].body.substr(0, 6), std::string("\xff\xff\xff\xff\x08\x00", 6));

    // A record of 200 bytes or more is not sent; 199 is.
    Run(u"d_chat c1");
    const std::u16string longText(90, u'x');  // 10 + 4 + 182 = 196 bytes
    Run(u"d_chat n :" + longText);
    EXPECT_EQ(DrainSent().size(), 1u);
    Run(u"d_chat n :" + longText + u"xx");  // 200 bytes
    EXPECT_TRUE(DrainSent().empty());
    Run(u"d_chat c7");
    Run(u"d_chat n :hello");  // channel 7 does not chat
    EXPECT_TRUE(DrainSent().empty());
}

TEST_F(ConsoleTestCmd, HorseOnlyRunAndTheirHelp)
{
    EXPECT_EQ(Run(u"d_horse ?").size(), 4u);
    EXPECT_EQ(Run(u"d_onlyrun").size(), 3u);
    Run(u"d_horse ON");
    Run(u"d_horse off");
    Run(u"d_horse gallop");
    EXPECT_EQ(Run(u"d_onlyrun 70000"), std::vector<std::u16string>{u"设定角色不被攻击时间为<70000>秒。"});
    for (const char16_t* refused : {u"d_onlyrun 0", u"d_onlyrun 1000000", u"d_onlyrun -4", u"d_onlyrun ten"})
        EXPECT_TRUE(Run(refused).empty());
    const std::vector<consoletest::SentMsg> sent = DrainSent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].id, TESTMSG_HORSE_ON);
    EXPECT_EQ(sent[0].p1, 0xFFFF);
    EXPECT_EQ(sent[1].id, TESTMSG_HORSE_OFF);
    EXPECT_EQ(sent[2].id, TESTMSG_ONLY_RUN);
    EXPECT_EQ(sent[2].p1, 4464);  // the low 16 bits of 70000
    EXPECT_EQ(sent[2].p2, 0xFFFF);
    EXPECT_TRUE(sent[2].body.empty());
}

TEST_F(ConsoleTestCmd, TestHelpAndNothingWithoutAScene)
{
    const std::vector<std::u16string> help = Run(u"d_Test");
    ASSERT_EQ(help.size(), 30u);
    EXPECT_EQ(help[24].substr(0, 14), u"\t\t\t\t\t\t\t\t\t\t\t\t\t1");  // 13 tabs, then 1
    EXPECT_EQ(help[29], u"-DeleteTestObj           删除测试动作的角色");
    EXPECT_TRUE(Run(u"d_Test levelup 5").empty());
    EXPECT_TRUE(DrainSent().empty());
    EXPECT_EQ(Run(u"d_Faction").size(), 3u);
    EXPECT_EQ(Run(u"d_FactionMember 0").size(), 3u);
    EXPECT_TRUE(Run(u"d_Faction 0 5").empty());  // no player
    EXPECT_TRUE(DrainSent().empty());
    EXPECT_EQ(Run(u"d_beset").size(), 5u);
}
}  // namespace

namespace
{
class BuiltTestScene : public CScene
{
public:
    BuiltTestScene() { SetBuilt(1, 1); }
};

// A built scene in the current slot of a scene manager.
class ConsoleTestCmdInScene : public ConsoleTestCmd
{
protected:
    ConsoleTestCmdInScene()
    {
        EXPECT_EQ(m_scenes.Build(1), S_OK);
        m_scenes.SetScene(0, &m_scene);
        m_scenes.SetCurrentSceneIndex(0);
    }
    ~ConsoleTestCmdInScene() override { m_scenes.SetScene(0, nullptr); }

    CSceneMng m_scenes;
    BuiltTestScene m_scene;
};

TEST_F(ConsoleTestCmdInScene, WordCountsUsageLinesAndPrerequisites)
{
    struct Case
    {
        const char16_t* line;
        std::vector<std::u16string> printed;
    };
    const Case cases[] = {
        {u"d_Test buyitem 1 2", {u"参数不对， 参数 = [源道具容器][在源道具容器位置X][在源道具容器位置Y]！"}},
        {u"d_Test TradeEnd now", {u"参数不对， 参数 = 空！"}},
        {u"d_Test requesttrade x", {u"参数不对， 无参数！"}},
        {u"d_Test inquiry 1", {u"找不到主角！"}},  // needs the player before the word count
        {u"d_Test listactor", {u"找不到主角！"}},
        {u"d_Test doaction 3", {u"请先创建一个测试角色<d_test CreateObj>"}},
        {u"d_Test login a b", {}},  // only without a scene
        {u"d_Test nosuchword", {}},
        {u"d_Test requesttrade", {u"晕，没有选中申请的交易的家伙"}},
        {u"d_Test acceptTrade", {u"晕，没有点到你同意与之交易的家伙"}},
        {u"d_Test cancelrequesttrade", {u"晕，没有点到你要取消申请交易的家伙"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.line), c.printed) << (&c - cases);
    EXPECT_TRUE(DrainSent().empty());
}

TEST_F(ConsoleTestCmdInScene, LevelUpAndTradeRecords)
{
    Run(u"d_Test levelup 0");
    Run(u"d_Test LEVELUP 5");
    Run(u"d_Test levelup");
    CCheckerEx checker;
    Run(u"d_Test acceptTrade");
    const std::vector<consoletest::SentMsg> sent = DrainSent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].id, TESTMSG_LEVEL_UP);
    EXPECT_EQ(sent[0].p1, 1);
    EXPECT_EQ(sent[1].p1, 5);
    EXPECT_EQ(sent[2].p1, 1);
    EXPECT_TRUE(sent[2].body.empty());
    EXPECT_EQ(sent[3].id, TESTMSG_TRADE_REQUEST);
    EXPECT_EQ(sent[3].p1, 2);
    EXPECT_EQ(sent[3].p2, 0);
    ASSERT_EQ(sent[3].body.size(), 4u);
    DWORD active = 0;
    std::memcpy(&active, sent[3].body.data(), 4);
    EXPECT_EQ(active, checker.GetBeActiveUnitCRID());
}
}  // namespace

namespace
{
// A player whose equipment shapes and skill states are recorded.
class RecordingSoldier : public CSoldier
{
public:
    RecordingSoldier()
    {
        m_nObjType = 1150;
        SetPlayerObj(1);
    }
    int GetProfession() const override { return profession; }
    void ChangeEquipmentShapeID(int pos, DWORD shapeID) override { shapes.push_back({pos, static_cast<int>(shapeID)}); }
    HRESULT EnableSkillState(DWORD state, int inner, int outer) override
    {
        states.push_back({static_cast<int>(state), inner, outer});
        return 0;
    }
    HRESULT InsertTressEffect(const SGraphicEffect* effect, float, float) override
    {
        effects.push_back({static_cast<int>(effect->m_dwEffectID), effect->m_nSingPlace, effect->m_nLinkType});
        return effectResult;
    }
    int profession = 1;
    HRESULT effectResult = 0;
    std::vector<std::vector<int>> effects;
    std::vector<std::vector<int>> shapes;
    std::vector<std::vector<int>> states;
};

// The scene, the controller (checker and player data) and, when placed, the local player.
class ConsoleTestCmdWithPlayer : public ConsoleTestCmdInScene
{
protected:
    ConsoleTestCmdWithPlayer() { DrainSent(); }
    ~ConsoleTestCmdWithPlayer() override
    {
        m_checker.SetCurrentPlayerCRID(CChecker::kNone);
        SetTestBulletID(0xFFFFFFFFu);
        SetTestVirtualPhantomEffectID(0xFFFFFFFFu);
    }
    void PlacePlayer()
    {
        m_world.Place(&m_player, 5.5f, 5.5f);
        m_checker.SetCurrentPlayerCRID(m_player.GetCRID());
    }

    objtest::World m_world{2};
    CCheckerEx m_checker;
    RecordingSoldier m_player;
};

std::vector<uint32_t> Words(const std::string& body)
{
    std::vector<uint32_t> out(body.size() / 4);
    if (!out.empty()) std::memcpy(out.data(), body.data(), out.size() * 4);
    return out;
}

TEST_F(ConsoleTestCmdWithPlayer, PlayerDataRequestsWithTheirWords)
{
    Run(u"d_Test inquiryEND");
    Run(u"d_Test closedepot");
    Run(u"d_Test TellerDepotMoney 1 500");
    Run(u"d_Test allotattpt 1 2 3 4");
    Run(u"d_Test skilllevelup 3 2");
    Run(u"d_Test tradeend");
    const std::vector<consoletest::SentMsg> sent = DrainSent();
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0].id, 4273);  // the conversation end, not a topic
    EXPECT_EQ(sent[1].id, 4260);
    EXPECT_EQ(sent[2].id, 4261);
    EXPECT_EQ(sent[2].p1, 0);  // store
    EXPECT_EQ(Words(sent[2].body), std::vector<uint32_t>{500});
    EXPECT_EQ(sent[3].id, 4232);
    EXPECT_EQ(Words(sent[3].body), (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(sent[4].id, 4219);
    EXPECT_EQ(sent[4].p2, 2);
    EXPECT_EQ(Words(sent[4].body)[0], 3u);
    EXPECT_EQ(sent[5].id, 4275);

    Run(u"d_Test allskillevelup 2");
    const std::vector<consoletest::SentMsg> all = DrainSent();
    ASSERT_EQ(all.size(), 20u);
    EXPECT_EQ(Words(all[19].body)[0], 19u);
    EXPECT_EQ(all[19].p2, 2);
}

TEST_F(ConsoleTestCmdWithPlayer, TextForANumberPrintsTheUsageAndSendsNothing)
{
    PlacePlayer();
    struct Case
    {
        const char16_t* line;
        const char16_t* usage;
    };
    const Case cases[] = {
        {u"d_Test tellerdepotmoney x 5", u"参数不对， 参数 = [取=0,存=1][数量]！"},
        {u"d_Test allotattpt 1 2 three 4", u"参数不对， 参数 = [力量加多少][智慧加多少][敏捷加多少][体质加多少]！"},
        {u"d_Test testbullet none", u"参数不对， 参数 = [子弹ID,-1=无效]！"},
        {u"d_Test enableskillstate 5 1 on", u"参数不对， 参数 = [状态ID][内外(0=内,1=外)][状态开关(0=关,1=开)]！"},
        {u"d_Test changeequipmentlevel high", u"参数不对， 参数 = [等级(0-4)]！"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.line), std::vector<std::u16string>{c.usage}) << (&c - cases);
    EXPECT_EQ(Run(u"d_Test showeffect big").size(), 3u);
    Run(u"d_Test levelup many");
    Run(u"d_Test allskillevelup");
    EXPECT_TRUE(DrainSent().empty());
    EXPECT_TRUE(m_player.states.empty());
    EXPECT_TRUE(m_player.shapes.empty());
    EXPECT_EQ(GetTestBulletID(), 0xFFFFFFFFu);
}

TEST_F(ConsoleTestCmdWithPlayer, PlayerCommandsReachTheUnit)
{
    EXPECT_EQ(Run(u"d_Test changestate 1"), std::vector<std::u16string>{u"找不到主角！"});
    PlacePlayer();
    Run(u"d_Test changeequipmentlevel 3");
    EXPECT_EQ(m_player.shapes, (std::vector<std::vector<int>>{{0, 126}, {2, 26}, {8, 226}}));
    EXPECT_EQ(Run(u"d_Test changeequipmentlevel 5"), std::vector<std::u16string>{u"等级0-4"});
    m_player.profession = 2;
    Run(u"d_Test changeequipmentlevel 1");
    EXPECT_EQ(m_player.shapes.size(), 3u);

    // The debug command sets one point's shape directly.
    EXPECT_EQ(Run(u"d_SetEquipmentShapeID 4").size(), 1u);  // "参数个数不对！"
    Run(u"d_SetEquipmentShapeID -1 5");
    Run(u"d_SetEquipmentShapeID 4 x");
    Run(u"d_SetEquipmentShapeID 4 77");
    EXPECT_EQ(m_player.shapes.back(), (std::vector<int>{4, 77}));
    EXPECT_EQ(m_player.shapes.size(), 4u);

    Run(u"d_Test enableskillstate 7 0 1");
    Run(u"d_Test enableskillstate 7 1 1");
    EXPECT_EQ(m_player.states, (std::vector<std::vector<int>>{{7, 1, 0}, {7, 0, 1}}));

    Run(u"d_Test testbullet 12");
    Run(u"d_Test virtualeffect -1");
    Run(u"d_Test virtualeffect 9");
    EXPECT_EQ(GetTestBulletID(), 12u);
    EXPECT_EQ(GetTestVirtualPhantomEffectID(), 9u);

    EXPECT_EQ(Run(u"d_Test showeffect 3"), std::vector<std::u16string>{u"非法的特效ID!(3),特效库中找不到这个特效"});

    Run(u"d_Test changestate 1");
    const std::vector<consoletest::SentMsg> sent = DrainSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p1, 1);
}

TEST_F(ConsoleTestCmdWithPlayer, ShowEffectAttachesALibraryEffect)
{
    PlacePlayer();
    kvtest::TempDir dir;
    CTressEffectLib lib;
    ASSERT_EQ(lib.Create(dir.File("fx.idx").c_str(), "", 1), S_OK);
    vfix::EffectDesc desc;
    desc.duration = 1.0f;
    ASSERT_TRUE(vfix::WriteEffectFile(dir.Path(), "glow.fx", desc));
    DWORD got = 0;
    ASSERT_EQ(lib.Import(dir.File("glow.fx").c_str(), &got, 40), S_OK);
    CTressEffectLib* const saved = g_SysGobals.pTressEffectLib;
    g_SysGobals.pTressEffectLib = &lib;

    const std::vector<std::u16string> plain = Run(u"d_Test showeffect 40");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].rfind(u"添加特效成功!(ID=40,File='", 0), 0u);
    EXPECT_EQ(Run(u"d_Test showeffect 40 3").size(), 1u);
    EXPECT_EQ(Run(u"d_Test showeffect 40 19").size(), 5u);  // the point, the legal points, success
    m_player.effectResult = E_FAIL;
    const std::vector<std::u16string> failed = Run(u"d_Test showeffect 40 0");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].rfind(u"添加特效失败!(hr=-2147467259,ID=40,File='", 0), 0u);
    EXPECT_EQ(m_player.effects, (std::vector<std::vector<int>>{{40, 16, 2}, {40, 3, 1}, {40, 19, 0}, {40, 0, 1}}));
    g_SysGobals.pTressEffectLib = saved;
}

TEST_F(ConsoleTestCmdWithPlayer, InquiryPicksATopicInsideTheConversation)
{
    PlacePlayer();
    SPDInquiry& inquiry = m_checker.GetInquiry();
    inquiry.SetNpcName("npc");
    inquiry.AddInquiry("topic", u"text");
    Run(u"d_Test inquiry 1");  // past the last topic
    Run(u"d_Test inquiry -1");
    EXPECT_TRUE(DrainSent().empty());
    Run(u"d_Test inquiry 0");
    const std::vector<consoletest::SentMsg> sent = DrainSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4277);
    EXPECT_EQ(sent[0].body, std::string("npc topic", 10));
}

TEST_F(ConsoleTestCmd, LoginStoresTheAccountOnlyWithoutAScene)
{
    CMainMenuData data;
    ASSERT_EQ(CMainMenuData::GetMenuData(), &data);
    EXPECT_TRUE(Run(u"d_Test LogIn alice  bob").empty());
    EXPECT_EQ(data.m_strText[0], "alice  bob");
    EXPECT_EQ(data.m_strText[1], "alice  bob");

    CSceneMng scenes;
    BuiltTestScene scene;
    ASSERT_EQ(scenes.Build(1), S_OK);
    scenes.SetScene(0, &scene);
    scenes.SetCurrentSceneIndex(0);
    Run(u"d_Test login carol");
    scenes.SetScene(0, nullptr);
    EXPECT_EQ(data.m_strText[0], "alice  bob");
}
}  // namespace

namespace
{
// The kit's actor library and the game object builder, the local player on a world of 16 x 16
// units that is the current scene: the test commands place their actors around the player.
class ConsoleTestActors : public ConsoleTestCmd
{
protected:
    ConsoleTestActors()
    {
        EXPECT_EQ(m_actors.Load((datakit::ClientFixtureFolder() + "/Data/Actor.idx").c_str(), 0, 1, 1, 0), S_OK);
        EXPECT_EQ(m_scenes.Build(1), S_OK);
        m_scenes.SetScene(0, &m_world.Scene());
        m_scenes.SetCurrentSceneIndex(0);
        m_world.Place(&m_player, 8.5f, 8.5f);
        m_checker.SetCurrentPlayerCRID(m_player.GetCRID());
    }
    ~ConsoleTestActors() override
    {
        m_checker.SetCurrentPlayerCRID(CChecker::kNone);
        m_world.DeleteBuiltObjs(m_builder);
        m_scenes.SetScene(0, nullptr);
        g_dwTestObjCRID = 0xFFFFFFFFu;
        g_dwTestAction = 0;
        g_dwTestGhostNpcActorID = 0xFFFFFFFFu;
    }
    // The objects the builder made in the scene, by object type.
    std::vector<CSceneObj*> Built(int objType)
    {
        m_world.Scene().ApplyInsertAndRemoveInMng();
        std::vector<CSceneObj*> out;
        m_world.Scene().ForEachObj(
            [&](CSceneObj* obj)
            {
                if (obj->IsDynamicCreated() && obj->GetObjType() == objType) out.push_back(obj);
            });
        return out;
    }
    // Placed within 5 units of the player on each axis, on the ground of the map.
    void ExpectAroundThePlayer(const CSceneObj* obj, int altitudeKind)
    {
        const D3DXVECTOR3& p = *obj->GetPos();
        EXPECT_LE(std::fabs(p.x - 8.5f), 5.0f);
        EXPECT_LE(std::fabs(p.z - 8.5f), 5.0f);
        EXPECT_FLOAT_EQ(p.x - std::floor(p.x), 0.5f);  // whole steps from the player
        EXPECT_FLOAT_EQ(p.y, m_world.Map().GetAltitude(p.x, p.z, altitudeKind));
        EXPECT_EQ(obj->GetScene(), &m_world.Scene());
    }

    CActorLib m_actors;
    CGameObjBuilder m_builder;  // before the world: the builder starts the CRID table afresh
    CSceneMng m_scenes;         // before the world, whose bound-tree pools the objects use
    objtest::World m_world{4};
    CCheckerEx m_checker;
    RecordingSoldier m_player;
};

TEST_F(ConsoleTestActors, GhostNpcsAreTheKitsActor401AroundThePlayer)
{
    EXPECT_EQ(g_dwTestGhostNpcActorID, 0xFFFFFFFFu);
    EXPECT_TRUE(Run(u"d_Test addghostnpc 3").empty());
    EXPECT_EQ(g_dwTestGhostNpcActorID, datakit::kClientGhostNpcActorID);
    const std::vector<CSceneObj*> ghosts = Built(1153);
    ASSERT_EQ(ghosts.size(), 3u);
    for (const CSceneObj* ghost : ghosts)
    {
        EXPECT_NE(dynamic_cast<const CGhostNPC*>(ghost), nullptr);
        EXPECT_EQ(ghost->GetSafeAttrib(), m_actors.GetSafeActorAttrib(datakit::kClientGhostNpcActorID));
        ExpectAroundThePlayer(ghost, 7);
    }
    EXPECT_EQ(g_dwTestObjCRID, 0xFFFFFFFFu);  // ghosts are not the test object
}

TEST_F(ConsoleTestActors, TheTestObjectIsReplacedPlayedAndDeleted)
{
    EXPECT_TRUE(Run(u"d_Test createtestobj 3").empty());
    const std::vector<CSceneObj*> monsters = Built(1100);
    ASSERT_EQ(monsters.size(), 1u);
    CSceneObj* first = monsters[0];
    EXPECT_EQ(g_dwTestObjCRID, first->GetCRID());
    EXPECT_EQ(first->GetSafeAttrib(), m_actors.GetSafeActorAttrib(3));
    ExpectAroundThePlayer(first, 6);
    EXPECT_TRUE(Run(u"d_Test doaction 7").empty());
    EXPECT_EQ(g_dwTestAction, 7u);

    // A new test object kills the old one and starts at action 0.
    EXPECT_TRUE(Run(u"d_Test createtestobj 4").empty());
    EXPECT_TRUE(first->IsDead() || first->IsDyingState());
    const std::vector<CSceneObj*> soldiers = Built(1150);
    ASSERT_EQ(soldiers.size(), 1u);
    CSceneObj* second = soldiers[0];
    EXPECT_EQ(g_dwTestObjCRID, second->GetCRID());
    EXPECT_EQ(g_dwTestAction, 0u);
    ExpectAroundThePlayer(second, 6);

    EXPECT_TRUE(Run(u"d_Test deletetestobj").empty());
    EXPECT_TRUE(second->IsDead() || second->IsDyingState());
    EXPECT_EQ(Run(u"d_Test doaction 2"), std::vector<std::u16string>{u"请先创建一个测试角色<d_test CreateObj>"});
}
}  // namespace
