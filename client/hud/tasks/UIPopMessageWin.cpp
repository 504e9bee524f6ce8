#include "client/hud/tasks/UIPopMessageWin.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "client/hud/map/NUIRadar.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/shell/UserFilePath.h"
#include "client/hud/tasks/NUITxtLook.h"
#include "quillet/TextRes.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/render/UIGfxMng.h"
#include "win32/cfile.h"

namespace
{
constexpr uint32_t kPopTips[CUIPopMessageWin::kTipCount] = {31990, 31989, 31988, 32002, 32001, 32000, 31999, 31998,
                                                            31997, 31996, 31995, 31994, 31993, 31992, 31991};

int32_t ReadLE32(const uint8_t* b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

void WriteLE32(uint8_t* b, int32_t v)
{
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(u >> (8 * i));
}
}  // namespace

bool CUIPopMessageWin::ReadTipsFile()
{
    CFile file;
    if (m_strFilePath.empty() || !file.Open(m_strFilePath.c_str(), CFile::modeReadWrite)) return false;
    uint8_t bytes[8];
    // A file shorter than its 8 bytes is treated as missing.
    if (file.Read(bytes, sizeof(bytes)) != sizeof(bytes)) return false;
    m_nUnread = ReadLE32(bytes);
    m_bClosed = ReadLE32(bytes + 4);
    return true;
}

void CUIPopMessageWin::WriteTipsFile() const
{
    CFile file;
    if (m_strFilePath.empty() ||
        !file.Open(m_strFilePath.c_str(), CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate))
        return;
    uint8_t bytes[8];
    WriteLE32(bytes, m_nUnread);
    WriteLE32(bytes + 4, m_bClosed);
    file.Write(bytes, sizeof(bytes));
}

void CUIPopMessageWin::Create()
{
    if (!InitUIWindow("BN_HELPER_ASISST")) return;
    const CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg();
    m_strFilePath = shell ? UserFilePath("User", shell->GetUserName(), ".asd") : std::string();
    if (ReadTipsFile())
    {
        if (m_bClosed != 0 || m_nUnread <= 0) return;
        m_nTipIndex = std::min(m_nUnread, 14);
    }
    else
    {
        m_nUnread = 14;
        m_bClosed = 0;
        WriteTipsFile();
        m_nTipIndex = m_nUnread;
    }
    if (const CNUIRadar* radar = CNUIRadar::GetInstance()) SetWindowPosition(radar->GetX() - 25, radar->GetY() + 35);
    SetAlphaFillFlag(0);
    m_Tips.assign(std::begin(kPopTips), std::end(kPopTips));
}

void CUIPopMessageWin::ShowWindow(int show)
{
    m_bShown = show && m_nUnread >= 1 && m_bClosed == 0 ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
}

void CUIPopMessageWin::ShowTip()
{
    if (m_Tips.empty() || m_nTipIndex < 0 || m_nTipIndex >= kTipCount) return;
    CNUITxtLook* look = CNUITxtLook::GetInstance();
    if (look)
    {
        const std::string number = std::to_string(kTipCount - m_nTipIndex) + "/" + std::to_string(kTipCount);
        look->GetLabel(15).SetCaption(std::u16string(number.begin(), number.end()).c_str());
    }
    const uint32_t id = m_Tips[static_cast<size_t>(m_nTipIndex)];
    if (std::find(m_SeenTips.begin(), m_SeenTips.end(), id) == m_SeenTips.end())
    {
        m_SeenTips.push_back(id);
        --m_nUnread;
    }
    if (look) look->ShowText(Quillet_GetStringW(id), -1);
    WriteTipsFile();
}

void CUIPopMessageWin::PageTip(int button)
{
    if (button == 11 || button == 14)
    {
        if (m_nTipIndex < 14)
        {
            ++m_nTipIndex;
            ShowTip();
        }
        return;
    }
    if (button != 12 && button != 13) return;
    if (m_nTipIndex > 0)
    {
        --m_nTipIndex;
        ShowTip();
    }
    if (m_nTipIndex == 0)
    {
        ShowWindow(0);
        m_bClosed = 1;
    }
}

void CUIPopMessageWin::Render(LONG x, LONG y)
{
    m_bBlinkOn = 1;
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (drv)
    {
        drv->__Effect_Alpha_Open();
        drv->__Effect_Set_Alpha(m_dwAlpha);
    }
    CUIWndDialog::Render(x, y);
    DWORD stamp = static_cast<DWORD>(m_nBlinkState);
    UI_LogicFlick(m_bBlinkOn, stamp, m_dwAlpha, 999999999u, 10u, 380u);
    m_nBlinkState = static_cast<int32_t>(stamp);
    if (!drv) return;
    drv->__Effect_Alpha_Close();
    // The tips not yet read, under the icon.
    const std::string digits = std::to_string(m_nUnread + 1);
    const std::u16string number(digits.begin(), digits.end());
    drv->ShowString(number.c_str(), static_cast<int>(number.size()),
                    x + GetX() + static_cast<LONG>(GetWindowWidth()) / 4,
                    y + GetY() + static_cast<LONG>(GetWindowHeight()), kNumberColor, 0, 1, 0);
}

void CUIPopMessageWin::Click(DWORD, LONG, LONG)
{
    CNUITxtLook* look = CNUITxtLook::GetInstance();
    if (!look) return;
    for (int id : {11, 12})
        if (CUIWndBase* button = look->GetChild(id)) button->SetRenderState(1);
    if (!look->IsShown())
        ShowTip();
    else
        look->ShowWindow(0);
}
