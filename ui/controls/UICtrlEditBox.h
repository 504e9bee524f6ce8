#pragma once
// CUICtrlEditBox: the text entry control. Its text is a list of lines (UIEditNode) with
// optional markup (colours, pictures, hyperlinks); it takes typed characters, IME strings and
// pasted text, keeps a caret and a selection, and has number, password and name kinds.
// ctrlEditBoxEvent receives its notifications.

#include <cstdint>

#include "ui/controls/UIEditNode.h"
#include "ui/core/UIWndBase.h"
#include "ui/text/SortArray.h"
#include "ui/text/UIEditString.h"
#include "win32/types.h"
#include "win32ui/imm.h"

class CHyperlinkRenderAttrib;
class CUICtrlScrollBar;
struct UIHyperlinkDesc;

enum ENUM_EDITBOX_INPUT_TYPE : DWORD
{
    EDIT_INPUT_FILENAME = 0,
    EDIT_INPUT_TEXT = 1,
    EDIT_INPUT_NUMBER = 2,
    EDIT_INPUT_GROUPNUMBER = 3,
    EDIT_INPUT_PASSWORD = 4,
    EDIT_INPUT_NAME = 5,
};

// Receiver of an edit box's notifications; every operation does nothing by default. The data
// of ReceiveIMEBefore/After is pointer-wide: a character code (message 258) or a pointer to a
// zero-terminated wide string (message 271).
class ctrlEditBoxEvent
{
public:
    ctrlEditBoxEvent() = default;
    ctrlEditBoxEvent(const ctrlEditBoxEvent&) = default;
    ctrlEditBoxEvent& operator=(const ctrlEditBoxEvent&) = default;
    virtual ~ctrlEditBoxEvent() = default;

    virtual void KeyDownReturn() {}
    virtual void ChangeData() {}
    virtual void KeyDownBefore(int) {}
    virtual void KeyDownAfter(int) {}
    virtual void ReceiveIMEBefore(int, uintptr_t) {}
    virtual void ReceiveIMEAfter(int, uintptr_t) {}
    // Typed or pasted digits asked for a value outside the number range; the box holds the
    // nearest limit.
    virtual void NumbOutOfRange(int64_t) {}
};

class CUICtrlEditBox : public CUIWndBase
{
public:
    CUICtrlEditBox();
    CUICtrlEditBox(const CUICtrlEditBox& other);
    CUICtrlEditBox& operator=(const CUICtrlEditBox& other);
    ~CUICtrlEditBox() override;

    // Window operations.
    int InitCtrl(void* record, DWORD width, DWORD height) override;
    void Render(LONG x, LONG y) override;
    void DestroyWindow() override;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override;
    void MouseDown(DWORD button, LONG x, LONG y) override;
    void MouseUp(DWORD button, LONG x, LONG y) override;
    void KeyDown(int a, int b, int c, int d) override { CUIWndBase::KeyDown(a, b, c, d); }
    void KeyDown(DWORD key) override;
    void MoveWindowEvent(int, LONG dx, LONG dy) override;
    void SetCaption(const char16_t* text) override { SetText(text, -1); }
    const char16_t* GetCaption() override { return GetText().GetString(); }
    // 258: a character code; 271: a pointer to a zero-terminated wide string.
    void SetWindowData(int msg, uintptr_t data) override;

    // Options.
    void OpenGfx(int on) { m_bOpenGfx = on; }
    int IsOpenGfx() const { return m_bOpenGfx; }
    void OpenHyperlink(int on) { m_bOpenHyperlink = on; }
    int IsOpenHyperlink() const { return m_bOpenHyperlink; }
    void OpenColorCtrl(int on) { m_bOpenColorCtrl = on; }
    int IsOpenColorCtrl() const { return m_bOpenColorCtrl; }
    void SetCtrlInfo(int hyperlink, int gfx, int color)
    {
        m_bOpenHyperlink = hyperlink;
        m_bOpenGfx = gfx;
        m_bOpenColorCtrl = color;
    }
    void SetInputType(DWORD type) { m_dwInputType = type; }
    DWORD GetInputType() const { return m_dwInputType; }
    void SetInputRange(DWORD min, DWORD max, int countByMbcs)
    {
        m_nMinInput = static_cast<int>(min);
        m_nMaxInput = static_cast<int>(max);
        m_bCountByMbcs = countByMbcs;
    }
    void GetInputRange(int& min, int& max) const
    {
        min = m_nMinInput;
        max = m_nMaxInput;
    }
    int IsCountByMbcs() const { return m_bCountByMbcs; }
    void SetTextColor(DWORD text, DWORD bk)
    {
        m_dwTextColor = text;
        m_dwBkTextColor = bk;
    }
    DWORD GetTextColor() const { return m_dwTextColor; }
    DWORD GetBkTextColor() const { return m_dwBkTextColor; }
    void SetSelectTextColor(DWORD text, DWORD bk)
    {
        m_dwSelTextColor = text;
        m_dwBkSelTextColor = bk;
    }
    DWORD GetSelTextColor() const { return m_dwSelTextColor; }
    DWORD GetBkSelTextColor() const { return m_dwBkSelTextColor; }
    void SetAutoEnterType(int autoEnter, int skipEnter)
    {
        m_bAutoEnter = autoEnter;
        m_bSkipEnter = skipEnter;
    }
    int IsAutoEnter() const { return m_bAutoEnter; }
    int IsSkipEnter() const { return m_bSkipEnter; }
    void AttachEditBoxEvent(ctrlEditBoxEvent* event) { m_pEvent = event; }
    void StopCurFrameKeyMsg(int stop) { m_bStopCurFrameKeyMsg = stop; }
    void SetDropListStyle(int on) { m_bDropListStyle = on; }
    void ActiveEditBox() { s_pEditBox = this; }
    int GetCursorInsertPos() const { return m_nCursorPos; }
    int GetCursorInsertLine() const { return m_nCursorLine; }
    int IsSelect() const { return m_bSelect; }
    int GetNumb() const { return static_cast<int>(m_n64Numb); }
    int64_t GetNumbINT64() const { return m_n64Numb; }
    void GetNumbRange(int64_t& min, int64_t& max) const
    {
        min = m_n64MinNumb;
        max = m_n64MaxNumb;
    }
    int GetShowLineNumb() const { return m_nShowLineNumb; }
    int GetLineCount() const { return m_Lines.m_nCount; }
    const UIEditNode& GetLine(int i) const { return *const_cast<CSortArray<UIEditNode>&>(m_Lines).GetSafeAt(i); }
    int GetCursorX() const { return m_nCursorX; }
    int GetCursorY() const { return m_nCursorY; }
    int GetLeftHideWidth() const { return m_nLeftHideWidth; }
    int GetHideHeight() const { return m_nHideHeight; }
    int GetTopLine() const { return m_nTopLine; }
    int GetTopMargin() const { return m_nTopMargin; }

    // Text.
    const CUIEditString& GetText();
    int GetTextLeng() const;
    int GetTextMbcsLeng() const;
    int IsEmpty() const;
    void SetText(const char16_t* text, int len);
    void SetText(const CUIEditString& text);
    void ModifyTextNotDelHyperlink(const CUIEditString& text);
    void Empty();
    void SafeInsert(const char16_t* text, int len) { InsertStr(text, len); }
    void SafeInsertSelectStr(const char16_t* text, int len);
    void SafeInsertString(int pos, CUIEditString& s);
    void SafeDelString(int pos, int count);
    void ReplaceCursorLeftStr(const char16_t* text, int len, int count);
    int InsertNewGfx(DWORD gfxID);
    int InsertHyperlink(const UIHyperlinkDesc& desc, const char16_t* text, int len);
    int GetNextHyperlink(int line, int& pos, UIHyperlinkDesc& desc);
    int FindLeftChar(char16_t ch);
    int FindRightChar(char16_t ch);
    CUIEditString& GetLeftString(CUIEditString& out, int pos, int count);
    CUIEditString& GetRightString(CUIEditString& out, int pos, int count);
    void SetNumb(int64_t v);
    void SetNumbRange(int64_t min, int64_t max);
    const CUIEditString& GetSelectText();

    // Caret and selection.
    void CursorToBegin() { Home(); }
    void SetCursorToStringEnd() { End(); }
    void SetCursorInsertPos(int pos, int);
    void SelectAll();
    void SafeSelect(int line, int anchorLine, int pos, int anchorPos);
    void CancelSelect();

    // Multi-byte (GBK) length of count characters of text (-1: all); 0 for null or empty.
    static int GetMbcsLeng(const char16_t* text, int count = -1);
    // Keeps the longest prefix of s whose multi-byte length is at most max.
    static void ClipStrByMbcsLeng(CUIEditString& s, int max);

    // The IME layer.
    static void InitializeImm();
    static void UninitializeImm();
    static long StaticOnCreateDevice();
    static bool StaticMsgProc(UINT msg, WPARAM wParam, LPARAM lParam);
    static void StaticUpdateImeState();

    // The input method library and the entry points the box calls (stand-by functions until
    // InitializeImm binds them).
    using PfnImmGetContext = HIMC (*)(HWND);
    using PfnImmReleaseContext = BOOL (*)(HWND, HIMC);
    using PfnImmAssociateContext = HIMC (*)(HWND, HIMC);
    using PfnImmSetOpenStatus = BOOL (*)(HIMC, BOOL);
    using PfnShowReadingWindow = BOOL (*)(HIMC, BOOL);
    static HMODULE s_hDllImm32;
    static HMODULE s_hDllVer;
    static HMODULE s_hDllIme;
    static HIMC s_hImcDef;
    static HIMC s_hImcCur;
    static PfnImmGetContext _ImmGetContext;
    static PfnImmReleaseContext _ImmReleaseContext;
    static PfnImmAssociateContext _ImmAssociateContext;
    static PfnImmSetOpenStatus _ImmSetOpenStatus;
    static PfnShowReadingWindow _ShowReadingWindow;

    // Caret blink state shared by every box.
    static int s_bCaretVisible;
    static DWORD s_dwCaretShowTick;
    static DWORD s_dwCaretHideTick;

protected:
    static HIMC Dummy_ImmGetContext(HWND) { return nullptr; }
    static BOOL Dummy_ImmReleaseContext(HWND, HIMC) { return 0; }
    static HIMC Dummy_ImmAssociateContext(HWND, HIMC) { return nullptr; }
    static BOOL Dummy_ImmSetOpenStatus(HIMC, BOOL) { return 0; }
    static BOOL Dummy_ShowReadingWindow(HIMC, BOOL) { return 0; }

    // Text.
    int IsValidChar(char16_t ch) const;
    int IsValidStr(const char16_t* text, int len) const;
    int InsertStr(const char16_t* text, int len);
    int InsertChar(char16_t ch);
    int InsertEnter();
    void AutoEnter();
    void Del();
    void BackSpace();
    void DelSelect();
    void ReplaceSelect(CUIEditString& s);
    void EmptyNotDelHyperlink();
    int GetMbcsLeng(int line, int pos, int count);
    int RelayLine(int line);
    void UpdatePos(int line);
    void ReadNumbFromText();
    void ApplyText(const char16_t* text, int len, int keepLinks);
    int NewLineTop() const;
    int AddLine(int index, const CUIEditString& text);
    void RemoveLine(int index);
    void NotifyChange();

    // Numbers and passwords.
    int InsertNumb(const char16_t* text, int len);
    int InsertPassword(const char16_t* text, int len);
    // SetNumb for a value the person typed: one outside the range is told to the event.
    void SetTypedNumb(int64_t v);

    // Caret and selection.
    void Left();
    void Right();
    void Up();
    void Down();
    void Home();
    void End();
    void ShiftLeft();
    void ShiftRight();
    void ShiftUp();
    void ShiftDown();
    void ShiftHome();
    void ShiftEnd();
    void ShiftMove(void (CUICtrlEditBox::*move)(), int can);
    void Select(int line, int anchorLine, int pos, int anchorPos);
    void SetLeftHideWidth(int w);
    void ScrollLeft(int pixels) { SetLeftHideWidth(m_nLeftHideWidth - pixels); }
    void ScrollRight(int pixels) { SetLeftHideWidth(m_nLeftHideWidth + pixels); }
    void ScrollUpOne();
    // The vertical offset mirrored by an attached scroll bar.
    void SetHideHeight(int h);
    void UpdateScrollBarRange();
    void ScrollDownOne();
    void RepairCursorPos(int oldX, int);
    void UpdateCursorPos();
    void UpdateTxtOffset();
    int WindowToItem(int y) const;
    int ItemToWindow(int line) const;
    int GetIndexAtWindowPos(int x, int line) const;
    int GetTextWidth() const { return static_cast<int>(m_dwWidth) - 2 * m_nLeftMargin; }
    int GetTextHeight() const { return static_cast<int>(m_dwHeight) - 2 * m_nTopMargin; }
    // The first line from `line` on at which the lines' bottoms, summed from the bottom of the
    // line above, exceed the box height; 0 when none does.
    int GetShowItemNumb(int line) const;
    int LineLength(int line) const;
    int IsShiftDown() const;
    int IsCtrlDown() const;
    void RenderText(LONG x, LONG y);
    // The font renderer's question about a link drawn in the box.
    int OnGetRenderAttrib(uint32_t id, CHyperlinkRenderAttrib& attrib);

    // Clipboard and hyperlinks.
    void SetDataToClipboard();
    void GetClipboardData();
    void ClearAllHyperlink() { m_HyperlinkIDs.m_nCount = 0; }
    int FindHyperlink(DWORD id) const;
    void CopyAndAddHyerlinkToEditBox(CUIEditString& s);
    // Removes the link markers ("&<" with its four digits, "&>") from s, keeping the texts.
    static void DelHyperlink(CUIEditString& s);

    int m_bDropListStyle = 0;
    DWORD m_dwInputType = EDIT_INPUT_TEXT;
    CSortArray<UIEditNode> m_Lines;
    CSortArray<DWORD> m_HyperlinkIDs;
    int m_nLeftMargin = 2;
    int m_nTopMargin = 2;
    int m_bOpenGfx = 0;
    int m_bOpenHyperlink = 0;
    int m_bOpenColorCtrl = 0;
    int m_nCursorPos = 0;
    int m_nCursorLine = 0;
    int m_nLeftHideWidth = 0;
    int m_nHideHeight = 0;
    int m_nDragX = 0;
    int m_nDragY = 0;
    int m_nMinInput = 0;
    int m_nMaxInput = 512;
    int m_nTextLeng = 0;
    int m_bCountByMbcs = 0;
    int m_nTextMbcsLeng = 0;
    DWORD m_dwTextColor = 0xFFE7CD7E;
    DWORD m_dwBkTextColor = 0;
    DWORD m_dwSelTextColor = 0xFFFFFFFF;
    DWORD m_dwBkSelTextColor = 0xFF94A273;
    int m_nCursorX = 0;
    int m_nCursorY = 0;
    int m_nCharGap = 0;
    int m_nLineGap = 0;
    int m_bSelect = 0;
    int m_bDragSelect = 0;
    CUIEditString m_strText;
    CUIEditString m_strSelText;
    ctrlEditBoxEvent* m_pEvent = nullptr;
    CUICtrlScrollBar* m_pScrollBar = nullptr;
    int m_nTopLine = 0;
    int m_bTextChanged = 0;
    int m_bSelTextChanged = 0;
    int m_bAutoEnter = 0;
    int m_bSkipEnter = 0;
    int m_nSelLine = 0;
    int m_nSelPos = 0;
    int m_nShowLineNumb = 1;
    int64_t m_n64Numb = 0;
    int64_t m_n64MinNumb = 0;
    int64_t m_n64MaxNumb = 999999999999999999LL;
    int m_bStopCurFrameKeyMsg = 0;
};

// First index at or before start (scanning down) / at or after start (scanning up to and
// including the terminator) holding ch; -1 when none or for a null string.
int wcfindFirstBefor(const char16_t* s, char16_t ch, int start);
int wcfindFirstAfter(const char16_t* s, char16_t ch, int start);
