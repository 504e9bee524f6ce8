#pragma once
// CNUIChatGfx: the emoticon window of the chat input. The emoticons of the game data are laid
// out in pages; picking one inserts its code into the input line.

#include <cstdint>
#include <string>
#include <vector>

class CNUIChatDlgMng;

struct SChatGfxEntry
{
    uint32_t id = 0;
    int width = 24;
    int height = 24;
    int x = 0;
    int y = 0;
    std::u16string code;
};

class CNUIChatGfx
{
public:
    explicit CNUIChatGfx(CNUIChatDlgMng* owner = nullptr);
    ~CNUIChatGfx();
    CNUIChatGfx(const CNUIChatGfx&) = delete;
    CNUIChatGfx& operator=(const CNUIChatGfx&) = delete;

    static CNUIChatGfx* GetInstance() { return s_pChatGfx; }

    void SetOwner(CNUIChatDlgMng* owner) { m_pOwner = owner; }
    // The emoticon area; an empty rectangle gives (5, 33)-(269, 185).
    void SetArea(int left, int top, int right, int bottom);
    // Lays the entries out in pages: 32 pixels apart, a new row 6 pixels below the tallest
    // picture of the row before when x + 24 passes the right edge, a new page when y + 24
    // passes the bottom edge.
    void Build(const std::vector<SChatGfxEntry>& entries);
    const std::vector<std::vector<SChatGfxEntry>>& GetPages() const { return m_Pages; }
    int GetPage() const { return m_nPage; }

    // Inserts the entry's code into the input at the caret (the caret moves past it); the
    // window closes unless Shift is held.
    void Pick(int page, int entry, int caret, int shift);
    void Show(int show) { m_bShown = show ? 1 : 0; }
    int IsShown() const { return m_bShown; }
    int GetCaret() const { return m_nCaret; }

private:
    CNUIChatDlgMng* m_pOwner = nullptr;
    std::vector<std::vector<SChatGfxEntry>> m_Pages;
    int m_nPage = 0;
    int m_nArea[4] = {5, 33, 269, 185};
    int m_bShown = 0;
    int m_nCaret = 0;

    static CNUIChatGfx* s_pChatGfx;
};
