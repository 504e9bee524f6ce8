#include "sorrel/SorrelStream.h"

#include <gtest/gtest.h>

#include <string>

#include "sorrel/SorrelSound.h"
#include "testing/temp_dir.h"
#include "testing/wav_bytes.h"
#include "vantor_fixtures/FixtureFile.h"
#include "win32/clock.h"
#include "win32/whole_file.h"

namespace
{
class SorrelStreamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plat::FreezeClock();
        const std::string a = kvtest::WavBytes(300, 160, 96), b = kvtest::WavBytes(2000, 160, 96);
        const vfix::Bytes index = vfix::IndexLibFile({{184, "step.wav", vfix::Bytes(a.begin(), a.end())},
                                                      {546, "rain.wav", vfix::Bytes(b.begin(), b.end())},
                                                      {7, "bad.wav", vfix::Bytes{1, 2, 3}}});
        ASSERT_TRUE(plat::wholefile::WriteAll(dir.File("Stream.idx"), std::string(index.begin(), index.end())));
        ASSERT_TRUE(plat::wholefile::WriteAll(dir.File("music.wav"), kvtest::WavBytes(1500, 160, 96)));
        ASSERT_EQ(Sorrel_STREAMSND_Init(dir.File("Stream.idx").c_str(), 10000), S_OK);
    }
    void TearDown() override
    {
        Sorrel_AUDIO_Release();
        plat::ResetClock();
    }
    kvtest::TempDir dir;
};

TEST_F(SorrelStreamTest, StreamSoundsPlayForTheirLengthOrUntilStopped)
{
    ASSERT_EQ(Sorrel_STREAMSND_PlayEx(184, 1, 70, -2500, SORREL_PLAYMODE_ONCE, 0, 0), S_OK);
    sorrel::SSoundState st;
    ASSERT_TRUE(sorrel::GetStreamSoundState(184, st));
    EXPECT_EQ(st.nVolume, 70);
    EXPECT_EQ(st.nPan, -2500);
    EXPECT_EQ(st.nFlag, 1);
    EXPECT_TRUE(st.bHasData);
    EXPECT_EQ(st.dwLengthMs, 300u);
    EXPECT_TRUE(Sorrel_STREAMSND_IsPlaying(184));
    plat::AdvanceClock(299);
    EXPECT_TRUE(Sorrel_STREAMSND_IsPlaying(184));
    EXPECT_EQ(Sorrel_STREAMSND_Adjust(184, 150, 40, 3, 0, 0), S_OK);
    ASSERT_TRUE(sorrel::GetStreamSoundState(184, st));
    EXPECT_EQ(st.nVolume, 100);  // held inside 0-100
    plat::AdvanceClock(1);
    EXPECT_FALSE(Sorrel_STREAMSND_IsPlaying(184));
    EXPECT_EQ(Sorrel_STREAMSND_Adjust(184, 50, 0, 3, 0, 0), S_FALSE);  // over

    // A loop plays until stopped; 0xFFFFFFFF stops every stream sound.
    ASSERT_EQ(Sorrel_STREAMSND_Play(546, 0, SORREL_PLAYMODE_LOOP), S_OK);
    plat::AdvanceClock(60000);
    EXPECT_TRUE(Sorrel_STREAMSND_IsPlaying(546));
    EXPECT_EQ(Sorrel_STREAMSND_Stop(0xFFFFFFFF), S_OK);
    EXPECT_FALSE(Sorrel_STREAMSND_IsPlaying(546));
    EXPECT_EQ(Sorrel_STREAMSND_Stop(546), S_FALSE);

    // Unknown ids and broken items play for no time.
    for (DWORD id : {7u, 999u})
    {
        ASSERT_EQ(Sorrel_STREAMSND_Play(id, 0, SORREL_PLAYMODE_ONCE), S_OK);
        ASSERT_TRUE(sorrel::GetStreamSoundState(id, st));
        EXPECT_FALSE(st.bHasData) << id;
        EXPECT_FALSE(Sorrel_STREAMSND_IsPlaying(id)) << id;
    }
}

TEST_F(SorrelStreamTest, BackgroundHandlesLiveUntilStoppedAndStrangersAreRefused)
{
    CStreamBackSound* s =
        Sorrel_STREAMBKSND_FadePlay(dir.File("music.wav").c_str(), 100, 0, SORREL_PLAYMODE_ONCE, 1, 1, 2);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(sorrel::GetBackSoundCount(), 1);
    EXPECT_TRUE(Sorrel_STREAMBKSND_IsPlaying(s));
    EXPECT_EQ(Sorrel_STREAMBKSND_SetVolume(s, 40), S_OK);
    sorrel::SSoundState st;
    ASSERT_TRUE(sorrel::GetBackSoundState(s, st));
    EXPECT_EQ(st.nVolume, 40);
    EXPECT_EQ(st.dwLengthMs, 1500u);
    plat::AdvanceClock(1500);
    EXPECT_FALSE(Sorrel_STREAMBKSND_IsPlaying(s));  // ended, the handle still valid
    EXPECT_EQ(Sorrel_STREAMBKSND_FadeOut(s, 1), S_OK);
    EXPECT_EQ(sorrel::GetBackSoundCount(), 0);
    // A freed or foreign handle is refused without being read.
    EXPECT_EQ(Sorrel_STREAMBKSND_Stop(s, 0), E_INVALIDARG);
    EXPECT_EQ(Sorrel_STREAMBKSND_SetVolume(reinterpret_cast<CStreamBackSound*>(0x10), 5), E_INVALIDARG);
    EXPECT_FALSE(Sorrel_STREAMBKSND_IsPlaying(nullptr));
    EXPECT_EQ(Sorrel_STREAMBKSND_FadePlay(nullptr, 100, 0, SORREL_PLAYMODE_LOOP, 0, 0, 1), nullptr);
    // A missing file still gives a handle that plays for no time.
    CStreamBackSound* missing =
        Sorrel_STREAMBKSND_FadePlay(dir.File("none.wav").c_str(), 100, 0, SORREL_PLAYMODE_ONCE, 0, 0, 1);
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(Sorrel_STREAMBKSND_IsPlaying(missing));
    // Stopping everything frees the handles too.
    EXPECT_EQ(Sorrel_AF_Stop(), S_OK);
    EXPECT_EQ(sorrel::GetBackSoundCount(), 0);
}

TEST_F(SorrelStreamTest, TheWaveChannelHoldsOneFileAndItsVolume)
{
    EXPECT_FALSE(Sorrel_LWave_IsPlaying());
    ASSERT_EQ(Sorrel_LWave_Play(dir.File("music.wav").c_str(), 0), S_OK);
    EXPECT_TRUE(sorrel::IsAudioOutputOpen());  // SDL's dummy output in the tests
    EXPECT_EQ(Sorrel_LWave_SetVolume(130, 2), S_OK);
    sorrel::SSoundState st;
    ASSERT_TRUE(sorrel::GetWaveState(st));
    EXPECT_EQ(st.nVolume, 100);
    EXPECT_EQ(st.nFlag, 2);
    EXPECT_TRUE(Sorrel_LWave_IsPlaying());
    plat::AdvanceClock(1000);
    EXPECT_EQ(Sorrel_LWave_Stop(), S_OK);
    EXPECT_FALSE(Sorrel_LWave_IsPlaying());
    EXPECT_EQ(Sorrel_LWave_Stop(), S_FALSE);
    ASSERT_EQ(Sorrel_LWave_Play(dir.File("music.wav").c_str(), 1), S_OK);
    plat::AdvanceClock(10000);
    EXPECT_TRUE(Sorrel_LWave_IsPlaying());  // looping
    EXPECT_EQ(Sorrel_LWave_Play(nullptr, 0), E_INVALIDARG);
}
}  // namespace
