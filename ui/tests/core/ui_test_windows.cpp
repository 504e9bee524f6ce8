#include "ui/tests/core/ui_test_windows.h"

#include "system/config/SystemConfig.h"

namespace uitest
{
void LogEvent(EventLog* log, const std::string& name, const std::string& event, std::initializer_list<long> args)
{
    if (!log) return;
    std::string text = name + ":" + event + "(";
    bool first = true;
    for (long a : args)
    {
        if (!first) text += ",";
        text += std::to_string(a);
        first = false;
    }
    log->push_back(text + ")");
}

CTestWnd::CTestWnd(EventLog* log, const std::string& name, LONG x, LONG y, DWORD w, DWORD h) : m_pLog(log), m_Name(name)
{
    SetWindowPosition(x, y);
    SetWindowSize(w, h);
    SetWindowName(name.c_str());
    RegistryWindow();
}

void CTestWnd::Render(LONG x, LONG y)
{
    Note("Render", {x, y});
}

void CTestWnd::LogicChild(const SMOUSEINFO& m)
{
    for (auto it = m_Children.rbegin(); it != m_Children.rend(); ++it)
    {
        CUIWndBase* c = *it;
        if (!c->IsOnWindow(m.x, m.y)) continue;
        SMOUSEINFO local = m;
        local.x -= c->GetX();
        local.y -= c->GetY();
        c->mouse_on(local);
        return;
    }
}

void CTestWnd::SetWindowData(int msg, uintptr_t data)
{
    m_Chars.push_back(static_cast<uintptr_t>(msg));
    if (msg == 0x010F)
        m_Typed += reinterpret_cast<const char16_t*>(data);
    else
        m_Typed += static_cast<char16_t>(data);
}

void CTestWnd::ShowWindow(int show)
{
    CUIWndBase::ShowWindow(show);
    if (!m_bLayered) return;
    if (show)
        AddToLayer();
    else
        DelFromLayer();
}

void ResetWindowStatics()
{
    CUIWndBase::ClearGloblePointer();
    CUIWndBase::s_nModelWndNumb = 0;
    CUIWndBase::s_bIsMouseOnWnd = 0;
    CUIWndBase::s_bIsClickWnd = 0;
    CUIWndBase::s_bCanTransformView = 0;
    CUIWndBase::s_bIsExitGame = 0;
    CUIWndBase::s_dwLastKeenVoiceTick = 0;
    CUICore::s_info = SMOUSEINFO();
    g_CfgMirvane.m_UI.ui_MouseButtonMode = 0;
}

void UICoreFixture::SetUp()
{
    ResetWindowStatics();
    core = std::make_unique<CUICore>();
    ASSERT_EQ(core->Build(nullptr), 1);
}

void UICoreFixture::TearDown()
{
    ResetWindowStatics();
    core.reset();
}
}  // namespace uitest
