#pragma once
// CNUIProclaimBar: the one-line bar below the radar (layout "ProclaimBar") that scrolls a
// proclamation behind its sender's name. A new proclamation replaces the running one; the
// bar hides when the text has scrolled out. The text scrolls in the bar's own scroll
// manager; a click on the sender's name opens the chat's player menu for that name.

#include <cstdint>
#include <string>

#include "client/common/DlgCallLog.h"
#include "client/social/chat/ScrollMsgMng.h"
#include "ui/controls/UICtrlMenu.h"
#include "ui/core/UIWndDialog.h"

// The scroll manager of the proclaim bar's texts, made on first use.
CScrollMsgMng& GetProclaimScrollMng();

class CNUIProclaimBar : public TDlgSingleton<CNUIProclaimBar, CUIWndDialog, EDlgInstance::Latest>, public ctrlMenuEvent
{
public:
    static constexpr float kSpeed = 40.0f;
    static constexpr DWORD kFirstColour = 0xFFFFFF00u;
    static constexpr DWORD kSecondColour = 0xFF2A975Bu;
    static constexpr DWORD kNameColour = 0xFFFFBFFFu;
    static constexpr int kHoverCursor = 20;

    CNUIProclaimBar() = default;
    ~CNUIProclaimBar() override;
    CNUIProclaimBar(const CNUIProclaimBar&) = delete;
    CNUIProclaimBar& operator=(const CNUIProclaimBar&) = delete;

    // Builds "ProclaimBar" below the radar's left edge; 0 when the layout is missing.
    int Create();
    // Kind 0 (the chat's): the sender's name, then the scrolling text.
    void ShowProclaim(int kind, const char16_t* sender, const char16_t* text);
    // The running text has scrolled out.
    void OnScrollEnd();

    int IsShown() const { return m_bShown; }
    int32_t GetScrollId() const { return m_nScrollId; }
    const std::u16string& GetNameText() const { return m_strNameText; }
    const std::u16string& GetSender() const { return m_strSender; }
    const std::u16string& GetText() const { return m_strText; }
    DWORD GetFirstColour() const { return m_dwFirstColour; }
    DWORD GetSecondColour() const { return m_dwSecondColour; }
    // The number of running texts removed by a newer proclamation.
    int GetReplacedCount() const { return m_nReplaced; }
    const UIRect& GetTextRect() const { return m_TextRect; }
    // The sender's name area in screen coordinates.
    const UIRect& GetNameRect() const { return m_NameRect; }
    int GetHoverCursor() const { return m_nHoverCursor; }

    void ShowWindow(int show) override;
    void Render(LONG x, LONG y) override;
    void MouseOn(LONG code, LONG x, LONG y) override;
    void MouseOut() override;
    void Click(DWORD code, LONG x, LONG y) override;

private:
    static int IsChatMenuOpen();

    int m_bShown = 0;
    int32_t m_nScrollId = -1;
    int m_nReplaced = 0;
    int m_nHoverCursor = 0;
    UIRect m_TextRect;
    UIRect m_NameRect;
    SScrollMsgParam m_Scroll;
    std::u16string m_strNameText;
    std::u16string m_strSender;
    std::u16string m_strText;
    DWORD m_dwFirstColour = 0;
    DWORD m_dwSecondColour = 0;
    CUIWndBase* m_pIconA = nullptr;
    CUIWndBase* m_pIconB = nullptr;
};
