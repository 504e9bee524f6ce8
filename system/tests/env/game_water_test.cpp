#include "system/env/GameWater.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "system/core/SysGlobals.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "vantor/TextureMng.h"
#include "water_lib_bytes.h"

namespace
{
std::vector<uint8_t> StoreWaterInit(SGameWaterInit& init)
{
    CBXMemoryFile file;
    EXPECT_EQ(file.Create(64, 64), S_OK);
    {
        CBXArchive ar(&file, CBXArchive::store);
        init.Serialize(ar);
        ar.Close();
    }
    return std::vector<uint8_t>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

SGameWaterInit LoadWaterInit(const kvtest::Bytes& b)
{
    SGameWaterInit init;
    CBXMemoryFile file;
    EXPECT_EQ(file.CreateOnExternBuffer(b.data(), static_cast<uint32_t>(b.size())), S_OK);
    CBXArchive ar(&file, CBXArchive::load);
    init.Serialize(ar);
    return init;
}

// A water library of items 1 (plain, three pairs at 16 fps), 2 (transparent and reflecting,
// no pairs), 3 (transparent), 4 (reflecting), and an empty texture manager as the scene's.
class GameWaterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        watertest::LoadWaterLib(dir, lib,
                                {watertest::GameWaterItem(0, 0, 3, 16.0f), watertest::GameWaterItem(1, 1, 0, 16.0f),
                                 watertest::GameWaterItem(1, 0, 0, 16.0f), watertest::GameWaterItem(0, 1, 2, 16.0f)});
        if (HasFatalFailure()) return;
        saved = g_SysGobals.pEffectTexMng;
        g_SysGobals.pEffectTexMng = &textures;
    }
    void TearDown() override { g_SysGobals.pEffectTexMng = saved; }

    SGameWaterInit Init(DWORD libID, float altitude = 20.0f)
    {
        SGameWaterInit init;
        init.m_byWaterID = 5;
        init.m_dwWaterLibID = libID;
        init.m_fAltitude = altitude;
        init.m_lMode = 2;
        return init;
    }

    kvtest::TempDir dir;
    CWaterLib lib;
    CTextureMng textures;
    CTextureMng* saved = nullptr;
};

TEST(GameWaterInit, SeventeenBytesWithTheModeFolded)
{
    SGameWaterInit init;
    init.m_byWaterID = 3;
    init.m_dwWaterLibID = 0x01020304u;
    init.m_fAltitude = 1.5f;
    init.m_lMode = 2;
    kvtest::Bytes want;
    want.u32(0).u8(3).u32(0x01020304u).f32(1.5f).i32(2);
    EXPECT_EQ(StoreWaterInit(init), want.vec());
    static_assert(SGameWaterInit::kRecordSize == 17);

    const std::pair<int32_t, int32_t> modes[] = {{-1, 3}, {6, 2}, {7, 3}, {4, 0}, {-8, 0}, {INT32_MIN, 0}, {3, 3}};
    for (const auto& [stored, folded] : modes)
    {
        kvtest::Bytes b;
        b.u32(9).u8(4).u32(77).f32(-2.0f).i32(stored);
        const SGameWaterInit back = LoadWaterInit(b);
        EXPECT_EQ(back.m_lMode, folded) << stored;
        EXPECT_EQ(back.m_byWaterID, 4);
        EXPECT_EQ(back.m_dwWaterLibID, 77u);
        EXPECT_EQ(back.m_fAltitude, -2.0f);
    }
    SGameWaterInit clean = init;
    clean.CleanUp();
    EXPECT_EQ(clean.m_byWaterID, 3);
    EXPECT_EQ(clean.m_dwWaterLibID, 255u);
    EXPECT_EQ(clean.m_fAltitude, 0.0f);
}

TEST_F(GameWaterTest, BuildsFromTheLibraryAndReleasesBackTo100)
{
    CGameWater water;
    EXPECT_EQ(water.GetAltitude(), 100.0f);
    const SGameWaterInit init = Init(1);
    ASSERT_EQ(water.Build(&init), S_OK);
    EXPECT_EQ(water.IsBuilt(), 1);
    EXPECT_EQ(water.GetID(), 5);
    EXPECT_EQ(water.GetAltitude(), 20.0f);
    EXPECT_EQ(water.GetMode(), 2);
    EXPECT_EQ(water.GetWaterLibID(), 1u);
    EXPECT_EQ(water.GetNumTextures(), 3u);
    EXPECT_EQ(water.IsHaveTextures(), 1);
    EXPECT_EQ(water.IsHaveReflectionTex(), 0);
    EXPECT_EQ(water.GetTexture(0), nullptr);  // the manager has no such texture
    EXPECT_EQ(water.GetCurrentD3DTexture(), nullptr);
    EXPECT_EQ(water.GetShaderWater(), nullptr);  // no water environment
    water.Release();
    EXPECT_EQ(water.IsBuilt(), 0);
    EXPECT_EQ(water.GetAltitude(), 100.0f);
    EXPECT_EQ(water.GetNumTextures(), 0u);
    EXPECT_EQ(water.IsHaveTextures(), 0);
    EXPECT_EQ(water.GetID(), 5);

    const SGameWaterInit reflecting = Init(4);
    ASSERT_EQ(water.Build(&reflecting), S_OK);
    EXPECT_EQ(water.IsHaveReflectionTex(), 1);
    const SGameWaterInit bare = Init(2);
    ASSERT_EQ(water.Build(&bare), S_OK);  // builds over the built one
    EXPECT_EQ(water.IsHaveTextures(), 0);
    EXPECT_EQ(water.IsHaveReflectionTex(), 0);
    water.UpdateFrame(1000.0f);
    EXPECT_EQ(water.GetCurFrame(), 0u);
}

TEST_F(GameWaterTest, FailuresAreLoggedWithTheirTexts)
{
    kvtest::ErrorLogCapture log;
    CGameWater water;
    const SGameWaterInit missing = Init(99);
    EXPECT_EQ(water.Build(&missing), E_FAIL);
    EXPECT_EQ(water.IsBuilt(), 0);
    EXPECT_EQ(water.GetWaterAttrib(), nullptr);
    EXPECT_EQ(water.GetRSState(), 13);
    EXPECT_EQ(water.GetWaterLibID(), 0xFFFFFFFFu);

    g_SysGobals.pEffectTexMng = nullptr;
    const SGameWaterInit noManager = Init(1);
    EXPECT_EQ(water.Build(&noManager), E_FAIL);
    EXPECT_EQ(water.IsBuilt(), 0);
    const std::vector<std::string> texts = log.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("CGameWater::Build()：水库中找不到水的属性(pInit->m_dwWaterLibID = 99)"),
              std::string::npos);
    EXPECT_NE(texts[1].find("CGameWater::Build()：创建水需要的纹理时失败(pInit->m_dwWaterLibID = 1)"),
              std::string::npos);
}

TEST_F(GameWaterTest, RenderStatesByTheItemsFlags)
{
    const std::pair<DWORD, int> cases[] = {{1, 13}, {2, 16}, {3, 14}, {4, 15}};
    for (const auto& [id, state] : cases)
    {
        CGameWater water;
        const SGameWaterInit init = Init(id);
        ASSERT_EQ(water.Build(&init), S_OK);
        EXPECT_EQ(water.GetRSState(), state) << id;
        EXPECT_EQ(water.IsTransparent(), state == 14 || state == 16 ? 1 : 0);
        EXPECT_EQ(water.IsReflection(), state >= 15 ? 1 : 0);
    }
}

TEST_F(GameWaterTest, FramesAdvanceOneACallAfterTheInterval)
{
    CGameWater water;
    const SGameWaterInit init = Init(1);
    ASSERT_EQ(water.Build(&init), S_OK);
    EXPECT_FLOAT_EQ(water.GetFrameInterval(), 1.0f / 16.0f);
    std::vector<DWORD> frames;
    for (int i = 0; i < 5; ++i)
    {
        water.UpdateFrame(0.1f * static_cast<float>(i));
        frames.push_back(water.GetCurFrame());
    }
    EXPECT_EQ(frames, (std::vector<DWORD>{1, 2, 0, 1, 2}));
    // Every 0.01 s: the frame changes on the seventh call.
    CGameWater fine;
    ASSERT_EQ(fine.Build(&init), S_OK);
    fine.UpdateFrame(0.0f);
    int calls = 0;
    for (float t = 0.01f; fine.GetCurFrame() == 1 && calls < 20; t += 0.01f, ++calls) fine.UpdateFrame(t);
    EXPECT_EQ(calls, 7);
}
}  // namespace
