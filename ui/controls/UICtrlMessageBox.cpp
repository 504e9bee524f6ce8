#include "ui/controls/UICtrlMessageBox.h"

#include <algorithm>
#include <typeinfo>

#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "ui/core/UIServer.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UIMessageBoxDlg.h"

namespace
{
constexpr int kBoxWidth = 277;
constexpr int kBoxTextWidth = 205;
constexpr int kBoxMinTextHeight = 42;
}  // namespace

CUICtrlMessageBox::CUICtrlMessageBox()
{
    m_dwStyle = UI_KIND_MESSAGEBOX;
    m_bRender = 0;
    m_bActive = 0;
}

CUICtrlMessageBox::CUICtrlMessageBox(const CUICtrlMessageBox& other) : CUIWndBase(other)
{
    CopyBox(other);
}

CUICtrlMessageBox& CUICtrlMessageBox::operator=(const CUICtrlMessageBox& other)
{
    if (this != &other)
    {
        CUIWndBase::operator=(other);
        CopyBox(other);
    }
    return *this;
}

CUICtrlMessageBox::~CUICtrlMessageBox()
{
    delete m_pOnOK;
    delete m_pOnCancel;
    if (s_pMessageBox == this) s_pMessageBox = nullptr;
    if (s_pKeyFocusWnd == this) s_pKeyFocusWnd = nullptr;
    if (s_pCurMouseWnd == this) s_pCurMouseWnd = nullptr;
}

void CUICtrlMessageBox::CopyBox(const CUICtrlMessageBox& other)
{
    m_TextFrame = other.m_TextFrame;
    m_ButtonFrame = other.m_ButtonFrame;
    m_OKButton = other.m_OKButton;
    m_CancelButton = other.m_CancelButton;
    m_Title = other.m_Title;
    m_pEvent = other.m_pEvent;
    // The callback objects are owned by one box: a copy starts without them.
    delete m_pOnOK;
    delete m_pOnCancel;
    m_pOnOK = nullptr;
    m_pOnCancel = nullptr;
    m_Data = other.m_Data;
    m_hBackPic = other.m_hBackPic;
    m_hSecondPic = other.m_hSecondPic;
    m_Label = other.m_Label;
    m_bBuilt = other.m_bBuilt;
    m_bTitle = other.m_bTitle;
    m_bCancel = other.m_bCancel;
    m_bOverEveryWindow = other.m_bOverEveryWindow;
    m_pClosedBy = nullptr;
    for (CUIWndBase* part : {static_cast<CUIWndBase*>(&m_TextFrame), static_cast<CUIWndBase*>(&m_ButtonFrame),
                             static_cast<CUIWndBase*>(&m_OKButton), static_cast<CUIWndBase*>(&m_CancelButton),
                             static_cast<CUIWndBase*>(&m_Title), static_cast<CUIWndBase*>(&m_Label)})
        if (part->GetFatherWnd() == &other) part->SetFatherWnd(this);
}

int CUICtrlMessageBox::InitMessageBox()
{
    m_bBuilt = 1;
    CUIServer* server = CUIServer::svrGetUIServer();
    CUIDriver* drv = CUIDriver::s_pDriver;
    SCTRLCLASS_INITMESSAGEBOX pics{};
    SCTRLCLASS_INITTITLE title{};
    if (server)
    {
        pics = server->GetInitMessageBox();
        title = server->GetInitTitle();
    }
    const DWORD okW = drv ? drv->GetPicWidth(pics.dwPic[18]) : 0;
    const DWORD okH = drv ? drv->GetPicHeight(pics.dwPic[18]) : 0;
    m_OKButton.InitCtrl(&pics.dwPic[18], okW, okH);
    m_CancelButton.InitCtrl(&pics.dwPic[22], okW, okH);
    m_ButtonFrame.InitCtrl(&pics.dwPic[10], 205, 42);
    m_Title.InitCtrl(&title, 205, 22);
    m_TextFrame.InitCtrl(&pics.dwPic[2], kBoxWidth, 82);
    m_hBackPic = pics.dwPic[0];
    m_hSecondPic = pics.dwPic[1];
    m_Label.InitCtrl(nullptr, kBoxTextWidth, kBoxMinTextHeight);
    for (CUIWndBase* part : {static_cast<CUIWndBase*>(&m_TextFrame), static_cast<CUIWndBase*>(&m_ButtonFrame),
                             static_cast<CUIWndBase*>(&m_OKButton), static_cast<CUIWndBase*>(&m_CancelButton),
                             static_cast<CUIWndBase*>(&m_Title), static_cast<CUIWndBase*>(&m_Label)})
        part->SetFatherWnd(this);
    m_OKButton.SetWndStyle(1);
    m_CancelButton.SetWndStyle(1);
    RegistryWindow();
    return 1;
}

void CUICtrlMessageBox::MessageBoxA(CUIWndBase* parent, const char16_t* text, const char16_t* caption, int style)
{
    if (!m_bBuilt) InitMessageBox();
    m_bOverEveryWindow = 0;
    m_OKButton.SetTootips(u"");
    m_CancelButton.SetTootips(u"");
    m_Title.GetCloseButton().SetTootips(u"");
    if (!text || !*text)
    {
        text = caption;
        caption = nullptr;
    }
    if (!text) text = u"";
    if (!caption) caption = u"";

    CUIDriver* drv = CUIDriver::s_pDriver;
    DWORD lines = 0;
    int fontHeight = 0, below = 0;
    if (drv)
    {
        CUIEditString measure(text);
        drv->GetLines(measure.GetString(), measure.GetLength(), kBoxTextWidth, lines,
                      drv->IsTrueTypeFontEnable() ? 0 : 2, CUIDriver::s_nDefLineGap);
        fontHeight = drv->GetFontHeight();
        below = drv->GetTextRowsBelow();
    }
    // The text holds its lines, and below the last one the rows its letters reach past the
    // line's gap: the label would cut them.
    int h = (fontHeight + 2) * static_cast<int>(lines);
    if (lines > 0) h += std::max(0, below - 2);
    if (h < kBoxMinTextHeight) h = kBoxMinTextHeight;
    const int okH = static_cast<int>(m_OKButton.GetWindowHeight());
    const int okW = static_cast<int>(m_OKButton.GetWindowWidth());

    SetWindowSize(kBoxWidth, static_cast<DWORD>(okH + h + 40));
    m_TextFrame.ReSetWindowSize(kBoxWidth, static_cast<DWORD>(okH + h + 40));
    m_Title.ReSetWindowSize(kBoxWidth, 22);
    m_ButtonFrame.ReSetWindowSize(213, static_cast<DWORD>(h + 8));
    m_Label.ReSetWindowSize(kBoxTextWidth, static_cast<DWORD>(h));
    m_Label.SetLabelString(text);
    m_Title.SetCaption(caption);

    m_bTitle = (style == 2 || *caption) ? 1 : 0;
    const int top = m_bTitle ? static_cast<int>(m_Title.GetWindowHeight()) : 0;
    m_Title.SetWindowPosition(0, 0);
    m_Title.ShowWindow(m_bTitle);
    m_TextFrame.SetWindowPosition(0, top);
    m_ButtonFrame.SetWindowPosition(32, top + 13);
    m_Label.SetWindowPosition(36, top + 17);
    const int row = top + h + 28;
    if (style == 1)
    {
        m_bCancel = 0;
        m_OKButton.SetWindowPosition(138 - okW / 2, row);
    }
    else
    {
        m_bCancel = 1;
        m_CancelButton.SetWindowPosition(36, row);
        m_OKButton.SetWindowPosition(241 - okW, row);
    }
    m_CancelButton.ShowWindow(m_bCancel);
    if (parent && parent != this) SetFatherWnd(parent);
    ShowWindow(1);
}

void CUICtrlMessageBox::SetOnOKFunction(CMessageBase* call)
{
    if (m_pOnOK != call) delete m_pOnOK;
    m_pOnOK = call;
}

void CUICtrlMessageBox::SetOnCancelFunction(CMessageBase* call)
{
    if (m_pOnCancel != call) delete m_pOnCancel;
    m_pOnCancel = call;
}

void CUICtrlMessageBox::SetTootips(const char16_t* okTips, const char16_t* cancelTips, const char16_t* titleTips)
{
    m_OKButton.SetTootips(okTips ? okTips : u"");
    m_CancelButton.SetTootips(cancelTips ? cancelTips : u"");
    m_Title.GetCloseButton().SetTootips(titleTips ? titleTips : u"");
}

void CUICtrlMessageBox::ShowWindow(int show)
{
    CUICore* core = CUICore::GetUICore();
    if (show)
    {
        m_bRender = 1;
        m_bActive = 1;
        if (m_pFather)
        {
            AttachFatherLayer();
            s_pKeyFocusWnd = this;
        }
        else
        {
            if (s_pMenu)
            {
                s_pMenu->ShowWindow(0);
                s_pMenu = nullptr;
            }
            s_pTooltipsWnd = nullptr;
            SetWindowPosition(UI_WNDPOS_CENTER);
            if (s_pMessageBox && s_pMessageBox != this)
            {
                // Another box is on show: this one waits hidden.
                m_bRender = 0;
                m_bActive = 0;
                return;
            }
            s_pMessageBox = this;
            s_pKeyFocusWnd = this;
        }
        if (core) core->PutToOpenWindow(this);
        LONG mx = CUICore::s_info.x, my = CUICore::s_info.y;
        if (m_pFather) m_pFather->ScreenToWindow(mx, my);
        if (IsOnWindow(mx, my)) s_pCurScreenFocus = this;
        return;
    }

    const bool wasShown = m_bRender != 0;
    m_bRender = 0;
    m_bActive = 0;
    CUIWndBase* by = m_pClosedBy;
    m_pClosedBy = nullptr;
    CUIMessageBoxDlg* service = CUIMessageBoxDlg::GetMessageBoxDlg();
    const bool onShow = wasShown && (!service || service->GetLogicMessageBox() == this);
    if (onShow)
    {
        if (by == &m_OKButton)
        {
            if (m_pOnOK) m_pOnOK->Run();
        }
        else if (by == &m_CancelButton)
        {
            if (m_pOnCancel) m_pOnCancel->Run();
        }
        else
        {
            if (m_pOnCancel) m_pOnCancel->Run();
            if (m_pEvent) m_pEvent->OnMessageBoxClose(this);
        }
        ClearOnOKFunction();
        ClearOnCancelFunction();
    }
    if (m_pFather)
        DelFromLayer();
    else if (s_pMessageBox == this)
        s_pMessageBox = nullptr;
    if (onShow && service) service->NextLogic();
    if (core && !m_pFather) core->PutToCloseWindow(this);
    m_pFather = nullptr;
    if (s_pKeyFocusWnd == this) s_pKeyFocusWnd = nullptr;
    if (s_pCurMouseWnd == this) s_pCurMouseWnd = nullptr;
}

void CUICtrlMessageBox::HideWaiting()
{
    m_bRender = 0;
    m_bActive = 0;
    if (m_pFather) DelFromLayer();
    if (s_pMessageBox == this) s_pMessageBox = nullptr;
    if (s_pKeyFocusWnd == this) s_pKeyFocusWnd = nullptr;
}

int CUICtrlMessageBox::AsksNothing() const
{
    if (m_bCancel || m_pOnOK || m_pOnCancel) return 0;
    return !m_pEvent || typeid(*m_pEvent) == typeid(ctrlMessageBoxEvent) ? 1 : 0;
}

void CUICtrlMessageBox::Answer(bool ok)
{
    if (ok)
    {
        m_pClosedBy = &m_OKButton;
        if (m_pEvent) m_pEvent->OnMessageBoxOK(this);
    }
    else
    {
        m_pClosedBy = m_bTitle ? static_cast<CUIWndBase*>(&m_Title.GetCloseButton()) : &m_CancelButton;
        if (m_pEvent) m_pEvent->OnMessageBoxCancel(this);
    }
    ShowWindow(0);
}

void CUICtrlMessageBox::Click(DWORD, LONG, LONG)
{
    if (!m_dwFocus) return;
    if (m_dwFocus == m_OKButton.GetWindowHandle())
        Answer(true);
    else if (m_bCancel && m_dwFocus == m_CancelButton.GetWindowHandle())
    {
        m_pClosedBy = &m_CancelButton;
        if (m_pEvent) m_pEvent->OnMessageBoxCancel(this);
        ShowWindow(0);
    }
}

void CUICtrlMessageBox::KeyDown(DWORD key)
{
    if (key == 13 || key == 89)
        Answer(true);
    else if (key == 27 || key == 78)
        Answer(false);
}

void CUICtrlMessageBox::LogicChild(const SMOUSEINFO& m)
{
    auto deliver = [&](CUIWndBase& part)
    {
        SMOUSEINFO local = m;
        local.x -= part.GetX();
        local.y -= part.GetY();
        part.mouse_on(local);
    };
    if (m_OKButton.IsOnWindow(m.x, m.y))
        deliver(m_OKButton);
    else if (m_bCancel && m_CancelButton.IsOnWindow(m.x, m.y))
        deliver(m_CancelButton);
    else if (m_bTitle && m_Title.IsOnWindow(m.x, m.y))
        deliver(m_Title);
}

void CUICtrlMessageBox::MouseOut()
{
    m_OKButton.MouseOut();
    m_CancelButton.MouseOut();
    m_Title.MouseOut();
}

void CUICtrlMessageBox::Render(LONG x, LONG y)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv) return;
    const LONG X = x + m_nX, Y = y + m_nY;
    if (m_hBackPic)
        drv->ExtendPic(m_hBackPic, X + m_TextFrame.GetX(), Y + m_TextFrame.GetY(), m_TextFrame.GetWindowWidth(),
                       m_TextFrame.GetWindowHeight(), 0);
    m_TextFrame.Render(X, Y);
    if (m_bTitle) m_Title.Render(X, Y);
    drv->FillScreen(X + m_ButtonFrame.GetX(), Y + m_ButtonFrame.GetY(),
                    static_cast<int>(m_ButtonFrame.GetWindowWidth()), static_cast<int>(m_ButtonFrame.GetWindowHeight()),
                    0xFF000000u, 0.0f);
    m_ButtonFrame.Render(X, Y);
    m_OKButton.Render(X, Y);
    if (m_bCancel) m_CancelButton.Render(X, Y);
    m_Label.Render(X, Y);
}

void CUICtrlMessageBox::QueryPic()
{
    if (m_bQuery) return;
    m_TextFrame.QueryPic();
    m_ButtonFrame.QueryPic();
    m_OKButton.QueryPic();
    m_CancelButton.QueryPic();
    m_Title.QueryPic();
    if (CUIDriver* drv = CUIDriver::s_pDriver) drv->QueryPic(m_hBackPic);
    m_bQuery = 1;
}

void CUICtrlMessageBox::ReleasePic()
{
    if (!m_bQuery) return;
    m_TextFrame.ReleasePic();
    m_ButtonFrame.ReleasePic();
    m_OKButton.ReleasePic();
    m_CancelButton.ReleasePic();
    m_Title.ReleasePic();
    if (CUIDriver* drv = CUIDriver::s_pDriver) drv->ReleasePic(m_hBackPic);
    m_bQuery = 0;
}
