#include "client/common/NUIGuide.h"

#include <string>
#include <vector>

#include "client/hud/player/NUIPlayerAbnormityDlg.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/team/NUITeammate.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/social/chat/NUIChatList.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/SysGlobals.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UIMessageBallMng.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"

namespace
{
constexpr const char* kGuideLayouts[CNUIGuide::kLayoutCount] = {"UIGuideLeft", "UIGuideRightTop", "UIGuideChat",
                                                                "UIGuideQuickBar"};

struct SGuideCaption
{
    int layout;
    int label;
    uint32_t text;
    int style;
};

// The captions of the four layouts in order: layout, label, text, caption style.
std::vector<SGuideCaption> GuideCaptions()
{
    std::vector<SGuideCaption> captions;
    uint32_t text = 30701;
    for (int label = 22; label <= 28; ++label) captions.push_back({CNUIGuide::kLeft, label, text++, 0});
    for (int label : {11, 12, 13, 14, 32, 33, 34, 35, 36, 37, 42})
        captions.push_back({CNUIGuide::kRightTop, label, text++, 2});
    for (int label = 24; label <= 31; ++label) captions.push_back({CNUIGuide::kChat, label, text++, 0});
    for (int label = 66; label <= 86; ++label)
        captions.push_back({CNUIGuide::kQuickBar, label, text++, label == 83 || label == 84 || label == 86 ? 0 : 2});
    return captions;
}

int GuideCustomVersionOn()
{
    return gFormulaParaSet.g_CustomVersion > 2;
}
}  // namespace

CNUIGuide::CNUIGuide()
{
    m_dwBackColor = kFillColor;
}

CNUIGuide::~CNUIGuide()
{
    if (m_dwLayer) DelFromLayer();
    if (m_hPic && CUIDriver::s_pDriver) CUIDriver::s_pDriver->DelPic(m_hPic);
}

int CNUIGuide::ScreenWidth()
{
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    return cfg ? Vantor_GetWinCxByRes(cfg->eResolution) : 0;
}

int CNUIGuide::ScreenHeight()
{
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    return cfg ? Vantor_GetWinCyByRes(cfg->eResolution) : 0;
}

int CNUIGuide::Create()
{
    if (!GetWindowHandle())
    {
        RegistryWindow();
        SetRenderState(0);
        SetWindowActive(0);
        SetDialogModel(1);
    }
    if (!m_Layouts[kLeft].IsBuild())
    {
        for (int i = 0; i < kLayoutCount; ++i)
        {
            m_Layouts[i].InitUIWindow(kGuideLayouts[i]);
            m_Layouts[i].SetWindowPosition(0, 0);
            m_Layouts[i].SetAlphaFillFlag(0);
        }
        const int w = ScreenWidth();
        const int h = ScreenHeight();
        const LONG topWidth = static_cast<LONG>(m_Layouts[kRightTop].GetWindowWidth());
        const LONG topHeight = static_cast<LONG>(m_Layouts[kRightTop].GetWindowHeight());
        m_Layouts[kRightTop].SetWindowPosition(w - topWidth, 0);
        m_Layouts[kChat].SetWindowPosition(0, h - topHeight);
        m_Layouts[kQuickBar].SetWindowPosition(w / 2 - topWidth / 2, h - topHeight);
        for (const SGuideCaption& c : GuideCaptions())
        {
            CUICtrlLabel& label = m_Layouts[c.layout].GetLabel(static_cast<DWORD>(c.label));
            const char16_t* text = Quillet_GetStringW(c.text);
            label.SetCaption(text ? text : u"");
            label.SetCaptionStyle(c.style);
        }
    }
    return 1;
}

void CNUIGuide::Render(LONG x, LONG y)
{
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (driver) driver->FillScreen(0, 0, ScreenWidth(), ScreenHeight(), m_dwBackColor, 0.0f);
    m_Layouts[kLeft].Render(x, y);
    m_Layouts[kRightTop].Render(x, y);
    if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng)
    {
        CUIWndDialog& chat = m_Layouts[kChat];
        const CUICtrlPic& pic = chat.GetStaticPic(kChatGfxPic);
        gfx->DrawGfx(m_BallGfx, x + chat.GetX() + pic.GetX(), y + chat.GetY() + pic.GetY());
    }
    m_Layouts[kChat].Render(x, y);
    m_Layouts[kQuickBar].Render(x, y);
}

void CNUIGuide::Click(DWORD, LONG, LONG)
{
    ShowWindow(0);
}

void CNUIGuide::QueryPic()
{
    if (m_bPicQueried) return;
    m_bPicQueried = 1;
    for (CUIWndDialog& layout : m_Layouts) layout.QueryPic();
}

void CNUIGuide::ReleasePic()
{
    if (!m_bPicQueried) return;
    m_bPicQueried = 0;
    for (CUIWndDialog& layout : m_Layouts) layout.ReleasePic();
}

void CNUIGuide::ShowWindow(int show)
{
    if (!GuideCustomVersionOn()) return;
    ++m_nOpenCount;
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (show)
    {
        ArrangeShell();
        if (IsHaveModelWnd()) return;
        CUIWndBase::ShowWindow(1);
        AddToLayer();
        if (!m_hPic && driver) m_hPic = driver->BuildPic(kUIPicture, g_SysGobals.pUITexMng, 0, 0, 800, 600, 0, 0);
    }
    else
    {
        RestoreShell();
        DelFromLayer();
        CUIWndBase::ShowWindow(0);
        if (m_hPic && driver) driver->DelPic(m_hPic);
        m_hPic = 0;
        m_nNewPlayer = 0;
        m_bSavedTeammate = 0;
    }
    SetWindowPosition(0, 0);
    SetWindowSize(static_cast<DWORD>(ScreenWidth()), static_cast<DWORD>(ScreenHeight()));
}

void CNUIGuide::ArrangeShell()
{
    CUICtrlPic& left = m_Layouts[kLeft].GetStaticPic(0);
    left.DelPic();
    if (CNUIPlayerAbnormityDlg* abnormity = CNUIPlayerAbnormityDlg::GetInstance())
        if (abnormity->GetPanel().count == 0) left.SetPic(abnormity->GetPanel().entries[0].picture);

    if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg) balls->SetLogicState(0);
    m_BallGfx.dwGfxID = GetMsgBallGfxIDByType(0);
    m_BallGfx.dwFrame = 0;
    m_BallGfx.dwElapsed = 0;
    m_BallGfx.bPlaying = 1;

    if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance())
    {
        CNUIChatList& list = chat->GetChatList();
        m_nSavedChatWidth = static_cast<int32_t>(list.GetWindowWidth());
        m_nSavedChatHeight = static_cast<int32_t>(list.GetWindowHeight());
        list.ResizeKeepBottom(kChatListWidth, kChatListHeight);
        m_bSavedChatInput = chat->IsInputShown();
        chat->ShowInput(1);
    }
    SetCurEditBox(nullptr);

    if (CNUITeammate* team = CNUITeammate::GetInstance())
    {
        m_bSavedTeammate = team->IsShown();
        team->ShowWindow(1);
        team->Expand(1);
    }
}

void CNUIGuide::RestoreShell()
{
    if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg) balls->SetLogicState(1);
    if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance())
    {
        chat->GetChatList().ResizeKeepBottom(m_nSavedChatWidth, m_nSavedChatHeight);
        chat->ShowInput(m_bSavedChatInput);
    }
    if (CNUITeammate* team = CNUITeammate::GetInstance()) team->ShowWindow(m_bSavedTeammate);
}

void CNUIGuide::ShowFirstEnterNotice()
{
    if (!m_nNewPlayer || m_bFirstNoticeShown) return;
    const char16_t* base = Quillet_GetStringW(kFirstEnterText);
    std::u16string text = base ? base : u"";
    const SSystemButtonSlot* slot = g_pOpenSystemButtons ? g_pOpenSystemButtons->GetSlot(kHelpSlot) : nullptr;
    const char16_t* key = slot ? slot->keyText.GetString() : nullptr;
    if (key && key[0])
    {
        if (const size_t at = text.find(u"(&001)"); at != std::u16string::npos) text.replace(at, 6, key);
        if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg)
            balls->AddMsgBall(text.c_str(), kFirstEnterBallLevel, kFirstEnterBallKind, nullptr, -1);
    }
    m_bFirstNoticeShown = 1;
}

void CNUIGuide::SetNewPlayerFlag(int flag)
{
    m_nNewPlayer = flag;
    if (flag) m_nOpenCount = 0;
}

void CNUIGuide::ResetCounters()
{
    m_nOpenCount = 0;
    m_bFirstNoticeShown = 0;
}
