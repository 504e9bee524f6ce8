#include "vantor/DynamicTerrainInit.h"

#include <gtest/gtest.h>

#include "testing/bytes.h"

namespace
{
TEST(DynamicTerrainInit, DefaultBytes)
{
    const SDynamicTerrainInit init;
    kvtest::Bytes b;
    b.u32(0).u32(0).f32(4.0f).f32(4.0f).f32(0.005f).u32(3).fill(0, 248);
    EXPECT_EQ(kvtest::HexOf(init), kvtest::Hex(b));
}

TEST(DynamicTerrainInit, BlockRecordLayouts)
{
    SDynamicTerrainBlockInit_NoDiffuse plain;
    plain.wFlags = 0x12;
    plain.wTextureID = 0x0304;
    plain.fHeights[24] = 1.5f;
    plain.aTexCoords[0].u = 0.25f;
    plain.aTexCoords[24].v = 2.0f;
    plain.fMinAltitude = -1.0f;
    kvtest::Bytes b;
    b.u16(0x12).u16(0x0304).fill(0, 96).f32(1.5f).f32(0.25f).fill(0, 4 + 23 * 8 + 4).f32(2.0f).f32(-1.0f);
    EXPECT_EQ(kvtest::HexOf(plain), kvtest::Hex(b));

    SDynamicTerrainBlockInitEx ex;
    ex.Block.aVertices[1].dwDiffuse = 0x11223344;
    ex.aNormals[24].nz = 0.5f;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&ex);
    EXPECT_EQ(kvtest::Hex(bytes + 104 + 12, 4), "44 33 22 11");
    EXPECT_EQ(kvtest::Hex(bytes + 104, 4), "ff ff ff ff");  // default diffuse
    EXPECT_EQ(kvtest::Hex(bytes + 708 - 4, 4), kvtest::Hex(kvtest::Bytes().f32(0.5f)));
    EXPECT_EQ(kvtest::Hex(bytes + 408, 12), kvtest::Hex(kvtest::Bytes().f32(0).f32(1).f32(0)));
}
}  // namespace
