#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "system/config/SystemConfig.h"
#include "system/core/ConsoleCore.h"
#include "system/tests/core/console_capture.h"

namespace
{
struct SRecordedConVar
{
    std::u16string name;
    DWORD flags;
    const void* value;
    DWORD size, user;
    IConsoleHandler* handler;
};

class RecordingConsole : public IConsole
{
public:
    void RegisterCommand(const char16_t*, int, IConsoleHandler*) override {}
    void RegisterVariable(const char16_t* name, DWORD flags, void* value, DWORD size, DWORD user,
                          IConsoleHandler* handler) override
    {
        vars.push_back({name, flags, value, size, user, handler});
    }
    int ExecuteCommand(const char16_t*) override { return 0; }
    void ExecConfig(const char*) override {}

    // One letter per variable: B BOOL, F float, I int, U unsigned.
    std::string Types(size_t from, size_t to) const
    {
        std::string s;
        for (size_t i = from; i < to; ++i) s += "?IF??BUUU"[vars[i].flags & 0xFFFF];
        return s;
    }
    std::vector<SRecordedConVar> vars;
};

std::string ConVarRun(char c, int n)
{
    return std::string(static_cast<size_t>(n), c);
}

TEST(ConfigConsole, EveryPartPublishesItsMembersWithTheirTypes)
{
    auto cfg = std::make_unique<SSystemConfig>();
    RecordingConsole console;
    cfg->RegisterConsole(&console);
    ASSERT_EQ(console.vars.size(), 39u + 30u + 1u + 90u);
    EXPECT_EQ(console.Types(0, 39), ConVarRun('B', 12) + ConVarRun('F', 10) + ConVarRun('B', 14) + "I" + "BB");
    EXPECT_EQ(console.Types(39, 69), "F" + ConVarRun('I', 3) + ConVarRun('B', 3) + "F" + "B" + ConVarRun('I', 2) +
                                         "UUUU" + "FF" + "U" + "B" + "UU" + "FF" + "U" + "FF" + "B" + "F" + "UU");
    EXPECT_EQ(console.vars[69].name, u"n_Log");
    EXPECT_EQ(console.Types(70, 160), "I" + ConVarRun('B', 2) + ConVarRun('F', 13) + "I" + ConVarRun('F', 6) +
                                          ConVarRun('B', 7) + "F" + ConVarRun('B', 8) + "F" + "B" + "FF" +
                                          ConVarRun('B', 20) + "FF" + ConVarRun('B', 10) + ConVarRun('I', 3) + "B" +
                                          ConVarRun('I', 8) + ConVarRun('F', 3));
    const struct
    {
        size_t index;
        const char16_t* name;
        const void* member;
    } spots[] = {
        {0, u"r_RenderSky", &cfg->m_Graphic.r_RenderSky},
        {38, u"r_bMTSkeletonAni", &cfg->m_Graphic.r_MTSkeletonAni},
        {39, u"g_MaxSharePathDist", &cfg->m_Game.g_MaxSharePathDist},
        {68, u"g_MaxDealWithTime_LowFps", &cfg->m_Game.g_MaxDealWithTime_LowFps},
        {69, u"n_Log", &cfg->m_Net.n_Log},
        {70, u"ui_EyeMode", &cfg->m_UI.ui_EyeMode},
        {84, u"ui_MaxPitch", &cfg->m_UI.ui_MaxPitch},
        {109, u"d_SaveScreenShotInterval", &cfg->m_UI.d_SaveScreenShotInterval},
        {159, u"ui_SenseRateLogicPing", &cfg->m_UI.ui_SenseRateLogicPing},
    };
    for (const auto& s : spots)
    {
        EXPECT_EQ(console.vars[s.index].name, s.name) << s.index;
        EXPECT_EQ(console.vars[s.index].value, s.member) << s.index;
    }
    for (size_t i = 0; i < console.vars.size(); ++i)
    {
        const SRecordedConVar& v = console.vars[i];
        EXPECT_EQ(v.flags & 0xFFFF0000u, 0x20000u) << i;
        EXPECT_EQ(v.size, i == 38 ? 4u : 0u) << i;
        EXPECT_EQ(v.user, 0u) << i;
        EXPECT_EQ(v.handler != nullptr, i == 38) << i;
    }
    // The network part alone; a null console does nothing.
    RecordingConsole net;
    cfg->m_Net.RegisterConsole(&net);
    cfg->m_Net.RegisterConsole(nullptr);
    cfg->RegisterConsole(nullptr);
    ASSERT_EQ(net.vars.size(), 1u);
    EXPECT_EQ(net.vars[0].name, u"n_Log");
}

TEST(ConfigConsole, ValuesSetThroughTheConsoleTakeEffectUnchanged)
{
    auto cfg = std::make_unique<SSystemConfig>();
    CConsoleCore core;
    systest::ConsoleCapture out;
    cfg->RegisterConsole(&core);
    EXPECT_TRUE(out.Take().empty());  // no name clashes
    cfg->m_Graphic.r_MTSkeletonAni = 0;
    EXPECT_EQ(core.ExecuteCommand(u"r_bMTSkeletonAni 1"), 1);
    EXPECT_EQ(cfg->m_Graphic.r_MTSkeletonAni, 1);
    EXPECT_EQ(core.ExecuteCommand(u"UI_MAXPITCH 1.2"), 1);
    EXPECT_FLOAT_EQ(cfg->m_UI.ui_MaxPitch, 1.2f);
    EXPECT_EQ(core.ExecuteCommand(u"g_PingInterval 500"), 1);
    EXPECT_EQ(cfg->m_Game.g_PingInterval, 500u);
    EXPECT_EQ(core.ExecuteCommand(u"ui_IsEyeCustomLimitPitch 0"), 1);
    EXPECT_EQ(cfg->m_UI.ui_IsEyeCustomLimitPitch, 0);
    EXPECT_EQ(out.Take(),
              (std::vector<std::u16string>{u"\"r_bMTSkeletonAni\" = \"1\"", u"\"ui_MaxPitch\" = \"1.20000005\"",
                                           u"\"g_PingInterval\" = \"500\"", u"\"ui_IsEyeCustomLimitPitch\" = \"0\""}));
    // Registering twice is refused by the console and the first registration keeps working.
    cfg->m_Net.RegisterConsole(&core);
    EXPECT_EQ(out.Take(),
              std::vector<std::u16string>{u"WARNING: can't register variable \"n_Log\"(\"n_Log\" existed)"});
}
}  // namespace
