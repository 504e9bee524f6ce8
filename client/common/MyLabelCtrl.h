#pragma once
// CMyLabelCtrl: the help browser's tip label, a black box with a green border and its text.

#include <string>

#include "mfc/Wnd.h"

class CMyLabelCtrl : public CWnd
{
public:
    static constexpr COLORREF kTextColor = RGB(231, 205, 126);
    static constexpr COLORREF kBorderColor = RGB(44, 112, 44);

    // A hidden child with an empty rectangle.
    BOOL Create(CWnd* parent, UINT id);
    using CWnd::Create;
    // Shows the text at the rectangle (the window 2 pixels larger each way).
    void ShowText(const std::string& text, const RECT& rect);
    void Hide() { ShowWindow(SW_HIDE); }
    const std::string& GetText() const { return m_strText; }

protected:
    void OnPaint() override;

private:
    std::string m_strText;
    RECT m_rcText{0, 0, 0, 0};
};
