#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "testing/temp_dir.h"
#include "vantor/Vantor.h"

TEST(VantorSaveBmp, WritesA24BitBottomUpFile)
{
    kvtest::TempDir dir;
    // 3 x 2 pixels in X8R8G8B8 with a padded pitch; top row red, bottom row blue.
    const uint32_t px[2][4] = {{0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0}, {0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0}};
    UINT need = Vantor_GetSaveBMPNeedBufferSize(3, 2, 16, D3DFMT_X8R8G8B8);
    EXPECT_EQ(need, 54u + 12u * 2u);
    std::vector<uint8_t> work(need);
    std::string file = dir.File("shot.bmp");
    ASSERT_EQ(Vantor_SaveBMP(file.c_str(), 3, 2, px, 16, D3DFMT_X8R8G8B8, work.data()), S_OK);
    std::string bytes = dir.ReadFile("shot.bmp");
    ASSERT_EQ(bytes.size(), need);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<uint8_t>(bytes[28]), 24);
    // The first stored row is the bottom one (blue: B, G, R = FF 00 00).
    EXPECT_EQ(static_cast<uint8_t>(bytes[54]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(bytes[56]), 0x00);
    EXPECT_EQ(static_cast<uint8_t>(bytes[54 + 12 + 2]), 0xFF);
    // 16-bit pixels are widened; a pitch shorter than a row is refused.
    const uint16_t green[2] = {0x07E0, 0x07E0};
    ASSERT_EQ(Vantor_SaveBMP(file.c_str(), 1, 2, green, 2, D3DFMT_R5G6B5, work.data()), S_OK);
    bytes = dir.ReadFile("shot.bmp");
    EXPECT_EQ(static_cast<uint8_t>(bytes[55]), 0xFF);
    EXPECT_EQ(Vantor_SaveBMP(file.c_str(), 3, 2, px, 8, D3DFMT_X8R8G8B8, work.data()), E_INVALIDARG);
    EXPECT_EQ(Vantor_GetSaveBMPNeedBufferSize(3, 2, 16, D3DFMT_D16), 0u);
}
