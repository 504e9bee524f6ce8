#include "sorrel/SorrelVideo.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "win32/clock.h"

namespace
{
enum class Op
{
    Start,    // StartVideo(value)
    Advance,  // the tick clock moves value ms
    Stop,     // Sorrel_VIDEO_Stop answers S_OK when value is 1, S_FALSE when 0
    Playing,  // Sorrel_VIDEO_IsPlaying answers value
};

struct Step
{
    Op op;
    uint32_t value;
};

struct Script
{
    const char* name;
    std::initializer_list<Step> steps;
};

TEST(SorrelVideo, FollowsTheScriptedState)
{
    const Script scripts[] = {
        {"nothing started", {{Op::Playing, 0}, {Op::Stop, 0}, {Op::Playing, 0}}},
        {"untimed plays until stopped",
         {{Op::Start, 0},
          {Op::Playing, 1},
          {Op::Advance, 3600000},
          {Op::Playing, 1},
          {Op::Stop, 1},
          {Op::Playing, 0},
          {Op::Stop, 0}}},
        {"timed ends when its time has passed",
         {{Op::Start, 500}, {Op::Advance, 499}, {Op::Playing, 1}, {Op::Advance, 1}, {Op::Playing, 0}, {Op::Stop, 0}}},
        {"stopped before its time",
         {{Op::Start, 500}, {Op::Advance, 100}, {Op::Stop, 1}, {Op::Advance, 100}, {Op::Playing, 0}}},
        {"a new video replaces the old one",
         {{Op::Start, 100},
          {Op::Advance, 60},
          {Op::Start, 100},
          {Op::Advance, 60},
          {Op::Playing, 1},
          {Op::Advance, 40},
          {Op::Playing, 0}}},
        {"an untimed video after a timed one", {{Op::Start, 10}, {Op::Start, 0}, {Op::Advance, 50}, {Op::Playing, 1}}},
    };
    for (const Script& script : scripts)
    {
        SCOPED_TRACE(script.name);
        plat::TestClock clock;
        Sorrel_VIDEO_Stop();
        int index = 0;
        for (const Step& s : script.steps)
        {
            SCOPED_TRACE(index++);
            switch (s.op)
            {
                case Op::Start:
                    sorrel::StartVideo(s.value);
                    break;
                case Op::Advance:
                    clock.Advance(s.value);
                    break;
                case Op::Stop:
                    EXPECT_EQ(Sorrel_VIDEO_Stop(), s.value ? S_OK : S_FALSE);
                    break;
                case Op::Playing:
                    EXPECT_EQ(Sorrel_VIDEO_IsPlaying(), static_cast<BOOL>(s.value));
                    break;
            }
        }
    }
    Sorrel_VIDEO_Stop();
}

TEST(SorrelVideo, StoppingUntilItStopsEndsAtOnce)
{
    plat::TestClock clock;
    sorrel::StartVideo(0);
    int stops = 0;
    while (Sorrel_VIDEO_IsPlaying() && stops < 10)
    {
        Sorrel_VIDEO_Stop();
        ++stops;
    }
    EXPECT_EQ(stops, 1);
}

TEST(SorrelVideoTexture, WithoutADecoderNothingPlays)
{
    const GUID subtype = {0x64697678, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
    EXPECT_EQ(E_FAIL, Sorrel_DT_Play("Media\\Video\\intro.avi", 1, 0, 0, 800, 600, &subtype));
    EXPECT_EQ(E_FAIL, Sorrel_DT_Play(nullptr, 1, 0, 0, 800, 600, &subtype));
    EXPECT_EQ(E_FAIL, Sorrel_DT_Render(0));
    EXPECT_EQ(S_FALSE, Sorrel_DT_Close());
    EXPECT_EQ(S_OK, Sorrel_DT_InvalidateDeviceObjects());
    EXPECT_EQ(S_OK, Sorrel_DT_RestoreDeviceObjects(nullptr));
}
}  // namespace
