#include <gtest/gtest.h>

#include <cstring>

#include "ddraw/DDraw.h"
#include "testing/temp_dir.h"
#include "win32/module.h"

namespace
{
class DirectDrawTest : public ::testing::Test
{
protected:
    void SetUp() override { plat::DDrawTest_SetSysRoot(m_dir.Path().c_str()); }
    void TearDown() override { plat::DDrawTest_SetSysRoot(nullptr); }

    void Card(const char* name, const char* vram) const
    {
        m_dir.WriteFile(std::string("class/drm/") + name + "/device/mem_info_vram_total", vram);
    }

    // The total video memory GetCaps reports for the default device.
    DWORD Total() const
    {
        IDirectDraw* dd = nullptr;
        EXPECT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
        DDCAPS caps;
        std::memset(&caps, 0xCD, sizeof caps);
        caps.dwSize = sizeof caps;
        EXPECT_EQ(dd->GetCaps(&caps, nullptr), DD_OK);
        EXPECT_EQ(caps.dwCaps, 0u);
        dd->Release();
        return caps.dwVidMemTotal;
    }

    kvtest::TempDir m_dir;
};
}  // namespace

TEST_F(DirectDrawTest, TotalVideoMemoryIsTheLargestCardsOrTheDefault)
{
    EXPECT_EQ(Total(), 256u << 20);  // no DRM device
    Card("card0", "134217728\n");
    EXPECT_EQ(Total(), 128u << 20);
    Card("card1", "536870912\n");
    Card("card1-DP-1", "999999999999\n");  // a connector, not a card
    Card("card2", "garbage\n");
    EXPECT_EQ(Total(), 512u << 20);
    Card("card3", "4294967296\n");  // 4 GiB: the 32-bit field saturates
    EXPECT_EQ(Total(), 0xFFFFFFFFu);
    EXPECT_EQ(plat::DDrawTotalVideoMemory(), 4294967296ull);
    Card("card3", "99999999999999999999999999\n");  // overflow reads as the most
    EXPECT_EQ(Total(), 0xFFFFFFFFu);
}

TEST_F(DirectDrawTest, RefusesWrongSizesGuidsAndAggregation)
{
    IDirectDraw* dd = nullptr;
    GUID other{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_EQ(DirectDrawCreate(&other, &dd, nullptr), DDERR_INVALIDDIRECTDRAWGUID);
    EXPECT_EQ(dd, nullptr);
    int outer = 0;
    EXPECT_EQ(DirectDrawCreate(nullptr, &dd, &outer), DDERR_INVALIDPARAMS);
    EXPECT_EQ(DirectDrawCreate(nullptr, nullptr, nullptr), DDERR_INVALIDPARAMS);
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
    DDCAPS caps{};
    caps.dwSize = 316;  // the DirectX 6 size
    EXPECT_EQ(dd->GetCaps(&caps, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(caps.dwVidMemTotal, 0u);
    EXPECT_EQ(dd->GetCaps(nullptr, nullptr), DDERR_INVALIDPARAMS);
    DDCAPS hel;
    std::memset(&hel, 0xCD, sizeof hel);
    hel.dwSize = sizeof hel;
    caps.dwSize = sizeof caps;
    EXPECT_EQ(dd->GetCaps(&caps, &hel), DD_OK);
    EXPECT_EQ(hel.dwVidMemTotal, 0u);
    EXPECT_EQ(hel.dwSize, sizeof hel);
    EXPECT_EQ(dd->AddRef(), 2u);
    EXPECT_EQ(dd->Release(), 1u);
    EXPECT_EQ(dd->Release(), 0u);
}

TEST_F(DirectDrawTest, DirectX7InterfaceAnswersFromTheSameTotal)
{
    Card("card0", "134217728\n");
    IDirectDraw* dd = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
    void* out = &out;
    const GUID other{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_EQ(dd->QueryInterface(other, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(dd->QueryInterface(IID_IDirectDraw7, nullptr), DDERR_INVALIDPARAMS);
    ASSERT_EQ(dd->QueryInterface(IID_IDirectDraw7, &out), DD_OK);
    auto* dd7 = static_cast<IDirectDraw7*>(out);
    EXPECT_EQ(dd->Release(), 0u);  // the DirectX 7 reference stands alone

    DDCAPS caps{};
    caps.dwSize = sizeof caps;
    EXPECT_EQ(dd7->GetCaps(&caps, nullptr), DD_OK);
    EXPECT_EQ(caps.dwVidMemTotal, 128u << 20);
    DDSCAPS2 kind{};
    DWORD total = 0, free = 0;
    EXPECT_EQ(dd7->GetAvailableVidMem(&kind, &total, &free), DD_OK);
    EXPECT_EQ(total, 128u << 20);
    EXPECT_EQ(free, total);
    EXPECT_EQ(dd7->GetAvailableVidMem(nullptr, &total, &free), DDERR_INVALIDPARAMS);
    EXPECT_EQ(dd7->GetAvailableVidMem(&kind, nullptr, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(dd7->AddRef(), 2u);
    EXPECT_EQ(dd7->Release(), 1u);
    EXPECT_EQ(dd7->Release(), 0u);
}

// "ddraw.dll" is a built-in module whose "DirectDrawCreate" is the layer's; a path to a file
// of that name never loads, and a withdrawn module fails to load.
TEST_F(DirectDrawTest, LoadsAsTheBuiltInModule)
{
    ASSERT_TRUE(plat::DDrawModuleRegistered());
    HMODULE module = LoadLibraryA("DDRAW.DLL");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(GetProcAddress(module, "DirectDrawCreate"), reinterpret_cast<FARPROC>(&DirectDrawCreate));
    EXPECT_EQ(GetProcAddress(module, "DirectDrawCreateEx"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));

    m_dir.WriteFile("ddraw.dll", "MZ");
    EXPECT_EQ(LoadLibraryA((m_dir.Path() + "/ddraw.dll").c_str()), nullptr);
    EXPECT_EQ(LoadLibraryA(".\\ddraw.dll"), nullptr);
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);

    plat::ModuleTest_Withdraw("ddraw.dll", true);
    EXPECT_EQ(LoadLibraryA("ddraw.dll"), nullptr);
    plat::ModuleTest_Withdraw("ddraw.dll", false);
}
