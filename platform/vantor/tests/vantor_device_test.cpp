#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"
#include "vantor/Vantor.h"
#include "win32ui/window.h"

namespace
{
// Records the calls and keeps one default-pool texture, as a host's manager does.
class RecordingMng : public CVantorDevObjMng
{
public:
    std::vector<std::string> calls;
    IDirect3DDevice8* device = nullptr;
    IDirect3DTexture8* pooled = nullptr;
    IDirect3DTexture8* managed = nullptr;
    HRESULT confirm = S_OK;

    HRESULT ConfirmDevice(D3DCAPS8* caps, DWORD, D3DFORMAT) override
    {
        calls.push_back("confirm");
        return caps ? confirm : E_FAIL;
    }
    HRESULT InitDeviceObjects(IDirect3DDevice8* dev) override
    {
        calls.push_back("init");
        device = dev;
        device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &managed);
        D3DLOCKED_RECT lr;
        managed->LockRect(0, &lr, nullptr, 0);
        static_cast<uint32_t*>(lr.pBits)[0] = 0xFF123456u;
        managed->UnlockRect(0);
        return S_OK;
    }
    HRESULT RestoreDeviceObjects() override
    {
        calls.push_back("restore");
        return device->CreateTexture(2, 2, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &pooled);
    }
    HRESULT InvalidateDeviceObjects() override
    {
        calls.push_back("invalidate");
        if (pooled) pooled->Release(), pooled = nullptr;
        return S_OK;
    }
    ~RecordingMng() override
    {
        if (pooled) pooled->Release();
        if (managed) managed->Release();
    }
};

VANTOR_CONFIG HeadlessConfig(CVantorDevObjMng* mng, ENUM_VANTOR_RESOLUTION res)
{
    VANTOR_CONFIG cfg;
    cfg.eResolution = res;
    cfg.pDevObjMng = mng;
    return cfg;
}
}  // namespace

TEST(VantorDevice, BuildCallsTheManagerAndSizesTheBackBuffer)
{
    RecordingMng mng;
    VANTOR_CONFIG cfg = HeadlessConfig(&mng, VANTOR_RES_640X480X32);
    EXPECT_EQ(Vantor_GetDevice(), nullptr);
    ASSERT_EQ(Vantor_Build(&cfg, nullptr), D3D_OK);
    ASSERT_NE(Vantor_GetDevice(), nullptr);
    EXPECT_EQ(mng.calls, (std::vector<std::string>{"confirm", "init", "restore"}));
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(Vantor_GetSDBackBuff(&desc), D3D_OK);
    EXPECT_EQ(desc.Width, 640u);
    EXPECT_EQ(desc.Height, 480u);
    EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
    EXPECT_EQ(Vantor_GetCurrD3dFormat(), D3DFMT_X8R8G8B8);
    D3DCAPS8 caps{};
    EXPECT_EQ(Vantor_GetD3dCaps(&caps), D3D_OK);
    EXPECT_EQ(caps.MaxTextureBlendStages, 8u);
    EXPECT_EQ(Vantor_GetCfg()->eResolution, VANTOR_RES_640X480X32);
    EXPECT_EQ(Vantor_PrepareForRender(), D3D_OK);
    EXPECT_EQ(Vantor_Present(), D3D_OK);

    // A display-mode change resets around the manager and resizes the back buffer.
    mng.calls.clear();
    ASSERT_EQ(Vantor_ChangeDisplayMode(VANTOR_RES_800X600X16, TRUE), D3D_OK);
    EXPECT_EQ(mng.calls, (std::vector<std::string>{"invalidate", "restore"}));
    Vantor_GetSDBackBuff(&desc);
    EXPECT_EQ(desc.Width, 800u);
    EXPECT_EQ(desc.Format, D3DFMT_R5G6B5);
    VANTOR_CONFIG copy;
    Vantor_GetCfg(&copy);
    EXPECT_EQ(copy.eResolution, VANTOR_RES_800X600X16);
    Vantor_Release();
    EXPECT_EQ(Vantor_GetDevice(), nullptr);

    // A refused device builds nothing.
    RecordingMng refusing;
    refusing.confirm = E_FAIL;
    cfg = HeadlessConfig(&refusing, VANTOR_RES_640X480X32);
    EXPECT_EQ(Vantor_Build(&cfg, nullptr), E_FAIL);
    EXPECT_EQ(Vantor_GetDevice(), nullptr);
}

TEST(VantorDevice, LossGivesItsThreeAnswersInOrder)
{
    RecordingMng mng;
    VANTOR_CONFIG cfg = HeadlessConfig(&mng, VANTOR_RES_640X480X32);
    ASSERT_EQ(Vantor_Build(&cfg, nullptr), D3D_OK);
    IDirect3DDevice8* dev = Vantor_GetDevice();
    mng.calls.clear();
    D3D8Test_LoseDevice(dev);
    EXPECT_EQ(Vantor_PrepareForRender(), D3DERR_DEVICELOST);
    EXPECT_EQ(Vantor_Present(), D3DERR_DEVICELOST);
    EXPECT_EQ(dev->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_TRUE(mng.calls.empty());
    D3D8Test_AllowReset(dev);
    EXPECT_EQ(dev->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(Vantor_PrepareForRender(), D3D_OK);
    EXPECT_EQ(mng.calls, (std::vector<std::string>{"invalidate", "restore"}));
    EXPECT_EQ(dev->TestCooperativeLevel(), D3D_OK);
    ASSERT_NE(mng.pooled, nullptr);
    // The managed texture kept its pixels.
    D3DLOCKED_RECT lr;
    mng.managed->LockRect(0, &lr, nullptr, D3DLOCK_READONLY);
    EXPECT_EQ(static_cast<uint32_t*>(lr.pBits)[0], 0xFF123456u);
    mng.managed->UnlockRect(0);
    Vantor_Release();
}

TEST(VantorDevice, LogWritesLinesUpToTheLevel)
{
    kvtest::TempDir dir;
    VANTOR_CONFIG* cfg = Vantor_GetCfg();
    VANTOR_CONFIG saved = *cfg;
    std::string path = dir.File("Vantor.log");
    std::snprintf(cfg->szLogFile, sizeof cfg->szLogFile, "%s", path.c_str());
    cfg->eLogLevel = 1;
    VantorSaveLog(0, "Err='%s' in %s, %i\n", "x", "ModuleMng", 7);
    VantorSaveLog(1, "info %d\n", 1);
    VantorSaveLog(2, "hidden\n");
    Vantor_DisplayErrorMsg(D3DERR_DEVICELOST, 2);
    EXPECT_EQ(dir.ReadFile("Vantor.log"),
              "Err='x' in ModuleMng, 7\ninfo 1\nD3DERR_DEVICELOST (0x88760868): the program must quit.\n");
    LRESULT result = 5;
    EXPECT_NE(Vantor_MsgProc(nullptr, 0x0005, 0, 0, &result), 0);
    EXPECT_EQ(result, 0);
    *cfg = saved;
}

// The build gives the window the configuration's title; an empty title leaves the window's own.
TEST(VantorDevice, BuildTitlesTheWindow)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "VantorTitleWindow";
    RegisterClassExA(&wc);
    HWND window =
        CreateWindowExA(0, "VantorTitleWindow", "before", 0, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    char text[64] = {};
    VANTOR_CONFIG cfg = HeadlessConfig(nullptr, VANTOR_RES_640X480X32);
    Vantor_Build(&cfg, window);
    GetWindowTextA(window, text, sizeof text);
    EXPECT_STREQ(text, "before");
    Vantor_Release();

    std::strcpy(cfg.szWindowTitle, "QUV Online v1.0");
    Vantor_Build(&cfg, window);
    GetWindowTextA(window, text, sizeof text);
    EXPECT_STREQ(text, "QUV Online v1.0");
    Vantor_Release();
    DestroyWindow(window);
}
