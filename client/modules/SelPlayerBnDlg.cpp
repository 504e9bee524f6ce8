#include "client/modules/SelPlayerBnDlg.h"

#include "client/modules/ShellMainDlg.h"
#include "system/sound/PlaySoundInUI.h"

void CSelPlayerBnDlg::Show(int show)
{
    m_bShown = show ? 1 : 0;
    ShowWindow(m_bShown);
}

void CSelPlayerBnDlg::Render(LONG, LONG)
{
    CUIWndDialog::Render(0, 0);
}

void CSelPlayerBnDlg::MouseOn(LONG, LONG, LONG)
{
    if (!m_pOwner || m_pOwner->IsWaiting()) return;
    const int pos = static_cast<int>(m_dwPos);
    m_pOwner->HoverCharacter(pos);
    if (!m_pOwner->IsListed(pos)) return;
    m_bHover = 1;
    m_pOwner->SetHighlighted(pos);
    m_pOwner->ShowNamePlate(pos);
}

void CSelPlayerBnDlg::MouseOut()
{
    if (!m_pOwner || m_pOwner->IsWaiting()) return;
    m_bHover = 0;
    const int pos = static_cast<int>(m_dwPos);
    if (m_pOwner->GetHighlighted() >= 0 && pos != CShellMainDlg::GetCurrentRole()) m_pOwner->HideNamePlate(pos);
    m_pOwner->ClearHover();
}

void CSelPlayerBnDlg::Click(DWORD, LONG, LONG)
{
    if (!m_pOwner || m_pOwner->IsWaiting()) return;
    const int pos = static_cast<int>(m_dwPos);
    if (pos == CShellMainDlg::GetCurrentRole() && m_dwState == 3) return;
    if (!m_pOwner->IsListed(pos) || !m_pOwner->IsPlaceSelectable(pos)) return;
    m_pOwner->UnselectCharacter();
    m_pOwner->SelectCharacter(pos);
}

void CSelPlayerBnDlg::DbClick(DWORD button, LONG x, LONG y)
{
    if (!m_pOwner || m_pOwner->IsWaiting()) return;
    const int pos = static_cast<int>(m_dwPos);
    if (pos == CShellMainDlg::GetCurrentRole() && m_dwState == 3)
    {
        if (m_pOwner->IsNetReady())
        {
            PlaySoundInUI(594, 1, static_cast<ENUM_SORREL_PLAYMODE>(0));
            m_pOwner->EnterGame();
        }
        return;
    }
    Click(button, x, y);
}
