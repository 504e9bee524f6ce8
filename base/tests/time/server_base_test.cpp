#include "base/time/ServerBase.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/time/TimeMonitor.h"
#include "win32/clock.h"

namespace
{
class TestServer : public IServerBase
{
public:
    void FastLogic() override
    {
        ++fast;
        sawInFast = IsInFastLogic();
        if (reenter) inner = TryFastLogic();
    }
    void SlowLogic() override { ++slow; }

    int fast = 0;
    int slow = 0;
    int sawInFast = 0;
    bool reenter = false;
    int inner = -1;
};

class ServerBaseTest : public ::testing::Test
{
protected:
    void SetUp() override { CTimeMonitor::InitArray(); }
    void TearDown() override { CTimeMonitor::InitArray(); }

    plat::TestClock m_time;
    TestServer m_server;  // built on the frozen clock
};

TEST_F(ServerBaseTest, RatesAreClampedAndPeriodsTruncated)
{
    EXPECT_EQ(IServerBase::GetServer(), &m_server);
    EXPECT_FLOAT_EQ(m_server.GetFastLogicFpsLimit(), 20.0f);
    EXPECT_FLOAT_EQ(m_server.GetSlowLogicFpsLimit(), 8.0f);
    EXPECT_EQ(m_server.GetFastLogicFPS(), 1.0f);
    EXPECT_EQ(m_server.GetSlowLogicFPS(), 1.0f);

    const struct
    {
        bool fast;
        float rate;
        float period;  // ms
    } cases[] = {
        {true, 300, 10},       {true, 30, 33},       {true, 0.5f, 1000}, {true, 100, 10},
        {false, 0.01f, 10000}, {false, 0.1f, 10000}, {false, 100, 20},   {false, 3, 333},
    };
    for (const auto& c : cases)
    {
        if (c.fast)
        {
            m_server.SetFastLogicFpsLimit(c.rate);
            EXPECT_FLOAT_EQ(m_server.GetFastLogicFpsLimit(), 1000.0f / c.period) << c.rate;
        }
        else
        {
            m_server.SetSlowLogicFpsLimit(c.rate);
            EXPECT_FLOAT_EQ(m_server.GetSlowLogicFpsLimit(), 1000.0f / c.period) << c.rate;
        }
    }
}

TEST_F(ServerBaseTest, FastFramesKeepTheirPeriodWithACarry)
{
    const struct
    {
        uint64_t ms;  // since the previous call
        int ran;
    } steps[] = {
        {50, 0},    // exactly one period is not yet due
        {1, 1},     // 1 ms late: carried
        {48, 0},    //
        {1, 0},     // 49 ms: not past the shortened period
        {1, 1},     //
        {1000, 1},  // a stall: the carry is at most one period
        {0, 0},     //
        {1, 1},     //
        {49, 0},    //
        {1, 1},     //
    };
    int ran = 0;
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        m_time.Advance(steps[i].ms);
        EXPECT_EQ(m_server.TryFastLogic(), steps[i].ran) << "step " << i;
        ran += steps[i].ran;
    }
    EXPECT_EQ(m_server.fast, ran);
    EXPECT_EQ(m_server.GetFastLogicRef(), static_cast<DWORD>(ran));
    EXPECT_EQ(m_server.slow, 0);
    // Every call ran under its time monitor.
    EXPECT_EQ(CTimeMonitor::m_aTimeNode[TMT_SERVER_TRY_FAST_LOGIC].dwCount.load(), std::size(steps));

    // 33 ms periods, less the 1 ms carried.
    m_server.SetFastLogicFpsLimit(30);
    m_time.Advance(32);
    EXPECT_EQ(m_server.TryFastLogic(), 0);
    m_time.Advance(1);
    EXPECT_EQ(m_server.TryFastLogic(), 1);
}

TEST_F(ServerBaseTest, SlowFramesArePacedTheSameWay)
{
    m_time.Advance(125);
    EXPECT_EQ(m_server.TrySlowLogic(), 0);
    m_time.Advance(1);
    EXPECT_EQ(m_server.TrySlowLogic(), 1);
    m_time.Advance(124);
    EXPECT_EQ(m_server.TrySlowLogic(), 0);
    m_time.Advance(1);
    EXPECT_EQ(m_server.TrySlowLogic(), 1);
    EXPECT_EQ(m_server.slow, 2);
    EXPECT_EQ(m_server.GetSlowLogicRef(), 2u);
    EXPECT_EQ(m_server.fast, 0);
    EXPECT_EQ(CTimeMonitor::m_aTimeNode[TMT_SERVER_TRY_FAST_LOGIC].dwCount.load(), 0u);
}

TEST_F(ServerBaseTest, NoReentryIntoTheFastFrame)
{
    m_server.reenter = true;
    m_time.Advance(51);
    EXPECT_EQ(m_server.TryFastLogic(), 1);
    EXPECT_EQ(m_server.sawInFast, 1);
    EXPECT_EQ(m_server.inner, 0);
    EXPECT_EQ(m_server.IsInFastLogic(), 0);
    EXPECT_EQ(m_server.fast, 1);
    // The refused inner call opened no time monitor.
    EXPECT_EQ(CTimeMonitor::m_aTimeNode[TMT_SERVER_TRY_FAST_LOGIC].dwCount.load(), 1u);
}

TEST_F(ServerBaseTest, MeasuredRateOverTwentyFourFrames)
{
    // A steady 50 ms pace: the first frame is 1 ms late, then every 50 ms.
    for (int i = 0; i < 24; ++i)
    {
        EXPECT_EQ(m_server.GetFastLogicFPS(), 1.0f) << i;
        m_time.Advance(i == 0 ? 51 : 50);
        ASSERT_EQ(m_server.TryFastLogic(), 1) << i;
    }
    EXPECT_NEAR(m_server.GetFastLogicFPS(), 24000.0f / 1201.0f, 1e-3);
    // The next round starts afresh.
    for (int i = 0; i < 24; ++i)
    {
        m_time.Advance(100);
        ASSERT_EQ(m_server.TryFastLogic(), 1) << i;
    }
    EXPECT_NEAR(m_server.GetFastLogicFPS(), 10.0f, 1e-3);
}

TEST(ServerBase, InstancePointerFollowsTheServer)
{
    auto server = std::make_unique<TestServer>();
    EXPECT_EQ(IServerBase::GetServer(), server.get());
    server.reset();
    EXPECT_EQ(IServerBase::GetServer(), nullptr);
}
}  // namespace
