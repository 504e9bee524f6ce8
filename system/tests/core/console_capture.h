#pragma once
// A console window of 512 lines that collects what ComPrintf writes, in the client run mode
// (restored at the end). Its text device is given and never created: nothing is drawn.

#include <string>
#include <vector>

#include "system/core/ConsoleUI.h"
#include "system/core/SysGlobals.h"
#include "vantor/GfxTextDevice3D.h"

namespace systest
{
class ConsoleCapture
{
public:
    explicit ConsoleCapture(IConsole* console = nullptr) : m_saved(g_SysGobals.nRunMode)
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        ui.Create(nullptr, 512, console, nullptr, nullptr, &text);
    }
    ~ConsoleCapture() { g_SysGobals.nRunMode = m_saved; }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    // Lines added since the last Take (at most 511 at a time).
    std::vector<std::u16string> Take()
    {
        std::vector<std::u16string> lines;
        while (m_next != (ui.GetNewest() + 1) % ui.GetLineCount())
        {
            lines.emplace_back(ui.GetString(m_next));
            m_next = (m_next + 1) % ui.GetLineCount();
        }
        return lines;
    }

    CGfxTextDevice3D text;
    CConsoleUI ui;

private:
    int32_t m_saved;
    int m_next = 0;
};
}  // namespace systest
