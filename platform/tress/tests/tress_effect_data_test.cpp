#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "testing/bytes.h"
#include "tress/TressEffectData.h"
#include "vantor_fixtures/EffectFixture.h"

namespace
{
using V = vfix::FixtureEffectValues;

HRESULT Load(CTressEffectData& fx, const std::vector<uint8_t>& bytes)
{
    return fx.LoadFromMemory(bytes.data(), static_cast<DWORD>(bytes.size()));
}
}  // namespace

TEST(TressEffectData, HandMadeFileReadsAsTheTableSaysAndTheWriterGivesTheSameBytes)
{
    const kvtest::Bytes file = kvtest::Bytes()
                                   .str("KVFX")
                                   .u32(1)
                                   .f32(1.5f)  // duration
                                   .u32(1)     // textures
                                   .u32(0)     // meshes
                                   .u32(2)     // keys
                                   .u32(0x2A)  // texture id
                                   // billboard
                                   .u32(1)
                                   .f32(0.25f)
                                   .f32(1.0f)
                                   .u32(40)
                                   .u32(0)
                                   .f32(1)
                                   .f32(2)
                                   .f32(3)
                                   .f32(0.5f)
                                   .f32(0.75f)
                                   .u32(0x11223344)
                                   .u32(0x55667788)
                                   .u32(1)
                                   .u32(0)
                                   // sound
                                   .u32(3)
                                   .f32(0.5f)
                                   .f32(0.5f)
                                   .u32(8)
                                   .u32(99)
                                   .i32(-2);
    CTressEffectData fx;
    ASSERT_EQ(Load(fx, file.vec()), S_OK);
    EXPECT_EQ(fx.m_fDuration, 1.5f);
    EXPECT_EQ(fx.m_arrTextureID, std::vector<DWORD>{0x2A});
    ASSERT_EQ(fx.m_arrBillboard.size(), 1u);
    const STressBillboardKey& b = fx.m_arrBillboard[0];
    EXPECT_EQ(b.fStart, 0.25f);
    EXPECT_EQ(b.fEnd, 1.0f);
    EXPECT_EQ(b.dwTexSlot, 0u);
    EXPECT_EQ(b.vOffset, D3DXVECTOR3(1, 2, 3));
    EXPECT_EQ(b.fSizeStart, 0.5f);
    EXPECT_EQ(b.fSizeEnd, 0.75f);
    EXPECT_EQ(b.colStart, 0x11223344u);
    EXPECT_EQ(b.colEnd, 0x55667788u);
    EXPECT_EQ(b.dwBlend, TRESS_BLEND_ADD);
    ASSERT_EQ(fx.m_arrSound.size(), 1u);
    EXPECT_EQ(fx.m_arrSound[0].fTime, 0.5f);
    EXPECT_EQ(fx.m_arrSound[0].dwSoundID, 99u);
    EXPECT_EQ(fx.m_arrSound[0].nParam, -2);

    vfix::EffectDesc desc;
    desc.duration = 1.5f;
    desc.textures = {0x2A};
    desc.keys = {vfix::BillboardKey(0.25f, 1.0f, 0, 1, 2, 3, 0.5f, 0.75f, 0x11223344, 0x55667788, 1, 0),
                 vfix::SoundKey(0.5f, 99, -2)};
    EXPECT_EQ(kvtest::Hex(vfix::EffectBytes(desc)), kvtest::Hex(file));
}

TEST(TressEffectData, FixtureAndEveryKindReadBack)
{
    CTressEffectData fx;
    ASSERT_EQ(Load(fx, vfix::FixtureEffectBytes()), S_OK);
    EXPECT_EQ(fx.m_fDuration, V::kDuration);
    EXPECT_EQ(fx.m_arrTextureID, std::vector<DWORD>{V::kTextureID});
    EXPECT_TRUE(fx.m_arrMeshID.empty());
    ASSERT_EQ(fx.m_arrBillboard.size(), 1u);
    ASSERT_EQ(fx.m_arrShake.size(), 1u);
    EXPECT_EQ(fx.m_arrShake[0].fValue[3], V::kShake[3]);
    ASSERT_EQ(fx.m_arrGround.size(), 1u);
    EXPECT_EQ(fx.m_arrGround[0].fX, V::kGroundX);
    EXPECT_EQ(fx.m_arrGround[0].nParamA, V::kGroundA);

    ASSERT_EQ(Load(fx, vfix::EffectBytes(vfix::EveryKindEffect())), S_OK);
    EXPECT_EQ(fx.m_arrTextureID, (std::vector<DWORD>{7, 9}));
    EXPECT_EQ(fx.m_arrMeshID, std::vector<DWORD>{40});
    ASSERT_EQ(fx.m_arrMesh.size(), 1u);
    EXPECT_EQ(fx.m_arrMesh[0].fScale, 2.0f);
    EXPECT_EQ(fx.m_arrMesh[0].colTint, 0x80808080u);
    EXPECT_EQ(fx.m_arrMesh[0].dwFlags, TRESS_KEY_ON_GROUND);
    ASSERT_EQ(fx.m_arrTrail.size(), 1u);
    EXPECT_EQ(fx.m_arrTrail[0].dwTexSlot, TRESS_NO_SLOT);
    EXPECT_EQ(fx.m_arrTrail[0].fLife, 0.5f);
}

TEST(TressEffectData, EveryCutAndAnExtraByteAreRefused)
{
    for (const std::vector<uint8_t>& whole : {vfix::FixtureEffectBytes(), vfix::EffectBytes(vfix::EveryKindEffect())})
    {
        for (size_t n = 0; n < whole.size(); ++n)
        {
            // A copy of exactly n bytes, so that the sanitizer sees any read beyond it.
            const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
            CTressEffectData fx;
            EXPECT_EQ(fx.LoadFromMemory(cut.empty() ? nullptr : cut.data(), static_cast<DWORD>(n)), E_FAIL) << n;
            EXPECT_EQ(fx.m_fDuration, 0.0f);
            EXPECT_TRUE(fx.m_arrTextureID.empty() && fx.m_arrBillboard.empty() && fx.m_arrSound.empty());
        }
        std::vector<uint8_t> longer = whole;
        longer.push_back(0);
        CTressEffectData fx;
        EXPECT_EQ(Load(fx, longer), E_FAIL);
    }
}

TEST(TressEffectData, ValuesOutOfRangeAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        std::function<void(vfix::EffectDesc&)> change;
    };
    const Case cases[] = {
        {"zero duration", [](vfix::EffectDesc& s) { s.duration = 0.0f; }},
        {"duration below a millisecond", [](vfix::EffectDesc& s) { s.duration = 0.0009f; }},
        {"NaN duration", [&](vfix::EffectDesc& s) { s.duration = nan; }},
        {"duration above an hour", [](vfix::EffectDesc& s) { s.duration = 3601.0f; }},
        {"texture named twice",
         [](vfix::EffectDesc& s) {
             s.textures = {7, 7};
         }},
        {"texture id none", [](vfix::EffectDesc& s) { s.textures[0] = 0xFFFFFFFFu; }},
        {"too many textures",
         [](vfix::EffectDesc& s) { s.textures.resize(257, 0), std::iota(s.textures.begin(), s.textures.end(), 1u); }},
        {"unknown key kind", [](vfix::EffectDesc& s) { s.keys[0].kind = 7; }},
        {"payload of the wrong size", [](vfix::EffectDesc& s) { s.keys[2].payload.push_back(0); }},
        {"key ending before it starts", [](vfix::EffectDesc& s) { s.keys[0].end = -0.5f, s.keys[0].start = 0.5f; }},
        {"key after the end", [](vfix::EffectDesc& s) { s.keys[1].end = 3.5f; }},
        {"negative start", [](vfix::EffectDesc& s) { s.keys[2].start = -0.1f; }},
        {"billboard texture slot outside the list",
         [](vfix::EffectDesc& s) { s.keys[0] = vfix::BillboardKey(0, 1, 2, 0, 0, 0, 1, 1, 0, 0); }},
        {"billboard with an unknown blend",
         [](vfix::EffectDesc& s) { s.keys[0] = vfix::BillboardKey(0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 2); }},
        {"negative billboard size",
         [](vfix::EffectDesc& s) { s.keys[0] = vfix::BillboardKey(0, 1, 0, 0, 0, 0, -1, 1, 0, 0); }},
        {"NaN offset", [&](vfix::EffectDesc& s) { s.keys[0] = vfix::BillboardKey(0, 1, 0, nan, 0, 0, 1, 1, 0, 0); }},
        {"mesh without a slot",
         [](vfix::EffectDesc& s) { s.keys[1] = vfix::MeshKey(0, 1, TRESS_NO_SLOT, 0, 0, 0, 1, 0); }},
        {"mesh of scale 0", [](vfix::EffectDesc& s) { s.keys[1] = vfix::MeshKey(0, 1, 0, 0, 0, 0, 0, 0); }},
        {"infinite shake", [](vfix::EffectDesc& s) { s.keys[3] = vfix::ShakeKey(0, 1, INFINITY, 1, 1); }},
        {"trail of no life", [](vfix::EffectDesc& s) { s.keys[5] = vfix::TrailKey(0, 1, 0, 0, 0.0f); }},
    };
    for (const Case& c : cases)
    {
        vfix::EffectDesc desc = vfix::EveryKindEffect();
        c.change(desc);
        CTressEffectData fx;
        EXPECT_EQ(Load(fx, vfix::EffectBytes(desc)), E_FAIL) << c.what;
    }

    // Head values no writer gives.
    std::vector<uint8_t> bytes = vfix::FixtureEffectBytes();
    const std::pair<size_t, uint32_t> heads[] = {{0, 0x58465640u}, {4, 2}, {20, 0xFFFFFFFFu}, {12, 0x10000000u}};
    for (auto [offset, value] : heads)
    {
        std::vector<uint8_t> bad = bytes;
        std::memcpy(bad.data() + offset, &value, 4);
        CTressEffectData fx;
        EXPECT_EQ(Load(fx, bad), E_FAIL) << offset;
    }
}
