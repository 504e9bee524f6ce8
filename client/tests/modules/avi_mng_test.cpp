#include "client/modules/AviMng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "brelix/IndexLib.h"
#include "client/app/MainWnd.h"
#include "client/modules/CommandBnDlg.h"
#include "client/modules/LoginModule.h"
#include "client/modules/ShellMainDlg.h"
#include "d3d8/D3D8.h"
#include "sorrel/SorrelVideo.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "testing/video/mpeg4_avi.h"
#include "ui/core/MainMenuData.h"
#include "vantor/VantorConfig.h"
#include "win32/clock.h"
#include "win32/last_error.h"
#include "win32/registry.h"
#include "win32ui/messages.h"

namespace
{
std::string AviHostPath(const char* path)
{
    std::string out = path;
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

class AviMng : public testing::Test
{
protected:
    void SetUp() override
    {
        g_PathMng.Init((dir.Path() + "/").c_str(), nullptr);
        plat::SetRegistryFile(dir.File("registry.ini").c_str());
        std::filesystem::create_directories(AviHostPath(g_PathMng.GetDataPath()));
        std::filesystem::create_directories(AviHostPath(g_PathMng.GetMediaVideoPath()));
    }
    void TearDown() override { plat::SetRegistryFile(nullptr); }
    void WriteOptions(int skip)
    {
        dir.WriteFile(AviHostPath(g_PathMng.GetDataPath()).substr(dir.Path().size() + 1) + "GameOption.cfg",
                      "[Graphic]\r\nr_skipvideo=" + std::to_string(skip) + "\r\n");
    }
    // "Video.idx" with one video file (`clip`, or a few bytes that hold no video); its id.
    DWORD WriteVideoIndex(const std::string& clip = {}, DWORD wantedId = CIndexLib::NONE)
    {
        const std::string idx = AviHostPath(g_PathMng.GetMediaVideoPath()) + "Video.idx";
        CIndexLib writer;
        EXPECT_EQ(S_OK, writer.Create(idx.c_str(), "Video", 0));
        const std::string file = clip.empty() ? dir.WriteFile("in/intro.avi", "RIFF....AVI ") : clip;
        DWORD id = 0;
        EXPECT_EQ(S_OK, writer.Import(file.c_str(), &id, wantedId));
        return id;
    }

    kvtest::TempDir dir;
};
}  // namespace

TEST_F(AviMng, SkipSettingTurnsEverythingOff)
{
    WriteOptions(1);
    const DWORD id = WriteVideoIndex();
    CAviMng avi;
    EXPECT_EQ(E_FAIL, avi.Build(0));
    EXPECT_EQ(1, CAviMng::IsSkipVideo());
    EXPECT_EQ(E_FAIL, avi.Play(static_cast<int>(id)));
    EXPECT_EQ(E_FAIL, avi.Render());
    EXPECT_EQ(E_FAIL, avi.Stop());
    EXPECT_EQ(E_FAIL, avi.Release());
    WriteOptions(0);
}

TEST_F(AviMng, BuildNeedsTheIndexAndHappensOnce)
{
    WriteOptions(0);
    CAviMng avi;
    EXPECT_EQ(1, avi.Build(0));  // no "Video.idx"
    EXPECT_EQ(0u, avi.IsBuilt());
    WriteVideoIndex();
    EXPECT_EQ(0, avi.Build(0));
    EXPECT_EQ(1u, avi.IsBuilt());
    EXPECT_EQ(E_FAIL, avi.Build(0));
    EXPECT_EQ(E_FAIL, avi.Play(-1));  // nothing played yet
    EXPECT_EQ(0, avi.Release());
    EXPECT_EQ(0u, avi.IsBuilt());
}

TEST_F(AviMng, WithoutTheCodecKeyEveryPlayFails)
{
    WriteOptions(0);
    const DWORD id = WriteVideoIndex();
    CAviMng avi;
    ASSERT_EQ(0, avi.Build(0));
    EXPECT_EQ(E_FAIL, avi.Play(static_cast<int>(id)));
    EXPECT_EQ(0u, avi.IsDecoderReady());
    EXPECT_EQ(-1, avi.GetCurrent());
    EXPECT_EQ(E_FAIL, avi.Play(static_cast<int>(id)));
    HKEY key = nullptr;
    EXPECT_NE(static_cast<LONG>(ERROR_SUCCESS),
              RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\GNU\\XviD", 0, KEY_ALL_ACCESS, &key));
}

TEST_F(AviMng, CodecKeyMarksTheCompatSettingAndPlayReachesTheLayer)
{
    WriteOptions(0);
    const DWORD id = WriteVideoIndex();
    HKEY codec = nullptr;
    ASSERT_EQ(static_cast<LONG>(ERROR_SUCCESS),
              RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\XviD MPEG4 Codec", 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &codec, nullptr));
    RegCloseKey(codec);
    CAviMng avi;
    ASSERT_EQ(0, avi.Build(0));
    // The file holds no video: the play fails in the media layer, the index still becomes current.
    EXPECT_EQ(E_FAIL, avi.Play(static_cast<int>(id)));
    EXPECT_EQ(1u, avi.IsDecoderReady());
    EXPECT_EQ(static_cast<int32_t>(id), avi.GetCurrent());
    EXPECT_EQ(0u, avi.IsPlaying());
    HKEY key = nullptr;
    ASSERT_EQ(static_cast<LONG>(ERROR_SUCCESS),
              RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\GNU\\XviD", 0, KEY_ALL_ACCESS, &key));
    DWORD value = 0, size = sizeof(value), type = 0;
    EXPECT_EQ(static_cast<LONG>(ERROR_SUCCESS),
              RegQueryValueExA(key, "Videoinfo_Compat", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size));
    EXPECT_EQ(1u, value);
    RegCloseKey(key);
}

// The screens' video decodes and draws over the window: the login screen shows its frames as
// the clock runs, and character select plays the same video from its first frame.
TEST_F(AviMng, LoginAndSelectScreensDrawTheVideoOverTheWindow)
{
    WriteOptions(0);
    const std::string clip = dir.File("screens.avi");
    ASSERT_TRUE(kvtest::WriteMpeg4Avi(clip, 32, 32, 10, {0xFF0000, 0x00FF00}));
    ASSERT_EQ(static_cast<DWORD>(LOGIN_VIDEO), WriteVideoIndex(clip, static_cast<DWORD>(LOGIN_VIDEO)));
    sorrel::PublishVideoCodec();
    const ENUM_VANTOR_RESOLUTION res = g_CfgMirvane.m_VantorCfg.eResolution;
    const UINT width = static_cast<UINT>(Vantor_GetWinCxByRes(res)),
               height = static_cast<UINT>(Vantor_GetWinCyByRes(res));
    kvtest::PixelDevice dev(width, height);
    plat::TestClock clock;
    ASSERT_EQ(0, g_AviMng.Build(0));
    g_AviMng.RestoreDeviceObjects(dev.Device());
    auto expectScreen = [&](uint32_t colour)
    {
        EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(width / 2, height / 2), colour, 12));
        EXPECT_TRUE(kvtest::ColorNear(dev.Pixel(2, height - 2), colour, 12));
    };
    {
        CLoginModule login;
        ASSERT_EQ(S_OK, login.Build());
        EXPECT_EQ(1u, g_AviMng.IsPlaying());
        dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        login.Render(dev.Device());
        expectScreen(0xFFFF0000u);
        // A minimised window holds the video on its frame; restored, it goes on from there.
        MainWndProc(nullptr, WM_SIZE, SIZE_MINIMIZED, 0);
        clock.Advance(300);
        login.Render(dev.Device());
        expectScreen(0xFFFF0000u);
        MainWndProc(nullptr, WM_SIZE, SIZE_RESTORED, 0);
        clock.Advance(100);
        login.Render(dev.Device());
        expectScreen(0xFF00FF00u);
        login.Release();
        EXPECT_EQ(0u, g_AviMng.IsPlaying());
    }
    {
        CMainMenuData data;
        CCommandBnDlg bar;
        CShellMainDlg shell;
        ASSERT_EQ(S_OK, shell.Build());
        dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        shell.Render(nullptr);
        expectScreen(0xFFFF0000u);
        shell.Release();
    }
    g_AviMng.InvalidateDeviceObjects();
    g_AviMng.Release();
    Sorrel_DT_RestoreDeviceObjects(nullptr);
}
