#include "client/common/MyHtmlFrame.h"

#include <cstdint>
#include <cstdio>
#include <new>

#include "client/common/CaptionTexts.h"
#include "client/common/HelpCaptionTexts.h"
#include "client/common/NUIHelp.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "quillet/Convert.h"
#include "system/core/PathMng.h"
#include "win32/last_error.h"

namespace
{
struct SHelpButtonDef
{
    const char* picture;
    RECT rect;
    uint32_t tipText;
    const char16_t* tip;
};
constexpr SHelpButtonDef kHelpButtons[CMyHtmlFrame::kButtonCount] = {
    {"home", {19, 39, 53, 73}, kCaptionHelpHome, u"主页"},
    {"next", {108, 39, 142, 73}, kCaptionHelpNext, u"下一页"},
    {"prev", {63, 39, 97, 73}, kCaptionHelpPrev, u"上一页"},
    {"refresh", {155, 39, 189, 73}, kCaptionHelpRefresh, u"刷新"},
    {"uisimple", {691, 547, 782, 581}, kCaptionHelpGuide, u"界面指引图"},
    {"ok", {780, 4, 796, 20}, kCaptionHelpExit, u"退出"},
};

void HelpDebugLine(const char* format, int value, const char* text)
{
    char line[512];
    std::snprintf(line, sizeof(line), format, value, text);
    OutputDebugStringA(line);
}
}  // namespace

CMyHtmlFrame::~CMyHtmlFrame()
{
    m_bDeleting = true;
    if (CNUIHelp* help = CNUIHelp::GetHelp(); help && help->GetFrame() == this) help->SetFrame(nullptr);
    if (m_hWnd) DestroyWindow();
    FreeBackground();
    for (CButtonCtrl*& button : m_pButtons)
    {
        delete button;
        button = nullptr;
    }
    delete m_pHtmlView;
    m_pHtmlView = nullptr;
    delete m_pTipsLabel;
    m_pTipsLabel = nullptr;
}

BOOL CMyHtmlFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

int CMyHtmlFrame::Init(HWND parent)
{
    LPCSTR cls = AfxRegisterWndClass(0x43, LoadCursorA(nullptr, IDC_ARROW), GetStockObject(WHITE_BRUSH));
    if (!CreateEx(0, cls, "MyBrowser", WS_POPUP | WS_SYSMENU, 0, 0, 800, 600, parent, nullptr))
    {
        AfxMessageBox("Init() Create Window Failed!");
        return 0;
    }
    const std::string root = g_PathMng.GetRootPath();
    SetBackgroundBitmap2(root + "\\Help\\back.bmp");
    InitButtonRes();
    InitTipRects();
    if (!CreateHtmlView()) return 0;
    InitTipsLabel();
    EnableToolTips(TRUE);
    CenterWindow(nullptr);
    UpdateWindow();
    return 1;
}

void CMyHtmlFrame::SetBackgroundBitmap2(const std::string& file)
{
    FreeBackground();
    HANDLE image = LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    if (!image)
    {
        if (GetLastError() == ERROR_FILE_NOT_FOUND)
        {
            char line[512];
            std::snprintf(line, sizeof(line), "SetBackgroundBitmap2() FAILED, File not found<%s>!", file.c_str());
            OutputDebugStringA(line);
        }
        else
            HelpDebugLine("SetBackgroundBitmap2() FAILED, error %d, Class<%s>", static_cast<int>(GetLastError()),
                          "CBitmap");
        return;
    }
    m_pBackBitmap = new CBitmap;
    m_pBackBitmap->Attach(static_cast<HBITMAP>(image));
    m_pBackDC = new CDC;
    m_pBackDC->CreateCompatibleDC(nullptr);
    m_hOldBitmap = m_pBackDC->SelectObject(m_pBackBitmap);
    BITMAP info{};
    m_pBackBitmap->GetBitmap(&info);
    SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(&m_rcWindow);
    m_rcPaint = RECT{0, 0, info.bmWidth, info.bmHeight};
}

void CMyHtmlFrame::FreeBackground()
{
    if (m_pBackDC && m_hOldBitmap) m_pBackDC->SelectObject(m_hOldBitmap);
    m_hOldBitmap = nullptr;
    delete m_pBackDC;
    m_pBackDC = nullptr;
    delete m_pBackBitmap;
    m_pBackBitmap = nullptr;
}

void CMyHtmlFrame::InitButtonRes()
{
    const std::string root = g_PathMng.GetRootPath();
    for (int i = 0; i < kButtonCount; ++i)
    {
        auto* button = new (std::nothrow) CButtonCtrl;
        if (!button)
        {
            HelpDebugLine("InitButtonRes() FAILED, error %d, index <%d>, class<%s>!", static_cast<int>(GetLastError()),
                          "CButtonCtrl");
            return;
        }
        m_pButtons[i] = button;
        button->Create(kHelpButtons[i].picture, kHelpButtons[i].rect, this, kFirstCommand + static_cast<UINT>(i));
        std::string files[4];
        for (int n = 1; n <= 4; ++n)
        {
            char name[64];
            std::snprintf(name, sizeof(name), "\\Help\\%s%d.bmp", kHelpButtons[i].picture, n);
            files[n - 1] = root + name;
        }
        button->SetBitmaps(files[0].c_str(), files[1].c_str(), files[2].c_str(), files[3].c_str());
        button->SetEventReceiver(this);
        m_rcButtons[i] = kHelpButtons[i].rect;
    }
}

SIZE CMyHtmlFrame::MeasureTip(const std::string& text)
{
    SIZE size{0, 0};
    CDC dc;
    CBitmap bitmap;
    if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateCompatibleBitmap(&dc, kTipMeasureWidth, kTipMeasureHeight))
        return size;
    HGDIOBJ old = dc.SelectObject(&bitmap);
    RECT all{0, 0, kTipMeasureWidth, kTipMeasureHeight};
    dc.FillSolidRect(&all, RGB(0, 0, 0));
    dc.SetTextColor(RGB(255, 255, 255));
    dc.SetBkColor(RGB(255, 255, 255));
    dc.SetBkMode(OPAQUE);
    dc.DrawText(text.c_str(), -1, &all, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
    const plat::BitmapData* pixels = plat::BitmapFind(bitmap.m_hObject);
    while (size.cx < kTipMeasureWidth && pixels->pixels[size_t(2) * kTipMeasureWidth + size_t(size.cx)] == 0xFFFFFFu)
        ++size.cx;
    while (size.cy < kTipMeasureHeight && pixels->pixels[size_t(size.cy) * kTipMeasureWidth] == 0xFFFFFFu) ++size.cy;
    dc.SelectObject(old);
    return size;
}

void CMyHtmlFrame::InitTipRects()
{
    for (int i = 0; i < kButtonCount; ++i)
    {
        CButtonCtrl* button = m_pButtons[i];
        if (!button) return;
        // The tip in the text resources' words (GBK, as the frame draws it).
        const std::string tip = quillet::Utf16ToGbk(CaptionText(kHelpButtons[i].tipText, kHelpButtons[i].tip));
        const SIZE text = MeasureTip(tip);
        button->SetTip(tip, text.cx, text.cy);
        const RECT& r = m_rcButtons[i];
        LONG x = 0, y = 0;
        if (i == kGuide || i == kExit)
        {
            x = r.left - text.cx - 8;
            y = r.top + (i == kGuide ? 4 : 2);
        }
        else
        {
            x = r.left + (r.right - r.left) / 2 - text.cx / 2;
            y = r.top - text.cy - 8;
        }
        button->SetTipRect(RECT{x, y, x + text.cx, y + text.cy});
    }
}

int CMyHtmlFrame::CreateHtmlView()
{
    m_pHtmlView = new CMyHtmlView;
    if (!m_pHtmlView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, kViewRect, this, AFX_IDW_PANE_FIRST))
    {
        char line[64];
        std::snprintf(line, sizeof(line), "%d", static_cast<int>(GetLastError()));
        OutputDebugStringA(line);
        return 0;
    }
    m_pHtmlView->ShowWindow(SW_SHOW);
    return 1;
}

void CMyHtmlFrame::InitTipsLabel()
{
    m_pTipsLabel = new CMyLabelCtrl;
    if (!m_pTipsLabel->Create(this, kTipsLabelId))
        HelpDebugLine("%d %s", static_cast<int>(GetLastError()), "m_pTipsLabel");
}

void CMyHtmlFrame::OnButtonMouseMove(CButtonCtrl* button, POINT)
{
    if (!button || button == m_pTipButton) return;
    m_pTipButton = button;
    if (m_pTipsLabel && m_pTipsLabel->m_hWnd) m_pTipsLabel->ShowText(button->GetTip(), button->GetTipRect());
}

void CMyHtmlFrame::OnButtonsMouseLeave()
{
    m_pTipButton = nullptr;
    if (m_pTipsLabel && m_pTipsLabel->m_hWnd) m_pTipsLabel->Hide();
}

void CMyHtmlFrame::CheckTip(POINT cursor)
{
    if (!m_pTipButton || !m_pTipButton->m_hWnd) return;
    RECT r{};
    m_pTipButton->GetWindowRect(&r);
    if (cursor.x >= r.left && cursor.x < r.right && cursor.y >= r.top && cursor.y < r.bottom) return;
    OnButtonsMouseLeave();
}

void CMyHtmlFrame::OnMouseMove(UINT, POINT)
{
    for (CButtonCtrl* button : m_pButtons)
        if (button && button->GetState() != CButtonCtrl::kStateNormal)
        {
            button->SetState(CButtonCtrl::kStateNormal);
            button->UpdateWindow();
            OnButtonsMouseLeave();
        }
}

void CMyHtmlFrame::OnPaint()
{
    CPaintDC dc(this);
    if (!dc.m_hDC || !m_pBackDC || !m_pBackBitmap) return;
    BITMAP info{};
    m_pBackBitmap->GetBitmap(&info);
    dc.StretchBlt(m_rcPaint.left, m_rcPaint.top, m_rcPaint.right - m_rcPaint.left, m_rcPaint.bottom - m_rcPaint.top,
                  m_pBackDC, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
}

LRESULT CMyHtmlFrame::OnNcHitTest(POINT point)
{
    if (!IsWindowEnabled()) return HTCLIENT;
    RECT r{};
    GetWindowRect(&r);
    m_nLeft = r.left;
    m_nTop = r.top;
    const bool inside = point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
    return inside && (GetAsyncKeyState(VK_LBUTTON) & 0x8000) ? HTCAPTION : HTCLIENT;
}

void CMyHtmlFrame::OnDestroy()
{
    FreeBackground();
    for (CButtonCtrl* button : m_pButtons)
        if (button) button->DestroyWindow();
    if (m_pHtmlView) m_pHtmlView->DestroyWindow();
    if (CNUIShellDlg::GetShellDlg())
        if (CNUIHelp* help = CNUIHelp::GetHelp(); help && help->GetFrame() == this)
        {
            help->SetFrame(nullptr);
            m_bOwnsSelf = !m_bDeleting;
        }
    m_bDestroyed = 1;
}

void CMyHtmlFrame::PostNcDestroy()
{
    if (m_bOwnsSelf) delete this;
}

BOOL CMyHtmlFrame::OnCommand(WPARAM wParam, LPARAM)
{
    const UINT id = static_cast<UINT>(wParam & 0xFFFF);
    if (id < kFirstCommand || id >= kFirstCommand + kButtonCount) return FALSE;
    CNUIHelp* help = CNUIHelp::GetHelp();
    switch (static_cast<int>(id - kFirstCommand))
    {
        case kHome:
            if (m_pHtmlView)
            {
                m_pHtmlView->GoHome();
                if (help) m_pHtmlView->Navigate2(help->GetStartUrl().c_str());
            }
            break;
        case kNext:
            if (m_pHtmlView) m_pHtmlView->GoForward();
            break;
        case kPrev:
            if (m_pHtmlView) m_pHtmlView->GoBack();
            break;
        case kRefresh:
            if (m_pHtmlView) m_pHtmlView->Refresh();
            break;
        case kGuide:
            if (help)
            {
                help->ShowWindow(0);
                help->GetGuide().ShowWindow(1);
            }
            break;
        default:
            if (help) help->ShowWindow(0);
            break;
    }
    return TRUE;
}
