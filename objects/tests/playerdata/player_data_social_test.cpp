#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/game_obj_test_env.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/ResBuilder.h"
#include "quillet/TextRes.h"
#include "system/core/SysGlobals.h"
#include "system/tests/core/test_module_mng.h"
#include "system/tests/input/test_checker.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
// The kit's text for a scene that forbids teams, loaded for the tests.
constexpr uint32_t kNoTeamsHere = 60860;

struct SocialNotice
{
    int kind, a, b, c;
    std::u16string text;
    bool operator==(const SocialNotice& o) const
    {
        return kind == o.kind && a == o.a && b == o.b && c == o.c && text == o.text;
    }
};

std::vector<SocialNotice>& SocialNotices()
{
    static std::vector<SocialNotice> notices;
    return notices;
}

void RecordSocialNotice(int kind, int a, int b, int c, const char* text, const char16_t*, int)
{
    SocialNotices().push_back(
        {kind, a, b, c, text && kind == 4 ? std::u16string(reinterpret_cast<const char16_t*>(text)) : u""});
}

class PlayerDataSocialTest : public ::testing::Test
{
protected:
    PlayerDataSocialTest() : m_savedMode(g_SysGobals.nRunMode)
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_mng.EnterState(MODULE_GAME);
        systest::DrainSysMsgQueue();
        SocialNotices().clear();
        m_data.SetUICallBackFunc(&RecordSocialNotice);
        std::string error;
        EXPECT_TRUE(quillet::WriteRes(m_texts.File("texts.bin").c_str(), {{kNoTeamsHere, u"No teams here."}}, error))
            << error;
        EXPECT_GT(Quillet_LoadRes(m_texts.File("texts.bin").c_str()), 0);
    }
    ~PlayerDataSocialTest() override
    {
        Quillet_UnloadRes();
        systest::DrainSysMsgQueue();
        g_SysGobals.nRunMode = m_savedMode;
    }

    long Apply(int type, DWORD crid, DWORD globalID, const char16_t* name = u"")
    {
        auto* info = new SApplyInfo;
        info->SetType(type);
        info->SetCRID(crid);
        info->SetGlobleID(globalID);
        info->SetName(name);
        const long hr = m_data.InsertApplyData(info);
        if (hr != S_OK) delete info;
        return hr;
    }
    // The queued packs as "id p1 p2 p3 body-hex".
    static std::vector<std::string> Sent()
    {
        std::vector<std::string> out;
        for (const systest::QueuedPack& pack : systest::DrainSysMsgQueue())
            out.push_back(std::to_string(pack.id) + " " + std::to_string(pack.param1) + " " +
                          std::to_string(pack.param2) + " " + std::to_string(pack.param3) + " " +
                          kvtest::Hex(std::vector<uint8_t>(pack.body.begin(), pack.body.end())));
        return out;
    }

    int32_t m_savedMode;
    kvtest::TempDir m_texts;
    systest::TestModuleMng m_mng;
    CPlayerData m_data;
};
}  // namespace

TEST_F(PlayerDataSocialTest, TheTwentiethApplicationDropsTheOldest)
{
    for (DWORD i = 0; i < 19; ++i) ASSERT_EQ(Apply(3, 100 + i, 200 + i), S_OK);
    EXPECT_EQ(Apply(3, 999, 205), E_FAIL);  // same type and global id
    ASSERT_EQ(Apply(0, 500, 600), S_OK);
    EXPECT_EQ(m_data.GetApplyNum(), 19);
    EXPECT_EQ(m_data.GetApplyData(0)->GetGlobleID(), 201u);
    EXPECT_EQ(m_data.GetApplyData(18)->GetGlobleID(), 600u);
    EXPECT_EQ(m_data.GetApplyData(19), nullptr);
    EXPECT_EQ(m_data.GetApplyData(-1), nullptr);
    EXPECT_EQ(m_data.InsertApplyData(nullptr), E_FAIL);

    EXPECT_EQ(m_data.FindApplyData(0, 203, 3), m_data.GetApplyData(2));
    EXPECT_EQ(m_data.SetApplyName(103, u"Lin"), S_OK);
    EXPECT_EQ(std::u16string(m_data.GetApplyData(2)->GetName()), u"Lin");
    EXPECT_EQ(m_data.SetApplyValueByInt(103, 3, 44), S_OK);
    EXPECT_EQ(m_data.GetApplyData(2)->GetLevel(), 44);
    EXPECT_EQ(m_data.SetApplyValueByInt(103, 4, 44), E_FAIL);
    EXPECT_EQ(m_data.SetApplyName(77, u"x"), E_FAIL);
}

TEST_F(PlayerDataSocialTest, AnswersRefusalsAndWithdrawals)
{
    Apply(0, 1, 11);
    Apply(6, 2, 12);
    Apply(3, 3, 13);
    Apply(2, 4, 14, u"Mo");
    m_data.RefuseAllApplyDataByType(0, 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"4239 0 0 65535 " + kvtest::Hex(kvtest::Bytes().u32(1).u32(11)),
                                                "4239 1 0 65535 " + kvtest::Hex(kvtest::Bytes().u32(2).u32(12))}));
    EXPECT_EQ(m_data.GetApplyNum(), 2);
    EXPECT_EQ(SocialNotices().back(), (SocialNotice{2, 59, 0, 0, u""}));

    m_data.AnswerApply(3, 13, 3, 1);
    m_data.AnswerApply(0, 13, 8, 1);
    m_data.AnswerApply(0, 13, 9, 1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"4256 1 0 0 " + kvtest::Hex(kvtest::Bytes().u32(13)),
                                                "4377 1 65535 205 " + kvtest::Hex(kvtest::Bytes().u32(13))}));
    EXPECT_EQ(m_data.GetApplyNum(), 2);

    m_data.CancelApply(1);  // the oldest: the friend request
    EXPECT_EQ(Sent(), std::vector<std::string>{"4256 0 65535 0 " + kvtest::Hex(kvtest::Bytes().u32(13))});
    m_data.ReceiveCancelApplyReturn(0, 4, 2);
    EXPECT_EQ(m_data.GetApplyNum(), 0);
    ASSERT_GE(SocialNotices().size(), 2u);
    EXPECT_EQ(SocialNotices()[SocialNotices().size() - 2], (SocialNotice{4, 42005, 0, -1, u"Mo"}));
    m_data.CancelApply(1);  // nothing left
    EXPECT_TRUE(Sent().empty());

    // A sent application is only cleared.
    SApplyInfo* sent = m_data.GetSentApply(2);
    sent->SetType(2);
    sent->SetCRID(9);
    m_data.RemoveApplyData(sent);
    EXPECT_EQ(sent->GetCRID(), 0xFFFFFFFFu);
}

TEST_F(PlayerDataSocialTest, ShieldBeAttackAndTaskLists)
{
    m_data.AddShieldByGRID(5);
    m_data.AddShieldByGRID(5);
    m_data.AddShieldByGRID(6);
    EXPECT_EQ(m_data.GetShieldList().size(), 2u);
    m_data.DelShieldByGRID(5);
    EXPECT_EQ(m_data.IsShield(5), 0);
    EXPECT_EQ(m_data.IsShield(6), 1);
    m_data.ClearShild();
    EXPECT_TRUE(m_data.GetShieldList().empty());

    const kvtest::Bytes id = kvtest::Bytes().u32(42);
    EXPECT_EQ(m_data.ReceiveUpdataBeAttackList(1, 0, id.data(), 4), S_OK);
    EXPECT_EQ(m_data.GetBeAttackList().GetCount(), 1);
    EXPECT_EQ(m_data.ReceiveUpdataBeAttackList(0, 2, id.data(), 4), S_OK);  // p2 2: nothing
    EXPECT_EQ(m_data.ReceiveUpdataBeAttackList(0, 0, id.data(), 3), S_OK);  // short: nothing
    EXPECT_EQ(m_data.GetBeAttackList().GetCount(), 1);
    m_data.ReceiveUpdataBeAttackList(0, 0, id.data(), 4);
    EXPECT_EQ(m_data.GetBeAttackList().GetCount(), 0);

    STaskUnit task;
    task.dwTaskID = 20180917;
    task.nTaskValue[0] = 3;
    task.nTaskValue[1] = 8;
    m_data.GetTaskList().push_back(task);
    task.dwTaskID = 7;
    m_data.GetTaskList().push_back(task);
    EXPECT_EQ(m_data.GetMissionValueByID(20180917), 3);
    EXPECT_EQ(m_data.GetMissionValueByID(7), 8);
    EXPECT_EQ(m_data.GetMissionValueByID(8), 0);
    m_data.SendDeleteTaskToServer(7);
    EXPECT_EQ(Sent(), std::vector<std::string>{"4379 65535 65535 65535 " + kvtest::Hex(kvtest::Bytes().u32(7))});
}

namespace
{
// Sending applications needs a local player in a scene.
class PlayerDataSentApplyTest : public PlayerDataSocialTest
{
protected:
    PlayerDataSentApplyTest()
    {
        m_world.Place(&m_me, 5.5f, 5.5f);
        m_me.OnNewObjAttrib();
        m_checker.SetCurrentPlayerCRID(m_me.GetCRID());
        systest::DrainSysMsgQueue();
    }
    objtest::World m_world{4, CODE_WORKMODE_CLIENT};
    CSoldier m_me;
    systest::TestChecker m_checker;
};
}  // namespace

TEST_F(PlayerDataSentApplyTest, SendingTwiceRepeatsTheRequestAndTeamsAreRefusedInSomeScenes)
{
    m_data.SentApplyToOther(14, 4, 2, u"Mo");
    EXPECT_EQ(Sent(), std::vector<std::string>{"4235 0 0 0 " + kvtest::Hex(kvtest::Bytes().u32(4))});
    EXPECT_EQ(m_data.GetSentApply(2)->GetSceneID(), 1u);
    const int rolls = m_data.GetRollMessageCount();
    m_data.SentApplyToOther(14, 4, 2, u"Mo");
    EXPECT_EQ(Sent().size(), 1u);
    // The repeat notice, without the confirmation.
    EXPECT_EQ(m_data.GetRollMessageCount(), rolls + 1);
    m_data.CancelSentApply(2);
    EXPECT_EQ(Sent(), std::vector<std::string>{"4235 1 0 0 " + kvtest::Hex(kvtest::Bytes().u32(14))});
    m_data.CancelSentApply(2);
    EXPECT_TRUE(Sent().empty());

    // A long name never runs past the text buffer.
    const std::u16string longName(19, u'N');
    m_data.SentApplyToOther(15, 5, 3, longName.c_str());
    EXPECT_EQ(Sent().size(), 1u);

    m_world.Scene().SetIdentity(282, &m_world.Map());
    m_data.SentApplyToOther(16, 6, 0, u"Al");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(std::u16string(m_data.GetLastRollText()), u"No teams here.");
    EXPECT_EQ(SocialNotices().back().c, 10);
}

TEST_F(PlayerDataSocialTest, APlayerLeavingTakesItsApplicationsAlong)
{
    Apply(0, 1, 11, u"Al");
    Apply(3, 2, 12);
    SApplyInfo* sent = m_data.GetSentApply(1);
    sent->SetType(1);
    sent->SetGlobleID(11);
    const kvtest::Bytes body = kvtest::Bytes().u32(0).u32(11).u32(0).u32(1);
    EXPECT_EQ(m_data.ReceiveApplyLeaveGame(body.data(), 15), E_FAIL);  // the flag is cut off
    EXPECT_EQ(m_data.GetApplyNum(), 2);
    ASSERT_EQ(m_data.ReceiveApplyLeaveGame(body.data(), 16), S_OK);
    EXPECT_EQ(m_data.GetApplyNum(), 1);
    EXPECT_EQ(sent->GetGlobleID(), 0xFFFFFFFFu);
    EXPECT_EQ(m_data.GetRollMessageCount(), 2);
    EXPECT_EQ(SocialNotices().back(), (SocialNotice{2, 59, 0, 0, u""}));
}

TEST_F(PlayerDataSocialTest, ReceivedRequestsReadTheirNamesWithinTheBody)
{
    kvtest::Bytes team;
    team.u32(0).u32(71).u32(81).u32(5).u8(0).u8(2).u16(33);
    team.u16(u'T').u16(u'o').u16(0);
    EXPECT_EQ(m_data.ReceiveApply(13173, 0, 0, 0, team.data(), 19), E_FAIL);
    EXPECT_EQ(m_data.GetApplyNum(), 0);
    ASSERT_EQ(m_data.ReceiveApply(13173, 0, 0, 0, team.data(), static_cast<int>(team.size())), S_OK);
    ASSERT_EQ(m_data.GetApplyNum(), 1);
    const SApplyInfo* entry = m_data.GetApplyData(0);
    EXPECT_EQ(entry->GetCRID(), 71u);
    EXPECT_EQ(entry->GetSceneID(), 5u);
    EXPECT_EQ(entry->GetWork(), 2);
    EXPECT_EQ(entry->GetLevel(), 33);
    EXPECT_EQ(std::u16string(entry->GetName()), u"To");

    // A friend request: the name at the odd offset 15, cut where the body ends.
    kvtest::Bytes friendReq;
    friendReq.u32(72).u32(82).u32(0).u16(0).u8(4);
    friendReq.u16(u'F').u16(u'r').u8(0x41);
    ASSERT_EQ(m_data.ReceiveApply(13356, 0xFFFF, 0, 0, friendReq.data(), static_cast<int>(friendReq.size())), S_OK);
    ASSERT_EQ(m_data.GetApplyNum(), 2);
    EXPECT_EQ(m_data.GetApplyData(1)->GetWork(), 4);
    EXPECT_EQ(std::u16string(m_data.GetApplyData(1)->GetName()).substr(0, 2), u"Fr");
    // The same request again adds nothing; an answer of 0 withdraws it.
    m_data.ReceiveApply(13356, 0xFFFF, 0, 0, friendReq.data(), static_cast<int>(friendReq.size()));
    EXPECT_EQ(m_data.GetApplyNum(), 2);
    m_data.ReceiveApply(13356, 0, 0, 0, friendReq.data(), 15);
    EXPECT_EQ(m_data.GetApplyNum(), 1);
    EXPECT_EQ(m_data.ReceiveApply(13356, 0, 0, 0, friendReq.data(), 14), E_FAIL);
    EXPECT_EQ(m_data.ReceiveApply(13999, 0, 0, 0, friendReq.data(), 14), 1);
}

TEST_F(PlayerDataSocialTest, AnswersReadTheirFixedOffsetsWithinTheBody)
{
    // A team application answered: CRID at 4, global id at 8, name at 20; a changed
    // applicant's new values at 64, 68 and 80.
    SApplyInfo* sent = m_data.GetSentApply(0);
    sent->SetType(0);
    sent->SetCRID(71);
    sent->SetGlobleID(81);
    kvtest::Bytes answer;
    answer.u32(0).u32(71).u32(81).u32(0).u32(0).u16(u'A').u16(0);
    EXPECT_EQ(m_data.ReceiveApplyReturn(13359, 0, 0, 0, answer.data(), 19), E_FAIL);
    EXPECT_EQ(sent->GetCRID(), 71u);
    kvtest::Bytes changed = answer;
    while (changed.size() < 64) changed.u8(0);
    changed.u32(72).u32(82);
    while (changed.size() < 80) changed.u8(0);
    changed.u16(u'B').u16(u'e');
    Apply(0, 71, 81, u"Al");
    EXPECT_EQ(m_data.ReceiveApplyReturn(13359, 3, 0, 0, changed.data(), 79), E_FAIL);
    ASSERT_EQ(m_data.ReceiveApplyReturn(13359, 3, 0, 0, changed.data(), static_cast<int>(changed.size())), S_OK);
    EXPECT_EQ(sent->GetCRID(), 72u);
    EXPECT_EQ(std::u16string(sent->GetName()), u"Be");
    // Refused: the application goes with the scene's text.
    answer = kvtest::Bytes().u32(0).u32(72).u32(82).u32(0).u32(0).u16(u'B').u16(0);
    ASSERT_EQ(m_data.ReceiveApplyReturn(13359, 0, 14, 0, answer.data(), static_cast<int>(answer.size())), S_OK);
    EXPECT_EQ(sent->GetCRID(), 0xFFFFFFFFu);
    EXPECT_EQ(std::u16string(m_data.GetLastRollText()), u"No teams here.B");

    // A friend answer: the name at the odd offset 15; accepted, the player becomes a friend.
    kvtest::Bytes friendAnswer;
    friendAnswer.u32(73).u32(83).u32(6).u16(0).u8(0).u16(u'F').u16(0);
    EXPECT_EQ(m_data.ReceiveApplyReturn(13349, 1, 0, 0, friendAnswer.data(), 14), E_FAIL);
    ASSERT_EQ(m_data.ReceiveApplyReturn(13349, 1, 0, 0, friendAnswer.data(), static_cast<int>(friendAnswer.size())),
              S_OK);
    EXPECT_EQ(m_data.IsFriend(83), 1);
    EXPECT_EQ(std::u16string(m_data.GetFriendList().m_Friend.vecPerson[0].szName), u"F");
    EXPECT_EQ(m_data.GetFriendList().m_Friend.vecPerson[0].dwValue, 6u);
}

TEST_F(PlayerDataSocialTest, RequestsOfKindsSevenAndEightAndTheirAnswers)
{
    kvtest::Bytes req = kvtest::Bytes().u32(90).u32(91).u32(3).u16(u'K').u16(0);
    EXPECT_EQ(m_data.ReceiveApply(13518, 1, 0, 206, req.data(), static_cast<int>(req.size())), S_OK);
    EXPECT_EQ(m_data.GetApplyNum(), 0);
    EXPECT_EQ(m_data.ReceiveApply(13518, 1, 0, 205, req.data(), 11), E_FAIL);
    ASSERT_EQ(m_data.ReceiveApply(13518, 1, 0, 205, req.data(), static_cast<int>(req.size())), S_OK);
    ASSERT_EQ(m_data.GetApplyNum(), 1);
    EXPECT_EQ(m_data.GetApplyData(0)->GetType(), 8);
    EXPECT_EQ(m_data.GetApplyData(0)->GetWork(), 3);
    m_data.ReceiveApply(13518, 1, 0, 205, req.data(), static_cast<int>(req.size()));
    EXPECT_EQ(m_data.GetApplyNum(), 1);
    // The answer removes it.
    ASSERT_EQ(m_data.ReceiveApplyReturn(13519, 9, 0, 205, req.data(), static_cast<int>(req.size())), S_OK);
    EXPECT_EQ(m_data.GetApplyNum(), 0);
    m_data.ReceiveApplyReturn(13810, 2, 0, 0, nullptr, 0);
    EXPECT_EQ(std::u16string(m_data.GetLastRollText()), u"No teams here.");
}

TEST_F(PlayerDataSocialTest, TradeRequestsByCRID)
{
    const kvtest::Bytes req = kvtest::Bytes().u32(44);
    EXPECT_EQ(m_data.ReceiveApply(13175, 0, 0, 0, req.data(), 3), E_FAIL);
    ASSERT_EQ(m_data.ReceiveApply(13175, 0, 0, 0, req.data(), 4), S_OK);
    ASSERT_EQ(m_data.GetApplyNum(), 1);
    EXPECT_EQ(m_data.GetApplyData(0)->GetType(), 2);
    EXPECT_EQ(m_data.GetApplyData(0)->GetCRID(), 44u);
    // Withdrawn by the other side.
    ASSERT_EQ(m_data.ReceiveApply(13175, 5, 0, 0, req.data(), 4), S_OK);
    EXPECT_EQ(m_data.GetApplyNum(), 0);
    // My request answered.
    SApplyInfo* sent = m_data.GetSentApply(2);
    sent->SetType(2);
    sent->SetCRID(44);
    ASSERT_EQ(m_data.ReceiveApplyReturn(13175, 3, 0, 0, req.data(), 4), S_OK);
    EXPECT_EQ(sent->GetCRID(), 0xFFFFFFFFu);
    EXPECT_EQ(m_data.ReceiveApplyReturn(13175, 1, 0, 0, req.data(), 4), 1);
}
