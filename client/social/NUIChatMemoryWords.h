#pragma once
// CNUIChatMemoryWords: the phrase window of the chat input. It remembers the last ten lines
// sent, recalls them with Up and Down, switches channels with Page Up and Page Down, and
// holds the parse of the input line.

#include <string>
#include <vector>

class CNUIChatDlgMng;

// The channel cycle of Page Down and Page Up: 1, 3, 4, 13, 12, 2, 17, 5.
int NextChatChannel(int channel);
int PrevChatChannel(int channel);

class CNUIChatMemoryWords
{
public:
    static constexpr int kMaxLines = 10;

    explicit CNUIChatMemoryWords(CNUIChatDlgMng* owner = nullptr);
    ~CNUIChatMemoryWords();
    CNUIChatMemoryWords(const CNUIChatMemoryWords&) = delete;
    CNUIChatMemoryWords& operator=(const CNUIChatMemoryWords&) = delete;

    static CNUIChatMemoryWords* GetInstance() { return s_pMemoryWords; }

    void SetOwner(CNUIChatDlgMng* owner) { m_pOwner = owner; }
    // Parses the input line into the parser record; the channel.
    int ParseInput();
    // Enter: re-parses the line and remembers its text.
    void KeyDownReturn();
    // Page Up (33), Page Down (34), End (35), Home (36), Up (38), Down (40).
    void KeyDownAfter(int key);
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

private:
    void Recall(int step);

    CNUIChatDlgMng* m_pOwner = nullptr;
    std::vector<std::u16string> m_Lines;
    int m_nCursor = 0;
    int m_nListMode = 0;
    int m_nChannel = -1;
    std::u16string m_strPrefix;
    std::u16string m_strName;
    std::u16string m_strText;

    static CNUIChatMemoryWords* s_pMemoryWords;
};
