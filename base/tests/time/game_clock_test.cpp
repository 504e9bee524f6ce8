#include "base/time/GameClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "testing/base/error_log_capture.h"
#include "win32/clock.h"

using ::testing::_;
using ::testing::ElementsAre;

namespace
{
// The clock counts from its first reading in the process; take it before the test clock is
// frozen and moved, so that later tests on the real clock never read behind it.
struct FirstReading
{
    FirstReading()
    {
        CGameClock probe;
        probe.StartAppClock(1);
        probe.Run();
    }
};

class GameClockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_clock.StartAppClock(1);
        m_clock.PassLogicFrame();
        m_clock.PassDisplay();
    }

    // One pass of a main loop after `ms` milliseconds.
    void Pass(uint64_t ms)
    {
        m_time.Advance(ms);
        m_clock.Run();
    }

    struct Step
    {
        uint64_t ms;    // time since the previous step
        float rate;     // < 0: the call without arguments
        int force;      // display only
        int pass;       // expected answer
        float elapsed;  // expected elapsed time when the frame passed
    };

    void RunLogic(const std::vector<Step>& steps)
    {
        for (size_t i = 0; i < steps.size(); ++i)
        {
            const Step& s = steps[i];
            Pass(s.ms);
            const int pass = s.rate < 0 ? m_clock.PassLogicFrame() : m_clock.PassLogicFrame(s.rate);
            EXPECT_EQ(pass, s.pass) << "step " << i;
            if (pass)
            {
                EXPECT_NEAR(m_clock.GetAbsLogicElapsedTime(), s.elapsed, 2e-5) << "step " << i;
            }
        }
    }

    void RunDisplay(const std::vector<Step>& steps)
    {
        for (size_t i = 0; i < steps.size(); ++i)
        {
            const Step& s = steps[i];
            Pass(s.ms);
            const int pass = s.rate < 0 ? m_clock.PassDisplay() : m_clock.PassDisplay(s.rate, s.force);
            EXPECT_EQ(pass, s.pass) << "step " << i;
            if (pass)
            {
                EXPECT_NEAR(m_clock.GetAbsDisplayElapsedTime(), s.elapsed, 2e-5) << "step " << i;
            }
        }
    }

    FirstReading m_first;
    plat::TestClock m_time;
    CGameClock m_clock;
};

TEST_F(GameClockTest, LogicFramesCarryTheirLateness)
{
    RunLogic({
        {40, 20, 0, 0, 0},        // 0.04 s < period 0.05
        {20, 20, 0, 1, 0.06f},    // 0.01 s late: carried
        {39, 20, 0, 0, 0},        // next one due 0.04 s later
        {2, 20, 0, 1, 0.041f},    // carry 0.001
        {10000, 20, 0, 1, 4.0f},  // a pause: elapsed clamped, carry one period
        {0, 20, 0, 1, 0.0004f},   // due at once, carry back to 0
        {49, 20, 0, 0, 0},
        {2, 20, 0, 1, 0.051f},
        {0, 0.5f, 0, 1, 0.0004f},  // below 1 frame per second: every call passes
        {1, 0.5f, 0, 1, 0.001f},
        {60, 20, 0, 1, 0.06f},  // carry 0.011 (0.001 was left from before)
        {10, -1, 0, 1, 0.01f},  // taken at once; the carry stays
        {38, 20, 0, 0, 0},      // due 0.039 s after the last frame
        {3, 20, 0, 1, 0.041f},
    });
}

TEST_F(GameClockTest, DisplayFramesMayBeForced)
{
    RunDisplay({
        {1, 60, 1, 1, 0.001f},  // forced 0.001 s after the last: carry about -0.0157
        {30, 60, 0, 0, 0},      // so the next one is due about 0.0323 s later
        {3, 60, 0, 1, 0.033f},
        {10000, 60, 0, 1, 1.0f},   // a pause: elapsed clamped to 1 s
        {0, 0.5f, 0, 1, 0.0001f},  // every call passes below 1 frame per second
        {5, -1, 0, 1, 0.005f},
    });
}

// The time an idle main loop may wait: until the sooner of the two frames is due.
TEST_F(GameClockTest, TimeToNextFrameIsTheSoonerOfTheTwoDueTimes)
{
    Pass(10);
    EXPECT_NEAR(m_clock.TimeToNextFrame(20, 60), 1.0f / 60 - 0.010f, 2e-5);  // display first
    EXPECT_NEAR(m_clock.TimeToNextFrame(20, 10), 0.040f, 2e-5);              // logic first
    Pass(10);
    ASSERT_EQ(m_clock.PassDisplay(60, 0), 1);  // 0.0033 s late: carried
    EXPECT_NEAR(m_clock.TimeToNextFrame(20, 60), 1.0f / 60 - (0.020f - 1.0f / 60), 2e-5);
    // A rate below 1 makes every call a frame: nothing to wait for.
    EXPECT_EQ(m_clock.TimeToNextFrame(20, -1), 0.0f);
    EXPECT_EQ(m_clock.TimeToNextFrame(0.5f, 60), 0.0f);
    Pass(40);  // the logic frame is overdue
    EXPECT_EQ(m_clock.TimeToNextFrame(20, 60), 0.0f);
}

TEST_F(GameClockTest, StoppedClockReadsNoTime)
{
    Pass(0);
    const float start = m_clock.GetAppTime();
    Pass(1234);
    EXPECT_NEAR(m_clock.GetAppTime() - start, 1.234f, 2e-5);
    EXPECT_EQ(m_clock.GetLastAppTime(), m_clock.GetAppTime());

    m_time.Advance(100);
    m_clock.StartAppClock(0);
    EXPECT_EQ(m_clock.IsAppClockRuning(), 0);
    const float stopped = m_clock.GetAppTime();
    EXPECT_NEAR(stopped - start, 1.334f, 2e-5);
    Pass(500);
    EXPECT_EQ(m_clock.GetAppTime(), stopped);
    m_clock.PassLogicFrame();
    EXPECT_EQ(m_clock.GetAppTime(), stopped);

    m_clock.Reset();
    EXPECT_EQ(m_clock.IsAppClockRuning(), 0);
    Pass(500);
    EXPECT_EQ(m_clock.GetAppTime(), 0.0f);
    EXPECT_EQ(m_clock.GetAbsLogicElapsedTime(), 0.0f);

    m_clock.StartAppClock(1);
    EXPECT_EQ(m_clock.IsAppClockRuning(), 1);
    EXPECT_EQ(m_clock.GetAppTime(), 0.0f);
    Pass(0);
    EXPECT_NEAR(m_clock.GetAppTime() - start, 2.334f, 2e-5);
}

TEST_F(GameClockTest, StartAndStopAreReported)
{
    kvtest::ErrorLogCapture capture;
    ASSERT_EQ(capture.InitResult(), 1);
    m_clock.StartAppClock(0);
    m_clock.StartAppClock(1);
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines)
    {
        EXPECT_THAT(kvtest::SplitColumns(line),
                    ElementsAre("Info： CGameClock::StartAppClock", _, "0x0", "2", _, "GameClock", "186"));
    }
}

TEST(GameClock, StaticPointerNeverOutlivesItsClock)
{
    auto* first = new CGameClock;
    EXPECT_EQ(CGameClock::GetClock(), first);
    {
        CGameClock second;
        EXPECT_EQ(CGameClock::GetClock(), first);
    }
    EXPECT_EQ(CGameClock::GetClock(), first);
    delete first;
    EXPECT_EQ(CGameClock::GetClock(), nullptr);
}
}  // namespace
