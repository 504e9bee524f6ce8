#include "sorrel/SorrelVideo.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "d3d8/D3D8.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "testing/video/mpeg4_avi.h"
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

constexpr GUID kXvidSubtype = {0x64697678, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kBlack = 0xFF000000u;

// Red, green and blue frames of 100 ms each.
std::string WriteClip(const kvtest::TempDir& dir)
{
    const std::string path = dir.File("clip.avi");
    EXPECT_TRUE(kvtest::WriteMpeg4Avi(path, 32, 32, 10, {0xFF0000, 0x00FF00, 0x0000FF}));
    return path;
}

// Clears the back buffer, renders the video and reads the centre and a corner back.
void ExpectFrame(kvtest::PixelDevice& dev, HRESULT expectedResult, uint32_t colour)
{
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 1.0f, 0);
    EXPECT_EQ(Sorrel_DT_Render(0), expectedResult);
    EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(16, 16), colour, 12));
    EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(1, 30), colour, 12));
}

TEST(SorrelVideoTexture, FramesFollowTheClockAndLoopWhenAsked)
{
    kvtest::TempDir dir;
    const std::string clip = WriteClip(dir);
    kvtest::PixelDevice dev(32, 32);
    struct Case
    {
        int loop;
        uint32_t at300, at400;
    };
    for (const Case c : {Case{1, kRed, kGreen}, Case{0, kBlue, kBlue}})
    {
        SCOPED_TRACE(c.loop);
        plat::TestClock clock;
        ASSERT_EQ(Sorrel_DT_RestoreDeviceObjects(dev.Device()), S_OK);
        ASSERT_EQ(Sorrel_DT_Play(clip.c_str(), c.loop, 0, 0, 32, 32, &kXvidSubtype), S_OK);
        const std::pair<uint32_t, uint32_t> steps[] = {{0, kRed},   {99, kRed},   {1, kGreen},   {100, kBlue},
                                                       {99, kBlue}, {1, c.at300}, {100, c.at400}};
        for (const auto& [advance, colour] : steps)
        {
            clock.Advance(advance);
            ExpectFrame(dev, S_OK, colour);
        }
        EXPECT_EQ(Sorrel_DT_Close(), S_OK);
    }
}

// A paused video keeps its frame however far the clock moves, and goes on from it when resumed.
TEST(SorrelVideoTexture, APausedVideoHoldsItsFrameAndGoesOnFromIt)
{
    kvtest::TempDir dir;
    const std::string clip = WriteClip(dir);
    kvtest::PixelDevice dev(32, 32);
    plat::TestClock clock;
    EXPECT_EQ(Sorrel_DT_Pause(), S_FALSE);  // nothing open
    ASSERT_EQ(Sorrel_DT_RestoreDeviceObjects(dev.Device()), S_OK);
    ASSERT_EQ(Sorrel_DT_Play(clip.c_str(), 1, 0, 0, 32, 32, &kXvidSubtype), S_OK);
    EXPECT_EQ(Sorrel_DT_Resume(), S_FALSE);  // not paused
    clock.Advance(50);
    ExpectFrame(dev, S_OK, kRed);
    EXPECT_EQ(Sorrel_DT_Pause(), S_OK);
    EXPECT_EQ(Sorrel_DT_Pause(), S_FALSE);
    clock.Advance(500);
    ExpectFrame(dev, S_OK, kRed);
    EXPECT_EQ(Sorrel_DT_Resume(), S_OK);
    clock.Advance(49);
    ExpectFrame(dev, S_OK, kRed);
    clock.Advance(1);
    ExpectFrame(dev, S_OK, kGreen);
    EXPECT_EQ(Sorrel_DT_Close(), S_OK);
}

TEST(SorrelVideoTexture, FilesWithoutAVideoAreRefused)
{
    kvtest::TempDir dir;
    const std::string clip = WriteClip(dir);
    const std::string whole = kvtest::ReadWholeFile(clip);
    const std::string truncated = dir.WriteFile("cut.avi", whole.substr(0, 64));
    const std::string garbage = dir.WriteFile("junk.avi",
                                              "RIFF\x10\x00\x00\x00"
                                              "AVI LIST" +
                                                  std::string(300, '\x7F'));
    const std::string missing = dir.File("none.avi");
    struct Case
    {
        const char* name;
        const char* path;
        int width;
    };
    const Case cases[] = {{"truncated", truncated.c_str(), 32},
                          {"garbage", garbage.c_str(), 32},
                          {"missing", missing.c_str(), 32},
                          {"no path", nullptr, 32},
                          {"empty path", "", 32},
                          {"no output size", clip.c_str(), 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sorrel_DT_Play(c.path, 1, 0, 0, c.width, 32, &kXvidSubtype), E_FAIL);
        EXPECT_EQ(Sorrel_DT_Render(0), E_FAIL);
        EXPECT_EQ(Sorrel_DT_Close(), S_FALSE);
    }
}

TEST(SorrelVideoTexture, DeviceObjectsFollowTheDeviceAndStatesArePutBack)
{
    kvtest::TempDir dir;
    const std::string clip = WriteClip(dir);
    kvtest::PixelDevice dev(32, 32);
    plat::TestClock clock;
    ASSERT_EQ(Sorrel_DT_RestoreDeviceObjects(dev.Device()), S_OK);
    ASSERT_EQ(Sorrel_DT_Play(clip.c_str(), 1, 0, 0, 32, 32, &kXvidSubtype), S_OK);
    dev->SetRenderState(D3DRS_ZENABLE, TRUE);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    ExpectFrame(dev, S_OK, kRed);
    DWORD value = 0;
    dev->GetRenderState(D3DRS_ZENABLE, &value);
    EXPECT_EQ(value, static_cast<DWORD>(TRUE));
    dev->GetTextureStageState(0, D3DTSS_COLOROP, &value);
    EXPECT_EQ(value, static_cast<DWORD>(D3DTOP_MODULATE));
    IDirect3DBaseTexture8* bound = nullptr;
    dev->GetTexture(0, &bound);
    EXPECT_EQ(bound, nullptr);

    // Lost: the texture is gone, so the device resets; nothing is drawn until the restore,
    // and the video keeps its place.
    EXPECT_EQ(Sorrel_DT_InvalidateDeviceObjects(), S_OK);
    D3D8Test_LoseDevice(dev.Device());
    D3D8Test_AllowReset(dev.Device());
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = 32;
    pp.BackBufferHeight = 32;
    pp.BackBufferFormat = D3DFMT_A8R8G8B8;
    pp.BackBufferCount = 1;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.Windowed = TRUE;
    pp.EnableAutoDepthStencil = TRUE;
    pp.AutoDepthStencilFormat = D3DFMT_D24S8;
    ASSERT_EQ(dev->Reset(&pp), D3D_OK);
    clock.Advance(100);
    ExpectFrame(dev, S_FALSE, kBlack);
    EXPECT_EQ(Sorrel_DT_RestoreDeviceObjects(dev.Device()), S_OK);
    ExpectFrame(dev, S_OK, kGreen);

    EXPECT_EQ(Sorrel_DT_Close(), S_OK);
    EXPECT_EQ(Sorrel_DT_Close(), S_FALSE);
    EXPECT_EQ(Sorrel_DT_Render(0), E_FAIL);
    // The texture of a closed video is gone: the device resets again.
    D3D8Test_LoseDevice(dev.Device());
    D3D8Test_AllowReset(dev.Device());
    EXPECT_EQ(dev->Reset(&pp), D3D_OK);
    Sorrel_DT_InvalidateDeviceObjects();
    Sorrel_DT_RestoreDeviceObjects(nullptr);
}
}  // namespace
