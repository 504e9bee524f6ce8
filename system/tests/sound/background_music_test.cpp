#include "system/sound/BackgroundMusic.h"

#include <gtest/gtest.h>

#include <string>

#include "base/time/GameClock.h"
#include "brelix/IndexLib.h"
#include "sorrel/SorrelStream.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"
#include "testing/temp_dir.h"
#include "testing/wav_bytes.h"
#include "vantor_fixtures/FixtureFile.h"
#include "win32/clock.h"
#include "win32/whole_file.h"

namespace
{
constexpr DWORD kTown = 11, kBattle = 12, kShort = 13, kUnknown = 99;

// A music library of three files (two 2-second ones and a 500 ms one) on a frozen clock, in
// the client run mode.
class BackgroundMusicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plat::FreezeClock();
        savedMode = g_SysGobals.nRunMode;
        savedAudio = g_CfgMirvane.m_Audio;
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        g_CfgMirvane.m_Audio.a_Mute = 0;
        g_CfgMirvane.m_Audio.a_MusicVolume = 80.5f;
        const vfix::Bytes index =
            vfix::IndexLibFile({{kTown, "town.wav", {}}, {kBattle, "battle.wav", {}}, {kShort, "short.wav", {}}});
        ASSERT_TRUE(plat::wholefile::WriteAll(dir.File("Music.idx"), std::string(index.begin(), index.end())));
        ASSERT_EQ(lib.Load(dir.File("Music.idx").c_str(), 0, 1, 1, 0), S_OK);
        char path[256];
        for (DWORD id : {kTown, kBattle, kShort})
        {
            ASSERT_EQ(lib.GetFilePathname(id, path, 256), S_OK);
            ASSERT_TRUE(plat::wholefile::WriteAll(path, kvtest::WavBytes(id == kShort ? 500 : 2000)));
        }
        g_SysGobals.pMusicLib = &lib;
        ResetBackgroundMusic();
    }
    void TearDown() override
    {
        ResetBackgroundMusic();
        Sorrel_AUDIO_Release();
        g_SysGobals.pMusicLib = nullptr;
        g_SysGobals.nRunMode = savedMode;
        g_CfgMirvane.m_Audio = savedAudio;
        plat::ResetClock();
    }
    static int Playing() { return GetSceneMusicState().bStreamHeld; }

    kvtest::TempDir dir;
    CIndexLib lib;
    int32_t savedMode = 0;
    SConfigAudio savedAudio;
};

TEST_F(BackgroundMusicTest, ALoopingMusicPlaysOnceAndTheLockedOneWins)
{
    SetPlayMusicInGame(kTown, 0, 0, 0);
    SSceneMusicState st = GetSceneMusicState();
    EXPECT_EQ(st.dwMusicID, kTown);
    EXPECT_EQ(st.bLoopForever, 1);
    EXPECT_EQ(st.bWaiting, 0);
    EXPECT_EQ(sorrel::GetBackSoundCount(), 1);
    EXPECT_EQ(g_CfgMirvane.m_Audio.dwMusicID, kTown);
    SetPlayMusicInGame(kTown, 0, 0, 0);  // the same id: no restart
    EXPECT_EQ(sorrel::GetBackSoundCount(), 1);
    plat::AdvanceClock(10000);
    PlayContinue();
    EXPECT_EQ(Playing(), 1);

    LockSceneMusic(kBattle);
    SetPlayMusicInGame(kShort, 0, 0, 0);  // refused while locked
    st = GetSceneMusicState();
    EXPECT_EQ(st.dwMusicID, kBattle);
    EXPECT_EQ(st.bLocked, 1);
    EXPECT_EQ(g_CfgMirvane.m_Audio.dwPrevMusicID, kTown);
    EXPECT_EQ(g_CfgMirvane.m_Audio.dwMusicID, kBattle);
    UnLockSceneMusic();
    EXPECT_EQ(Playing(), 0);
    PlayContinue();  // the locked id stays and nothing waits: silence
    EXPECT_EQ(Playing(), 0);

    SetPlayMusicInGame(kUnknown, 0, 0, 0);  // not in the library: back to none
    st = GetSceneMusicState();
    EXPECT_EQ(st.dwMusicID, 0xFFFFFFFFu);
    EXPECT_EQ(st.bWaiting, 1);
    EXPECT_EQ(sorrel::GetBackSoundCount(), 0);
}

TEST_F(BackgroundMusicTest, AFadedOutStreamIsDroppedAndItsIdNotStartedAgain)
{
    FadeOutSceneMusicStream();  // nothing held: nothing happens
    SetPlayMusicInGame(kTown, 0, 0, 0);
    ASSERT_EQ(Playing(), 1);
    FadeOutSceneMusicStream();
    EXPECT_EQ(Playing(), 0);
    EXPECT_EQ(sorrel::GetBackSoundCount(), 0);
    PlayContinue();
    SetPlayMusicInGame(kTown, 0, 0, 0);
    EXPECT_EQ(Playing(), 0);
    EXPECT_EQ(GetSceneMusicState().dwMusicID, kTown);
    SetPlayMusicInGame(kBattle, 0, 0, 0);  // another id starts
    EXPECT_EQ(Playing(), 1);
}

TEST_F(BackgroundMusicTest, RepeatsPlayBackToBackAndTheNextWaitsItsInterval)
{
    SetPlayMusicInGame(kShort, 2, 0, 0);
    EXPECT_EQ(Playing(), 0);  // repeated music waits for PlayContinue
    PlayContinue();
    EXPECT_EQ(Playing(), 1);
    EXPECT_EQ(GetSceneMusicState().nRepeatsLeft, 1);
    SetPlayMusicInGame(kBattle, 3, 0, 0);  // another repeated request is ignored
    EXPECT_EQ(GetSceneMusicState().dwMusicID, kShort);
    plat::AdvanceClock(500);
    PlayContinue();  // the first play ended: the second starts at once
    EXPECT_EQ(Playing(), 1);
    EXPECT_EQ(GetSceneMusicState().nRepeatsLeft, 0);
    plat::AdvanceClock(500);
    PlayContinue();  // spent: waiting, the stream let go
    SSceneMusicState st = GetSceneMusicState();
    EXPECT_EQ(st.bWaiting, 1);
    EXPECT_EQ(st.bStreamHeld, 0);
    EXPECT_EQ(st.dwLastStopTick, GetTickCount());

    SetPlayMusicInGame(kBattle, 1, 60000, 0);
    PlayContinue();
    EXPECT_EQ(Playing(), 0);
    plat::AdvanceClock(60000);
    PlayContinue();
    EXPECT_EQ(Playing(), 0);  // not yet past the interval
    plat::AdvanceClock(1);
    PlayContinue();
    EXPECT_EQ(Playing(), 1);
    SetPlayMusicInGame(kTown, 0, 0, 0);  // a looping request replaces it
    EXPECT_EQ(GetSceneMusicState().dwMusicID, kTown);
    EXPECT_EQ(GetSceneMusicState().bLoopForever, 1);
}

TEST_F(BackgroundMusicTest, TheIntervalHoldsAcrossTheTickCountersWrap)
{
    plat::SetTickCount(0xFFFFFF00ull);
    SetPlayMusicInGame(kShort, 1, 0, 0);
    PlayContinue();
    plat::AdvanceClock(500);
    PlayContinue();
    ASSERT_EQ(GetSceneMusicState().dwLastStopTick, GetTickCount());
    SetPlayMusicInGame(kBattle, 1, 1000, 0);
    plat::AdvanceClock(16);  // last stop + interval wraps past this tick
    PlayContinue();
    EXPECT_EQ(Playing(), 0);
    plat::AdvanceClock(1000);  // the counter has wrapped by now
    PlayContinue();
    EXPECT_EQ(Playing(), 1);
}

TEST_F(BackgroundMusicTest, MuteStopsTheStreamAndDropsARepeatedMusic)
{
    SetPlayMusicInGame(kTown, 0, 0, 0);
    g_CfgMirvane.m_Audio.a_Mute = 1;
    SetMusicMute(1);
    EXPECT_EQ(Playing(), 0);
    EXPECT_EQ(GetSceneMusicState().dwMusicID, kTown);  // a loop is kept for later
    g_CfgMirvane.m_Audio.a_Mute = 0;
    SetMusicMute(0);
    EXPECT_EQ(Playing(), 1);
    SetMusicVolume(30);
    EXPECT_EQ(GetMusicVolume(), 30);

    StopSenceMusic(1);
    SetPlayMusicInGame(kShort, 2, 0, 0);
    PlayContinue();
    g_CfgMirvane.m_Audio.a_Mute = 1;
    SetMusicMute(1);
    EXPECT_EQ(GetSceneMusicState().dwMusicID, 0xFFFFFFFFu);
    EXPECT_EQ(Playing(), 0);
}

TEST_F(BackgroundMusicTest, WaveChannelsForTheInterfaceAndTheGame)
{
    PlayMusicInUI(UIMUSIC_CREDIT, 3);
    sorrel::SSoundState wave;
    ASSERT_TRUE(sorrel::GetWaveState(wave));
    EXPECT_EQ(std::string(wave.szPath), std::string(g_PathMng.GetMediaPath()) + "Music\\UI_Credit.wav");
    EXPECT_EQ(wave.nVolume, 80);
    EXPECT_EQ(wave.nFlag, 3);
    EXPECT_EQ(GetUIMusicType(), UIMUSIC_CREDIT);

    // The game channel needs a current scene.
    CGameClock clock;
    clock.StartAppClock(1);
    clock.Run();
    PlayMusicInGame(GAMEMUSIC_BEFOREWAR, 0);
    EXPECT_EQ(IsGameMusicOn(), 0);
    CSceneMng scenes;
    CGameMap map;
    CScene scene;
    scene.SetIdentity(1, &map);
    ASSERT_EQ(scenes.Build(1), S_OK);
    ASSERT_EQ(scenes.SetScene(0, &scene), S_OK);
    scenes.SetCurrentSceneIndex(0);
    plat::AdvanceClock(1000);
    clock.Run();
    PlayMusicInGame(GAMEMUSIC_BEFOREWAR, 0);
    EXPECT_EQ(IsGameMusicOn(), 1);
    EXPECT_EQ(GetGameMusicType(), GAMEMUSIC_BEFOREWAR);
    // While a wave plays, the same mood 46 seconds on becomes the war music.
    ASSERT_TRUE(plat::wholefile::WriteAll(dir.File("mood.wav"), kvtest::WavBytes(100)));
    ASSERT_EQ(Sorrel_LWave_Play(dir.File("mood.wav").c_str(), 1), S_OK);
    plat::AdvanceClock(46000);
    clock.Run();
    PlayMusicInGame(GAMEMUSIC_BEFOREWAR, 0);
    EXPECT_EQ(GetGameMusicType(), GAMEMUSIC_INWAR);
    EXPECT_FALSE(Sorrel_LWave_IsPlaying());  // a new mood stops the wave
    ASSERT_EQ(Sorrel_LWave_Play(dir.File("mood.wav").c_str(), 1), S_OK);
    PlayMusicInGame(GAMEMUSIC_BACK, 0);  // a lower mood is ignored while a wave plays
    EXPECT_EQ(GetGameMusicType(), GAMEMUSIC_INWAR);
    scenes.SetCurrentSceneIndex(CSceneMng::kNoScene);

    g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    PlayMusicInUI(UIMUSIC_MAINMENU, 0);
    EXPECT_EQ(GetUIMusicType(), UIMUSIC_CREDIT);
}
}  // namespace
