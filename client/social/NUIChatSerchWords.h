#pragma once
// CNUIChatSerchWords: the action-word window of the chat input. It holds the action words of
// the game data (typed as a backslash and a word) and the known player names that typing
// completes.

#include <cstdint>
#include <string>
#include <vector>

#include "win32/types.h"

// One action word: the text ids of its seven columns and their texts (word, column 1, the
// action with a target, the action without one, the list label, the description, column 6).
struct SChatActionWord
{
    DWORD dwTextIds[7] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    std::u16string strTexts[7];
    int x = 0;
    int y = 0;

    const std::u16string& Word() const { return strTexts[0]; }
};

class CNUIChatSerchWords
{
public:
    static constexpr int kMaxNames = 215;

    CNUIChatSerchWords();
    ~CNUIChatSerchWords();
    CNUIChatSerchWords(const CNUIChatSerchWords&) = delete;
    CNUIChatSerchWords& operator=(const CNUIChatSerchWords&) = delete;

    static CNUIChatSerchWords* GetInstance() { return s_pSerchWords; }

    // Reads the action-word table (type 22); rows with an empty word are skipped, words are
    // cleaned of spaces, and the list is sorted by word.
    void LoadActionWords();
    void SetActionWords(std::vector<SChatActionWord> words);
    // The index of the word, -1 when it is no action word.
    int FindActionWord(const std::u16string& word) const;
    const std::vector<SChatActionWord>& GetActionWords() const { return m_Words; }
    // The first action word that begins with the typed characters (case folded), or -1.
    int FindCompletion(const std::u16string& typed) const;

    // Typing: when a backslash stands left of the caret, the characters typed after it that
    // begin an action word are completed after the caret. The word's index, or -1.
    int ReceiveIMEAfter(std::u16string& text, int caret);
    int GetOffered() const { return m_nOffered; }

    // A known player name (kept sorted, at most 215).
    void AddName(const char16_t* name);
    const std::vector<std::u16string>& GetNames() const { return m_Names; }

    void Show(int show) { m_bShown = show ? 1 : 0; }
    int IsShown() const { return m_bShown; }

private:
    std::vector<SChatActionWord> m_Words;
    std::vector<std::u16string> m_Names;
    int m_nOffered = -1;
    int m_bShown = 0;

    static CNUIChatSerchWords* s_pSerchWords;
};
