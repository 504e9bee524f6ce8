#include <gtest/gtest.h>

#include <cstring>

#include "d3d8/D3DXTex.h"
#include "testing/bytes.h"
#include "testing/d3d8/pixel_device.h"
#include "testing/temp_dir.h"

namespace
{
uint32_t DdsWord(const std::string& s, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, s.data() + at, 4);
    return v;
}
}  // namespace

TEST(SaveTexture, A4R4G4B4TextureBecomesADdsFile)
{
    kvtest::PixelDevice dev(8, 8);
    kvtest::TempDir dir;
    IDirect3DTexture8* tex = nullptr;
    ASSERT_EQ(dev->CreateTexture(4, 4, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &tex), D3D_OK);
    D3DLOCKED_RECT lr;
    ASSERT_EQ(tex->LockRect(0, &lr, nullptr, 0), D3D_OK);
    uint16_t pixels[16];
    for (int i = 0; i < 16; ++i) pixels[i] = uint16_t(0x1000 * (i % 16) + 0x0123 * i);
    for (int y = 0; y < 4; ++y) std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch, pixels + 4 * y, 8);
    tex->UnlockRect(0);

    const std::string path = dir.File("FontTex_0_0.dds");
    ASSERT_EQ(D3DXSaveTextureToFileA(path.c_str(), D3DXIFF_DDS, tex, nullptr), D3D_OK);
    const std::string file = dir.ReadFile("FontTex_0_0.dds");
    ASSERT_EQ(file.size(), 4u + 124u + 32u);
    EXPECT_EQ(file.substr(0, 4), "DDS ");
    // size, flags, height, width, pitch
    const uint8_t head[20] = {0x7C, 0, 0, 0, 0x0F, 0x10, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 8, 0, 0, 0};
    EXPECT_EQ(kvtest::Hex(file.data() + 4, 20), kvtest::Hex(head, 20));
    // The pixel format: size 32, RGB with alpha, 16 bits, the four masks; then the caps.
    EXPECT_EQ(DdsWord(file, 4 + 72), 32u);
    EXPECT_EQ(DdsWord(file, 4 + 76), 0x41u);
    EXPECT_EQ(DdsWord(file, 4 + 80), 0u);
    EXPECT_EQ(DdsWord(file, 4 + 84), 16u);
    EXPECT_EQ(DdsWord(file, 4 + 88), 0xF00u);
    EXPECT_EQ(DdsWord(file, 4 + 92), 0xF0u);
    EXPECT_EQ(DdsWord(file, 4 + 96), 0xFu);
    EXPECT_EQ(DdsWord(file, 4 + 100), 0xF000u);
    EXPECT_EQ(DdsWord(file, 4 + 104), 0x1000u);
    for (size_t at = 4 + 24; at < 4 + 72; at += 4) EXPECT_EQ(DdsWord(file, at), 0u) << at;
    for (size_t at = 4 + 108; at < 4 + 124; at += 4) EXPECT_EQ(DdsWord(file, at), 0u) << at;
    // The pixels read back unchanged.
    EXPECT_EQ(std::memcmp(file.data() + 128, pixels, 32), 0);

    // Refusals.
    const PALETTEENTRY pal{};
    EXPECT_EQ(D3DXSaveTextureToFileA(path.c_str(), D3DXIFF_BMP, tex, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(D3DXSaveTextureToFileA(path.c_str(), D3DXIFF_DDS, tex, &pal), D3DERR_INVALIDCALL);
    EXPECT_EQ(D3DXSaveTextureToFileA(nullptr, D3DXIFF_DDS, tex, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(D3DXSaveTextureToFileA(path.c_str(), D3DXIFF_DDS, nullptr, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(D3DXSaveTextureToFileA(dir.File("no/such/folder/x.dds").c_str(), D3DXIFF_DDS, tex, nullptr), E_FAIL);
    tex->Release();
}
