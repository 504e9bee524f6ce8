#include "client/items/trade/StallInfoDlg.h"

#include <string>

#include "client/common/ClientAccessors.h"
#include "client/hud/map/NUIRadar.h"
#include "objects/playerdata/ClientStall.h"
#include "objects/playerdata/ClientStallMng.h"
#include "quillet/TextRes.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysMessage.h"
#include "system/scene/Scene.h"
#include "system/scene/StallMng.h"
#include "win32/crt.h"

namespace
{
CStallInfoDlg* g_pStallInfoDlg = nullptr;

constexpr WORD kStallListCloseRequest = 4304;
// The advertisement's tooltip colour 0xFFE7CD7E as a rich-text colour switch.
constexpr const char16_t* kStallAdvertColour = u"&2231205126";
constexpr float kStallListRefresh = 5.0f;

int SceneStallCount()
{
    CScene* scene = GetActiveScene();
    const CStallMng* stalls = scene ? scene->GetStallMng() : nullptr;
    return stalls ? static_cast<int>(stalls->GetNumStalls()) : 0;
}
}  // namespace

void SendStallInfoCloseMsg()
{
    SYS_Message(kStallListCloseRequest, 1, 0xFFFF, 0xFFFF, nullptr, 0);
}

CStallInfoDlg::CStallInfoDlg()
{
    g_pStallInfoDlg = this;
}

CStallInfoDlg::~CStallInfoDlg()
{
    if (g_pStallInfoDlg == this) g_pStallInfoDlg = nullptr;
}

CStallInfoDlg* CStallInfoDlg::GetInstance()
{
    return g_pStallInfoDlg;
}

int CStallInfoDlg::InitDialog()
{
    g_pStallInfoDlg = this;
    m_nSelected = -1;
    if (!InitUIWindow("StallInfoDlg")) return 0;
    SetScreenMoveRange();
    SetCaption(Quillet_GetStringW(16064));
    SetWindowPosition(50, 100);
    const DWORD texts[][2] = {{71, 16065}, {72, 16057}, {73, 16066}};
    for (const auto& t : texts)
        if (CUIWndBase* wnd = GetChild(static_cast<int>(t[0]))) wnd->SetCaption(Quillet_GetStringW(t[1]));
    CUIWndBase* bar = GetChild(kScrollBar);
    m_pScrollBar = bar && bar->IsScrollBar() ? static_cast<CUICtrlScrollBar*>(bar) : nullptr;
    if (m_pScrollBar) m_pScrollBar->AttachScrollBarEvent(this);
    return 1;
}

void CStallInfoDlg::Open()
{
    m_nFirstRow = 0;
    const int count = SceneStallCount();
    if (m_pScrollBar)
    {
        m_pScrollBar->SetRange(0, count > kRowCount ? count - kRowCount : 0);
        m_pScrollBar->SetPos(0);
    }
    FillList();
    m_fRefreshTime = kStallListRefresh;
    ShowWindow(1);
}

void CStallInfoDlg::FillList()
{
    const int n = SceneStallCount() - m_nFirstRow;
    const int rows = n <= kRowCount ? n : kRowCount;
    CClientStallMng* stalls = CClientStallMng::GetInstance();
    for (int r = 0; r < rows; ++r)
    {
        const int k = m_nFirstRow + r;
        CClientStall* stall = stalls ? stalls->GetStall(k) : nullptr;
        if (stall) stall->UpdateTime();
        const char16_t* brief = stall ? stall->GetBrief() : nullptr;
        const std::u16string tip = brief && *brief ? std::u16string(kStallAdvertColour) + brief : std::u16string();
        char16_t number[16] = {};
        _snwprintf(number, 15, u"%d", k + 1);
        const char16_t* texts[3] = {number, stall ? stall->GetName() : u"", stall ? stall->GetOwnerName() : u""};
        for (int c = 0; c < 3; ++c)
        {
            CUIWndBase* label = GetChild(kFirstRowLabel + 3 * r + c);
            if (!label) continue;
            label->SetCaption(texts[c] ? texts[c] : u"");
            label->SetTootips(tip.c_str());
            label->ShowWindow(1);
        }
    }
}

void CStallInfoDlg::Render(LONG x, LONG y)
{
    if (IsShown())
    {
        m_fRefreshTime -= GetClockDisplayElapsedTime();
        if (m_fRefreshTime < 0.0f)
        {
            m_fRefreshTime = kStallListRefresh;
            FillList();
        }
    }
    CUIWndDialog::Render(x, y);
}

void CStallInfoDlg::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    if (y <= 35 || wheel == 0) return;
    if (wheel > 0)
    {
        if (m_nFirstRow > 0) --m_nFirstRow;
    }
    else if (CScene* scene = GetActiveScene(); scene && scene->GetStallMng())
    {
        if (m_nFirstRow < SceneStallCount() - kRowCount) ++m_nFirstRow;
    }
    if (m_pScrollBar) m_pScrollBar->SetPos(m_nFirstRow);
    FillList();
}

void CStallInfoDlg::ChanageScrollBar()
{
    if (m_pScrollBar) m_nFirstRow = static_cast<int>(m_pScrollBar->GetPos());
    FillList();
}

void CStallInfoDlg::OnChildClick(int child, int y)
{
    if (child == 0)
    {
        SendStallInfoCloseMsg();
        return;
    }
    if (y <= 60 || y >= 320) return;
    const int row = (y - 60) / 26;
    const int offset = (y - 60) % 26;
    if (offset <= 2 || offset >= 24) return;
    const int index = m_nFirstRow + row;
    if (index == m_nSelected) return;
    CNUIRadar* radar = CNUIRadar::GetInstance();
    if (radar) radar->SetStallMark(m_nSelected, 0);
    m_nSelected = index;
    if (radar) radar->SetStallMark(m_nSelected, 1);
}

void CStallInfoDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    if (button == 1) OnChildClick(GetActiveChildWndIndex(), static_cast<int>(y));
}
