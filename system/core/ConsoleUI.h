#pragma once
// The on-screen developer console: a translucent board showing a ring of text lines (newest
// at the bottom) over a command line ">" + typed text + "$". Keys come from the program's
// window procedure; Enter runs the line through the console and keeps a history of 32.

#include <cstdint>
#include <memory>
#include <string>

#include "win32/rect.h"
#include "win32/types.h"

class IConsole;
class IDirect3DDevice8;
class CGfxFont;
class CGfxLine2d;
class CGfxTextDevice3D;

class CConsoleUI
{
public:
    static constexpr int LINE_SIZE = 520;
    static constexpr int HISTORY_SIZE = 32;
    static constexpr DWORD BOARD_COLOR = 0x80202060;

    CConsoleUI();
    virtual ~CConsoleUI();
    CConsoleUI(const CConsoleUI&) = delete;
    CConsoleUI& operator=(const CConsoleUI&) = delete;

    // The first console window constructed.
    static CConsoleUI* GetConsoleUI() { return m_pConsoleUI; }

    // Uses `textDevice` when given, else makes its own from the font; 0 on success.
    HRESULT Create(IDirect3DDevice8* device, int lineCount, IConsole* console, CGfxFont* font, CGfxLine2d* line2d,
                   CGfxTextDevice3D* textDevice);
    void Release();
    HRESULT Restore();
    HRESULT Invalidate();

    // -1 for a null or empty text; else the ring index the text went to.
    int AddString(const char16_t* text);
    // As AddString, an empty text adding an empty line.
    int AddLine(const char16_t* text);
    void SetString(int index, const char16_t* text);
    // -1 empties every line.
    void ClearString(int index);
    const char16_t* GetString(int index) const;

    void SetBoard(int left, int top, int right, int bottom) { m_rcBoard = {left, top, right, bottom}; }
    const RECT& GetBoard() const { return m_rcBoard; }
    int GetBoardLines();
    int GetPageLines() { return GetBoardLines() - 1; }
    void MoveViewPos(int lines);
    // 1 moves to the previous history entry, 0 to the next.
    void RecallCmd(int up);
    const char16_t* GetLastCmd() const;

    void OnKeyDown(HWND window, UINT virtualKey, LONG data);
    void OnKeyUp(UINT virtualKey, LONG data);
    void OnChar(HWND window, UINT character, LONG data);
    void OnEnter();
    // The clipboard's text (wide, or narrow converted); `out` unchanged when the clipboard
    // cannot be opened.
    void GetClipboardString(std::u16string& out, HWND window);

    HRESULT Render(IDirect3DDevice8* device);

    int GetLineCount() const { return m_nLineCount; }
    int GetNewest() const { return m_nNewest; }
    int GetView() const { return m_nView; }
    const std::u16string& GetCmdLine() const { return m_strCmdLine; }
    void SetCmdLine(const std::u16string& line) { m_strCmdLine = line; }
    int GetHistoryCount() const { return m_nHistoryCount; }
    const std::u16string& GetHistory(int i) const { return m_History[i]; }
    int GetRecallIndex() const { return m_nRecall; }
    CGfxTextDevice3D* GetTextDevice() const { return m_pTextDevice; }

    // The console is visible and takes input.
    int m_bActive = 0;

private:
    void InsertText(const std::u16string& text);
    int GetLineHeight();

    static CConsoleUI* m_pConsoleUI;

    IConsole* m_pConsole = nullptr;
    std::unique_ptr<char16_t[]> m_pLines;
    int m_nLineCount = 0;
    int m_nNewest = 0;
    int m_nView = 0;
    int m_bExternalTextDevice = 0;
    CGfxTextDevice3D* m_pTextDevice = nullptr;
    CGfxLine2d* m_pLine2d = nullptr;
    RECT m_rcBoard = {0, 0, 0, 0};
    int m_bCtrlDown = 0;
    std::u16string m_strCmdLine;
    std::u16string m_History[HISTORY_SIZE];
    int m_nRecall = 0;
    int m_nHistoryCount = 0;
    // A double-byte character's bytes between two OnChar calls.
    char m_CharBytes[2] = {};
    int m_nCharBytes = 0;
};
