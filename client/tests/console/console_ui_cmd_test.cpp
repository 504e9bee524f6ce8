#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/hud/player/UIStimulate.h"
#include "client/tests/console/console_fixture.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"

namespace
{
using Lines = std::vector<std::u16string>;

class ConsoleUICmd : public consoletest::ConsoleFixture
{
protected:
    ConsoleUICmd() : m_saved(g_CfgMirvane.m_UI), m_savedGfx(g_CfgMirvane.m_Graphic) {}
    ~ConsoleUICmd() override
    {
        g_CfgMirvane.m_UI = m_saved;
        g_CfgMirvane.m_Graphic = m_savedGfx;
    }
    SConfigUI m_saved;
    SConfigGraphic m_savedGfx;
};

class StimulateRecord : public CUIStimulate
{
public:
    void Set(int32_t kills, float reward, float opened, int active)
    {
        m_nKillCount = kills;
        m_fRewardTime = reward;
        m_fOpenTime = opened;
        m_bActive = active;
    }
};

TEST_F(ConsoleUICmd, PitchesInDegreesAndCameraCommandsWithoutACamera)
{
    ASSERT_EQ(CGameEye::GetEye(), nullptr);
    SConfigUI& ui = g_CfgMirvane.m_UI;
    const Lines pitch = Run(u"ui_MaxPitch 45");
    ASSERT_EQ(pitch.size(), 1u);
    EXPECT_EQ(pitch[0].substr(0, 17), u"ui_MaxPitch = 45.");
    EXPECT_NEAR(ui.ui_MaxPitch, 0.785398f, 1e-5f);
    EXPECT_EQ(Run(u"ui_MinPitch").size(), 1u);
    // 87, 88 and 89 need the camera.
    for (const char16_t* line : {u"ui_VisibleAngle 30", u"ui_VisibleRange 300.5", u"ui_WidenRate 2"})
        EXPECT_TRUE(Run(line).empty());
    EXPECT_FLOAT_EQ(ui.ui_VisibleRange, m_saved.ui_VisibleRange);
    EXPECT_TRUE(consoletest::DrainSent().empty());
    EXPECT_TRUE(Run(u"ui_GeoInfo 4").empty());
    EXPECT_EQ(Run(u"ui_GeoInfo"), Lines{u"r_GeoInfo = 1"});
}

TEST_F(ConsoleUICmd, VisibleRangeAndWidenRateWithACamera)
{
    CGameEye eye;
    SConfigUI& ui = g_CfgMirvane.m_UI;
    ui.ui_VisibleRange = 120.0f;
    EXPECT_EQ(Run(u"ui_VisibleRange 1"), (Lines{u"ui_VisibleRange must > 1.0f", u"ui_VisibleRange = 120.000000"}));
    EXPECT_TRUE(consoletest::DrainSent().empty());
    EXPECT_EQ(Run(u"ui_VisibleRange 300.5"), Lines{u"ui_VisibleRange = 300.500000"});
    const auto sent = consoletest::DrainSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 18135);
    EXPECT_EQ(sent[0].p1, 300);
    EXPECT_EQ(sent[0].p2, 0xFFFF);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
    EXPECT_TRUE(sent[0].body.empty());
    EXPECT_EQ(Run(u"ui_WidenRate 0.5"), (Lines{u"ui_WidenRate must >= 1.0f", u"ui_WidenRate = 1.200000"}));
    EXPECT_EQ(Run(u"ui_WidenRate 1"), Lines{u"ui_WidenRate = 1.000000"});
}

TEST_F(ConsoleUICmd, NamePlateChatAndBillboardColours)
{
    SConfigUI& ui = g_CfgMirvane.m_UI;
    ui.ui_BBNameBkColor_Nature = 0x12345678u;
    EXPECT_EQ(Run(u"ui_BBNameColor 1 255 0 255 0"),
              Lines{u"ui_VisibleRange 1 前景色(255,0,255,0) 描边色(255,252,241,27) 背景色(0,0,0,0)"});
    EXPECT_EQ(ui.ui_BBNameColor_Nature, 0xFF00FF00u);
    EXPECT_EQ(ui.ui_BBNameBkColor_Nature, 0u);
    Run(u"ui_BBNameColor 9 1 2 3 4 5 6 7 8 9 10 11 300");
    EXPECT_EQ(ui.ui_BBNameColor_Stall, 0x01020304u);
    EXPECT_EQ(ui.ui_BBNameFrameColor_Stall, 0x05060708u);
    EXPECT_EQ(ui.ui_BBNameBkColor_Stall, 0x090A0B2Cu);
    EXPECT_EQ(Run(u"ui_BBNameColor 10").size(), 3u);

    // Shout level 9 is held to 7.
    Run(u"ui_ChatColor 3 9 255 1 2 3");
    EXPECT_EQ(ui.ui_ChatColorDaHan[7], 0xFF010203u);
    EXPECT_EQ(ui.ui_ChatColorBkDaHan[7], 0u);
    const DWORD whisper = ui.ui_ChatColor[5];
    EXPECT_EQ(Run(u"ui_ChatColor 5 0 0 0 0"), Lines{});
    EXPECT_EQ(Run(u"ui_ChatColor 5 0 0 0 0 0 0"), Lines{u"ui_ChatColor 5  0   255 255 255 0    0  0 0 0"});
    EXPECT_EQ(ui.ui_ChatColor[5], whisper);
    EXPECT_TRUE(Run(u"ui_ChatColor 5 0 1 2").empty());
    EXPECT_EQ(Run(u"ui_ChatColor 12 2").size(), 4u);
    EXPECT_EQ(Run(u"ui_ChatColor 20").size(), 3u);

    EXPECT_EQ(Run(u"ui_BBColor 2 255 1 2 3 128 4 5 6"), Lines{u"ui_BBColor 2  255  1 2 3     128  4 5 6"});
    EXPECT_EQ(ui.ui_BBBkColorStall, 0x80040506u);
    EXPECT_EQ(Run(u"ui_BBColor 7 255 1 2 3"),
              (Lines{u"ui_BBColor 类型  前景色 A  R  G  B      背景色 A  R  G  B ",
                     u"0 :系统称号; 1:自定义称号; 2:摊名; 3:队名; 4:NPC对话; 5:玩家间对话"}));
}

TEST_F(ConsoleUICmd, ProfileBillboardsAndStimulusRecord)
{
    EXPECT_EQ(Run(u"ui_Profile"), Lines{u"参数不对， 参数 = go [索引号](展开指定节点) 或　Save(保存数据) 或 "
                                        u"Reset(重置统计) 或 FontTex(保存文字纹理)"});
    EXPECT_EQ(Run(u"ui_Profile go"), Lines{u"参数不对， 参数 = Save [路径及文件名]"});
    EXPECT_EQ(Run(u"ui_Profile fonttex"), Lines{u"文字纹理数据保存到了 c:\\ 中"});
    EXPECT_EQ(Run(u"ui_FindBillboard"), Lines{u"ui_FindBillboard 玩家ID "});
    EXPECT_EQ(Run(u"ui_ShowBillboard"), Lines{u"ui_ShowBillboard 消息板ID "});
    EXPECT_TRUE(Run(u"ui_ShowBillboard 3").empty());
    EXPECT_EQ(Run(u"ui_TestMsgBall"), Lines{u"ui_TestMsgBall 消息等级(0~9) "});

    EXPECT_TRUE(Run(u"stimulateinfo").empty());
    StimulateRecord record;
    EXPECT_EQ(Run(u"stimulateinfo"), Lines{u"没有记录，是否还没有成功激活过Tuvik斩？"});
    record.Set(0, 12.5f, 1.0f, 1);
    EXPECT_EQ(Run(u"stimulateinfo"), Lines{u"注意，Tuvik斩状态下不能统计信息！"});
    record.Set(0, 12.5f, 1.0f, 0);
    const Lines zero = Run(u"stimulateinfo");
    ASSERT_EQ(zero.size(), 7u);
    EXPECT_EQ(zero[3], u"额外奖励总时间：12.500000 秒");
    EXPECT_EQ(zero[5], u"平均每次杀怪获得的时间：0.000000 秒");
    record.Set(5, 12.5f, 1.0f, 0);
    EXPECT_EQ(Run(u"stimulateinfo")[5], u"平均每次杀怪获得的时间：2.500000 秒");
}

TEST_F(ConsoleUICmd, FpsRunsTheOverlaySwitches)
{
    SConfigUI& ui = g_CfgMirvane.m_UI;
    ui.ui_ShowDisplayFps = 0;
    ui.ui_ShowPing = 0;
    Run(u"fps 1");
    EXPECT_EQ(ui.ui_ShowDisplayFps, 1);
    EXPECT_EQ(ui.ui_ShowPing, 1);
    Run(u"fps 0");
    EXPECT_EQ(ui.ui_ShowDisplayFps, 0);
    EXPECT_EQ(ui.ui_ShowPing, 0);
}
}  // namespace
