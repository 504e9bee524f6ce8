// The play-time guard: the entry check, the host's level notices, the guard state from the
// minutes played with its cautions, dismissal of hirelings and the kick list.
#include <gtest/gtest.h>

#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/front/KVCore.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
using Words = std::vector<int>;

class PlayerGuardTest : public testing::Test
{
protected:
    PlayerGuardTest()
    {
        CORE_Init();
        m_clock.SetTime(1700000000);
        m_clock.SetTickCount(1000000);
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
        sFormulaParamenter_GUARD_ENABLE = 1;
        sFormulaParamenter_FORCELEAVE = 0;
        sFormulaParamenter_NOCHAT = 0;
        sFormulaParamenter_REBATE_TIME = 0;
        sFormulaParamenter_FOOTLE_TIME = 0;
        sFormulaParamenter_CAUTION_NORMAL = 0;
        sFormulaParamenter_CAUTION_REBATE = 0;
        sFormulaParamenter_CAUTION_FOOTLE = 0;
        m_player = m_world.Player(3, 900);
        CKVPlayer::ProcessKickList();
        m_host.messages.clear();
    }
    ~PlayerGuardTest() override
    {
        CKVPlayer::ProcessKickList();
        CKVOperatorMng::m_pKVOperatorMng = nullptr;
        sFormulaParamenter_GUARD_ENABLE = m_saved[0];
        sFormulaParamenter_FORCELEAVE = m_saved[1];
        sFormulaParamenter_NOCHAT = m_saved[2];
        sFormulaParamenter_REBATE_TIME = m_saved[3];
        sFormulaParamenter_FOOTLE_TIME = m_saved[4];
        sFormulaParamenter_CAUTION_NORMAL = m_saved[5];
        sFormulaParamenter_CAUTION_REBATE = m_saved[6];
        sFormulaParamenter_CAUTION_FOOTLE = m_saved[7];
    }

    // The packs of the guard (13768 and 13769) as {id, first, second}.
    std::vector<Words> GuardPacks() const
    {
        std::vector<Words> out;
        for (const auto& pack : m_host.PacksOf(13768)) out.push_back({13768, pack.p1, pack.p2});
        for (const auto& pack : m_host.PacksOf(13769)) out.push_back({13769, pack.p1, pack.p2});
        return out;
    }
    std::vector<Words> Kicks()
    {
        m_host.messages.clear();
        CKVPlayer::ProcessKickList();
        return m_host.SentWords(1067);
    }
    // A listed hireling person of the player.
    CKVPerson* Hireling()
    {
        CKVPerson* hireling = m_world.Person();
        SHirelingInfo info;
        info.dwCRID = static_cast<DWORD>(hireling->ID());
        m_player->GetAllHirelingCRID().push_back(info);
        return hireling;
    }

    int m_saved[8] = {sFormulaParamenter_GUARD_ENABLE,   sFormulaParamenter_FORCELEAVE,
                      sFormulaParamenter_NOCHAT,         sFormulaParamenter_REBATE_TIME,
                      sFormulaParamenter_FOOTLE_TIME,    sFormulaParamenter_CAUTION_NORMAL,
                      sFormulaParamenter_CAUTION_REBATE, sFormulaParamenter_CAUTION_FOOTLE};
    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    plat::TestClock m_clock;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVOperatorMng m_mng;
    CKVPlayer* m_player = nullptr;
};

TEST_F(PlayerGuardTest, SwitchedOffEveryEntryPointResetsTheStateSilently)
{
    sFormulaParamenter_GUARD_ENABLE = 0;
    m_player->SetInt(209, 500);
    m_player->SetInt(210, 2);
    EXPECT_EQ(m_player->EnterGameEnthralmentEx(), 0);
    EXPECT_EQ(m_player->GetInt(210), 0);
    m_player->SetInt(210, 1);
    m_player->LogicEnthralmentEx(0, 0, 5);
    EXPECT_EQ(m_player->GetInt(210), 0);
    m_player->SetInt(210, 2);
    m_player->LogicEnthralmentGuard();
    EXPECT_EQ(m_player->GetInt(210), 0);
    EXPECT_TRUE(m_host.clientPacks.empty());
    EXPECT_TRUE(Kicks().empty());
}

TEST_F(PlayerGuardTest, EntryAllowsUpTo175MinutesAndUnguardedAccounts)
{
    struct Case
    {
        int minutes;
        int result;
        std::vector<Words> packs;
        size_t kicks;
    };
    const Case cases[] = {
        {-1, 0, {{13769, 1, 0}}, 0},
        {175, 0, {{13769, 1, 0}}, 0},
        {176, 1, {{13768, 1, 5}, {13769, 0, 0}}, 1},
    };
    for (const Case& c : cases)
    {
        m_host.clientPacks.clear();
        m_player->GetAllHirelingCRID().clear();
        CKVPerson* hireling = Hireling();
        m_player->SetInt(209, c.minutes);
        EXPECT_EQ(m_player->EnterGameEnthralmentEx(), c.result) << c.minutes;
        EXPECT_EQ(GuardPacks(), c.packs) << c.minutes;
        // A killed hireling is destroyed: gone from the world, or marked killed.
        const int killed = !m_world.Holds(hireling) || hireling->IsHaveKill() ? 1 : 0;
        EXPECT_EQ(killed, c.result) << c.minutes;
        const auto kicks = Kicks();
        ASSERT_EQ(kicks.size(), c.kicks) << c.minutes;
        if (c.kicks)
        {
            EXPECT_EQ(kicks[0], (Words{3, 0, 1, 11}));
        }
    }
}

TEST_F(PlayerGuardTest, UnguardedAccountIsNeverEvaluated)
{
    m_player->SetInt(209, -1);
    EXPECT_EQ(m_player->LogicEnthralmentTime(), 0);
    m_player->LogicEnthralmentEx(0, 0, 5);
    EXPECT_TRUE(m_host.messages.empty());
    EXPECT_TRUE(Kicks().empty());
    m_player->SetInt(209, 30);
    EXPECT_EQ(m_player->LogicEnthralmentTime(), 1);
    const auto asks = m_host.Sent(1105);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].words, (Words{3, 900, 0}));
    EXPECT_EQ(asks[0].target, 3);
}

TEST_F(PlayerGuardTest, LevelNoticesGoOnceUntilALowerLevelClearsThem)
{
    m_player->SetInt(209, 100);
    for (int level : {2, 2, 1, 0, 2, 3, 3}) m_player->LogicEnthralmentEx(0, 0, level);
    EXPECT_EQ(GuardPacks(), (std::vector<Words>{{13768, 1, 4}, {13768, 1, 3}, {13768, 1, 4}, {13768, 1, 5}}));
    EXPECT_TRUE(Kicks().empty());

    // From level 4 every call dismisses and appends a kick.
    CKVPerson* hireling = Hireling();
    m_player->LogicEnthralmentEx(0, 0, 5);
    m_player->LogicEnthralmentEx(0, 0, 4);
    EXPECT_TRUE(!m_world.Holds(hireling) || hireling->IsHaveKill()) << "killed, and destroyed with it";
    EXPECT_EQ(Kicks(), (std::vector<Words>{{3, 0, 1, 11}, {3, 0, 1, 11}}));
    EXPECT_TRUE(Kicks().empty());  // the list was emptied
}

TEST_F(PlayerGuardTest, GuardStateAndCautionsFollowTheMinutesPlayed)
{
    sFormulaParamenter_REBATE_TIME = 180;
    sFormulaParamenter_FOOTLE_TIME = 300;
    sFormulaParamenter_CAUTION_NORMAL = 60;
    sFormulaParamenter_CAUTION_REBATE = 30;
    sFormulaParamenter_FORCELEAVE = 330;
    m_player->SetInt(209, 0);
    CKVPerson* hireling = Hireling();
    std::vector<Words> expected;
    for (int minute = 0; minute <= 330; minute += 10)
    {
        m_player->LogicEnthralmentGuard();
        m_clock.Advance(10 * 60000);
        if (minute == 0) continue;  // quotient 0 is the stored one
        if (minute < 180 && minute % 60 == 0) expected.push_back({13768, 1, minute});
        if (minute == 180) expected.push_back({13768, 0, 1});
        if (minute >= 180 && minute < 300 && minute % 30 == 0) expected.push_back({13768, 1, minute});
        if (minute == 300) expected.push_back({13768, 0, 2});
        if (minute == 300) expected.push_back({13768, 1, 300});  // the no-gains mark
    }
    EXPECT_EQ(GuardPacks(), expected);
    EXPECT_EQ(m_player->GetInt(210), 2);
    EXPECT_TRUE(!m_world.Holds(hireling) || hireling->IsHaveKill()) << "killed, and destroyed with it";
    EXPECT_EQ(Kicks(), (std::vector<Words>{{3, 0, 1, 11}}));  // minute 330 only
}

TEST_F(PlayerGuardTest, GuardMinutesUseTheWrappingTickDifference)
{
    sFormulaParamenter_REBATE_TIME = 2;
    m_clock.SetTickCount(0xFFFFFFFFull - 30000);
    CKVPlayer* player = m_world.Player(4, 901);
    player->SetInt(209, 0);
    m_clock.Advance(150000);  // past the wrap: 2.5 minutes
    player->LogicEnthralmentGuard();
    EXPECT_EQ(player->GetInt(210), 1);
}

TEST_F(PlayerGuardTest, KickRoleAndWallowState)
{
    m_player->KickRole();
    EXPECT_EQ(m_host.SentWords(1067), (std::vector<Words>{{3, 0, 1, 1}}));
    EXPECT_EQ(m_host.Sent(1067)[0].target, -1);
    for (int state : {0, 1, 2})
    {
        for (int minutes : {-1, 10})
        {
            m_player->SetInt(210, state);
            m_player->SetInt(209, minutes);
            EXPECT_EQ(m_player->IsWallowPlayer(), state != 0 && minutes != -1) << state << " " << minutes;
        }
    }
}
}  // namespace
