#pragma once
// CNUIChatSerchWords: the action-word window of the chat input (layout "ChatActionWords"). It
// lists the action words of the game data (typed as a backslash and a word) in pages and
// completes action words and known player names while the player types.

#include <cstdint>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CNUIChatDlgMng;

// One action word: the text ids of its seven columns and their texts (word, column 1, the
// action with a target, the action without one, the list label, the description, column 6).
struct SChatActionWord
{
    DWORD dwTextIds[7] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    std::u16string strTexts[7];
    int x = 0;
    int y = 0;
    int wordWidth = 0;
    int descWidth = 0;

    const std::u16string& Word() const { return strTexts[0]; }
};

class CNUIChatSerchWords : public TDlgSingleton<CNUIChatSerchWords, CUIWndDialog, EDlgInstance::Latest>,
                           public ctrlEditBoxEvent
{
public:
    static constexpr int kMaxNames = 215;
    // Children: 1 and 4 the previous page, 2 and 3 the next; labels 4 and 3 carry the page
    // texts, label 5 is the list area, label 6 the page number.
    static constexpr int kPrevChild = 1, kNextChild = 2, kNextLabel = 3, kPrevLabel = 4, kAreaLabel = 5, kPageLabel = 6;
    static constexpr int kMaxPerPage = 6, kRowStep = 28;
    static constexpr DWORD kTextColor = 0xFFE7CD7Eu;

    explicit CNUIChatSerchWords(CNUIChatDlgMng* owner = nullptr);
    CNUIChatSerchWords(const CNUIChatSerchWords&) = delete;
    CNUIChatSerchWords& operator=(const CNUIChatSerchWords&) = delete;

    void SetOwner(CNUIChatDlgMng* owner) { m_pOwner = owner; }
    void SetEditBox(CUICtrlEditBox* edit) { m_pEdit = edit; }
    // Builds the layout once (the list area from label 5, the page labels) and places the words.
    int Create();
    int IsCreated() const { return m_bCreated; }

    // Reads the action-word table (type 22); rows with an empty word are skipped, words are
    // cleaned of spaces, and the list is sorted by word.
    void LoadActionWords();
    void SetActionWords(std::vector<SChatActionWord> words);
    // The index of the word, -1 when it is no action word.
    int FindActionWord(const std::u16string& word) const;
    const std::vector<SChatActionWord>& GetActionWords() const { return m_Words; }
    // The first action word that begins with the typed characters (case folded), or -1.
    int FindCompletion(const std::u16string& typed) const;

    // Completing `text` typed up to `caret`: after a backslash the action word that begins
    // with the typed characters, else (with `name` being typed) the first known name that
    // begins alike; the rest is inserted after the caret. The word's index (or name's, with
    // `isName` set), -1 when nothing was offered.
    int CompleteText(std::u16string& text, int caret, const std::u16string& name = {});
    int GetOffered() const { return m_nOffered; }
    int GetOfferedName() const { return m_nOfferedName; }
    // Up (38) and Down (40) while a completion is offered and the text left of the caret
    // still ends with it: the previous or next word (or name) replaces it. 1 when taken.
    int TakeRecallKey(int key);

    // A known player name (kept sorted, at most 215).
    void AddName(const char16_t* name);
    const std::vector<std::u16string>& GetNames() const { return m_Names; }

    // Paging: the words per page fit the list area's height (at most 6).
    int GetWordsPerPage() const { return m_nPerPage; }
    int GetPage() const { return m_nPage; }
    int GetPageCount() const;
    void SetPage(int page);
    // The word of the current page at a point of the window, or -1.
    int HitTest(int x, int y) const;
    int GetHovered() const { return m_nHovered; }
    // Writes a backslash and the word at the caret, hides the window.
    void PickWord(int index);

    int IsShown() const { return m_bShown; }
    void Show(int show) { ShowWindow(show); }

    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override { Click(button, x, y); }
    void ShowWindow(int show) override;
    void OnChildClick(int child, DWORD button, int x, int y);
    void ReceiveIMEBefore(int msg, uintptr_t data) override;
    void ReceiveIMEAfter(int msg, uintptr_t data) override;

private:
    void PlaceWords();
    void RefreshPageLabel();
    std::u16string EditText() const;
    // The typed part of the offer left of the caret and its replacement by `next`.
    void ReplaceOffer(const std::u16string& from, const std::u16string& next);

    CNUIChatDlgMng* m_pOwner = nullptr;
    CUICtrlEditBox* m_pEdit = nullptr;
    int m_bCreated = 0;
    int m_bShown = 0;
    std::vector<SChatActionWord> m_Words;
    std::vector<std::u16string> m_Names;
    int m_nKeptCaret = 0;
    int m_nOffered = -1;
    int m_nOfferedName = -1;
    int m_nArea[4] = {0, 0, 0, 0};
    int m_nPage = 0;
    int m_nHovered = -1;
    int m_nSelected = -1;
    int m_nPerPage = kMaxPerPage;
};
