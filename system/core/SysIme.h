#pragma once
// The game's wrapper of the input method: whether the keyboard layout composes native text,
// switching composition by the layout's hot keys, the result and composition strings, the
// current candidate page as one line, and which characters edit boxes accept.

#include <cstdint>

#include "win32/types.h"

class IDirect3DDevice8;
struct HIMC__;
struct CANDIDATELIST;

class CSysIme
{
public:
    static constexpr int TEXT_SIZE = 520;

    CSysIme();
    virtual ~CSysIme();
    CSysIme(const CSysIme&) = delete;
    CSysIme& operator=(const CSysIme&) = delete;

    static CSysIme* GetSystemIme() { return m_pIme; }

    // Attaches the window and its input context (null detaches); 0.
    virtual HRESULT Build(HWND window);
    virtual HRESULT Release();
    virtual void SetCurPos(int x, int y)
    {
        m_nCurX = x;
        m_nCurY = y;
    }
    // Always 1.
    virtual HRESULT Render(IDirect3DDevice8* device);

    int IsEnabled() const;
    int EnableIME(int) { return 1; }
    void ImeEnbale(int enabled) { m_bEnabled = enabled; }
    int IsValild() const { return m_bEnabled; }
    UINT GetVirtualKey() const;
    HIMC__* GetCurrentIme() const;
    BOOL SetImeState(HIMC__* context, int open);

    int CheckCompInput();
    int SwitchToCompInput(int on);
    int DisableIme();
    int IsCompInput() const { return m_bCompInput; }
    DWORD GetCodePage() const { return m_dwCodePage; }
    DWORD GetKeyboardLayoutLang() const { return m_dwKeyboardLayout; }

    // Strings are read wide (1, the default) or narrow and converted.
    void SetUnicode(int wide) { m_bUnicode = wide; }
    void OnImeComposition(LONG flags);
    void GetStrRusult();
    void GetConverList();
    // Reads the result string and copies it into `buffer` (at most 520 characters).
    void GetResult(char16_t* buffer);
    const char16_t* GetResultBuff();
    void ClearResult();
    void ClearBuffer();

    void GetCandidateList();
    const char16_t* GetCandidataListBuff();
    // The candidates of the list's current page, "1:a 2:b ..."; 0 for no list or no entries.
    int CandidateToString(const CANDIDATELIST* list);
    void ClearCandidataList();

    void MoveAllWindowsAway();

    static int IsValidFileNameKey(UINT ch);
    static int IsValidKey(UINT ch);

private:
    bool CanRead() const;

    static CSysIme* m_pIme;

    int m_nCurX = 0;
    int m_nCurY = 0;
    [[maybe_unused]] DWORD m_dwReserved = 0;
    int m_bEnabled = 1;
    HWND m_hWnd = nullptr;
    HIMC__* m_hContext = nullptr;
    [[maybe_unused]] DWORD m_dwDefaultLanguage = 1033;
    DWORD m_dwKeyboardLayout = 1033;
    DWORD m_dwCodePage = 0;
    [[maybe_unused]] DWORD m_dwReserved2[2] = {};
    int m_bCompInput = 0;
    int m_bUnicode = 1;
    char16_t m_szResult[TEXT_SIZE] = {};
    char16_t m_szCandidate[TEXT_SIZE] = {};
    char m_szNarrow[TEXT_SIZE] = {};
    [[maybe_unused]] char16_t m_szSpare[TEXT_SIZE] = {};
    CANDIDATELIST* m_pCandidateList = nullptr;
};
