#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/commands/KvCmdCentral.h"
#include "rules/front/HostMessageQueue.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/social/KVFriend.h"
#include "rules/operators/HostMessages.h"
#include "rules/records/CommandToGSInfoBody.h"
#include "rules/records/TeamMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"

namespace
{
using kvtest::Bytes;
using testing::ElementsAre;
using testing::IsEmpty;

// A message of another server as the sending side builds it.
struct OtherGSSent
{
    int type;
    int target;
    int word0;
    int command;
    std::vector<uint8_t> body;
};

class OtherServerTest : public testing::Test
{
protected:
    static constexpr int kOwnLength = INT32_MIN;

    OtherServerTest()
    {
        KV_ReleaseMessageQueue();
        CTeamMng::m_pTeamMng = &m_teams;
        m_room = m_world.Room(40);
        m_host.answers[KV_MSG_TO_OTHER_SERVER] = [this](const std::vector<int>& words)
        {
            const auto* record = kvtest::RecordingHost::Address<SCommandToGSInfo>(words, 0);
            const uint8_t* body = record->Body.byUserBuf;
            m_sent.push_back({record->wKind, record->wTargetServer, record->Body.nWord0, record->Body.nCommandID,
                              std::vector<uint8_t>(body, body + record->Body.GetUserBufLen())});
        };
    }
    ~OtherServerTest() override
    {
        CTeamMng::m_pTeamMng = m_savedTeams;
        KV_ReleaseMessageQueue();
    }

    // Host command 2020 with the record; the length field says `user` user bytes (the
    // given bytes by default).
    void Send(int kind, const Bytes& user, int length = kOwnLength)
    {
        SCommandToGSInfo record;
        std::memset(static_cast<void*>(&record), 0xCD, sizeof(record));
        const auto& bytes = user.vec();
        std::memcpy(record.Body.byUserBuf, bytes.data(), std::min<size_t>(bytes.size(), 450));
        record.Body.nCommandID = kind;
        record.Body.nLength = length != kOwnLength ? length : static_cast<int>(bytes.size()) + 8;
        SendRecord(&record);
    }
    void SendRecord(SCommandToGSInfo* record)
    {
        int words[2] = {};
        SetHostParamAddress(words, record);
        m_host.SendMessageA(MSG_SCOPE_SCENE, 2020, words, 2, nullptr, -1);
    }

    kvtest::FormulaParaGuard m_para;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CTeamMng* m_savedTeams = CTeamMng::m_pTeamMng;  // the library's own, given back at the end
    CTeamMng m_teams;
    CKVRoom* m_room = nullptr;
    std::vector<OtherGSSent> m_sent;
};

TEST_F(OtherServerTest, ANullRecordIsLoggedAndBadLengthsAreRefusedWhole)
{
    kvtest::ErrorLogCapture capture;
    SendRecord(nullptr);
    EXPECT_THAT(capture.Texts(), ElementsAre("Error： 服务器间传输消息异常<3>！"));

    // A valid price record under lengths outside 8..458 changes nothing.
    gFormulaParaSet.m_fNationPricePara[1] = 1.0f;
    for (int length : {7, 0, -1000, 459, 100000})
    {
        Send(4906, Bytes().i32(1).f32(3.0f), length);
        EXPECT_FLOAT_EQ(gFormulaParaSet.m_fNationPricePara[1], 1.0f) << length;
    }
    Send(4906, Bytes().i32(1).f32(3.0f), 16);
    EXPECT_FLOAT_EQ(gFormulaParaSet.m_fNationPricePara[1], 3.0f);
}

TEST_F(OtherServerTest, NationPriceCoefficients)
{
    struct Case
    {
        int country;
        float value;
        float stored[3];
    };
    const Case cases[] = {
        {0, 0.05f, {0.1f, 1, 1}}, {2, 2.5f, {1, 1, 2.5f}}, {1, 0.1f, {1, 0.1f, 1}},
        {3, 5.0f, {1, 1, 1}},     {-1, 5.0f, {1, 1, 1}},
    };
    for (const Case& c : cases)
    {
        for (float& v : gFormulaParaSet.m_fNationPricePara) v = 1.0f;
        Send(4906, Bytes().i32(c.country).f32(c.value));
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(gFormulaParaSet.m_fNationPricePara[i], c.stored[i]) << c.country << " " << i;
    }
    kvtest::ErrorLogCapture capture;
    Send(4906, Bytes().i32(0).u16(0));
    EXPECT_THAT(capture.Texts(), ElementsAre("Warning： 得到国家的价格系数出错！数据长度不对！"));
    EXPECT_THAT(m_sent, IsEmpty());  // nothing travels back
}

TEST_F(OtherServerTest, TeamKindsReportMissingTeamsAndBoundTheMemberCount)
{
    {
        kvtest::ErrorLogCapture capture;
        Send(4001, Bytes().i32(77).i32(1).i32(-1).i32(900));
        Send(4005, Bytes().i32(77).i32(900));
        Send(4007, Bytes().i32(77).i32(900));
        Send(4008, Bytes().i32(77).i32(900));
        Send(4001, Bytes().i32(77).i32(1).i32(-1));  // short: silent
        EXPECT_THAT(capture.Texts(),
                    ElementsAre("Error： NMC_COMMANDTOGS_TEAM_UPDATE_MEMBER 队伍没有找到！队伍ID<77>",
                                "Error： NMC_COMMANDTOGS_TEAM_DEL_TEAM_MEMBER 队伍没有找到！队伍ID<77>",
                                "Error： NMC_COMMANDTOGS_TEAM_SEND_MSG_FOR_ADD 队伍没有找到！队伍ID<77>",
                                "Error： NMC_COMMANDTOGS_TEAM_DEL_REWARD_TASK 队伍没有找到！队伍ID<77>"));
    }

    // 4003 says 19 members but carries two: the two are read, nothing behind them.
    Bytes all;
    all.i32(19).i32(77).i32(901).i32(1).fill(0, 64).i32(5);
    all.i32(1).i32(-1).i32(901).i32(2).i32(-1).i32(902);
    Send(4003, all);
    CTeam* team = m_teams.GetTeamByID(77);
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->GetLeaderGlobleID(), 901u);
    EXPECT_EQ(team->GetPrestige(), 5);
    EXPECT_EQ(team->GetMemberNum(), 2);
    EXPECT_EQ(team->IsInSameServer(), 0);

    // The header alone (count -1) keeps the members.
    Send(4003, Bytes().i32(-1).i32(77).i32(902).i32(1).fill(0, 64).i32(6));
    EXPECT_EQ(team->GetMemberNum(), 2);
    EXPECT_EQ(team->GetLeaderGlobleID(), 902u);

    Send(4001, Bytes().i32(77).i32(3).i32(-1).i32(903));
    EXPECT_EQ(team->IsMember(903), 1);
    Send(4005, Bytes().i32(77).i32(903));
    EXPECT_EQ(team->IsMember(903), 0);
    {
        kvtest::ErrorLogCapture capture;
        Send(4007, Bytes().i32(77).i32(905));
        Send(4007, Bytes().i32(77).i32(902));
        EXPECT_THAT(capture.Texts(),
                    ElementsAre("Error： NMC_COMMANDTOGS_TEAM_SEND_MSG_FOR_ADD 不是队伍成员！GID<905>",
                                "Error： NMC_COMMANDTOGS_TEAM_SEND_MSG_FOR_ADD 角色没有找到！GID<902>"));
    }
    Send(4004, Bytes().i32(77));
    EXPECT_EQ(m_teams.GetTeamByID(77), nullptr);
}

TEST_F(OtherServerTest, RollMessagesNeedTheirWholeTextInTheUserBytes)
{
    CKVPlayer* inScene = m_world.Player(11, 111, m_room);
    CKVPlayer* other = m_world.Player(12, 112, m_world.Room(41));
    inScene->SetInt(135, 2);
    other->SetInt(135, 1);
    struct Case
    {
        int mode;
        int value;
        int count;  // i34: the size is count * 2 + 6
        std::vector<int> receivers;
    };
    const Case cases[] = {
        {1, 40, 214, {11}},  // 434 bytes end exactly with the user bytes
        {1, 40, 215, {}},    // 436 bytes would pass them
        {1, 40, 222, {}},    // 450 bytes: inside the limit, but past the record
        {1, 40, 223, {}},   {0, 1, 3, {12}}, {0, 2, 3, {11}}, {1, 41, -3, {}}, {2, 40, 3, {}},
    };
    for (const Case& c : cases)
    {
        m_host.clientPacks.clear();
        Bytes user;
        user.i32(c.mode).u16(0x1234).u16(0).u16(9).u16(0).i32(c.value).i32(c.count);
        const int size = c.count * 2 + 6;
        const int body = std::min(std::max(size - 4, 0), 450 - 20);
        user.fill('a', static_cast<size_t>(body));
        Send(4908, user);
        std::vector<int> got;
        for (const auto& pack : m_host.PacksOf(13372))
        {
            got.push_back(pack.netID);
            EXPECT_EQ(pack.p1, 17);
            EXPECT_EQ(pack.p2, 9);
            EXPECT_EQ(pack.p3, 0x1234);
            EXPECT_EQ(static_cast<int>(pack.body.size()), size);
        }
        EXPECT_EQ(got, c.receivers) << c.mode << " " << c.count;
    }
}

TEST_F(OtherServerTest, SceneBroadcastAsksTheHostOncePerSceneItFinds)
{
    m_world.Player(11, 111, m_room);
    m_world.Player(12, 112, m_room);
    m_world.Player(13, 113, m_world.Room(777));
    std::vector<int> asked;
    m_host.answers[1082] = [&](const std::vector<int>& words)
    {
        ASSERT_EQ(words.size(), 5u);
        int* answer = kvtest::RecordingHost::Address<int>(words, 0);
        EXPECT_EQ(*answer, words[2]);
        asked.push_back(words[2]);
        *answer = words[2] == 40 ? 3 : -1;
    };
    const Bytes user = Bytes().i32(0).i32(3).i32(112).u16(2).u16(0).u16(0xBEEF);
    Send(4905, user);
    Send(4905, user);
    const auto packs = m_host.PacksOf(13372);
    ASSERT_EQ(packs.size(), 2u);
    for (const auto& pack : packs)
    {
        EXPECT_EQ(pack.netID, 11);
        EXPECT_EQ(pack.p2, 5);
        EXPECT_EQ(pack.body, (std::vector<uint8_t>{2, 0, 0, 0, 0xEF, 0xBE}));
    }
    // Scene 40 is cached after its first answer; 777 (-1) is asked every time.
    EXPECT_EQ(asked, (std::vector<int>{40, 777, 777}));
    for (const auto& m : m_host.Sent(1082)) EXPECT_EQ(m.target, 0);

    m_host.clientPacks.clear();
    Send(4905, Bytes().i32(1).i32(3).i32(0).u16(2).u16(0).u16(0));  // not from 0
    Send(4905, Bytes().i32(0).i32(3).i32(0).u16(40).u16(0));        // body past the user bytes
    EXPECT_THAT(m_host.PacksOf(13372), IsEmpty());
    EXPECT_EQ(KVCmd_GetServerIDBySceneID(-1), -1);
}

TEST_F(OtherServerTest, TextCommandsSetTheWearSwitch)
{
    gFormulaParaSet.WearOpen = 0;
    gFormulaParaSet.LetteryWeight0 = 9;
    auto text = [](char letter, const std::string& s) { return Bytes().i32(-1).i32(0).i32(0).u8(letter).str(s); };
    Send(4902, text('e', "5,1"));
    EXPECT_EQ(gFormulaParaSet.WearOpen, 1);
    EXPECT_EQ(gFormulaParaSet.LetteryWeight0, 5);
    gFormulaParaSet.WearOpen = 7;
    Send(4902, text('E', "6,1"));
    EXPECT_EQ(gFormulaParaSet.WearOpen, 7);  // already set: only the value changes
    EXPECT_EQ(gFormulaParaSet.LetteryWeight0, 6);
    Send(4902, text('E', "6"));
    Send(4902, text('E', "6,2"));
    Send(4902, text('x', "1,0"));
    Send(4902, Bytes().i32(-1).i32(0).i32(0));  // no letter
    EXPECT_EQ(gFormulaParaSet.WearOpen, 7);
    Send(4902, text('e', "3,0"));
    EXPECT_EQ(gFormulaParaSet.WearOpen, 0);
    EXPECT_EQ(gFormulaParaSet.LetteryWeight0, 0);
    // "R" needs four numbers and a place; without the ranking database nothing happens.
    Send(4902, text('r', "1,2,0,0"));
    Send(4902, text('R', "1,2,3,4"));
}

TEST_F(OtherServerTest, PrestigeRequestsAnswerAndAnswersReachTheFriendGroup)
{
    CKVPlayer* player = m_world.Player(11, 111, m_room);
    player->GetFriendGroup().SetBelongPlayer(player);
    player->SetPrestige(42.0);
    Send(4903, Bytes().i32(6).i32(111));
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(m_sent[0].command, 4904);
    EXPECT_EQ(m_sent[0].type, 4);
    EXPECT_EQ(m_sent[0].word0, 6);
    EXPECT_EQ(m_sent[0].body, Bytes().i32(6).i32(111).f32(42.0f).vec());

    SKVFriendInfo info;
    info.dwGlobleID = 222;
    info.dwUserID = 1;
    player->GetFriendGroup().AddFriend(info, FRIEND_LIST_FRIEND, 1, 0);
    Send(4904, Bytes().i32(111).i32(222).f32(7.5f));
    EXPECT_FLOAT_EQ(player->GetFriendGroup().GetFriendPrestige(222), 7.5f);

    kvtest::ErrorLogCapture capture;
    Send(4903, Bytes().i32(6));
    Send(4903, Bytes().i32(6).i32(999));
    Send(4904, Bytes().i32(111).i32(222));
    Send(4904, Bytes().i32(999).i32(222).f32(1));
    EXPECT_THAT(capture.Texts(), ElementsAre("Warning： 得到角色声望出错！数据长度不对！",
                                             "Warning： 得到角色声望出错！GlobleID<999>的角色找不到！",
                                             "Warning： 得到角色声望出错！[2]数据长度不对！",
                                             "Warning： 得到角色声望出错！[2]GlobleID<999>的角色找不到！"));
    EXPECT_EQ(m_sent.size(), 1u);
}

TEST_F(OtherServerTest, RewardTaskUpdateStopsAtTheFirstTypeWithAnotherTask)
{
    CKVPlayer* player = m_world.Player(11, 111, m_room);
    SKVPlayerRewardTaskData task12;
    task12.Update.nTaskID = 5;
    task12.TableData.nValue1 = MISSION_TYPE_12;
    SKVPlayerRewardTaskData task11;
    task11.Update.nTaskID = 7;
    task11.TableData.nValue1 = MISSION_TYPE_11;
    ASSERT_EQ(player->AddRewardMission(task12), 1);
    ASSERT_EQ(player->AddRewardMission(task11), 1);
    auto update = [](int taskID, int value)
    {
        Bytes b;
        b.i32(111).i32(0).i32(taskID).i32(taskID).i32(value);
        return b.fill(0, 48);
    };
    Send(4010, update(7, 99));  // type 12 holds task 5: stop
    EXPECT_EQ(player->GetNowRewardTask(MISSION_TYPE_11)->Update.nValue1, 0);
    EXPECT_THAT(m_host.PacksOf(13528), IsEmpty());

    Send(4010, update(5, 99));
    EXPECT_EQ(player->GetNowRewardTask(MISSION_TYPE_12)->Update.nValue1, 99);
    const auto packs = m_host.PacksOf(13528);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].p1, 2);
    EXPECT_EQ(packs[0].p2, 2);
    EXPECT_EQ(packs[0].body.size(), 56u);

    Send(4010, Bytes().i32(111).i32(0).i32(5).i32(5).i32(98));  // short
    EXPECT_EQ(player->GetNowRewardTask(MISSION_TYPE_12)->Update.nValue1, 99);
}

TEST_F(OtherServerTest, FriendFromAnotherServerIsAddedAndShown)
{
    CKVPlayer* player = m_world.Player(11, 111, m_room);
    player->GetFriendGroup().SetBelongPlayer(player);
    Bytes user;
    user.i32(111).i32(0).i32(333).i32(3).u8(0).u8(2).u8(0);
    for (char16_t c : std::u16string(u"朋友")) user.u16(c);
    user.fill(0, 36);
    ASSERT_EQ(user.vec().size(), 59u);
    Send(4101, user);
    EXPECT_TRUE(player->GetFriendGroup().IsHaveFriend(333, FRIEND_LIST_FRIEND) != 0);
    const auto packs = m_host.PacksOf(13349);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].body, std::vector<uint8_t>(user.vec().begin() + 4, user.vec().end()));

    Send(4101, Bytes().i32(111).i32(0).i32(334));  // short
    EXPECT_EQ(player->GetFriendGroup().IsHaveFriend(334, FRIEND_LIST_FRIEND), 0);
}
TEST_F(OtherServerTest, GMSummonRequestsNeedTheirWholeRecord)
{
    CKVPlayer* player = m_world.Player(11, 111, m_room);
    player->SetAlias("bob");
    auto request = [](uint32_t flags, int scene, const Bytes& target, size_t size = 40)
    {
        std::vector<uint8_t> b = Bytes().u32(flags).i32(scene).i32(5).i32(6).i32(3).vec();
        std::vector<uint8_t> t = target.vec();
        t.resize(20, 0);
        b.insert(b.end(), t.begin(), t.end());
        b.resize(size);
        Bytes out;
        for (uint8_t c : b) out.u8(c);
        return out;
    };
    const std::string zs(20, 'z');
    struct Case
    {
        const char* name;
        Bytes user;
        std::vector<std::vector<int>> placed;
        std::vector<std::string> replies;
    };
    const Case cases[] = {
        {"by global ID", request(3, 40, Bytes().i32(111)), {{player->GetActorCRID(), 1}}, {}},
        {"by alias in the scene's room", request(4, 40, Bytes().str("BOB")), {{player->GetActorCRID(), 1}}, {}},
        {"scene without a room",
         request(4, 41, Bytes().str("bob")),
         {},
         {"opt. lost", "it cann't find any object named bob"}},
        {"alias without its zero", request(4, 40, Bytes().str(zs)), {}, {"it cann't find any object named " + zs}},
        {"another scene without all", request(2, 41, Bytes().i32(111)), {}, {}},
        {"39 bytes", request(2, 40, Bytes().i32(111), 39), {}, {}},
    };
    for (const Case& c : cases)
    {
        m_host.messages.clear();
        m_host.texts.clear();
        Send(4909, c.user);
        std::vector<std::vector<int>> placed;
        for (const auto& m : m_host.Sent(1025))
        {
            EXPECT_EQ(m.target, 3) << c.name;
            placed.push_back(m.words);
        }
        EXPECT_EQ(placed, c.placed) << c.name;
        std::vector<std::string> replies;
        for (const auto& t : m_host.texts)
        {
            EXPECT_EQ(t.netID, 3) << c.name;
            replies.push_back(t.text);
        }
        EXPECT_EQ(replies, c.replies) << c.name;
    }
    EXPECT_THAT(m_sent, IsEmpty());  // a received request never travels again
}
}  // namespace
