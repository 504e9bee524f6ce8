#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/console/console_fixture.h"
#include "system/command/GameCommand.h"
#include "system/config/SystemConfig.h"
#include "system/env/God.h"

namespace
{
using Lines = std::vector<std::u16string>;

class ConsoleAudioCmd : public consoletest::ConsoleFixture
{
protected:
    // Starts from the defaults: the UI sounds played by earlier tests are in the settings.
    ConsoleAudioCmd() : m_saved(g_CfgMirvane.m_Audio) { g_CfgMirvane.m_Audio = SConfigAudio{}; }
    ~ConsoleAudioCmd() override { g_CfgMirvane.m_Audio = m_saved; }
    SConfigAudio m_saved;
};

// A weather controller that keeps the commands it is given.
class RecordingGod : public CGod
{
public:
    HRESULT ReceiveCmd(SGameCommand& cmd) override
    {
        got.push_back(cmd);
        return S_OK;
    }
    std::vector<SGameCommand> got;
};

TEST_F(ConsoleAudioCmd, AmbientSoundsVolumesAndMusicIds)
{
    SConfigAudio& audio = g_CfgMirvane.m_Audio;
    audio.a_DaoFengLogicGap = 60;
    audio.a_DaoFengPercent = 30;
    EXPECT_TRUE(Run(u"a_HaoYu 200 50 2").empty());
    EXPECT_EQ(audio.a_HaoYuLogicGap, 200);
    EXPECT_EQ(audio.a_HaoYuPercent, 50);
    EXPECT_EQ(audio.a_HaoYuCount, 2);
    EXPECT_EQ(Run(u"a_DaoFeng"), Lines{u"a_DaoFeng   时间(秒）：  60机率(%)： 30"});
    EXPECT_EQ(Run(u"a_HaoYu"), Lines{u"a_HaoYu   时间(秒）：  200机率(%)： 50循环次数： 2"});
    EXPECT_TRUE(Run(u"a_WeiFeng 30").empty());
    EXPECT_EQ(audio.a_WeiFengLogicGap, 30);
    EXPECT_EQ(audio.a_WeiFengPercent, 0);
    EXPECT_EQ(Run(u"a_WeiFeng"), Lines{u"a_WeiFeng   时间(秒）30：  机率(%)： 0"});
    // A word that is not a number changes nothing.
    Run(u"a_WeiFeng x 5");
    Run(u"a_HaoYu 1 y 3");
    EXPECT_EQ(audio.a_WeiFengLogicGap, 30);
    EXPECT_EQ(audio.a_HaoYuLogicGap, 200);

    EXPECT_EQ(Run(u"a_MusicVolume 55.5"), Lines{u"a_MusicVolume = 55.500000"});
    EXPECT_EQ(Run(u"a_EffectVolume"), Lines{u"a_EffectVolume = 100.000000"});
    EXPECT_EQ(Run(u"a_Mute 0"), Lines{u"a_Mute = 0"});
    audio.dwPrevMusicID = 7;
    audio.dwMusicID = 9;
    EXPECT_EQ(Run(u"a_SceneList 1"), Lines{u" First  ID = 7  Second ID = 9  "});
    audio.dwPrevUISoundID = 0xFFFFFFFFu;  // earlier windows of the process may have sounded
    audio.dwUISoundID = 0xFFFFFFFFu;
    EXPECT_EQ(Run(u"a_UIList"), Lines{u" First  ID = -1  Second ID = -1  "});
    // No checker: nothing to report.
    EXPECT_TRUE(Run(u"a_LookSceneMusicID").empty());
}

TEST_F(ConsoleAudioCmd, RainAndSnowGoToTheWeatherObject)
{
    EXPECT_TRUE(Run(u"god_Rain").empty());
    RecordingGod god;
    Run(u"god_Rain");
    Run(u"god_Snow 10");
    Run(u"god_Snow 5 x");
    Run(u"god_DayNight 3");
    ASSERT_EQ(god.got.size(), 2u);
    EXPECT_EQ(god.got[0].m_dwCmdID, 5120u);
    EXPECT_EQ(god.got[0].m_dwParam[1], 1u);
    EXPECT_FLOAT_EQ(god.got[0].GetParamFloat(2), 30.0f);
    EXPECT_FLOAT_EQ(god.got[0].GetParamFloat(3), 100.0f);
    EXPECT_EQ(god.got[1].m_dwParam[1], 2u);
    EXPECT_FLOAT_EQ(god.got[1].GetParamFloat(2), 10.0f);
    EXPECT_FLOAT_EQ(god.got[1].GetParamFloat(3), 0.0f);
}
}  // namespace
