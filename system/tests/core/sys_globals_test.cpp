#include "system/core/SysGlobals.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/packs/SwitchPackPool.h"

namespace
{
TEST(SysGlobals, ConstructsEmptyInServerMode)
{
    const SMirvaneSysGobals block;
    EXPECT_EQ(block.nRunMode, 1);
    const void* const slots[] = {
        block.pTextDevice,     block.pDrawTools,      block.pRadarTexMng,    block.pEffectTexMng,
        block.pPortraitTexMng, block.pUITexMng,       block.pShellTexMng,    block.pTerrainTexMng,
        block.pSceneMeshMng,   block.pEffectMeshMng,  block.pSceneLib,       block.pMusicLib,
        block.pLoudSpeakerLib, block.pLoudSpeakerMng, block.pTressEffectLib, block.pWordFilter};
    for (const void* slot : slots) EXPECT_EQ(slot, nullptr);
}

// Each run mode: the copy lands in g_SysGobals and only the pool limits of that mode change.
TEST(SysGlobals, InitCopiesTheBlockAndSetsThePoolLimitsOfTheRunMode)
{
    const SMirvaneSysGobals saved = g_SysGobals;
    struct Case
    {
        int32_t runMode;
        int limitAfter;
    };
    // In this order, so that an untouched limit shows as the previous mode's.
    const Case cases[] = {{0, 1024}, {1, 4096}, {3, 4096}, {0, 4096}, {2, 1024}};
    g_SwitchHPackPool.AdjustClientLimit();
    for (const Case& c : cases)
    {
        SMirvaneSysGobals block;
        block.nRunMode = c.runMode;
        block.pUITexMng = reinterpret_cast<CTextureMng*>(&block);
        block.pWordFilter = reinterpret_cast<IWordFilter*>(&block);
        MirvaneSys_Init(&block);
        EXPECT_EQ(g_SysGobals.nRunMode, c.runMode);
        EXPECT_EQ(g_SysGobals.pUITexMng, block.pUITexMng);
        EXPECT_EQ(g_SysGobals.pWordFilter, block.pWordFilter);
        EXPECT_EQ(g_SwitchHPackPool.GetLimit(), c.limitAfter) << "run mode " << c.runMode;
    }
    g_SysGobals = saved;
    g_SwitchHPackPool.AdjustClientLimit();
}
}  // namespace
