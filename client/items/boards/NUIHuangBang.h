#pragma once
// CNUIHuangBang: the ranking board, an NPC talk whose window is built from its own layout
// ("NUI_HuangBang"): the board text and one or two answer buttons placed by the talk's variant
// (11456-11458); an answer goes back as request 4277 and hides the board.

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "client/items/shops/NpcChatDlg.h"

class CNUIHuangBang : public TDlgSingleton<CNUIHuangBang, CNpcChatDlg, EDlgInstance::Latest>
{
public:
    static constexpr DWORD kButtonB = 4;
    static constexpr DWORD kText = 5;
    static constexpr DWORD kButtonA = 6;

    CNUIHuangBang();
    ~CNUIHuangBang() override;

    // 1, or 0 when the layout cannot be loaded; builds once.
    int Create();
    // The talk's words (2 the text id, 3 the variant, 4 and 5 the answers of buttons 4 and 6),
    // read only as far as the data goes; shows the board.
    void OnNotice(int answers, const void* record, int length);
    // Once created, button 4 or 6 answers with its id (request 4277) and hides the board.
    void Click(DWORD button, LONG x, LONG y) override;
    // Shows or hides the board once it is created.
    void ShowWindow(int show) override;

    uint32_t GetAnswer(DWORD button) const { return button == kButtonA ? m_dwAnswerA : m_dwAnswerB; }

private:
    uint32_t m_dwAnswerA = 0;  // button 6
    uint32_t m_dwAnswerB = 0;  // button 4
    int m_bBoardCreated = 0;
};
