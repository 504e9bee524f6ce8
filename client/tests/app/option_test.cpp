#include "client/app/Option.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "client/data/DeviceData.h"
#include "sorrel/SorrelSound.h"
#include "system/actor/libs/SkeletonTextureSetLib.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/sound/BackgroundMusic.h"
#include "system/sound/LoudSpeakerMng.h"
#include "system/sound/SceneSound.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/MeshAniMng.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/MeshFixture.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
struct OptionLevels
{
    int32_t particle, cha, scene, shadow, light;
    BOOL footprint;
};

void SetOptionLevels(const OptionLevels& l)
{
    SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    g.r_ParticleLevel = l.particle;
    g.r_ChaTexQualityLevel = l.cha;
    g.r_SceneTexQualityLevel = l.scene;
    g.r_ShadowLevel = l.shadow;
    g.r_DynamicLightLevel = l.light;
    g.r_Footprint = l.footprint;
}

// Texture managers in the system globals and a data folder in a temporary root; the
// configuration, paths and globals are put back afterwards.
class OptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_root.File("Data"));
        g_PathMng.Init((m_root.Path() + "/").c_str(), nullptr);
        g_SysGobals.pEffectTexMng = &m_effectTex;
        g_SysGobals.pTerrainTexMng = &m_terrainTex;
        g_SysGobals.pSceneMeshMng = &m_sceneMeshes;
        g_SysGobals.pLoudSpeakerMng = &m_speakers;
        CSkeletonTextureSetLib::SetSkeletonTextureMng(&m_chaTex);
        g_bTexFormatSupported = 0;  // the default format in every record
    }
    void TearDown() override
    {
        g_CfgMirvane = m_savedConfig;
        g_PathMng = m_savedPaths;
        g_SysGobals = m_savedGlobals;
        CSkeletonTextureSetLib::SetSkeletonTextureMng(nullptr);
        g_bTexFormatSupported = 0;
    }
    bool Saved() const
    {
        return std::filesystem::exists(m_root.File("Data/System.cfg")) &&
               std::filesystem::exists(m_root.File("Data/GameOption.cfg"));
    }

    SSystemConfig m_savedConfig = g_CfgMirvane;
    CPathMng m_savedPaths = g_PathMng;
    SMirvaneSysGobals m_savedGlobals = g_SysGobals;
    kvtest::TempDir m_root;
    CTextureMng m_effectTex;
    CTextureMng m_terrainTex;
    CTextureMng m_chaTex;
    CMeshAniMng m_sceneMeshes;
    CLoudSpeakerMng m_speakers;
    COption m_option;
};

using Texture = TEXTURE_CONFIG;

void ExpectTexture(const TEXTURE_CONFIG& got, const TEXTURE_CONFIG& want, const char* what)
{
    EXPECT_EQ(got.dwMaxSize, want.dwMaxSize) << what;
    EXPECT_EQ(got.dwAddressU, want.dwAddressU) << what;
    EXPECT_EQ(got.dwAddressV, want.dwAddressV) << what;
    EXPECT_EQ(got.dwAnisotropy, want.dwAnisotropy) << what;
    EXPECT_EQ(got.dwMipLevels, want.dwMipLevels) << what;
    EXPECT_EQ(got.fScale, want.fScale) << what;
    EXPECT_EQ(got.dwReduce, want.dwReduce) << what;
    EXPECT_EQ(got.dwFormat, want.dwFormat) << what;
}

TEST_F(OptionTest, QualityLevelIsAPresetOnlyWhenEverythingMatches)
{
    const struct
    {
        OptionLevels levels;
        int32_t preset;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0}, 0},  {{0, 0, 0, 0, 0, 1}, -1}, {{1, 1, 1, 1, 1, 1}, 1},  {{1, 1, 1, 1, 1, 0}, -1},
        {{2, 2, 2, 2, 2, 1}, 2},  {{2, 2, 2, 2, 2, 0}, -1}, {{2, 2, 2, 1, 2, 1}, -1}, {{1, 0, 1, 1, 1, 1}, -1},
        {{3, 3, 3, 3, 3, 1}, -1}, {{2, 2, 2, 2, 2, 7}, 2},
    };
    for (const auto& c : cases)
    {
        SetOptionLevels(c.levels);
        m_option.CalcQualityLevel();
        EXPECT_EQ(m_option.GetQualityLevel(), c.preset) << c.levels.particle << c.levels.shadow << c.levels.footprint;
    }
}

TEST_F(OptionTest, ReduceLevels)
{
    const int32_t levels[] = {0, 1, 2, -1, 5};
    const DWORD reduce[] = {2, 1, 0, 0, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(COption::GetTexReduce(levels[i]), reduce[i]) << levels[i];
    SetOptionLevels({1, 0, 2, 0, 0, 0});
    EXPECT_EQ(COption::GetParticleTexReduce(), 1u);
    EXPECT_EQ(COption::GetChaTexReduce(), 2u);
    EXPECT_EQ(COption::GetSceneTexReduce(), 0u);
    EXPECT_EQ(COption::IsSceneTexLow(), 0);
}

TEST_F(OptionTest, ApplyOperationsGiveTheTextureRecords)
{
    const struct
    {
        int32_t level;
        Texture particle, sceneMeshes, sceneTex, cha;
    } cases[] = {
        {0,
         {0, 1, 1, 1, 1, 1.0f, 2, 0},
         {0, 1, 1, 1, 1, 1.0f, 2, 0},
         {0, 1, 1, 1, 2, 1.0f, 1, 0},
         {0, 1, 1, 5, 2, 1.0f, 2, 0}},
        {1,
         {0, 1, 1, 1, 1, 1.0f, 1, 0},
         {0, 1, 1, 1, 2, 1.0f, 1, 0},
         {0, 1, 1, 1, 3, 1.0f, 0, 0},
         {0, 1, 1, 5, 3, 1.0f, 1, 0}},
        {2,
         {0, 1, 1, 1, 1, 1.0f, 0, 0},
         {0, 1, 1, 1, 3, 1.0f, 0, 0},
         {0, 1, 1, 1, 3, 1.0f, 0, 0},
         {0, 1, 1, 5, 4, 1.0f, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SetOptionLevels({c.level, c.level, c.level, 0, 0, 0});
        COption option;
        option.ApplyParticleLevel();
        option.ApplyChaTexQuality();
        EXPECT_EQ(option.IsChanged(), 0) << "particle and character textures leave the changed flag";
        option.ApplySceneTexQuality();
        EXPECT_EQ(option.IsChanged(), 1);
        ExpectTexture(*m_effectTex.GetCfgTexture(), c.particle, "particle");
        ExpectTexture(*m_sceneMeshes.GetTextureConfig(), c.sceneMeshes, "scene meshes");
        ExpectTexture(*m_terrainTex.GetCfgTexture(), c.sceneTex, "scene textures");
        ExpectTexture(*m_chaTex.GetCfgTexture(), c.cha, "character textures");
    }
}

// A built scene mesh library makes the textures of its meshes again with the new record.
TEST_F(OptionTest, SceneTextureQualityReloadsTheTexturesOfABuiltMeshLibrary)
{
    kvtest::HeadlessVantor vantor;
    ASSERT_TRUE(vfix::WriteMeshIndex(m_root.Path()));
    ASSERT_TRUE(vfix::WriteTextureIndex(m_root.Path()));
    ASSERT_EQ(m_sceneMeshes.BuildUseTextureIndexLib(m_root.File(vfix::kMeshIndexName).c_str(),
                                                    m_root.File(vfix::kTextureIndexName).c_str(), nullptr, 2),
              S_OK);
    CMeshAniData* mesh = m_sceneMeshes.QueryMesh(vfix::kTriangleMeshID, 1, nullptr);
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->GetTextureList().GetTexture(0), nullptr);
    EXPECT_EQ(mesh->GetTextureList().GetTexture(0)->GetWidth(), 2u);
    SetOptionLevels({1, 1, 1, 0, 0, 0});  // reduce level 1
    m_option.ApplySceneTexQuality();
    ASSERT_NE(mesh->GetTextureList().GetTexture(0), nullptr);
    EXPECT_EQ(mesh->GetTextureList().GetTexture(0)->GetWidth(), 1u);
    m_sceneMeshes.UnloadAllMeshes();
    m_sceneMeshes.CleanUp();
}

TEST_F(OptionTest, GraphicLevelSavesOnlyOnAChange)
{
    SetOptionLevels({1, 1, 1, 1, 1, 1});
    m_option.SetGraphicLevel(1);
    EXPECT_EQ(m_option.GetQualityLevel(), 1);
    EXPECT_FALSE(Saved());

    // Footprints alone differ: set and saved.
    g_CfgMirvane.m_Graphic.r_Footprint = 0;
    m_option.SetGraphicLevel(2);
    ASSERT_TRUE(Saved());
    const SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    for (int32_t level :
         {g.r_ParticleLevel, g.r_ChaTexQualityLevel, g.r_SceneTexQualityLevel, g.r_ShadowLevel, g.r_DynamicLightLevel})
        EXPECT_EQ(level, 2);
    EXPECT_EQ(g.r_Footprint, 1);
    EXPECT_EQ(m_option.IsChanged(), 0);

    m_option.SetGraphicLevel(0);
    EXPECT_EQ(g.r_ParticleLevel, 0);
    EXPECT_EQ(g.r_Footprint, 0);
    EXPECT_EQ(m_effectTex.GetCfgTexture()->dwReduce, 2u);
    m_option.CalcQualityLevel();
    EXPECT_EQ(m_option.GetQualityLevel(), 0);

    // The saved option file reads back as the low preset.
    SetOptionLevels({2, 2, 2, 2, 2, 1});
    g_CfgMirvane.LoadFromOptionCfgFile((std::string(g_PathMng.GetDataPath()) + "GameOption.cfg").c_str());
    m_option.CalcQualityLevel();
    EXPECT_EQ(m_option.GetQualityLevel(), 0);

    // Another level changes nothing.
    std::filesystem::remove(m_root.File("Data/System.cfg"));
    m_option.SetGraphicLevel(3);
    EXPECT_EQ(g.r_ParticleLevel, 0);
    EXPECT_FALSE(Saved());
}

TEST_F(OptionTest, SoundOptions)
{
    g_CfgMirvane.m_Audio.a_MusicVolume = 33.4f;
    g_CfgMirvane.m_Audio.a_EffectVolume = 57.6f;
    m_option.ApplyMusicVolume();
    m_option.ApplyEffectVolume();
    EXPECT_EQ(GetMusicVolume(), 33);
    EXPECT_EQ(g_CfgMirvane.m_SorrelCfg.dwStreamVolume, 58u);
    EXPECT_EQ(Sorrel_STREAMSND_GetVolume(), 58);

    StopSound(0);
    const DWORD stops = Sorrel_AF_GetStopCount();
    g_CfgMirvane.m_Audio.a_Mute = 1;
    m_option.ApplyMute();
    EXPECT_EQ(GetLastStoppedSound(), 0xFFFFFFFFu);
    EXPECT_EQ(Sorrel_AF_GetStopCount(), stops + 1);
    EXPECT_EQ(m_speakers.IsSoundMute(), 1);
    EXPECT_EQ(IsMusicMute(), 1);

    // Un-muting restarts nothing.
    StopSound(0);
    g_CfgMirvane.m_Audio.a_Mute = 0;
    m_option.ApplyMute();
    EXPECT_EQ(GetLastStoppedSound(), 0u);
    EXPECT_EQ(Sorrel_AF_GetStopCount(), stops + 1);
    EXPECT_EQ(m_speakers.IsSoundMute(), 0);
    EXPECT_EQ(IsMusicMute(), 0);
    EXPECT_EQ(m_option.IsChanged(), 1);
}
}  // namespace
