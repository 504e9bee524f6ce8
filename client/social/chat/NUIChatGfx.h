#pragma once
// CNUIChatGfx: the emoticon window of the chat input (layout "ChatGfxDlg"). The emoticons of
// the game data are laid out in pages; picking one inserts its code into the input line, and
// typing a backslash and a short form offers the matching emoticon.

#include <cstdint>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/core/UIWndDialog.h"
#include "ui/render/UIGfxMng.h"

class CNUIChatDlgMng;

struct SChatGfxEntry
{
    uint32_t id = 0;
    int width = 24;
    int height = 24;
    int x = 0;
    int y = 0;
    std::u16string code;
    std::u16string tooltip;
    int tooltipWidth = 0;
    UIGfxInstance picture;
};

// A short form typed after a backslash, its emoticon and where that sits.
struct SChatGfxShortForm
{
    std::u16string form;
    uint32_t id = 0;
    int page = 0;
    int entry = 0;
};

class CNUIChatGfx : public TDlgSingleton<CNUIChatGfx, CUIWndDialog, EDlgInstance::Latest>, public ctrlEditBoxEvent
{
public:
    // Children: 1 and 4 the previous page, 2 and 3 the next; labels 4 and 3 carry the page
    // texts, label 5 is the emoticon area, label 6 the page number.
    static constexpr int kPrevChild = 1, kNextChild = 2, kNextLabel = 3, kPrevLabel = 4, kAreaLabel = 5, kPageLabel = 6;
    static constexpr DWORD kHoverColor = 0x80FF0000u, kTipColor = 0xFFE7CD7Eu;

    explicit CNUIChatGfx(CNUIChatDlgMng* owner = nullptr);
    CNUIChatGfx(const CNUIChatGfx&) = delete;
    CNUIChatGfx& operator=(const CNUIChatGfx&) = delete;

    void SetOwner(CNUIChatDlgMng* owner) { m_pOwner = owner; }
    void SetEditBox(CUICtrlEditBox* edit) { m_pEdit = edit; }
    // Builds the layout once, then the entries from the emoticon table (hidden).
    int Create();
    int IsCreated() const { return m_bCreated; }
    // The emoticon area; an empty rectangle gives (5, 33)-(269, 185).
    void SetArea(int left, int top, int right, int bottom);
    // Reads the emoticon table (type 21): the rows whose picture exists, with their tooltips
    // and short forms.
    void LoadEntries();
    // Lays the entries out in pages: 32 pixels apart, a new row 6 pixels below the tallest
    // picture of the row before when x + 24 passes the right edge, a new page when y + 24
    // passes the bottom edge. `forms` are (entry index, short form) pairs.
    void Build(const std::vector<SChatGfxEntry>& entries,
               const std::vector<std::pair<int, std::u16string>>& forms = {});
    const std::vector<std::vector<SChatGfxEntry>>& GetPages() const { return m_Pages; }
    const std::vector<SChatGfxShortForm>& GetShortForms() const { return m_ShortForms; }
    int GetPage() const { return m_nPage; }
    void SetPage(int page);
    int GetChosen() const { return m_nChosen; }
    int GetHovered() const { return m_nHovered; }
    int GetOffered() const { return m_nOffered; }
    // The entry of the current page at a point of the window, or -1.
    int HitTest(int x, int y) const;

    // Inserts the entry's code into the input at the caret (the caret moves past it); the
    // window closes unless Shift is held.
    void Pick(int page, int entry, int caret, int shift);
    // Picks the entry under a point of the window (a click on the area or on no child).
    void PickAt(int x, int y, int shift);
    int IsShown() const { return m_bShown; }
    void Show(int show) { ShowWindow(show); }
    int GetCaret() const { return m_nCaret; }

    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override;
    void ShowWindow(int show) override;
    void OnChildClick(int child, DWORD button, int x, int y);
    void OnDbClick(int child, int x, int y);
    // Keys while shown: Enter, Esc, the page keys and the arrows; 1 when the key was taken.
    int TakeKey(int key);
    void KeyDownBefore(int key) override;
    // Typing: a backslash and a short form before the caret offer its emoticon; an emoticon
    // code before the caret is matched to its entry.
    void ReceiveIMEAfter(int msg, uintptr_t data) override;
    int OfferFromText(const std::u16string& text, int caret);
    // Up (38) and Down (40) while a short form is offered and still typed: the previous or
    // next short form replaces it. 1 when taken.
    int TakeRecallKey(int key);

private:
    void RefreshPageLabel();
    std::u16string EditText() const;
    void InsertEntry(const SChatGfxEntry& entry, int caret);
    int IsShiftHeld() const;
    void DrawTooltip(const SChatGfxEntry& entry, int x, int y) const;

    CNUIChatDlgMng* m_pOwner = nullptr;
    CUICtrlEditBox* m_pEdit = nullptr;
    int m_bCreated = 0;
    int m_bShown = 0;
    std::vector<std::vector<SChatGfxEntry>> m_Pages;
    std::vector<SChatGfxShortForm> m_ShortForms;
    int m_nPage = 0;
    int m_nChosen = -1;
    int m_nHovered = -1;
    int m_nOffered = -1;
    int m_nArea[4] = {5, 33, 269, 185};
    int m_nCaret = 0;
};
