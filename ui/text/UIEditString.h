#pragma once
// CUIEditString: the UTF-16 text of the interface (one 16-bit unit per character). Its
// buffer comes from, and goes back to, one process-wide pool of up to 16 spare buffers;
// a string without a buffer of its own points at the shared empty text. Main thread only.

#include <cstdint>

class CUIEditString
{
public:
    CUIEditString();
    CUIEditString(const char16_t* text);
    CUIEditString(const char16_t* text, int count);
    CUIEditString(const CUIEditString& other);
    ~CUIEditString();

    // Reading.
    const char16_t* GetString() const { return m_pBuffer; }
    char16_t* GetString() { return m_pBuffer; }
    operator const char16_t*() const { return m_pBuffer; }
    operator char16_t*() { return m_pBuffer; }
    explicit operator int() const { return m_nLength > 0 ? 1 : 0; }
    int GetLength() const { return m_nLength; }
    int GetBufferLength() const { return m_nBufferLeng; }
    int IsEmpty() const { return m_nLength == 0; }
    char16_t& operator[](int i) { return m_pBuffer[i]; }
    char16_t operator[](int i) const { return m_pBuffer[i]; }
    const char16_t* operator+(int i) const { return m_pBuffer + i; }
    int GetStringWidth() const { return m_nStringWidth; }
    void SetStringWidth(int w) { m_nStringWidth = w; }

    // Assignment and editing.
    CUIEditString& operator=(const char16_t* text);
    CUIEditString& operator=(const CUIEditString& other);
    void SetString(const char16_t* text, int start, int count);
    void SetNumb(int n);
    void SetNumb64(int64_t n);
    void Empty();
    void ClealStringAndMemory();
    void Swap(CUIEditString& other);
    // Makes room for n characters and a terminator, in the capacity classes; 0 when no
    // buffer can be had (the string is unchanged).
    int Resize(int n);
    void Insert(int pos, char16_t ch);
    void Insert(int pos, char16_t ch, int count);
    void Insert(int pos, const char16_t* text, int count);
    void Insert(int pos, const char16_t* text);
    CUIEditString& operator+=(char16_t ch);
    CUIEditString& operator+=(const char16_t* text);
    CUIEditString& operator+=(const CUIEditString& other);
    CUIEditString& operator+=(int n);
    void Del(int index, int count);
    void DelMiddle(char16_t lo, char16_t hi, int from, int to);
    void Replace(const CUIEditString& what, const CUIEditString& with);
    void Replace(const char16_t* whatText, int whatCount, const char16_t* withText, int withCount);
    // The next space-separated word from pos into out; pos is left at the word's start.
    CUIEditString& DistillString(CUIEditString& out, int& pos) const;

    // Searching and comparing.
    int FindNextChar(int start, char16_t ch) const;
    int FindLastChar(int start, char16_t ch) const;
    int FindFirstOf(int start, const char16_t* text) const;
    const char16_t* UISStrStr(int start, const char16_t* text) const;
    int IsSame(const char16_t* text) const;
    int IsSame(const CUIEditString& other) const;
    int operator==(const char16_t* text) const { return IsSame(text); }
    int operator!=(const char16_t* text) const { return !IsSame(text); }
    int Compare(const char16_t* text) const;
    int Compare(const CUIEditString& other) const;
    int CompareNoCase(const char16_t* text) const;
    int CompareNoCase(const CUIEditString& other) const;
    int IsSameHeaderStr(const char16_t* text) const;
    int IsSameHeaderStr(const CUIEditString& other) const { return IsSameHeaderStr(other.m_pBuffer); }
    int IsSameHeaderStrNoCase(const char16_t* text) const;
    int IsSameHeaderStrNoCase(const CUIEditString& other) const { return IsSameHeaderStrNoCase(other.m_pBuffer); }

    // The pool of spare buffers.
    static char16_t* NewBuffer(int& capacity);
    static void DelBuffer(char16_t* buffer, int capacity);
    static void ClearAllBuffer();
    static uint32_t GetUIStringMemoryTotal();
    static uint32_t GetUIStringNewMemorySize();
    static uint32_t GetUIStringNewMemroyMaxInDebug();

    static constexpr int kPoolSlots = 16;
    static char16_t s_wUIDefChar[4];
    static char16_t* s_pBakBuffer[kPoolSlots];
    static int s_nBufferLeng[kPoolSlots];
    static int s_nBufferNumb;
    static int s_nObjNumb;
    static uint32_t s_dwNewMemoryTotal;
    static uint32_t s_dwNewMemoryMaxInDebug;

private:
    int OwnsBuffer() const { return m_nBufferLeng > 0; }
    int PointsIntoOwnBuffer(const char16_t* text) const;
    void AppendDecimal(int64_t n);
    int CompareWith(const char16_t* text, int noCase) const;

    char16_t* m_pBuffer;
    int m_nLength;
    int m_nBufferLeng;
    int m_nStringWidth;
};
