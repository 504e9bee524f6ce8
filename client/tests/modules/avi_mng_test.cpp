#include "client/modules/AviMng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "brelix/IndexLib.h"
#include "system/core/PathMng.h"
#include "testing/temp_dir.h"
#include "win32/last_error.h"
#include "win32/registry.h"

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
    // "Video.idx" with one video file; its id.
    DWORD WriteVideoIndex()
    {
        const std::string idx = AviHostPath(g_PathMng.GetMediaVideoPath()) + "Video.idx";
        CIndexLib writer;
        EXPECT_EQ(S_OK, writer.Create(idx.c_str(), "Video", 0));
        const std::string clip = dir.WriteFile("in/intro.avi", "RIFF....AVI ");
        DWORD id = 0;
        EXPECT_EQ(S_OK, writer.Import(clip.c_str(), &id));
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
    // The layer has no decoder: the play fails there, the index still becomes current.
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
