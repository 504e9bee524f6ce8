#include "client/app/ScreenShot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "client/app/GameApp.h"
#include "client/tests/app/instance_lock_folder.h"
#include "d3d8/D3D8.h"
#include "jpeg/Jpeg.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "testing/graphics_libraries.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/Vantor.h"

namespace
{
[[maybe_unused]] const bool g_shotPinned = (kvtest::PinGraphicsLibraries(), true);

std::vector<BYTE> ConvertedPixel(D3DFORMAT format, std::vector<BYTE> pixel)
{
    std::vector<BYTE> out(3, 0xAA);
    const int ok = ConvertToRgb24(pixel.data(), 1, 1, static_cast<int>(pixel.size()), format, out.data(), 3);
    if (!ok) return {};
    return out;
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The blue, green and red bytes of a pixel of a 640 x 480 24-bit BMP file's bytes (bottom-up
// rows after the 54-byte header).
std::string BmpPixel(const std::string& bytes, int x, int y)
{
    const size_t offset = 54 + static_cast<size_t>(479 - y) * 640 * 3 + static_cast<size_t>(x) * 3;
    return bytes.substr(offset, 3);
}

// A 640 x 480 JPEG file read back whole as 24-bit pixels; empty when it does not read.
std::vector<BYTE> ReadJpeg640x480(const std::string& path)
{
    JPEG_PROPERTIES in;
    Jpeg_Init(&in);
    in.JPGFile = path.c_str();
    std::vector<BYTE> back(640 * 480 * 3);
    in.DIBBytes = back.data();
    in.DIBBytesSize = static_cast<uint32_t>(back.size());
    if (Jpeg_Process(&in, JPEG_MODE_READ_WHOLE_IMAGE) != JPEG_OK) return {};
    return back;
}
}  // namespace

TEST(ScreenShot, ConvertsTheFourFormatsToBlueGreenRed)
{
    const struct
    {
        D3DFORMAT format;
        std::vector<BYTE> pixel;
        std::vector<BYTE> bgr;
    } cases[] = {
        {D3DFMT_A8R8G8B8, {0x11, 0x22, 0x33, 0x44}, {0x11, 0x22, 0x33}},
        {D3DFMT_X8R8G8B8, {0xFE, 0x01, 0x80, 0x00}, {0xFE, 0x01, 0x80}},
        // R5G6B5 0xFFFF: 31 x 8, 63 x 4, 31 x 8.
        {D3DFMT_R5G6B5, {0xFF, 0xFF}, {0xF8, 0xFC, 0xF8}},
        // red 1, green 2, blue 3: 0000 1000 0100 0011.
        {D3DFMT_R5G6B5, {0x43, 0x08}, {24, 8, 8}},
        // X1R5G5B5 with the top bit set: red 31, green 0, blue 1.
        {D3DFMT_X1R5G5B5, {0x01, 0xFC}, {8, 0, 0xF8}},
        {D3DFMT_X1R5G5B5, {0xE0, 0x03}, {0, 0xF8, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(ConvertedPixel(c.format, c.pixel), c.bgr) << c.format;

    // Outside the four nothing is converted and nothing written.
    std::vector<BYTE> out(3, 0xAA);
    const BYTE pixel[2] = {0xFF, 0xFF};
    EXPECT_EQ(ConvertToRgb24(pixel, 1, 1, 2, D3DFMT_A1R5G5B5, out.data(), 3), 0);
    EXPECT_EQ(out, std::vector<BYTE>(3, 0xAA));
    // A pitch shorter than a row, or an output shorter than the picture, is refused.
    const BYTE row[8] = {};
    EXPECT_EQ(ConvertToRgb24(row, 2, 1, 7, D3DFMT_X8R8G8B8, out.data(), 6), 0);
    EXPECT_EQ(ConvertToRgb24(row, 1, 1, 4, D3DFMT_X8R8G8B8, out.data(), 2), 0);
    EXPECT_EQ(GetRgb24BufferSize(640, 480), 640u * 480u * 3u);
    EXPECT_EQ(GetRgb24BufferSize(-1, 480), 0u);
}

TEST(ScreenShot, RowsFollowThePitch)
{
    // Two rows of two X8R8G8B8 pixels with 8 bytes of padding after each row.
    std::vector<BYTE> frame(2 * 16, 0xEE);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
        {
            BYTE* p = &frame[y * 16 + x * 4];
            p[0] = static_cast<BYTE>(y * 2 + x);
            p[1] = 0x40;
            p[2] = 0x80;
        }
    std::vector<BYTE> out(12);
    ASSERT_EQ(ConvertToRgb24(frame.data(), 2, 2, 16, D3DFMT_X8R8G8B8, out.data(), 12), 1);
    EXPECT_EQ(out, (std::vector<BYTE>{0, 0x40, 0x80, 1, 0x40, 0x80, 2, 0x40, 0x80, 3, 0x40, 0x80}));
}

TEST(ScreenShot, FileNameAndBufferGrowth)
{
    SYSTEMTIME time{};
    time.wMonth = 3;
    time.wDay = 7;
    time.wHour = 9;
    time.wMinute = 5;
    char name[260];
    MakeScreenShotFileName(name, sizeof(name), "D:\\Game\\ScreenShot\\", time, 12, 1);
    EXPECT_STREQ(name, "D:\\Game\\ScreenShot\\QUVOnline_3M7D_9h5m_No.00000012.jpeg");
    MakeScreenShotFileName(name, sizeof(name), "", time, 0, 0);
    EXPECT_STREQ(name, "QUVOnline_3M7D_9h5m_No.00000000.bmp");

    BYTE* buffer = nullptr;
    uint32_t size = 0;
    ASSERT_EQ(GrowScreenShotBuffer(buffer, size, 100), 1);
    EXPECT_EQ(size, 100u);
    BYTE* first = buffer;
    ASSERT_EQ(GrowScreenShotBuffer(buffer, size, 40), 1);
    EXPECT_EQ(buffer, first);  // big enough: kept
    EXPECT_EQ(size, 100u);
    ASSERT_EQ(GrowScreenShotBuffer(buffer, size, 300), 1);
    EXPECT_EQ(size, 300u);
    ASSERT_EQ(GrowScreenShotBuffer(buffer, size, 0), 1);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(size, 0u);
}

TEST(ScreenShot, JpegOfA16BitFrameKeepsFiveBitsPerChannel)
{
    kvtest::TempDir dir;
    const std::string file = dir.File("x.jpeg");
    // 16 x 16 of one X1R5G5B5 colour: red 20, green 10, blue 5.
    const uint16_t colour = static_cast<uint16_t>(20 << 10 | 10 << 5 | 5);
    std::vector<BYTE> frame(16 * 16 * 2);
    for (size_t i = 0; i < frame.size(); i += 2)
    {
        frame[i] = static_cast<BYTE>(colour & 0xFF);
        frame[i + 1] = static_cast<BYTE>(colour >> 8);
    }
    // No output buffer: a temporary one is used.
    ASSERT_EQ(WriteJpegScreenShot(file.c_str(), frame.data(), 16, 16, 32, D3DFMT_X1R5G5B5, nullptr, 0), 1);
    JPEG_PROPERTIES in;
    Jpeg_Init(&in);
    in.JPGFile = file.c_str();
    std::vector<BYTE> back(16 * 16 * 3);
    in.DIBBytes = back.data();
    in.DIBBytesSize = static_cast<uint32_t>(back.size());
    ASSERT_EQ(Jpeg_Process(&in, JPEG_MODE_READ_WHOLE_IMAGE), JPEG_OK);
    EXPECT_NEAR(back[0], 5 * 8, 3);
    EXPECT_NEAR(back[1], 10 * 8, 3);
    EXPECT_NEAR(back[2], 20 * 8, 3);

    // A format outside the four, or a file that cannot be made, writes nothing and fails.
    const std::string other = dir.File("y.jpeg");
    EXPECT_EQ(WriteJpegScreenShot(other.c_str(), frame.data(), 16, 16, 32, D3DFMT_A1R5G5B5, nullptr, 0), 0);
    EXPECT_FALSE(std::filesystem::exists(other));
    const std::string nowhere = dir.File("none/z.jpeg");
    EXPECT_EQ(WriteJpegScreenShot(nowhere.c_str(), frame.data(), 16, 16, 32, D3DFMT_X1R5G5B5, nullptr, 0), 0);
}

class ScreenShotAppTest : public ::testing::Test
{
protected:
    ScreenShotAppTest()
    {
        m_lockFolder.Leave();
        g_CfgMirvane.m_VantorCfg.eResolution = VANTOR_RES_640X480X32;
        g_CfgMirvane.m_VantorCfg.bBackBufferLockable = 1;
        g_PathMng.Init((m_root.Path() + "/").c_str(), nullptr);
    }
    ~ScreenShotAppTest() override
    {
        g_CfgMirvane = m_savedConfig;
        g_PathMng = m_savedPaths;
    }
    std::string ShotFolder() const { return m_root.File("ScreenShot"); }

    SSystemConfig m_savedConfig = g_CfgMirvane;
    CPathMng m_savedPaths = g_PathMng;
    kvtest::TempDir m_root;
    clienttest::InstanceLockFolder m_lockFolder;
    CGameApp m_app;
};

TEST_F(ScreenShotAppTest, WithoutADeviceTheShotFails)
{
    EXPECT_EQ(m_app.SaveScreenShot(), E_FAIL);
    // The folder is made all the same.
    EXPECT_TRUE(std::filesystem::is_directory(ShotFolder()));
}

TEST_F(ScreenShotAppTest, BackBufferShotsAreNumberedAndDecodeToTheFrame)
{
    kvtest::HeadlessVantor vantor;
    IDirect3DDevice8* device = vantor.Device();
    ASSERT_NE(device, nullptr);
    // Left half one colour, right half another.
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204080u, 1.0f, 0), S_OK);
    D3DRECT right = {320, 0, 640, 480};
    ASSERT_EQ(device->Clear(1, &right, D3DCLEAR_TARGET, 0xFFC0A010u, 1.0f, 0), S_OK);

    g_CfgMirvane.m_UI.d_ScreenShotJpeg = 0;
    ASSERT_EQ(m_app.SaveScreenShot(), S_OK);
    g_CfgMirvane.m_UI.d_ScreenShotJpeg = 1;
    ASSERT_EQ(m_app.SaveScreenShot(), S_OK);
    EXPECT_EQ(m_app.GetJpegBufferSize(), 640u * 480u * 3u);
    m_app.FreeScreenShotBuffers();
    EXPECT_EQ(m_app.GetJpegBufferSize(), 0u);

    const std::vector<std::string> names = FilesIn(ShotFolder());
    ASSERT_EQ(names.size(), 2u);
    // The process's counter numbers them one after the other.
    const std::string bmp = names[0].substr(names[0].size() - 12);
    const std::string jpeg = names[1].substr(names[1].size() - 13);
    const unsigned first = static_cast<unsigned>(std::strtoul(bmp.c_str(), nullptr, 10));
    EXPECT_EQ(bmp.substr(8), ".bmp");
    char next[32];
    std::snprintf(next, sizeof(next), "%08u.jpeg", first + 1);
    EXPECT_EQ(jpeg, next);

    // The BMP holds the frame exactly (bottom-up rows, 54-byte header).
    const std::string bytes = kvtest::ReadWholeFile(ShotFolder() + "/" + names[0]);
    ASSERT_EQ(bytes.size(), 54u + 640u * 480u * 3u);
    const auto at = [&](int x, int y) { return BmpPixel(bytes, x, y); };
    EXPECT_EQ(at(0, 0), std::string("\x80\x40\x20", 3));
    EXPECT_EQ(at(639, 479), std::string("\x10\xA0\xC0", 3));

    const std::vector<BYTE> back = ReadJpeg640x480(ShotFolder() + "/" + names[1]);
    ASSERT_FALSE(back.empty());
    EXPECT_NEAR(back[(100 * 640 + 100) * 3 + 0], 0x80, 4);
    EXPECT_NEAR(back[(100 * 640 + 100) * 3 + 2], 0x20, 4);
    EXPECT_NEAR(back[(400 * 640 + 600) * 3 + 1], 0xA0, 4);
    EXPECT_NEAR(back[(400 * 640 + 600) * 3 + 2], 0xC0, 4);
}

TEST_F(ScreenShotAppTest, DesktopShotsHoldTheLastPresentedFrame)
{
    g_CfgMirvane.m_VantorCfg.bBackBufferLockable = 0;
    g_CfgMirvane.m_UI.d_ScreenShotJpeg = 0;
    // No frame on the screen yet: nothing is written.
    EXPECT_EQ(m_app.SaveScreenShot(), E_FAIL);
    EXPECT_TRUE(FilesIn(ShotFolder()).empty());

    kvtest::HeadlessVantor vantor;
    IDirect3DDevice8* device = vantor.Device();
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204080u, 1.0f, 0), S_OK);
    D3DRECT corner = {600, 440, 640, 480};
    ASSERT_EQ(device->Clear(1, &corner, D3DCLEAR_TARGET, 0xFFC0A010u, 1.0f, 0), S_OK);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), S_OK);
    // Drawn after the present: not on the screen.
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0), S_OK);

    ASSERT_EQ(m_app.SaveScreenShot(), S_OK);
    EXPECT_EQ(m_app.GetCaptureBufferSize(), 640u * 480u * 4u);
    g_CfgMirvane.m_UI.d_ScreenShotJpeg = 1;
    ASSERT_EQ(m_app.SaveScreenShot(), S_OK);
    m_app.FreeScreenShotBuffers();
    EXPECT_EQ(m_app.GetCaptureBufferSize(), 0u);

    const std::vector<std::string> names = FilesIn(ShotFolder());
    ASSERT_EQ(names.size(), 2u);
    const std::string bytes = kvtest::ReadWholeFile(ShotFolder() + "/" + names[0]);
    ASSERT_EQ(bytes.size(), 54u + 640u * 480u * 3u);
    const auto at = [&](int x, int y) { return BmpPixel(bytes, x, y); };
    EXPECT_EQ(at(0, 0), std::string("\x80\x40\x20", 3));
    EXPECT_EQ(at(599, 479), std::string("\x80\x40\x20", 3));
    EXPECT_EQ(at(600, 440), std::string("\x10\xA0\xC0", 3));
    EXPECT_EQ(at(639, 479), std::string("\x10\xA0\xC0", 3));

    const std::vector<BYTE> back = ReadJpeg640x480(ShotFolder() + "/" + names[1]);
    ASSERT_FALSE(back.empty());
    EXPECT_NEAR(back[(10 * 640 + 10) * 3 + 0], 0x80, 4);
    EXPECT_NEAR(back[(470 * 640 + 630) * 3 + 2], 0xC0, 4);
}

TEST_F(ScreenShotAppTest, AfterThePresentARequestIsAnsweredOnceAndTheBuffersGo)
{
    // A requested shot answers 0 (its notice tells the outcome) and clears the request.
    m_app.RequestScreenShot();
    EXPECT_EQ(m_app.TakeScreenShotsAfterPresent(1), 0);
    EXPECT_EQ(m_app.IsScreenShotRequested(), 0);
    // Nothing requested: the present's result stands.
    EXPECT_EQ(m_app.TakeScreenShotsAfterPresent(1), 1);
    // The automatic shot replaces it: without a device that is a failure.
    g_CfgMirvane.m_UI.d_AutoScreenShot = 1;
    EXPECT_EQ(m_app.TakeScreenShotsAfterPresent(1), E_FAIL);

    kvtest::HeadlessVantor vantor;
    g_CfgMirvane.m_UI.d_ScreenShotJpeg = 1;
    EXPECT_EQ(m_app.TakeScreenShotsAfterPresent(1), S_OK);
    EXPECT_EQ(m_app.GetJpegBufferSize(), 0u);
    EXPECT_EQ(FilesIn(ShotFolder()).size(), 1u);
}
