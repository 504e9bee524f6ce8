#include "client/modules/OuterSelMessageInfoDlg.h"

#include "client/common/ClientAccessors.h"
#include "ui/controls/UICtrlLabel.h"
#include "win32/clock.h"

int COuterSelMessageInfoDlg::Init(const char* layout)
{
    if (!layout) return 0;
    const int built = InitUIWindow(layout, 200, 200);
    if (!built) return 0;
    m_nBuilt = built;
    SetWindowPosition((GetAppWinCx() - static_cast<LONG>(GetWindowWidth())) / 2, 20);
    m_dwStart = 0;
    return built;
}

void COuterSelMessageInfoDlg::ShowMessage(const char16_t* text)
{
    if (!text) return;
    m_strShown.clear();
    if (m_nBuilt) GetLabel(0).SetCaption(u"");
    m_strMessage = std::u16string(text).substr(0, 127);
    m_bPending = 1;
    m_dwStart = 0;
}

const std::u16string& COuterSelMessageInfoDlg::Update(DWORD now)
{
    if (!m_bPending) return m_strShown;
    if (!m_dwStart)
        m_dwStart = now;
    else if (now - m_dwStart > 1500)
    {
        m_strShown.clear();
        m_bPending = 0;
        m_dwStart = 0;
    }
    else if (now - m_dwStart > 300)
        m_strShown = m_strMessage;
    if (m_nBuilt) GetLabel(0).SetCaption(m_strShown.c_str());
    return m_strShown;
}

void COuterSelMessageInfoDlg::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    Update(m_pfnClock ? m_pfnClock() : timeGetTime());
}
