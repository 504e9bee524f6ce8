#pragma once
// A console line and its tokens: runs of characters between separators. A token that starts
// with '"' runs to the next '"' (separators included, marks dropped); token counting does not
// honour the marks.

#include <cstdint>
#include <memory>

class CConsoleParms
{
public:
    static constexpr int SHARED_TOKEN_SIZE = 1024;

    explicit CConsoleParms(int capacity = 0);
    explicit CConsoleParms(const char16_t* text);
    CConsoleParms(const CConsoleParms& other);
    CConsoleParms& operator=(const CConsoleParms& other);
    CConsoleParms& operator=(const char16_t* text)
    {
        Set(text);
        return *this;
    }
    ~CConsoleParms();

    // Replaces the text (the buffer grows to fit) and forgets the token count.
    void Set(const char16_t* text);
    const char16_t* GetText() const { return m_pText; }
    int GetCapacity() const { return m_nCapacity; }

    // Runs of non-separator characters, at least 1.
    int NumTokens(char16_t sep = u' ');
    // Token `index` into `buffer` (at most capacity - 1 characters, always terminated; empty
    // when missing). Null for a null buffer or a capacity below 1.
    char16_t* StringTok(int index, char16_t* buffer, int capacity, char16_t sep = u' ') const;
    // The same converted to GBK.
    char* StringTokA(int index, char* buffer, int capacity, char16_t sep = u' ') const;
    // Through one shared buffer of 1024 characters: valid until the next such call.
    const char16_t* UnsafeStringTok(int index, char16_t sep = u' ') const;
    const char* UnsafeStringTokA(int index, char16_t sep = u' ') const;
    int IntTok(int index, char16_t sep = u' ') const;
    float FloatTok(int index, char16_t sep = u' ') const;

    // Offset of token `index`'s first character (its quotation mark included), -1 when missing.
    int FindToken(int index, char16_t sep = u' ') const;

private:
    void Reserve(int capacity);

    char16_t* m_pText = nullptr;
    int m_nCapacity = 0;
    int m_nTokens = 0;
};
