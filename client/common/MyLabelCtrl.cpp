#include "client/common/MyLabelCtrl.h"

#include "mfc/Dc.h"

BOOL CMyLabelCtrl::Create(CWnd* parent, UINT id)
{
    return CWnd::Create(nullptr, "", WS_CHILD, RECT{0, 0, 0, 0}, parent, id);
}

void CMyLabelCtrl::ShowText(const std::string& text, const RECT& rect)
{
    m_strText = text;
    m_rcText = rect;
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left + 2, rect.bottom - rect.top + 2, TRUE);
    ShowWindow(SW_SHOW);
    Invalidate();
}

void CMyLabelCtrl::OnPaint()
{
    CPaintDC dc(this);
    if (!dc.m_hDC) return;
    RECT client{};
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kTextColor);
    RECT text{1, 1, client.right, client.bottom};
    dc.DrawText(m_strText.c_str(), -1, &text, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
    const RECT edges[] = {{0, 0, client.right, 1},
                          {0, client.bottom - 1, client.right, client.bottom},
                          {0, 0, 1, client.bottom},
                          {client.right - 1, 0, client.right, client.bottom}};
    for (const RECT& edge : edges) dc.FillSolidRect(&edge, kBorderColor);
}
