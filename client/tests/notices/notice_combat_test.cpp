#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/scene/SceneAttrib.h"
#include "client/common/TableLookups.h"
#include "client/hud/map/NUIPushpinEdit.h"
#include "client/hud/map/NUIPushpinList.h"
#include "client/hud/map/NUIRadar.h"
#include "client/hud/player/NUIReLive.h"
#include "client/hud/player/UIStimulate.h"
#include "client/hud/quickbar/NUISkillTab.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/tasks/NUITaskList.h"
#include "client/hud/team/NUICityBattleInfo.h"
#include "client/hud/team/NUIPKRoomCreate.h"
#include "client/hud/team/NUITally.h"
#include "client/hud/team/NUITeammate.h"
#include "client/items/bag/NUIEquip.h"
#include "client/modules/NUILoadingDlg.h"
#include "client/player/CompetitionData.h"
#include "client/tests/support/notices_fixture.h"
#include "client/tests/support/player_world.h"
#include "client/tests/support/relive_layout.h"
#include "system/actor/GraphicEffect.h"
#include "system/core/ConsoleUI.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/loading/SceneLoadingTask.h"
#include "system/tests/core/test_module_mng.h"
#include "testing/temp_dir.h"
#include "ui/core/UICore.h"
#include "ui/core/UIServer.h"
#include "vantor/GfxTextDevice3D.h"

namespace
{
using noticetest::AppendWide;
using noticetest::CallsOf;
using noticetest::TextOf;
using noticetest::Words;

using CombatNotices = noticetest::NoticeFixture;

TEST_F(CombatNotices, ServerNoticesKeepLevelAndClickKind)
{
    LoadTexts({11, 12, 35248, 38765});
    std::vector<uint8_t> own = Words({0});
    AppendWide(own, u"Own");
    Send(13372, 0, 3, 7, Words({11, 12}));
    Send(13372, 1, 2, 0, own);
    Send(13372, 24, 0, 0, {});
    Send(13372, 28, 0, 0, {});
    Send(13372, 29, 0, 0, {});
    Send(13372, 27, 0, 0, {});
    Send(13372, 0, 3, 7, Words({11}));  // short
    const auto balls = Balls();
    ASSERT_EQ(balls.size(), 5u);
    EXPECT_EQ(balls[0].text, TextOf(11));
    EXPECT_EQ(balls[0].type, 3);
    EXPECT_EQ(balls[0].data, 7u);
    EXPECT_EQ(balls[1].text, u"Own");
    EXPECT_EQ(balls[2].text, TextOf(35248));
    EXPECT_EQ(balls[3].text, TextOf(38765));
    EXPECT_EQ(balls[4].text, u"骑乘物品栏有道具,请移除,才可使用此鞭.");
}

TEST_F(CombatNotices, ResultCodesAreSigned)
{
    LoadTexts({2410, 2419, 2426});
    for (int code : {0, -2, -10000, -10001, 5}) Send(13564, static_cast<uint16_t>(code), 0, 0, {});
    EXPECT_EQ(BallTexts(), (std::vector<std::u16string>{TextOf(2410), TextOf(2426), TextOf(2419)}));
    m_balls = std::make_unique<CUIMessageBallMng>();
    Send(13564, static_cast<uint16_t>(-1), 0, 0, {});
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(2419)});
}

TEST_F(CombatNotices, CommandTimingReport)
{
    const int saved = g_SysGobals.nRunMode;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    CGfxTextDevice3D text;
    CConsoleUI ui;
    ui.Create(nullptr, 512, nullptr, nullptr, nullptr, &text);
    const int before = ui.GetNewest();
    std::vector<uint8_t> data = Words({2109, 4, 30, 10, 70, 5, 0, 0, 0, 9});
    Send(13515, 2, 0, 0, data);
    data.resize(30);
    Send(13515, 2, 0, 0, data);
    std::vector<std::u16string> lines;
    for (int i = (before + 1) % ui.GetLineCount(); lines.size() < 3; i = (i + 1) % ui.GetLineCount())
        lines.emplace_back(ui.GetString(i));
    g_SysGobals.nRunMode = saved;
    EXPECT_EQ(lines[0], u"指令:2109   执行次数:4   最长时间:30毫秒   最短时间:10毫秒   平均时间: 17毫秒\r");
    EXPECT_EQ(lines[1], u"指令:5   执行次数:0   最长时间:0毫秒   最短时间:0毫秒   平均时间: 0毫秒\r");
    EXPECT_EQ(lines[2], u"错误的CMD时间测试信息\r");
}

TEST_F(CombatNotices, RelivePausesAndStimulus)
{
    kvtest::TempDir dir;
    auto layouts = hudtest::LoadReliveLayout(dir.File("UIResource.dat"));
    CNUIReLive relive;
    ASSERT_EQ(1, relive.InitDialog());
    Send(13723, 10, 0, 0, {});
    EXPECT_FLOAT_EQ(relive.GetWaitFactor(), 0.33333334f);
    Send(13723, 3, 0, 0, {});
    EXPECT_FLOAT_EQ(relive.GetWaitFactor(), 0.33333334f);
    Send(13723, 0, 0, 0, {});
    EXPECT_FLOAT_EQ(relive.GetWaitFactor(), 1.0f);
    relive.ShowWindow(1);
    Send(13728, 0, 0, 0, {});
    EXPECT_EQ(relive.IsShown(), 0);

    CUIStimulate stimulate;
    Send(13562, 2, 9, 0, {});
    EXPECT_EQ(stimulate.IsOpened(), 1);
    Send(13562, 3, 4, 6, {});
    EXPECT_EQ(stimulate.GetFirstNumber(), 6);
    EXPECT_EQ(stimulate.GetSecondNumber(), 4);
    LoadTexts({34090});
    Send(13562, 0, 2, 0, {});
    EXPECT_EQ(stimulate.IsOpened(), 0);
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(34090)});
}

class KillReports : public CombatNotices
{
protected:
    void SetUp() override
    {
        CombatNotices::SetUp();
        m_world.Place(&m_me, 1.5f, 1.5f);
        m_checker = std::make_unique<playertest::TestCheckerEx>();
        m_checker->SetCurrentPlayerCRID(m_me.GetCRID());
    }
    void TearDown() override
    {
        m_checker.reset();
        CombatNotices::TearDown();
    }
    objtest::World m_world{2};
    playertest::TestSoldier m_me;
    std::unique_ptr<playertest::TestCheckerEx> m_checker;
};

TEST_F(KillReports, ByPlayerAndByName)
{
    LoadTexts({31800, 31801, 31802});
    CNUIReLive relive;
    CNUITeammate team;
    team.SetMemberName(55, u"Mate");
    std::vector<uint8_t> mine = Words({m_me.GetCRID(), 0});
    AppendWide(mine, u"Killer");
    Send(13702, 1, 0, 0, mine);
    auto balls = Balls();
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0].type, 9);
    EXPECT_EQ(relive.GetMessageText(), TextOf(31800));  // the test text has no "&001"
    std::vector<uint8_t> other = Words({55, 0});
    AppendWide(other, u"Killer");
    Send(13702, 1, 0, 0, other);
    balls = Balls();
    ASSERT_EQ(balls.size(), 2u);
    EXPECT_EQ(balls[1].type, 0);
    EXPECT_EQ(balls[1].data, 0xFFFFFFFFu);
    // Unterminated names and a monster without a name row show nothing.
    Send(13702, 2, 0, 0, {'K', 0});
    Send(13702, 0, 0, 0, Words({55, 123456}));
    Send(13702, 5, 0, 0, Words({55, 1}));
    EXPECT_EQ(Balls().size(), 2u);
}

class RidingSoldier : public playertest::TestSoldier
{
public:
    int GetProfession() const override { return profession; }
    HRESULT CreateTressEffect(const SGraphicEffect* effect, float, float) override
    {
        effects.push_back(*effect);
        return S_OK;
    }
    void Ride(int state) { m_nRideState = state; }
    int profession = 0;
    std::vector<SGraphicEffect> effects;
};

TEST_F(CombatNotices, RideEffectByProfession)
{
    objtest::World world{2};
    RidingSoldier me;
    world.Place(&me, 1.5f, 1.5f);
    playertest::TestCheckerEx checker;
    checker.SetCurrentPlayerCRID(me.GetCRID());
    CNUIShellDlg shell;
    CNUISkillTab skills;
    me.Ride(1);
    Send(13380, 1, 0, 0, {});  // no usable skill item
    EXPECT_TRUE(me.effects.empty());
    skills.SetUsableSkillItem(1);
    for (int profession : {0, 1, 2, 3, 4, 5, 6})
    {
        me.profession = profession;
        Send(13380, 1, 0, 0, {});
    }
    ASSERT_EQ(me.effects.size(), 6u);
    const uint32_t ids[] = {2573, 2602, 2600, 2573, 737, 2573};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(me.effects[i].m_dwEffectID, ids[i]);
    EXPECT_EQ(me.effects[0].m_nSingPlace, 18);
    EXPECT_EQ(me.effects[0].m_nLinkType, 1);
    me.Ride(0);
    Send(13380, 0, 0, 0, {});
    EXPECT_EQ(me.effects.size(), 6u);
}

// Sets a scene's attributes from outside (the scene library's part).
struct SceneAttribAccess : CScene
{
    static void Set(CScene& scene, const SSceneAttrib* attrib) { (scene.*&SceneAttribAccess::SetAttrib)(attrib); }
};

TEST_F(CombatNotices, CountriesOnNamePlates)
{
    objtest::World world{2};
    playertest::TestSoldier me;
    world.Place(&me, 1.5f, 1.5f);
    playertest::TestCheckerEx checker;
    checker.SetCurrentPlayerCRID(me.GetCRID());
    ASSERT_NE(me.GetScene(), nullptr);
    SSceneAttrib attrib;
    attrib.ModifyFlag(3, 0);
    const SSceneAttrib* saved = me.GetScene()->GetAttrib();
    SceneAttribAccess::Set(*me.GetScene(), &attrib);
    CUIServer server;
    Send(13560, 0, 0, 0, {});
    EXPECT_EQ(attrib.IsHaveFlag(1), 1);
    EXPECT_EQ(server.svrGet2DBillboardMng().IsShowCountryInHeader(), 0);
    Send(13560, 1, 0, 0, {});
    EXPECT_EQ(attrib.IsHaveFlag(1), 0);
    EXPECT_EQ(attrib.IsHaveFlag(2), 1);
    EXPECT_EQ(server.svrGet2DBillboardMng().IsShowCountryInHeader(), 1);
    SceneAttribAccess::Set(*me.GetScene(), saved);
}

// A list answer goes to the view (its section only) or, when the list window asked, to the
// list, which then shows. A name length of 0 or above 31 ends the answer at that record.
TEST_F(CombatNotices, MarkersUnpackAndStopAtBadRecords)
{
    CNUIPushpinList list;
    CNUIRadar radar;
    radar.GetMapView().sectionId = 12;
    auto entry = [](uint32_t icon, uint32_t id, uint32_t section, uint16_t x, uint16_t y, const std::u16string& name,
                    uint32_t nameLen)
    {
        std::vector<uint8_t> out = Words({icon | (id << 5) | (nameLen << 12) | (section << 21)});
        for (uint16_t v : {x, y})
        {
            out.push_back(static_cast<uint8_t>(v));
            out.push_back(static_cast<uint8_t>(v >> 8));
        }
        AppendWide(out, name);          // the terminator
        out.insert(out.end(), {0, 0});  // the spare unit
        return out;
    };
    std::vector<uint8_t> pack = Words({4});
    for (const auto& e : {entry(3, 9, 12, 100, 200, u"Well", 5), entry(1, 2, 13, 1, 2, std::u16string(30, u'N'), 31),
                          entry(1, 4, 12, 1, 2, std::u16string(31, u'L'), 32), entry(2, 5, 12, 3, 4, u"Late", 5)})
        pack.insert(pack.end(), e.begin(), e.end());
    Send(13753, 3, 0, 0, pack);
    ASSERT_EQ(radar.GetPushpins().size(), 1u);  // the list did not ask: the view's section only
    EXPECT_EQ(radar.GetPushpins()[0].dwID, 9u);
    EXPECT_EQ(radar.GetPushpins()[0].byIcon, 3);
    EXPECT_EQ(radar.GetPushpins()[0].wY, 200);
    EXPECT_EQ(std::u16string(radar.GetPushpins()[0].szName), u"Well");

    systest::DrainSysMsgQueue();
    list.Open();
    Send(13753, 3, 0, 0, pack);
    ASSERT_EQ(list.GetPushpins().size(), 2u);  // stopped at the 32-unit name
    EXPECT_EQ(list.GetPushpins()[1].dwSection, 13u);
    EXPECT_EQ(std::u16string(list.GetPushpins()[1].szName), std::u16string(30, u'N'));
    EXPECT_EQ(list.IsShown(), 1);
    EXPECT_EQ(radar.GetPushpins().size(), 1u);

    // A body cut inside the second record keeps the first.
    radar.GetMapView().pushpins.clear();
    pack.resize(4 + 20 + 30);
    Send(13753, 3, 0, 0, pack);
    EXPECT_EQ(radar.GetPushpins().size(), 1u);
    CNUIPushpinEdit edit;
    Send(13753, 1, 5, 6, {});
    EXPECT_EQ(edit.IsPending(), 0);
}

TEST_F(CombatNotices, TallyAndCityBattle)
{
    CUICore core;  // a shown window is one on a layer of the core
    ASSERT_EQ(core.Build(nullptr), 1);
    CNUITally tally;
    std::vector<uint8_t> pair = Words({3});
    for (char16_t c : std::u16string(u"Red")) pair.insert(pair.end(), {static_cast<uint8_t>(c), 0});
    pair.insert(pair.end(), {4, 0, 0, 0});
    for (char16_t c : std::u16string(u"Blue")) pair.insert(pair.end(), {static_cast<uint8_t>(c), 0});
    Send(13767, 0, 2, 0, pair);
    EXPECT_EQ(tally.IsShown(), 1);
    Send(13767, 1, 3, 3, {});
    Send(13767, 1, 4, 0, {});
    Send(13767, 4, 5, 0, {});
    EXPECT_EQ(BallTexts(),
              (std::vector<std::u16string>{u"PK 争霸赛已经开始了！", u"本场PK争霸赛结束，Blue获胜！", u"白队弃权！",
                                           u"黑队弃权！", u"", u"现在进入决胜阶段，先击倒对方5个人的队伍将获胜"}));
    EXPECT_EQ(tally.IsShown(), 0);

    CNUICityBattleInfo info;
    std::vector<uint8_t> cities = Words({7, 2});
    cities.insert(cities.end(), {'A', 0, 'B', 0});
    Send(13763, 3, 0, 0, cities);
    EXPECT_EQ(info.GetHolder().dwID, 7u);
    EXPECT_EQ(info.GetHolder().strName, u"AB");
    Send(13763, 4, 1, 0, cities);
    ASSERT_EQ(info.GetCorps().size(), 1u);
    EXPECT_EQ(info.GetCorps()[0].strName, u"AB");
    Send(13763, 4, 2, 0, cities);  // two claimed, one present: nothing changes
    EXPECT_EQ(info.GetCorps().size(), 1u);
    Send(13763, 5, 2, 0, Words({1, 2, 3, 4}));
    ASSERT_EQ(info.GetSchedule().size(), 2u);
    EXPECT_EQ(info.GetSchedule()[1].nEnd, 4);
    Send(13763, 5, 3, 0, Words({1, 2, 3, 4}));
    EXPECT_EQ(info.GetSchedule().size(), 2u);
}

TEST_F(CombatNotices, SystemNotices)
{
    {
        CSceneMng scenes;
        ASSERT_EQ(CSceneMng::GetSceneMng(), &scenes);
        Send(6, 0, 0, 0, {});
        ASSERT_EQ(scenes.GetLoadingWorker()->GetNumQueued(), 1u);
        CSceneLoadingWorker::TaskPtr task = scenes.GetLoadingWorker()->PopTask();
        ASSERT_EQ(task->GetTaskType(), SCENE_WORKER_TASK_MSG);
        EXPECT_EQ(static_cast<SSceneWorkerMsg*>(task.get())->m_dwCode, SCENE_WORKER_MSG_LEAVE_GAME);
    }

    *GetOnlineTimeNoticeCell() = 0;
    Send(13768, 0, 44, 0, {});
    EXPECT_EQ(*GetOnlineTimeNoticeCell(), 44u);
    Send(13768, 1, 5, 0, {});
    Send(13768, 1, 6, 0, {});
    const auto balls = Balls();
    ASSERT_EQ(balls.size(), 2u);
    EXPECT_EQ(balls[0].type, 9);
    EXPECT_EQ(balls[1].text, u"系统将自动对您的角色进行下线保护处理，5小时后，您可以再次登陆游戏.");
    *GetOnlineTimeNoticeCell() = 0;

    CNUILoadingDlg loading;
    loading.Begin();
    Send(13769, 0, 0, 0, {});
    EXPECT_EQ(loading.IsShown(), 1);
    Send(13769, 1, 0, 0, {});
    EXPECT_EQ(loading.IsShown(), 0);
    EXPECT_EQ(loading.IsFinished(), 1);

    CNUIShellDlg shell;
    Send(40104, 0, 0, 0, {});
    EXPECT_EQ(shell.IsStartupRequested(), 1);

    CNUITaskList tasks;
    tasks.AddRecord(9, 2, 0);
    Send(13529, 1, 2, 3, Words({9}));  // too short for the player and task ids
    EXPECT_NE(tasks.FindTask(9), nullptr);
    Send(13809, 4, 5, 6, {});
    EXPECT_EQ(tasks.GetRankEntries().size(), 4u);
    EXPECT_EQ(tasks.GetRankCount(), 0);
}

TEST_F(CombatNotices, ArenaNoticesFillTheCompetitionData)
{
    CCompetitionData& data = GetCompetitionData();
    data.Reset();
    CNUIPKRoomCreate create;
    std::vector<uint8_t> team = Words({7, 21, 0, 2u << 12});
    team.insert(team.end(), {'O', 0, 'K', 0});
    Send(13578, 1, 1, 0, team);
    ASSERT_NE(data.FindTeam(21), nullptr);
    EXPECT_EQ(std::u16string(data.FindTeam(21)->szName), u"OK");
    Send(13582, 2, 0, 0, {0x33, 0x35});
    EXPECT_EQ(data.GetRelationCell(3, 3), 2);
    EXPECT_EQ(data.GetRelationCell(3, 5), 1);
    Send(13581, 0, 0, 0, {});
    Send(13581, 0, 1, 0, {});
    EXPECT_EQ(BallTexts(), (std::vector<std::u16string>{u"创建房间成功!", u"创建房间失败!"}));
    Send(13577, 0xFFFF, 0, 0, {});
    EXPECT_TRUE(data.GetTeams().empty());
    data.Reset();
}

// Every new row's data cut at every length below what it reads: nothing reaches a dialog or
// a ball, and the exact-length copy lets the sanitizers see any read past it.
TEST_F(CombatNotices, ShortDataIsDroppedWhole)
{
    LoadTexts({11, 12, 31800});
    CNUIReLive relive;
    CNUIRadar radar;
    CNUIPushpinList list;
    CNUICityBattleInfo info;
    CNUITally tally;
    CNUIChatDlgMng chat;
    radar.GetMapView().sectionId = 0;
    list.ShowWindow(1);
    std::vector<uint8_t> broadcast(9, 1);
    AppendWide(broadcast, u"Hi");
    std::vector<uint8_t> named = Words({1, 0});
    AppendWide(named, u"Killer");
    std::vector<uint8_t> own;
    AppendWide(own, u"Own");
    std::vector<uint8_t> pins = Words({1, 2u << 12, 0});
    std::vector<uint8_t> city = Words({7, 2});
    city.insert(city.end(), {'A', 0, 'B', 0});
    const std::vector<uint8_t> pair = {1, 0, 0, 0, 'a', 0, 1, 0, 0, 0, 'b', 0};
    auto withName = [](std::vector<uint8_t> head)
    {
        head.insert(head.end(), {0x41, 0});
        return head;
    };
    const struct
    {
        int id, p1, p2, p3;
        std::vector<uint8_t> data;
    } rows[] = {
        {7, 0, 0, 0, broadcast},
        {13256, 10, 0, 0, Words({11})},
        {13256, 0, 0, 0, own},
        {13372, 0, 0, 0, Words({11, 12})},
        {13372, 1, 0, 0, Words({0, 0x41})},
        {13515, 1, 0, 0, Words({1, 2, 3, 4, 5})},
        {13702, 1, 0, 0, named},
        {13702, 2, 0, 0, own},
        {13737, 1, 2, 0, Words({5})},
        {13753, 3, 0, 0, pins},
        {13763, 3, 0, 0, city},
        {13763, 4, 1, 0, city},
        {13763, 5, 1, 0, Words({1, 2})},
        {13767, 0, 2, 0, pair},
        {13767, 2, 0, 0, Words({1, 2})},
        {13703, 1, 0, 6, {1, 2, 'A', 0, 'B', 0}},
        {13578, 1, 0, 0, withName(Words({1, 2, 0, 1u << 12}))},
        {13580, 0, 1, 1, withName(Words({1, 0, 0, 0, 2, 1u << 19, 1}))},
        {13580, 0, 1, 2, withName(Words({1, 2, 1u << 13}))},
    };
    for (const auto& r : rows)
    {
        for (size_t cut = 0; cut < r.data.size(); ++cut)
        {
            const std::vector<uint8_t> bytes(r.data.begin(), r.data.begin() + static_cast<std::ptrdiff_t>(cut));
            std::unique_ptr<uint8_t[]> exact(cut ? new uint8_t[cut] : nullptr);
            if (cut) std::memcpy(exact.get(), bytes.data(), cut);
            PlayerDataMsgCallBack(r.id, r.p1, r.p2, r.p3, exact.get(), static_cast<int>(cut), nullptr);
        }
    }
    EXPECT_TRUE(Balls().empty());
    EXPECT_TRUE(chat.GetChatData().GetLines().empty());
    EXPECT_EQ(radar.GetMapView().flash[4].kind, 0);
    EXPECT_TRUE(radar.GetPushpins().empty());
    EXPECT_TRUE(list.GetPushpins().empty());
    EXPECT_TRUE(info.GetHolder().strName.empty());
    EXPECT_TRUE(info.GetCorps().empty());
    EXPECT_TRUE(info.GetSchedule().empty());
    EXPECT_TRUE(tally.GetFirstName().empty());
    EXPECT_EQ(tally.GetSecondScore(), 0);
    EXPECT_TRUE(GetCompetitionData().GetTeams().empty());
    EXPECT_TRUE(GetCompetitionData().GetPlayers().empty());
    EXPECT_TRUE(GetCompetitionData().GetWeekPoints().empty());
}
}  // namespace

namespace
{
TEST_F(CombatNotices, RadarVipMarksReachThePlayerDataAndTheRadar)
{
    CNUIRadar radar;
    const_cast<SRadarMapView&>(radar.GetMapView()).AddSceneEntry(5, 100.0f, 200.0f);
    auto marks = [&radar] { return radar.GetMapView().vips.size(); };
    const std::vector<uint8_t> list = Words({0, 1, 42, 0, 0, 0xFFFFFFFFu, 0});
    Send(13373, 5, 0, 0, list);  // p2 0: nothing
    EXPECT_EQ(m_data->GetRadarVipListChainBySceneID(5), nullptr);
    EXPECT_EQ(marks(), 0u);
    std::vector<uint8_t> longer = list;  // one byte past the counted record: read as counted
    longer.push_back(0x7F);
    Send(13373, 5, 1, 0, longer);
    ASSERT_NE(m_data->GetRadarVipListChainBySceneID(5), nullptr);
    EXPECT_EQ(m_data->GetRadarVipListChainBySceneID(5)->GetCount(), 1);
    Send(13373, 5, 1, 0, std::vector<uint8_t>(list.begin(), list.end() - 1));  // cut: refused, kept
    EXPECT_EQ(m_data->GetRadarVipListChainBySceneID(5)->GetCount(), 1);
    Send(13373, 5, 1, 0, Words({0, 0}));  // an empty list empties it
    EXPECT_EQ(m_data->GetRadarVipListChainBySceneID(5)->GetCount(), 0);
    Send(13373, 5, 1, 0, list);
    EXPECT_EQ(m_data->GetRadarVipListChainBySceneID(5)->GetCount(), 1);
    Send(13374, 5, 0, 0, Words({43, 0, 0, 0, 0}));
    EXPECT_EQ(m_data->GetRadarVipListChainBySceneID(5)->GetCount(), 2);
    Send(13375, 5, 0, 0, Words({42}));
    ASSERT_EQ(m_data->GetRadarVipListChainBySceneID(5)->GetCount(), 1);
    EXPECT_EQ(m_data->GetRadarVipListChainBySceneID(5)->VipList.front().nID, 43);
    ASSERT_EQ(marks(), 1u);  // the radar rebuilt its marks from the chain
    EXPECT_EQ(radar.GetMapView().vips[0].crid, 43u);
    EXPECT_EQ(radar.GetMapView().vips[0].x, 100.0f);
    EXPECT_EQ(radar.GetMapView().vips[0].slot, 12);
}
}  // namespace
