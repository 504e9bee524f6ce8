#include "system/sound/LoudSpeakerLib.h"
#include "system/sound/LoudSpeakerMng.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../input/test_checker.h"
#include "../sceneobj/test_scene_obj.h"
#include "base/time/GameClock.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "sorrel/SorrelStream.h"
#include "system/actor/ActorAttrib.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/input/Checker.h"
#include "system/sound/PlaySoundInUI.h"
#include "system/sound/SceneSound.h"
#include "testing/temp_dir.h"
#include "vantor_fixtures/FixtureFile.h"
#include "win32/clock.h"
#include "win32/crt.h"
#include "win32/whole_file.h"

namespace
{
struct Box
{
    DWORD id;
    DWORD sound;
    int32_t type, range, maxInterval, minInterval, maxLoop, minLoop;
};

vfix::Bytes Record(const Box& b)
{
    vfix::Bytes out;
    vfix::PutU32(out, 0);
    vfix::PutU32(out, b.sound);
    for (int32_t v : {b.type, b.range, b.maxInterval, b.minInterval, b.maxLoop, b.minLoop}) vfix::PutI32(out, v);
    return out;
}

constexpr DWORD kBurst = 1, kLoopNear = 2, kLoopFar = 3, kWide = 4, kLoopSound = 700;

// A sound-emitter library, the client run mode, a frozen game clock, full effect volume.
class LoudSpeakerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plat::FreezeClock();
        clock.StartAppClock(1);
        clock.Run();
        savedAudio = g_CfgMirvane.m_Audio;
        savedMedia = g_CfgMirvane.m_SorrelCfg;
        g_CfgMirvane.m_Audio.a_Mute = 0;
        g_CfgMirvane.m_SorrelCfg.dwEffectVolume = 100;
        g_CfgMirvane.m_SorrelCfg.nPanRange = 10000;
        std::vector<vfix::IndexEntry> entries;
        for (const Box& b : {Box{kBurst, 600, 0, 20, 1000, 1000, 3, 3}, Box{kLoopNear, kLoopSound, 0, 10, 0, 0, 0, 0},
                             Box{kLoopFar, kLoopSound, 0, 10, 0, 0, 0, 0}, Box{kWide, 601, 0, 50000, 1, 0, 0, 0}})
            entries.push_back({b.id, "box" + std::to_string(b.id) + ".lsp", Record(b)});
        const vfix::Bytes index = vfix::IndexLibFile(entries);
        ASSERT_TRUE(plat::wholefile::WriteAll(dir.File("Speaker.idx"), std::string(index.begin(), index.end())));
        ASSERT_EQ(lib.Load(dir.File("Speaker.idx").c_str(), 0, 1, 1, 0), S_OK);
        g_SysGobals.pLoudSpeakerLib = &lib;
    }
    void TearDown() override
    {
        Sorrel_AUDIO_Release();
        g_SysGobals.pLoudSpeakerLib = nullptr;
        g_CfgMirvane.m_Audio = savedAudio;
        g_CfgMirvane.m_SorrelCfg = savedMedia;
        plat::ResetClock();
    }
    void Advance(uint64_t ms)
    {
        plat::AdvanceClock(ms);
        clock.Run();
    }
    static int Volume(DWORD sound)
    {
        sorrel::SSoundState st;
        return sorrel::GetStreamSoundState(sound, st) ? st.nVolume : -1;
    }

    systest::SceneRunModeScope mode{CODE_WORKMODE_CLIENT};
    CGameClock clock;
    kvtest::TempDir dir;
    CLoudSpeakerLib lib;
    SConfigAudio savedAudio;
    __SORREL_CONFIG savedMedia;
};

TEST(LoudSpeakerRecord, RoundTripsAndACutRecordResets)
{
    kvtest::TempDir dir;
    SLoudSpeaker box;
    EXPECT_EQ(box.GetSndBoxID(), 0xFFFFFFFFu);
    EXPECT_EQ(box.GetMaxInterval(), -1);
    box.SetSndBoxID(184);
    box.SetPlayRange(25);
    box.SetMaxInterval(4000);
    box.SetMinInterval(2000);
    box.SetMaxLoop(3);
    box.SetMinLoop(1);
    const std::string path = dir.File("box.lsp");
    ASSERT_EQ(box.Serialize(path.c_str(), 1), S_OK);
    std::string bytes;
    ASSERT_TRUE(plat::wholefile::ReadAll(path, bytes));
    ASSERT_EQ(bytes.size(), 32u);
    const Box want{0, 184, 0, 25, 4000, 2000, 3, 1};
    const vfix::Bytes record = Record(want);
    EXPECT_EQ(bytes, std::string(record.begin(), record.end()));

    SLoudSpeaker read;
    ASSERT_EQ(read.Serialize(path.c_str(), 0), S_OK);
    EXPECT_EQ(read.GetSndBoxID(), 184u);
    EXPECT_EQ(read.GetMinLoop(), 1);
    ASSERT_TRUE(plat::wholefile::WriteAll(path, bytes.substr(0, 20)));
    EXPECT_EQ(read.Serialize(path.c_str(), 0), E_FAIL);
    EXPECT_EQ(read.GetSndBoxID(), 0xFFFFFFFFu);  // reset, not half read
    EXPECT_EQ(read.Serialize(nullptr, 0), E_FAIL);
    EXPECT_EQ(read.Serialize(dir.File("missing/box.lsp").c_str(), 0), E_FAIL);

    CBXMemoryFile file;
    file.Create(64, 64);
    CBXArchive storing(&file, CBXArchive::store);
    EXPECT_EQ(read.Serialize(storing, 0), E_FAIL);  // a load from a storing archive
}

TEST_F(LoudSpeakerTest, SlotsHandlesChildrenAndBursts)
{
    ASSERT_EQ(CLoudSpeakerLib::GetLoudSpeakerLib(), &lib);
    CLoudSpeakerMng mng;
    const D3DXVECTOR3 at(1.0f, 0.0f, 2.0f);
    EXPECT_EQ(mng.Query(99u, &at), 0u);  // not in the library
    std::vector<DWORD> handles;
    for (int i = 0; i < 256; ++i) handles.push_back(mng.Query(kBurst, &at));
    EXPECT_EQ(handles.front(), 1u);
    EXPECT_EQ(handles.back(), 256u);
    EXPECT_EQ(mng.Query(kBurst, &at), 0u);  // the 257th
    DWORD h = handles[9];
    mng.Release(h);
    EXPECT_EQ(h, 0u);
    EXPECT_EQ(mng.Query(kBurst, nullptr), 10u);  // the slot released last comes back first
    EXPECT_EQ(mng.GetBox(10)->m_vPos, D3DXVECTOR3(0.0f, 0.0f, 0.0f));
    // Equal burst bounds give bursts of one play; equal pauses their value in seconds.
    EXPECT_EQ(mng.GetBox(1)->m_nBurst, 1);
    EXPECT_FLOAT_EQ(mng.GetBox(1)->m_fPause, 1.0f);
    for (DWORD& each : handles) mng.Release(each);
    mng.Release(h = 10);
    EXPECT_EQ(mng.GetUsedNumb(), 0);

    // A range beyond 46340 squares without overflow; a pause of 0 ms becomes 100 ms.
    const DWORD wide = mng.Query(kWide, &at);
    EXPECT_FLOAT_EQ(mng.GetBox(wide)->m_fRangeSq, 2.5e9f);
    EXPECT_FLOAT_EQ(mng.GetBox(wide)->m_fPause, 0.1f);

    // An actor's boxes: the first holds the others as children and takes them along.
    SActorAttrib attrib;
    for (DWORD id : {kBurst, kLoopNear, 99u, kLoopFar}) attrib.InsertLoudspeakerID(id);
    DWORD first = mng.Query(&attrib, &at);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(mng.GetBox(first)->GetHandleNumb(), 3u);
    EXPECT_EQ(mng.GetBox(first)->GetAt(1), 0u);  // the unknown id
    EXPECT_EQ(mng.GetUsedNumb(), 4);
    mng.Release(first);
    EXPECT_EQ(mng.GetUsedNumb(), 1);
    mng.Release(first);  // 0: ignored
    DWORD bogus = 300;
    mng.Release(bogus);
    EXPECT_EQ(bogus, 300u);
}

TEST_F(LoudSpeakerTest, SceneObjectsTakeTheirBoxesWhenTheyJoinAClientSceneAndGiveThemBackAfter)
{
    CLoudSpeakerMng mng;
    g_SysGobals.pLoudSpeakerMng = &mng;
    SActorAttrib attrib;
    for (DWORD id : {kBurst, kLoopNear}) attrib.InsertLoudspeakerID(id);
    systest::TestSceneObj obj(2015);
    obj.SetAttrib(&attrib);
    obj.SetPos(4.0f, 0.0f, 5.0f, 1);
    obj.OnAttachToScene();
    ASSERT_NE(obj.GetSoundEmitter(), 0u);
    EXPECT_EQ(mng.GetBox(obj.GetSoundEmitter())->m_vPos, D3DXVECTOR3(4.0f, 0.0f, 5.0f));
    EXPECT_EQ(mng.GetUsedNumb(), 2);
    obj.OnDetachFromScene();
    EXPECT_EQ(obj.GetSoundEmitter(), 0u);
    EXPECT_EQ(mng.GetUsedNumb(), 0);

    systest::SceneRunModeScope server(CODE_WORKMODE_SERVER);  // the server sounds nothing
    obj.OnAttachToScene();
    EXPECT_EQ(obj.GetSoundEmitter(), 0u);
    obj.SetAttrib(nullptr);
    g_SysGobals.pLoudSpeakerMng = nullptr;
}

TEST_F(LoudSpeakerTest, OneLoopSoundFollowsTheNearestBoxAndStopsWhenAllAreOutOfRange)
{
    systest::TestChecker checker;
    systest::TestSceneObj player(1153);
    ASSERT_NE(g_CRTable.AddCmdReceiver_TypeClient_GenID(&player), 0xFFFFFFFFu);
    checker.SetCurrentPlayerCRID(player.GetCRID());
    player.SetPos(0.0f, 0.0f, 0.0f, 0);
    CLoudSpeakerMng mng;
    const D3DXVECTOR3 nearPos(3.0f, 0.0f, 0.0f), farPos(0.0f, 0.0f, 6.0f);
    ASSERT_NE(mng.Query(kLoopNear, &nearPos), 0u);
    const DWORD far = mng.Query(kLoopFar, &farPos);
    ASSERT_NE(far, 0u);
    EXPECT_EQ(mng.LogicFrame(), S_OK);
    EXPECT_TRUE(Sorrel_STREAMSND_IsPlaying(kLoopSound));
    EXPECT_EQ(Volume(kLoopSound), 91);       // (100 - 3²) of 100, from the nearer box
    EXPECT_EQ(mng.GetLoopSoundCount(), 0u);  // the list lives one frame

    player.SetPos(0.0f, 0.0f, 5.0f, 0);  // now the other box is nearer: 1 unit
    mng.LogicFrame();
    EXPECT_EQ(Volume(kLoopSound), 99);
    player.SetPos(0.0f, 0.0f, 16.0f, 0);  // exactly at the edge of the far box: silent but kept
    mng.LogicFrame();
    EXPECT_TRUE(Sorrel_STREAMSND_IsPlaying(kLoopSound));
    EXPECT_EQ(Volume(kLoopSound), 0);
    player.SetPos(50.0f, 0.0f, 50.0f, 0);
    g_CfgMirvane.m_Audio.a_Mute = 1;
    mng.LogicFrame();  // muted: nothing changes
    EXPECT_TRUE(Sorrel_STREAMSND_IsPlaying(kLoopSound));
    g_CfgMirvane.m_Audio.a_Mute = 0;
    mng.LogicFrame();  // out of range of both: stopped in this frame
    EXPECT_FALSE(Sorrel_STREAMSND_IsPlaying(kLoopSound));
    CRTable_Unregister(&player);
}

TEST_F(LoudSpeakerTest, BadWeatherPlaysWindAtOnceAndRainWithOneGustThirtySecondsLater)
{
    g_CfgMirvane.m_Audio.a_WeiFengPercent = 0;
    g_CfgMirvane.m_Audio.a_HaoYuPercent = 0;
    CLoudSpeakerMng mng;
    sorrel::SSoundState st;
    mng.ChangeWeather(2);  // not in the scene: silent
    EXPECT_FALSE(sorrel::GetStreamSoundState(CLoudSpeakerMng::SOUND_WEIFENG, st));
    mng.SetInSceneFlag(1);
    mng.ChangeWeather(2);
    EXPECT_TRUE(sorrel::GetStreamSoundState(CLoudSpeakerMng::SOUND_WEIFENG, st));
    mng.LogicFrameWeather();
    EXPECT_FALSE(Sorrel_STREAMSND_IsPlaying(CLoudSpeakerMng::SOUND_RAIN));
    Advance(30500);
    mng.LogicFrameWeather();
    EXPECT_TRUE(Sorrel_STREAMSND_IsPlaying(CLoudSpeakerMng::SOUND_RAIN));
    EXPECT_TRUE(mng.IsRainLoop());
    EXPECT_TRUE(sorrel::GetStreamSoundState(CLoudSpeakerMng::SOUND_DAOFENG, st));
    EXPECT_EQ(mng.GetWeatherCounter(2), 1);
    mng.LogicFrameWeather();
    EXPECT_EQ(mng.GetWeatherCounter(2), 1);                                           // once per change
    EXPECT_EQ(g_CfgMirvane.m_Audio.dwPrevUISoundID, CLoudSpeakerMng::SOUND_DAOFENG);  // the gust, then the rain
    EXPECT_EQ(g_CfgMirvane.m_Audio.dwUISoundID, CLoudSpeakerMng::SOUND_RAIN);

    mng.SetSoundMute(1);
    EXPECT_EQ(g_CfgMirvane.m_SorrelCfg.dwEffectVolume, 0u);
    EXPECT_FALSE(Sorrel_STREAMSND_IsPlaying(CLoudSpeakerMng::SOUND_RAIN));
    g_CfgMirvane.m_Audio.a_EffectVolume = 64.9f;
    mng.SetSoundMute(0);
    EXPECT_EQ(g_CfgMirvane.m_SorrelCfg.dwEffectVolume, 64u);
    EXPECT_TRUE(Sorrel_STREAMSND_IsPlaying(CLoudSpeakerMng::SOUND_RAIN));
    mng.ChangeWeather(1);
    EXPECT_FALSE(Sorrel_STREAMSND_IsPlaying(CLoudSpeakerMng::SOUND_RAIN));
    EXPECT_EQ(mng.GetPrevWeather(), 2);
}

TEST_F(LoudSpeakerTest, WorldSoundsFadeWithDistanceAndPanAgainstTheCamerasYaw)
{
    systest::SceneRunModeScope editor(CODE_WORKMODE_EDITOR);
    // Without a camera: flat.
    const D3DXVECTOR3 right(10.0f, 0.0f, 0.0f);
    ASSERT_EQ(PlaySoundInCurrentScene(&right, 801, 0, SORREL_PLAYMODE_ONCE), S_OK);
    EXPECT_EQ(Volume(801), 100);
    CGameEye eye;
    const D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
    eye.SetPos(&origin, 0);
    struct Case
    {
        float yaw;
        D3DXVECTOR3 at;
        int volume, pan;
    };
    const float range = g_CfgMirvane.m_UI.ui_VisibleRange;  // 120
    const Case cases[] = {
        {0.0f, {10.0f, 0.0f, 0.0f}, 91, 833},         // to the right of a camera looking along +z
        {0.0f, {-10.0f, 0.0f, 0.0f}, 91, -833},       // to its left
        {1.5707964f, {10.0f, 0.0f, 0.0f}, 91, 0},     // straight ahead of a camera looking along +x
        {1.5707964f, {0.0f, 0.0f, -10.0f}, 91, 833},  // and to its right
        {0.0f, {0.0f, 60.0f, 0.0f}, 50, 0},           // halfway out
    };
    for (const Case& c : cases)
    {
        eye.YawTo(c.yaw);
        ASSERT_EQ(PlaySoundInCurrentScene(&c.at, 802, 0, SORREL_PLAYMODE_ONCE), S_OK);
        sorrel::SSoundState st;
        ASSERT_TRUE(sorrel::GetStreamSoundState(802, st));
        EXPECT_EQ(st.nVolume, c.volume) << c.yaw << " " << c.at.x << " " << c.at.z;
        EXPECT_NEAR(st.nPan, c.pan, 1) << c.yaw << " " << c.at.x << " " << c.at.z;
    }
    const D3DXVECTOR3 edge(0.0f, 0.0f, range);
    Sorrel_STREAMSND_Stop(0xFFFFFFFF);
    EXPECT_EQ(PlaySoundInCurrentScene(&edge, 803, 0, SORREL_PLAYMODE_ONCE), 1);  // at the range: not played
    sorrel::SSoundState none;
    EXPECT_FALSE(sorrel::GetStreamSoundState(803, none));

    systest::SceneRunModeScope server(CODE_WORKMODE_SERVER);
    EXPECT_EQ(PlaySoundInCurrentScene(&right, 804, 0, SORREL_PLAYMODE_ONCE), 1);
    EXPECT_EQ(PlaySoundInUI(804, 0, SORREL_PLAYMODE_ONCE), 1);
}

TEST_F(LoudSpeakerTest, InterfaceSoundsKeepTheLastTwoIdsAndStopSoundStopsEverything)
{
    g_CfgMirvane.m_Audio.dwUISoundID = 5;
    EXPECT_EQ(PlaySoundInUI(617, 0, SORREL_PLAYMODE_LOOP), S_OK);
    EXPECT_EQ(g_CfgMirvane.m_Audio.dwPrevUISoundID, 5u);
    EXPECT_EQ(g_CfgMirvane.m_Audio.dwUISoundID, 617u);
    EXPECT_TRUE(Sorrel_STREAMSND_IsPlaying(617));
    StopSound(0xFFFFFFFF);
    EXPECT_FALSE(Sorrel_STREAMSND_IsPlaying(617));
    g_CfgMirvane.m_Audio.a_Mute = 1;
    EXPECT_EQ(PlaySoundInUI(618, 0, SORREL_PLAYMODE_ONCE), 1);
    EXPECT_EQ(g_CfgMirvane.m_Audio.dwUISoundID, 617u);
}
}  // namespace
