#pragma once
// A console as the program has it: the console core, the board (no device) and the global
// data's commands, in the client run mode; printed lines and queued system messages read back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/console/HotKeys.h"
#include "client/data/GlbData.h"
#include "client/tests/support/room_states.h"
#include "client/tests/support/sys_msg_drain.h"
#include "system/core/ConsoleUI.h"
#include "system/core/IConsole.h"
#include "system/core/SysGlobals.h"
#include "vantor/GfxTextDevice3D.h"

namespace consoletest
{
using SentMsg = hudtest::SSentMsg;

inline std::vector<SentMsg> DrainSent()
{
    return hudtest::DrainSysMessages();
}

class ConsoleFixture : public ::testing::Test
{
protected:
    ConsoleFixture()
    {
        m_savedRunMode = g_SysGobals.nRunMode;
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_console.reset(ComConcreteConsole());
        EXPECT_EQ(m_ui.Create(nullptr, 512, m_console.get(), nullptr, nullptr, &m_text), S_OK);
        m_glb.m_pGlbConsole = m_console.get();
        m_glb.RegisterConsoleCommands();
        m_states.Enter(MODULE_GAME);
        SetDeveloperConsole(1);
        DrainSent();
    }
    ~ConsoleFixture() override
    {
        DrainSent();
        SetDeveloperConsole(0);
        m_glb.m_pGlbConsole = nullptr;
        g_SysGobals.nRunMode = m_savedRunMode;
    }

    // Runs a line and returns the lines it printed (fewer than 512).
    std::vector<std::u16string> Run(const std::u16string& line)
    {
        const int before = m_ui.GetNewest();
        m_console->ExecuteCommand(line.c_str());
        return PrintedAfter(before);
    }
    std::vector<std::u16string> PrintedAfter(int before)
    {
        const int count = m_ui.GetLineCount();
        std::vector<std::u16string> lines;
        for (int i = (before + 1) % count; before != m_ui.GetNewest(); i = (i + 1) % count)
        {
            lines.emplace_back(m_ui.GetString(i));
            if (i == m_ui.GetNewest()) break;
        }
        return lines;
    }

    int m_savedRunMode = 0;
    clienttest::RoomStates m_states;
    std::unique_ptr<IConsole> m_console;
    CGfxTextDevice3D m_text;
    CConsoleUI m_ui;
    CGlbData m_glb;
};
}  // namespace consoletest
