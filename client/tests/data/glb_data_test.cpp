#include "client/data/GlbData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ai/GameBrainBuilder.h"
#include "brelix/WordFilter.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/notices/PlayerDataMsgCallBack.h"
#include "client/notices/UIWindowMng.h"
#include "client/player/CheckerEx.h"
#include "datakit/client/ClientKit.h"
#include "datakit/client/ClientKitFigures.h"
#include "objects/playerdata/PlayerData.h"
#include "pym/PymInputDevice.h"
#include "rules/front/WordFilter.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/SkinSet.h"
#include "system/actor/libs/ActionDataLib.h"
#include "system/command/ObjBuilder.h"
#include "system/core/ExeFolder.h"
#include "system/core/PathMng.h"
#include "system/core/RunLog.h"
#include "system/core/SysGlobals.h"
#include "system/scene/GridObjFormLib.h"
#include "system/scene/SectionItem.h"
#include "system/scene/SectionLib.h"
#include "system/scene/TeamForm.h"
#include "testing/temp_dir.h"
#include "tress/TrailResLib.h"
#include "tress/TressEffectLib.h"
#include "ui/core/MouseInput.h"
#include "win32/command_line.h"
#include "win32/host_path.h"
#include "win32/system.h"

namespace
{
std::string GlbRunLogText()
{
    char folder[520] = {};
    GetExeFolder(folder, sizeof folder);
    std::ifstream in(plat::HostPath(std::string(folder) + "..\\log\\Run.log"));
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Whether the run log holds the text after `mark` (its size before the step; a log that a
// process restarted since is read whole).
bool GlbRunLogHasSince(size_t mark, const std::string& text)
{
    const std::string all = GlbRunLogText();
    return all.find(text, all.size() < mark ? 0 : mark) != std::string::npos;
}

// Built on a copy of the client data kit: every library in its folder; the region folder may
// hold the word lists.
class GlbDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::copy(
            datakit::ClientFixtureFolder(), m_root.Path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        g_PathMng.Init((m_root.Path() + "/").c_str(), nullptr);
        // A run log of this root's own: test processes running beside this one restart theirs.
        m_root.WriteFile("System/Mirvane", "");
        plat::SetModuleFileNameForTest(m_root.File("System/Mirvane").c_str());
        RestartRunLogForTest();
    }
    void TearDown() override
    {
        plat::SetModuleFileNameForTest(nullptr);
        RestartRunLogForTest();
        g_pGlbData = nullptr;
        g_SysGobals.nRunMode = m_savedRunMode;
        plat::SetCommandLineForTest(nullptr);
    }

    kvtest::TempDir m_root;
    int32_t m_savedRunMode = g_SysGobals.nRunMode;
};

TEST_F(GlbDataTest, BuildsEveryServicePublishesItsMembersAndReleasesThem)
{
    m_root.WriteFile("Region/CHINESEPRC/WordFilter/Hardcore.txt", "evil\n");
    CPlayerData data;  // the window manager installs the program's callbacks into it
    CGlbData glb;
    EXPECT_EQ(GetGlbMouseInput(), nullptr);
    EXPECT_EQ(GetGlbFont(), nullptr);
    g_pGlbData = &glb;

    g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    ASSERT_EQ(glb.Build(), S_OK);
    EXPECT_EQ(glb.IsBuilt(), 1);
    EXPECT_EQ(GetGlbMouseInput(), glb.m_pMouseInput);
    EXPECT_NE(glb.m_pMouseInput, nullptr);
    EXPECT_EQ(GetGlbFont(), &glb.m_Font);
    ASSERT_NE(glb.m_pWordFilter, nullptr);
    EXPECT_EQ(gpWordFilter, glb.m_pWordFilter);
    EXPECT_EQ(glb.m_pWordFilter->CheckText(u"an evil plan", nullptr, nullptr), 2);
    EXPECT_EQ(CNUIShellDlg::GetShellDlg(), glb.m_pShellDlg);
    EXPECT_NE(glb.m_pWindowMng, nullptr);
    EXPECT_EQ(data.GetMsgCallBackFunc(), &PlayerDataMsgCallBack);
    EXPECT_NE(data.GetUICallBackFunc(), nullptr);
    EXPECT_EQ(g_SysGobals.pWordFilter, glb.m_pWordFilter);
    EXPECT_EQ(g_SysGobals.pSceneLib, glb.m_pSceneLib);
    EXPECT_EQ(g_SysGobals.pMusicLib, glb.m_pMusicLib);
    EXPECT_EQ(g_SysGobals.pLoudSpeakerMng, glb.m_pLoudSpeakerMng);
    ASSERT_NE(glb.m_pTressEffectLib, nullptr);
    EXPECT_EQ(g_SysGobals.pTressEffectLib, glb.m_pTressEffectLib);
    EXPECT_NE(glb.m_pTressEffectLib->QueryEffect(1), nullptr);
    ASSERT_NE(glb.m_pTrailResLib, nullptr);
    EXPECT_NE(glb.m_pTrailResLib->QueryTrailData(1, nullptr), nullptr);
    ASSERT_NE(glb.m_pGlbConsole, nullptr);
    EXPECT_EQ(glb.m_pGlbConsole->ExecuteCommand(u"Test_UI 7"), 1);
    EXPECT_EQ(glb.m_nTestUI, 7);
    // The battle units' brains come from the game's brain builder.
    ASSERT_NE(glb.m_pGameBrainBuilder, nullptr);
    EXPECT_EQ(CBrainBuilder::GetBrainBuilder(), glb.m_pGameBrainBuilder);
    ASSERT_NE(glb.m_pGameObjBuilder, nullptr);
    EXPECT_EQ(CObjBuilder::GetObjBuilder(), glb.m_pGameObjBuilder);
    ASSERT_NE(glb.m_pChecker, nullptr);
    EXPECT_EQ(CChecker::GetChecker(), glb.m_pChecker);
    EXPECT_NE(glb.m_pChecker->GetMouseBound(), nullptr);
    // The libraries of the actors, items, sections and grid-object forms, read where the kit
    // put them; the action data only outside the server run mode.
    ASSERT_NE(glb.m_pActorFigurelib, nullptr);
    EXPECT_NE(glb.m_pActorFigurelib->GetActorFigure(datakit::kClientKitFigureID), nullptr);
    ASSERT_NE(glb.m_pSkeletonMng, nullptr);
    EXPECT_EQ(CSkeletonMng::GetSkeletonMng(), glb.m_pSkeletonMng);
    EXPECT_EQ(CSkinSetMng::GetSkinSetMng(), glb.m_pSkinSetMng);
    for (const void* lib :
         {static_cast<const void*>(glb.m_pSkeletonShapelib), static_cast<const void*>(glb.m_pItemShapeLib),
          static_cast<const void*>(glb.m_pSkeletonMsdLib), static_cast<const void*>(glb.m_pIconLib),
          static_cast<const void*>(glb.m_pMOFormLib), static_cast<const void*>(glb.m_pSectonLib),
          static_cast<const void*>(glb.m_pBulletLib)})
        EXPECT_NE(lib, nullptr);
    // The sections are the library the maps ask, holding the kit's scene in its section.
    EXPECT_EQ(glb.m_pSectonLib, g_pSectionLib);
    const SSectionItem* section = g_pSectionLib->GetSectionItem(1);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->IsInSection(datakit::kClientSceneID), 1);
    EXPECT_EQ(glb.m_pActionDataLib, nullptr);  // the server run mode
    ASSERT_NE(glb.m_pTeamFormManager, nullptr);
    EXPECT_EQ(glb.m_pTeamFormManager->GetBuildSize(), 100u);

    ASSERT_NE(glb.m_pInputDevice, nullptr);
    EXPECT_EQ(glb.m_pInputDevice->IsStopInput(), 0);
    EXPECT_EQ(glb.m_pInputDevice->GetInit().bExclusive, 1);

    plat::SetCommandLineForTest("Mirvane.exe x-stopinputy");  // also inside another word
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    ASSERT_EQ(glb.Build(), S_OK);  // a second build releases the first
    EXPECT_EQ(glb.m_pInputDevice->IsStopInput(), 1);
    ASSERT_NE(glb.m_pActionDataLib, nullptr);
    EXPECT_EQ(CActionDataLib::GetActionDataLib(), glb.m_pActionDataLib);
    EXPECT_EQ(CChecker::GetChecker(), glb.m_pChecker);
    EXPECT_EQ(glb.IsBuilt(), 1);
    EXPECT_EQ(gpWordFilter, glb.m_pWordFilter);
    EXPECT_EQ(CBrainBuilder::GetBrainBuilder(), glb.m_pGameBrainBuilder);

    glb.Release();
    EXPECT_EQ(glb.IsBuilt(), 0);
    EXPECT_EQ(glb.m_pMouseInput, nullptr);
    EXPECT_EQ(glb.m_pInputDevice, nullptr);
    EXPECT_EQ(glb.m_pGlbConsole, nullptr);
    EXPECT_EQ(glb.m_pGameBrainBuilder, nullptr);
    EXPECT_EQ(CBrainBuilder::GetBrainBuilder(), nullptr);
    EXPECT_EQ(glb.m_pGameObjBuilder, nullptr);
    EXPECT_EQ(CObjBuilder::GetObjBuilder(), nullptr);
    EXPECT_EQ(glb.m_pChecker, nullptr);
    EXPECT_EQ(CChecker::GetChecker(), nullptr);
    EXPECT_EQ(glb.m_pActionDataLib, nullptr);
    EXPECT_EQ(glb.m_pSkeletonMng, nullptr);
    EXPECT_EQ(CSkeletonMng::GetSkeletonMng(), nullptr);
    EXPECT_EQ(glb.m_pMOFormLib, nullptr);
    EXPECT_EQ(glb.m_pTeamFormManager, nullptr);
    EXPECT_EQ(glb.m_pSceneLib, nullptr);
    EXPECT_EQ(glb.m_pTressEffectLib, nullptr);
    EXPECT_EQ(g_SysGobals.pTressEffectLib, nullptr);
    EXPECT_EQ(glb.m_pTrailResLib, nullptr);
    EXPECT_EQ(glb.m_pWordFilter, nullptr);
    EXPECT_EQ(gpWordFilter, nullptr);
    EXPECT_EQ(glb.m_pShellDlg, nullptr);
    EXPECT_EQ(glb.m_pWindowMng, nullptr);
    EXPECT_EQ(CNUIShellDlg::GetShellDlg(), nullptr);
    glb.Release();  // twice is harmless
}
// An effect or trail library whose file is there but does not load stops the build too:
// nothing is published and Release still frees what was made.
TEST_F(GlbDataTest, ABrokenEffectOrTrailLibraryStopsTheBuild)
{
    for (const char* file : {"Profile/TressEffect.idx", "Profile/Trail.idx"})
    {
        std::ofstream(m_root.File(file), std::ios::binary | std::ios::trunc) << "not an index";
        CPlayerData data;
        CGlbData glb;
        g_pGlbData = &glb;
        EXPECT_LT(glb.Build(), 0) << file;
        EXPECT_EQ(glb.IsBuilt(), 0) << file;
        EXPECT_EQ(g_SysGobals.pTressEffectLib, nullptr) << file;
        EXPECT_EQ(g_SysGobals.pWordFilter, nullptr) << file;
        glb.Release();
        EXPECT_EQ(glb.m_pTressEffectLib, nullptr);
        EXPECT_EQ(glb.m_pTrailResLib, nullptr);
        g_pGlbData = nullptr;
        SetUp();
    }
}

// Each library whose file does not load stops the build with its line: the objects made so far
// stay until Release, nothing is published and the built mark stays 0. A missing scene, actor,
// water, music or sound-emitter library only logs.
TEST_F(GlbDataTest, ALibraryThatDoesNotLoadStopsTheBuildWithItsLine)
{
    struct Case
    {
        const char* file;
        const char* line;
    };
    const Case cases[] = {
        {"Mesh/SkShape.idx", "error : CGlbData::Build m_pSkeletonShapelib.Load <szPath="},
        {"Profile/TressEffect.idx", "error : CGlbData::Build m_pTressEffectLib->Load <szPath="},
        {"Mesh/ActorFigure.idx", "error : CGlbData::Build m_pActorFigurelib.Load <szPath="},
        {"Mesh/SkAction.idx", "error : CGlbData::Build m_pActionDataLib->Load <szPath="},
        {"Mesh/ItemShape.idx", "error : CGlbData::Build m_pItemShapeLib->Load <szPath="},
        {"Mesh/SkMsd.idx", "error : CGlbData::Build m_pSkeletonMsdLib->Load <szPath="},
        {"Profile/Icon.idx", "error : CGlbData::Build m_pIconLib->Load <szPath="},
        {"Data/GOForm.gfl", "error : CGlbData::Build m_pMOFormLib->Load <szPath="},
        {"Profile/Trail.idx", "error : CGlbData::Build m_pTrailResLib->Load <szPath="},
        {"Profile/Section.idx", "error : CGlbData::Build m_pSectonLib->Load <szPath="},
        {"Profile/Bullet.idx", "error : CGlbData::Build m_pBulletLib->Load <szPath="},
        {"Mesh/Skeleton.idx", "error : CGlbData::Build m_pSkeletonMng->Load <szPath="},
        {"Mesh/SkinSet.idx", "error : CGlbData::Build m_pSkinSetMng->Load <szPath="},
    };
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    for (const Case& c : cases)
    {
        std::filesystem::remove(m_root.File(c.file));
        CPlayerData data;
        CGlbData glb;
        g_pGlbData = &glb;
        // The log starts again in this root at the build's first line, whatever logged before.
        RestartRunLogForTest();
        const size_t mark = 0;
        EXPECT_LT(glb.Build(), 0) << c.file;
        EXPECT_EQ(glb.IsBuilt(), 0) << c.file;
        EXPECT_EQ(g_SysGobals.pWordFilter, nullptr) << c.file;
        EXPECT_EQ(glb.m_pWindowMng, nullptr) << c.file;  // made after every library
        const std::string name = std::filesystem::path(c.file).filename().string();
        EXPECT_TRUE(GlbRunLogHasSince(mark, c.line)) << c.file;
        EXPECT_TRUE(GlbRunLogHasSince(mark, name + ">")) << c.file;
        glb.Release();
        EXPECT_EQ(glb.m_pChecker, nullptr);
        g_pGlbData = nullptr;
        SetUp();
    }

    for (const char* file : {"Profile/Scene.idx", "Profile/Actor.idx", "Profile/water.idx", "Media/Music.idx"})
        std::filesystem::remove(m_root.File(file));
    CPlayerData data;
    CGlbData glb;
    g_pGlbData = &glb;
    RestartRunLogForTest();
    const size_t mark = 0;
    EXPECT_EQ(glb.Build(), S_OK);
    EXPECT_TRUE(GlbRunLogHasSince(mark, "Failed to Load SceneLib"));
    EXPECT_TRUE(GlbRunLogHasSince(mark, "Failed to Load ActorLib"));
    EXPECT_TRUE(GlbRunLogHasSince(mark, "Failed to Load WaterLib"));
    EXPECT_TRUE(GlbRunLogHasSince(mark, "error : CGlbData::Build  CMusicLib->Load <szPath="));
    EXPECT_EQ(glb.IsBuilt(), 1);
}

TEST(FigurePreloadTest, TheCustomVersionSelectsTheColumnsSlotBySlot)
{
    const struct
    {
        int32_t version;
        size_t count;
    } cases[] = {{0, 10}, {3, 10}, {4, 15}, {5, 15}, {6, 20}, {11, 20}, {12, 25}, {13, 30}, {14, 20}, {-1, 20}};
    for (const auto& c : cases) EXPECT_EQ(FigurePreloadIds(c.version).size(), c.count) << c.version;

    EXPECT_EQ(FigurePreloadIds(0), (std::vector<DWORD>{8, 9, 112, 144, 108, 145, 338, 343, 337, 340}));
    // Slots 3 and 4 of column E ask for figure 0.
    const std::vector<DWORD> v12 = FigurePreloadIds(12);
    EXPECT_EQ(std::vector<DWORD>(v12.begin() + 15, v12.end()),
              (std::vector<DWORD>{338, 343, 344, 342, 0, 337, 340, 341, 339, 0}));
    const std::vector<DWORD> v13 = FigurePreloadIds(13);
    EXPECT_EQ(std::vector<DWORD>(v13.begin(), v13.begin() + 6), (std::vector<DWORD>{8, 9, 154, 234, 237, 10}));
}
}  // namespace
