// The GM command "change" on the GM's own attributes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gm_cmd_world.h"
#include "win32/clock.h"

namespace
{
using kvtest::GMWay;
using Lines = std::vector<std::string>;
using LogLines = std::vector<std::pair<int, std::string>>;

class KVCmdChangeTest : public kvtest::GMCmdWorld
{
protected:
    std::string Log(const std::string& detail) const
    {
        return Prefix() + "使用\"change\"指令,更改自己的" + detail + " ]";
    }
};

TEST_F(KVCmdChangeTest, FormsRefusalsAndPlainRows)
{
    for (GMWay way : {GMWay::Typed, GMWay::Client})
    {
        SCOPED_TRACE(kvtest::GMWayName(way));
        for (int n : {5, 7, 70, 71}) m_gm->SetFloat(n, 0.0f);
        const struct
        {
            std::string args;
            Lines replies;
            bool logged;
        } cases[] = {
            {"", {"list : show attribute", "modi <index> <value> <1~2>"}, false},
            {"foo 1 2", {"invalid para"}, false},
            {"modi 25 1", {"invalid para"}, true},
            {"modi 47 1", {"invalid para"}, true},
            {"modi", {"invalid para"}, true},
            {"modi 44 500", {"(44) Upper limit of HP Max. 500.000000 0.000000"}, true},
            {"modi 44 70.5 2", {"(44) Upper limit of HP Max. 500.000000 70.500000"}, true},
            {"modi 45 abc", {"(44) Upper limit of SP Max. 0.000000 0.000000"}, true},
            {"modi 39 3600.7", {"(39) Online Time 3600"}, true},
            {"modi 36 2.5", {"(36) Guilt   2.500000"}, true},
            {"modi 33 44.9", {"(33) Age 44 \r\n"}, true},
        };
        for (const auto& c : cases)
        {
            Run(way, 11079, "change", c.args);
            EXPECT_EQ(Replies(), c.replies) << c.args;
            const LogLines logs = Logs();
            if (c.logged)
                EXPECT_EQ(logs, (LogLines{{41, Log(c.replies[0])}})) << c.args;
            else
                EXPECT_TRUE(logs.empty()) << c.args;
        }
    }
    EXPECT_EQ(m_gm->GetInt(175), 3600);
    EXPECT_FLOAT_EQ(m_gm->GetPKData().fPKValue, 2.5f);
    EXPECT_EQ(m_host.SentWords(1011).back(), (std::vector<int>{10, m_gm->GetActorCRID()}));

    m_gm->SetRights(8, 0);
    Run(GMWay::Typed, 11079, "change", "modi 44 1");
    EXPECT_TRUE(Replies().empty());
    EXPECT_FLOAT_EQ(m_gm->GetFloat(5), 500.0f);
}

TEST_F(KVCmdChangeTest, CountersListAndTheMineTicket)
{
    plat::TestClock clock;
    const time_t now = 1600000000;
    clock.SetTime(now);
    // The first read of a day starts the counters of that day.
    DWORD first = 0;
    DWORD second = 0;
    m_gm->DoHowManyRewardTask(&first, &second);
    Run(GMWay::Typed, 11079, "change", "modi 43 3");
    Run(GMWay::Typed, 11079, "change", "modi 43 5 2");
    EXPECT_EQ(Replies(), (Lines{"(43) Quest Counter 3 0", "(43) Quest Counter 3 5"}));
    EXPECT_EQ(Logs().size(), 2u);

    Run(GMWay::Client, 11079, "change", "list");
    Lines lines = Replies();
    ASSERT_EQ(lines.size(), 44u);
    EXPECT_EQ(lines[0], "(1) STR  0  0 \r\n");
    EXPECT_EQ(lines[23], "(24) Run Speed 0    0 \r\n");
    EXPECT_EQ(lines[24], "(26) Luck 0  0 \r\n");
    EXPECT_EQ(Logs(), (LogLines{{41, Log(lines.back())}}));

    Run(GMWay::Typed, 11079, "change", "modi 46 30");
    Run(GMWay::Typed, 11079, "change", "modi 46 30");
    const CKVPlayer::SFunctionalItem* ticket = m_gm->GetFunctionalItem(440012);
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(ticket->tEnd - ticket->tStart, 60 * 86400);
    Replies();
    Run(GMWay::Typed, 11079, "change", "list");
    lines = Replies();
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines.back().rfind("(46) Acceptable time of the monthly ticket in mine ", 0), 0u);
}
}  // namespace
