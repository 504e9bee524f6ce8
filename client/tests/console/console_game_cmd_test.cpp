#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/console/console_fixture.h"
#include "system/config/SystemConfig.h"

namespace
{
class ConsoleGameCmd : public consoletest::ConsoleFixture
{
protected:
    ConsoleGameCmd() : m_saved(g_CfgMirvane.m_Game) {}
    ~ConsoleGameCmd() override { g_CfgMirvane.m_Game = m_saved; }
    SConfigGame m_saved;
};

TEST_F(ConsoleGameCmd, LimitsAndClearancesClampOrRefuse)
{
    SConfigGame& game = g_CfgMirvane.m_Game;
    struct Case
    {
        const char16_t* line;
        float SConfigGame::*field;
        float before;
        float after;
        std::vector<std::u16string> printed;
    };
    const Case cases[] = {
        {u"g_fpsLimit 0", &SConfigGame::g_DisplayFpsLimited, 60.0f, 300.0f, {u"r_FpsLimit = 300.000000"}},
        {u"g_fpsLimit 301", &SConfigGame::g_DisplayFpsLimited, 60.0f, 300.0f, {u"r_FpsLimit = 300.000000"}},
        {u"G_FPSLIMIT 1000", &SConfigGame::g_DisplayFpsLimited, 60.0f, 300.0f, {u"r_FpsLimit = 300.000000"}},
        {u"g_fpsLimit -5", &SConfigGame::g_DisplayFpsLimited, 60.0f, -5.0f, {u"r_FpsLimit = -5.000000"}},
        {u"g_fpsLimit", &SConfigGame::g_DisplayFpsLimited, 60.0f, 60.0f, {u"r_FpsLimit = 60.000000"}},
        {u"g_fpsLimit abc", &SConfigGame::g_DisplayFpsLimited, 60.0f, 60.0f, {u"r_FpsLimit = 60.000000"}},
        {u"g_LogicfpsLimit -3", &SConfigGame::g_LogicFpsLimited, 20.0f, -3.0f, {u"g_LogicfpsLimit = -3.000000"}},
        {u"g_NetfpsLimit 12.5", &SConfigGame::g_NetFpsLimited, 10.0f, 12.5f, {u"r_NetFpsLimit = 12.500000"}},
        {u"g_ClearanceS 4", &SConfigGame::g_ClearanceRefS, 2.0f, 4.0f, {u"g_ClearanceRefS = 4.00"}},
        {u"g_ClearanceS 4.5",
         &SConfigGame::g_ClearanceRefS,
         2.0f,
         2.0f,
         {u"g_ClearanceRefS must greater than 0.0f", u"g_ClearanceRefS = 2.00"}},
        {u"g_ClearanceS 0",
         &SConfigGame::g_ClearanceRefS,
         2.0f,
         2.0f,
         {u"g_ClearanceRefS must greater than 0.0f", u"g_ClearanceRefS = 2.00"}},
        {u"g_ClearanceC 0",
         &SConfigGame::g_ClearanceRefC,
         1.4f,
         1.4f,
         {u"g_ClearanceRefC must greater than 0.0f", u"g_ClearanceRefC = 1.40"}},
        {u"g_ClearanceC 9", &SConfigGame::g_ClearanceRefC, 1.4f, 9.0f, {u"g_ClearanceRefC = 9.00"}},
    };
    for (const Case& c : cases)
    {
        game.*c.field = c.before;
        EXPECT_EQ(Run(c.line), c.printed) << (&c - cases);
        EXPECT_FLOAT_EQ(game.*c.field, c.after);
    }
}

TEST_F(ConsoleGameCmd, QuitAndExitRequestTheQuitState)
{
    for (const char16_t* line : {u"g_Quit", u"G_EXIT"})
    {
        m_states.SetModuleState(MODULE_GAME);
        EXPECT_TRUE(Run(line).empty());
        EXPECT_EQ(m_states.GetAppNewState(), MODULE_QUIT);
    }
    EXPECT_TRUE(Run(u"g_GameSpeed 3").empty());
}
}  // namespace
