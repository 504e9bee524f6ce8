#pragma once
// CNUIHuangBang: the ranking board, an NPC talk shown in its own window ("NUI_HuangBang"): the
// board text and one or two answer buttons placed by the talk's variant (11456-11458); an
// answer goes back as request 4277 and hides the board.

#include <cstdint>

#include "client/items/NpcChatDlg.h"
#include "ui/core/UIWndDialog.h"

class CNUIHuangBang : public CNpcChatDlg
{
public:
    static constexpr DWORD kButtonB = 4;
    static constexpr DWORD kText = 5;
    static constexpr DWORD kButtonA = 6;

    CNUIHuangBang();
    ~CNUIHuangBang() override;
    CNUIHuangBang(const CNUIHuangBang&) = delete;
    CNUIHuangBang& operator=(const CNUIHuangBang&) = delete;
    static CNUIHuangBang* GetInstance();

    // 1, or 0 when the layout cannot be loaded; builds once.
    int Create();
    // The talk's words (2 the text id, 3 the variant, 4 and 5 the answers of buttons 4 and 6),
    // read only as far as the data goes; shows the board.
    void OnNotice(int answers, const void* record, int length);
    void OnChildClick(DWORD id);
    // Ends the talk (4273) and hides the board.
    void SendEndInquiry() override;
    // Hides the board.
    void ClearAndHide() override { ShowWindow(0); }
    int IsShown() const { return m_Wnd.IsRender(); }
    void ShowWindow(int show);

    CUIWndDialog& GetWindow() { return m_Wnd; }
    uint32_t GetAnswer(DWORD button) const { return button == kButtonA ? m_dwAnswerA : m_dwAnswerB; }

private:
    class CBoardWnd : public CUIWndDialog
    {
    public:
        explicit CBoardWnd(CNUIHuangBang& owner) : m_Owner(owner) {}
        void Click(DWORD button, LONG x, LONG y) override;

    private:
        CNUIHuangBang& m_Owner;
    };

    CBoardWnd m_Wnd{*this};
    uint32_t m_dwAnswerA = 0;  // button 6
    uint32_t m_dwAnswerB = 0;  // button 4
    int m_bCreated = 0;
};
