#include "client/common/ButtonCtrl.h"

CButtonCtrl::~CButtonCtrl()
{
    for (CBitmap*& bitmap : m_pBitmaps)
    {
        delete bitmap;
        bitmap = nullptr;
    }
    delete m_pMemDC;
}

BOOL CButtonCtrl::Create(LPCSTR name, const RECT& rect, CWnd* parent, UINT id)
{
    m_nID = id;
    if (!CWnd::Create(nullptr, name, WS_CHILD | WS_VISIBLE, rect, parent, id)) return FALSE;
    GetClientRect(&m_rcClient);
    return TRUE;
}

int CButtonCtrl::SetBitmaps(LPCSTR normal, LPCSTR pressed, LPCSTR hover, LPCSTR disabled, LPCSTR fifth)
{
    const LPCSTR files[kPictureCount] = {normal, pressed, hover, disabled, fifth};
    int loaded = 0;
    for (int i = 0; i < kPictureCount; ++i)
    {
        delete m_pBitmaps[i];
        m_pBitmaps[i] = nullptr;
        if (!files[i] || !files[i][0]) continue;
        HANDLE image = LoadImageA(nullptr, files[i], IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
        if (!image) continue;
        m_pBitmaps[i] = new CBitmap;
        m_pBitmaps[i]->Attach(static_cast<HBITMAP>(image));
        BITMAP info{};
        m_pBitmaps[i]->GetBitmap(&info);
        m_nWidths[i] = info.bmWidth;
        m_nHeights[i] = info.bmHeight;
        ++loaded;
    }
    return loaded;
}

void CButtonCtrl::SetState(int state)
{
    if (m_nState == state) return;
    m_nState = state;
    if (m_hWnd) Invalidate(FALSE);
}

void CButtonCtrl::OnPaint()
{
    CPaintDC dc(this);
    CBitmap* picture = m_pBitmaps[m_nState & 3];
    if (!dc.m_hDC || !picture) return;
    if (!m_pMemDC)
    {
        m_pMemDC = new CDC;
        m_pMemDC->CreateCompatibleDC(&dc);
    }
    HGDIOBJ old = m_pMemDC->SelectObject(picture);
    dc.StretchBlt(m_rcClient.left, m_rcClient.top, m_rcClient.right - m_rcClient.left,
                  m_rcClient.bottom - m_rcClient.top, m_pMemDC, 0, 0, m_nWidths[m_nState & 3], m_nHeights[m_nState & 3],
                  SRCCOPY);
    if (old) m_pMemDC->SelectObject(old);
}

void CButtonCtrl::OnMouseMove(UINT, POINT point)
{
    if (m_nState == kStateDisabled) return;
    if (!m_bCaptured) SetState(kStateHover);
    if (m_pEvent) m_pEvent->OnButtonMouseMove(this, point);
}

void CButtonCtrl::OnLButtonDown(UINT, POINT point)
{
    if (m_nState == kStateDisabled) return;
    SetCapture(m_hWnd);
    m_bCaptured = 1;
    SetState(kStatePressed);
    if (m_pEvent) m_pEvent->OnButtonMouseMove(this, point);
}

void CButtonCtrl::OnLButtonUp(UINT, POINT point)
{
    if (!m_bCaptured) return;
    m_bCaptured = 0;
    SetState(kStateNormal);
    if (m_pEvent) m_pEvent->OnButtonMouseMove(this, point);
    ReleaseCapture();
    if (point.x >= m_rcClient.left && point.x < m_rcClient.right && point.y >= m_rcClient.top &&
        point.y < m_rcClient.bottom)
        if (HWND parent = ::GetParent(m_hWnd)) ::SendMessageA(parent, WM_COMMAND, m_nID, 0);
}

void CButtonCtrl::OnEnable(BOOL enable)
{
    SetState(enable ? kStateNormal : kStateDisabled);
}
