#include "client/modules/GameLoading.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "brelix/IndexLib.h"
#include "brelix/MsgPool.h"
#include "client/common/NUIGuide.h"
#include "client/common/NUIHelp.h"
#include "client/data/GlbData.h"
#include "client/hud/player/NUIReLive.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/modules/ChangeRoomLoading.h"
#include "client/modules/ModStrategy.h"
#include "client/modules/NUILoadingDlg.h"
#include "client/player/CheckerEx.h"
#include "client/tests/support/room_states.h"
#include "netclient/NewNetClient.h"
#include "sorrel/SorrelSound.h"
#include "sorrel/SorrelStream.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/sound/BackgroundMusic.h"
#include "testing/temp_dir.h"
#include "testing/wav_bytes.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UICore.h"
#include "vantor_fixtures/FixtureFile.h"
#include "win32/clock.h"
#include "win32/whole_file.h"
#include "win32ui/messages.h"

TEST(GameLoading, TipComesFromTheAgeGroupOrTheFirstEntry)
{
    kvtest::TempDir dir;
    const std::string file = dir.WriteFile("System.cfg",
                                           "[LoadingTips]\r\nAge15PicNumb=2\r\nAge15PicID0=10\r\nAge15TextID0=20\r\n"
                                           "Age15PicID1=11\r\nAge15TextID1=21\r\nAge18PicNumb=1\r\nAge18PicID0=30\r\n"
                                           "FirstEnterGameTextID=40\r\nFirstEnterGamePicID=41\r\nRandPicWidth=320\r\n");
    const struct
    {
        int age;
        int firstEntry;
        int draw;
        int32_t picture;
        int32_t text;
    } cases[] = {
        {15, 1, 0, 10, 20},
        {15, 1, 3, 11, 21},
        {16, 1, 7, 30, -1},  // a missing text id stays -1
        {12, 0, 1, 41, 40},  // the first entry replaces the draw
    };
    for (const auto& c : cases)
    {
        const SLoadingTip tip = ChooseLoadingTip(file.c_str(), c.age, c.firstEntry, c.draw);
        EXPECT_EQ(c.picture, tip.nPicture) << c.age << " " << c.draw;
        EXPECT_EQ(c.text, tip.nText) << c.age << " " << c.draw;
        EXPECT_EQ(320, tip.nWidth);
        EXPECT_EQ(250, tip.nHeight);
    }
    const SLoadingTip none = ChooseLoadingTip(dir.File("missing.cfg").c_str(), 18, 1, 0);
    EXPECT_EQ(-1, none.nPicture);
    EXPECT_EQ(-1, none.nText);
    EXPECT_EQ(300, none.nWidth);
}

TEST(GameLoading, BuildShowsTheScreenAndAsksForTheGameAtOnce)
{
    clienttest::RoomStates states;
    CNUILoadingDlg dlg;
    CNUIShellDlg shell;
    CNUIReLive relive;
    CNUIHelp help;
    CNUIGuide guide;
    CGameLoading::SetEnterInfo(14, 0);
    CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading();
    ASSERT_NE(nullptr, loading);
    CGameLoading module;
    g_CfgMirvane.m_UI.ui_FirstLoadingScreenDelay = 6.4f;
    g_CfgMirvane.m_UI.ui_LoadingScreenDelay = 2.5f;

    ASSERT_EQ(0, module.Build());
    EXPECT_EQ(6000u, module.GetMinLoadingTime());
    EXPECT_EQ(1u, module.GetLoadCount());
    EXPECT_EQ(1, module.IsWaitingForScene());
    EXPECT_EQ(MODULE_GAME, states.GetAppNewState());
    EXPECT_EQ(1, dlg.IsShown());
    EXPECT_EQ(1, shell.IsEntering());
    EXPECT_EQ(1, relive.IsInit());
    EXPECT_EQ(1, help.IsOpened());
    EXPECT_EQ(0, guide.GetNewPlayerFlag());
    EXPECT_EQ(1, loading->IsActive());
    EXPECT_FLOAT_EQ(180.0f, loading->GetTimeout());
    module.Release();

    ASSERT_EQ(0, module.Build());
    EXPECT_EQ(3000u, module.GetMinLoadingTime());  // 2.5 rounds to 3
    loading->Stop(1);
    module.Release();
    CGameLoading::SetEnterInfo(18, 1);
}

TEST(GameLoading, LoadingMusicFadesOutInTheLastStretchOfTheMinimumTime)
{
    clienttest::RoomStates states;
    kvtest::TempDir dir;
    const vfix::Bytes index = vfix::IndexLibFile({{LOADING_MUSIC, "loading.wav", {}}});
    ASSERT_TRUE(plat::wholefile::WriteAll(dir.File("Music.idx"), std::string(index.begin(), index.end())));
    CIndexLib lib;
    ASSERT_EQ(S_OK, lib.Load(dir.File("Music.idx").c_str(), 0, 1, 1, 0));
    char path[256];
    ASSERT_EQ(S_OK, lib.GetFilePathname(LOADING_MUSIC, path, 256));
    ASSERT_TRUE(plat::wholefile::WriteAll(path, kvtest::WavBytes(20000)));
    plat::FreezeClock();
    const SConfigAudio savedAudio = g_CfgMirvane.m_Audio;
    const float savedDelays[2] = {g_CfgMirvane.m_UI.ui_FirstLoadingScreenDelay,
                                  g_CfgMirvane.m_UI.ui_LoadingScreenDelay};
    const int32_t savedMode = g_SysGobals.nRunMode;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    g_CfgMirvane.m_Audio.a_Mute = 0;
    g_SysGobals.pMusicLib = &lib;
    g_CfgMirvane.m_UI.ui_FirstLoadingScreenDelay = 6.0f;
    g_CfgMirvane.m_UI.ui_LoadingScreenDelay = 6.0f;

    CGameLoading module;
    ASSERT_EQ(0, module.Build());
    ASSERT_EQ(1, GetSceneMusicState().bStreamHeld);
    plat::AdvanceClock(4500);  // 1500 ms left
    module.LogicFrame();
    EXPECT_EQ(1, GetSceneMusicState().bStreamHeld);
    plat::AdvanceClock(1);
    module.LogicFrame();
    EXPECT_EQ(0, GetSceneMusicState().bStreamHeld);
    EXPECT_EQ(0, sorrel::GetBackSoundCount());
    module.LogicFrame();
    EXPECT_EQ(LOADING_MUSIC, GetSceneMusicState().dwMusicID);

    module.Release();
    if (CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading()) loading->Stop(1);
    ResetBackgroundMusic();
    Sorrel_AUDIO_Release();
    g_SysGobals.pMusicLib = nullptr;
    g_SysGobals.nRunMode = savedMode;
    g_CfgMirvane.m_Audio = savedAudio;
    g_CfgMirvane.m_UI.ui_FirstLoadingScreenDelay = savedDelays[0];
    g_CfgMirvane.m_UI.ui_LoadingScreenDelay = savedDelays[1];
    plat::ResetClock();
}

// Leaving the state gives the streamed sound its volume back only while the game window is
// active.
TEST(GameLoading, ReleaseRestoresTheStreamVolumeOnlyWhileTheGameIsActive)
{
    clienttest::RoomStates states;
    const int savedActive = g_bGameActive;
    const float savedVolume = g_CfgMirvane.m_Audio.a_EffectVolume;
    g_CfgMirvane.m_Audio.a_EffectVolume = 70.4f;
    const struct
    {
        int active;
        int volume;
    } cases[] = {{0, 0}, {1, 70}};
    for (const auto& c : cases)
    {
        g_bGameActive = c.active;
        CGameLoading module;
        ASSERT_EQ(0, module.Build());
        ASSERT_EQ(0, Sorrel_STREAMSND_GetVolume());
        module.Release();
        EXPECT_EQ(c.volume, Sorrel_STREAMSND_GetVolume()) << c.active;
        if (CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading()) loading->Stop(1);
    }
    Sorrel_STREAMSND_SetVolume(0);
    g_bGameActive = savedActive;
    g_CfgMirvane.m_Audio.a_EffectVolume = savedVolume;
}

TEST(GameLoading, LostConnectionShowsOneBoxWhoseOKQuits)
{
    clienttest::RoomStates states;
    CNewNetClient client;
    CNewNetClient* saved = CNewNetClient::m_pNewNetClient;
    CNewNetClient::m_pNewNetClient = &client;
    CGameLoading module;
    module.LogicFrame();
    EXPECT_EQ(1, module.IsConnectionBoxShown());
    module.LogicFrame();
    module.OnMessageBoxOK(nullptr);
    EXPECT_EQ(MODULE_QUIT, states.GetAppNewState());
    CNewNetClient::m_pNewNetClient = saved;
}

TEST(ModStrategy, BracketsTheGameWithTheLayoutAndTheInGameFlag)
{
    CNUIShellDlg shell;
    CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading();
    ASSERT_NE(nullptr, loading);
    CModStrategy module;
    ASSERT_EQ(0, module.Build());
    EXPECT_EQ(1, shell.IsUILayoutLoaded());
    EXPECT_EQ(1, loading->IsInGame());
    ASSERT_EQ(0, module.Release());
    EXPECT_EQ(0, shell.IsUILayoutLoaded());
    EXPECT_EQ(0, loading->IsInGame());
}

namespace
{
// What reaches the world's two receivers, by message.
class CCountingMouseInput : public CMouseInput
{
public:
    int ReceiveMsg(UINT msg, int param1, int param2) override
    {
        ++seen[msg];
        return CMouseInput::ReceiveMsg(msg, param1, param2);
    }
    std::map<UINT, int> seen;
};

class CCountingChecker : public CCheckerEx
{
public:
    int ReceiveMsg(UINT msg, int param1, int param2) override
    {
        ++seen[msg];
        return CCheckerEx::ReceiveMsg(msg, param1, param2);
    }
    std::map<UINT, int> seen;
};
}  // namespace

// Made after the message pool, the mouse input and the local player controller take nothing
// from it: in the game the UI core hands each key and click on, so each arrives once (the
// left button the controller only, the right one both), and after the game none.
TEST(ModStrategy, InTheGameTheCoreHandsEachKeyAndClickOnOnce)
{
    ASSERT_EQ(S_OK, BX_InitGlbMsgPool());
    {
        CCountingMouseInput mouse;
        CCountingChecker checker;
        EXPECT_EQ(nullptr, mouse.GetPool());
        EXPECT_EQ(nullptr, checker.GetPool());
        CUICore core;
        ASSERT_EQ(1, core.Build(nullptr));
        CGlbData glb;
        glb.m_pMouseInput = &mouse;
        CGlbData* const savedGlb = g_pGlbData;
        g_pGlbData = &glb;
        CNUIShellDlg shell;
        CModStrategy module;
        ASSERT_EQ(0, module.Build());
        for (const UINT msg : {WM_KEYDOWN, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP})
            gpMsgPool->SendGlobalMsg(msg, msg == WM_KEYDOWN ? 'B' : 0, 0);
        EXPECT_EQ((std::map<UINT, int>{{WM_KEYDOWN, 1}, {WM_RBUTTONDOWN, 1}, {WM_RBUTTONUP, 1}}), mouse.seen);
        EXPECT_EQ((std::map<UINT, int>{
                      {WM_KEYDOWN, 1}, {WM_LBUTTONDOWN, 1}, {WM_LBUTTONUP, 1}, {WM_RBUTTONDOWN, 1}, {WM_RBUTTONUP, 1}}),
                  checker.seen);
        ASSERT_EQ(0, module.Release());
        gpMsgPool->SendGlobalMsg(WM_KEYDOWN, 'B', 0);
        EXPECT_EQ(1, mouse.seen[WM_KEYDOWN]);
        EXPECT_EQ(1, checker.seen[WM_KEYDOWN]);
        glb.m_pMouseInput = nullptr;
        g_pGlbData = savedGlb;
    }
    BX_ReleaseGlbMsgPool();
}

// The scene music: none without entries, the first in mode 0 for one, a random entry in the
// first entry's mode for more; the count stored beyond the entries held is bounded.
TEST(ModStrategy, SceneMusicFromTheMapList)
{
    SDynamicMapInit header;
    for (uint32_t i = 0; i < SDynamicMapInit::kMaxMusics; ++i)
    {
        header.m_aMusics[i].m_dwMusicID = 100 + i;
        header.m_aMusics[i].m_dwLoopCount = 3 + i;
    }
    const struct
    {
        uint32_t count;
        int random;
        DWORD id;
        int mode;
    } cases[] = {{0, 5, 0xFFFFFFFFu, 0}, {1, 5, 100, 0}, {2, 5, 101, 3}, {3, 7, 101, 3}, {40, 13, 105, 3}};
    for (const auto& c : cases)
    {
        header.m_dwNumMusics = c.count;
        const SStrategyMusic music = ChooseStrategyMusic(header, c.random);
        EXPECT_EQ(c.id, music.dwMusicID) << c.count;
        EXPECT_EQ(c.mode, music.nMode) << c.count;
    }
}
