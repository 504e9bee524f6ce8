#pragma once
// CNUIChatMemoryWords: the phrase window of the chat input (layout "ChatWordsDlg"). It
// remembers the last ten lines sent, recalls them with Up and Down or a click, switches
// channels with Page Up and Page Down, and holds the parse of the input line.

#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/core/UIWndDialog.h"

class CNUIChatDlgMng;

// The channel cycle of Page Down and Page Up: 1, 3, 4, 13, 12, 2, 17, 5.
int NextChatChannel(int channel);
int PrevChatChannel(int channel);

class CNUIChatMemoryWords : public TDlgSingleton<CNUIChatMemoryWords, CUIWndDialog, EDlgInstance::Latest>,
                            public ctrlEditBoxEvent
{
public:
    static constexpr int kMaxLines = 10;
    static constexpr int kScrollChild = 2;
    static constexpr DWORD kHideAfterMs = 2000;
    static constexpr DWORD kLineColor = 0xFFE7CD7Eu, kHoverColor = 0xFFFF0000u, kHoverBkColor = 0xFF000000u;

    explicit CNUIChatMemoryWords(CNUIChatDlgMng* owner = nullptr);
    CNUIChatMemoryWords(const CNUIChatMemoryWords&) = delete;
    CNUIChatMemoryWords& operator=(const CNUIChatMemoryWords&) = delete;

    void SetOwner(CNUIChatDlgMng* owner) { m_pOwner = owner; }
    void SetEditBox(CUICtrlEditBox* edit) { m_pEdit = edit; }
    // Builds the layout once; the visible rows follow scroll bar 2's height.
    int Create();
    int IsCreated() const { return m_bCreated; }

    // Parses the input line into the parser record; the channel.
    int ParseInput();
    // Enter: re-parses the line and remembers its text.
    void KeyDownReturn() override;
    // Page Up (33), Page Down (34), End (35), Home (36), Up (38), Down (40).
    void KeyDownAfter(int key) override;
    // Keeps a line worth keeping: a repeated one moves to the end, the eleventh distinct one
    // pushes out the oldest (its links released).
    void Remember(const std::u16string& line);
    static int IsWorthRemembering(const std::u16string& line);

    const std::vector<std::u16string>& GetLines() const { return m_Lines; }
    int GetCursor() const { return m_nCursor; }
    int GetChannel() const { return m_nChannel; }
    const std::u16string& GetPrefix() const { return m_strPrefix; }
    const std::u16string& GetName() const { return m_strName; }
    const std::u16string& GetText() const { return m_strText; }
    int GetListMode() const { return m_nListMode; }
    void SetListMode(int mode) { m_nListMode = mode; }

    // The list: rows shown, the first shown row, the row under a point of the window.
    int GetVisibleRows() const { return m_nVisibleRows; }
    int GetFirstRow() const { return m_nFirstRow; }
    int GetHovered() const { return m_nHovered; }
    int RowAt(int y) const;
    // Puts line `row` into the input, hides the window.
    void PickLine(int row);
    // Hides the window once the input's edit box has been without the edit focus for 2000 ms.
    void CheckFocus(DWORD now);

    int IsShown() const { return m_bShown; }
    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override { Click(button, x, y); }
    void ShowWindow(int show) override;

private:
    void Recall(int step);
    int LineHeight() const;
    void RefreshScroll();

    CNUIChatDlgMng* m_pOwner = nullptr;
    CUICtrlEditBox* m_pEdit = nullptr;
    int m_bCreated = 0;
    int m_bShown = 0;
    std::vector<std::u16string> m_Lines;
    int m_nFirstRow = 0;
    int m_nCursor = 0;
    int m_nHovered = -1;
    int m_nVisibleRows = 2;
    int m_nScrollTop = 0;
    DWORD m_dwUnfocusedSince = 0;
    int m_nListMode = 0;
    int m_nChannel = -1;
    std::u16string m_strPrefix;
    std::u16string m_strName;
    std::u16string m_strText;
};
