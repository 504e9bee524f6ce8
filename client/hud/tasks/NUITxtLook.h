#pragma once
// CNUITxtLook: the text viewer (layout "TxtLookDlg"): one text in a scrolling list box, with
// page buttons and labels through which the tips window pages its tips. It shows and hides
// only while it holds a text.

#include <string>

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"

class CNUITxtLook : public TDlgSingleton<CNUITxtLook, CUIWndDialog, EDlgInstance::Latest>
{
public:
    CNUITxtLook() = default;
    CNUITxtLook(const CNUITxtLook&) = delete;
    CNUITxtLook& operator=(const CNUITxtLook&) = delete;

    int InitDialog();
    // Nothing for a null text or a length of 0; -1 takes the whole text.
    void ShowText(const char16_t* text, int length);
    int IsShown() const { return m_bShown; }
    // Whether it holds a text, and that text.
    int HasText() const { return m_bHasText; }
    const std::u16string& GetText() const { return m_strText; }

    void SetCaption(const char16_t* text) override;
    void ShowWindow(int show) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void OnChildClick(DWORD id);

private:
    int m_bShown = 0;
    int m_bHasText = 0;
    std::u16string m_strText;
};
