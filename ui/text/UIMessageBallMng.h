#pragma once
// CUIMessageBallMng: the message balls that pile up at the left edge of the screen. New
// balls wait, fly in from the right at m_nFlySpeed pixels per second and land in the column,
// where they stay for the show time of their type or until clicked. The 16 slots are a ring
// holding three queues one after the other: received (oldest first), flying, waiting.
// Main thread only.

#include <cstdint>

#include "ui/core/MouseInfo.h"
#include "ui/text/MsgBallEvent.h"
#include "ui/text/UICtrlMessageBallDesc.h"
#include "win32/types.h"

class CUIWndBase;
class CUIEditString;

// The click callback: kind (2 click, 8 other), data, link text, link length.
using PFN_MSGBALL_CALLBACK = void (*)(int kind, DWORD data, const char16_t* link, int linkLen);

class CUIMessageBallMng
{
public:
    static constexpr int kBallCount = 16;
    static constexpr int kTypeCount = 13;

    CUIMessageBallMng();
    ~CUIMessageBallMng();
    CUIMessageBallMng(const CUIMessageBallMng& other);
    CUIMessageBallMng& operator=(const CUIMessageBallMng& other);

    // Show times from "System.cfg", then the ball pictures; 1.
    int Build();
    void Release();
    void LoadMsgShowTimeFromCfg();

    // Queues a ball; type 0 refuses a text already queued (0). Returns the waiting position.
    int AddMsgBall(const char16_t* text, int type, DWORD data, const char16_t* linkText, int linkLen);
    void Logic();
    // The column's mouse handling: hover and clicks (events 2 and 8) on received balls.
    void Logic(const SMOUSEINFO& mouse);
    // Which balls a draw takes: all, those drawn under the windows (balls a click takes, or that stay long), or the
    // short notices without data drawn over them, where a window that caused them leaves them readable.
    enum EBallLayer
    {
        kBallsAll,
        kBallsUnderWindows,
        kBallsOverWindows,
    };
    void Render(int layer = kBallsAll);
    // 1 when the ball is a short notice without data, drawn over the windows.
    static int IsOverWindows(const CUICtrlMessageBallDesc& ball);

    // Takes the oldest received ball, or with `onlyData` below 1024 the oldest that carries that data (none: nothing).
    void TakeAwayFirstMsgBall(int clicked, DWORD onlyData = 0xFFFFFFFFu);
    int DelMsgBall(const char16_t* text);
    void Empty();
    void ChangeModel(int model);
    void AttachReceiveListBox(CUIWndBase* wnd);
    void CloseReciveListBox();
    int AddMsgToChatList(const char16_t* text, int a, int b, int flag);

    void SetLogicState(int on) { m_nLogicState = on; }
    void SetRenderState(int on) { m_nRenderState = on; }
    void SetMsgRallCallBackFunc(PFN_MSGBALL_CALLBACK func) { m_pfnCallBack = func; }
    void SetMsgBallEvent(CMsgBallEvent* event) { m_pEvent = event; }
    void SetTxtLookWnd(CUIWndBase* wnd) { m_pTxtLookWnd = wnd; }
    CMsgBallEvent* GetMsgBallEvent() const { return m_pEvent; }
    int GetReceiveMsgNumb() const { return m_nReceiveNumb; }
    int GetFlyMsgNumb() const { return m_nFlyNumb; }
    int GetWaitMsgNumb() const { return m_nWaitNumb; }
    int GetTotleMsgNumb() const { return m_nTotleNumb; }
    int GetFlickBall() const { return m_nFlickBall; }
    int GetRightMargin() const { return m_nRightMargin; }

    // The ball at position i of a queue (0 the oldest); null past its end.
    const CUICtrlMessageBallDesc* GetReceiveBall(int i) const;
    const CUICtrlMessageBallDesc* GetFlyBall(int i) const;
    const CUICtrlMessageBallDesc* GetWaitBall(int i) const;
    const CUICtrlMessageBallDesc& GetSlot(int slot) const { return m_MsgBalls[slot & (kBallCount - 1)]; }

    // Where "now" comes from (GetTickCount without one); for tests.
    void SetClock(DWORD (*clock)()) { m_pfnClock = clock; }

    static DWORD GetShowTime(int type);
    static void SetShowTime(int type, DWORD ms);

    static CUIMessageBallMng* s_pMsgBallDlg;

private:
    static int Ring(int i) { return ((i % kBallCount) + kBallCount) % kBallCount; }
    CUICtrlMessageBallDesc& Received(int i) { return m_MsgBalls[Ring(m_nReceiveStart + i)]; }
    CUICtrlMessageBallDesc& Flying(int i) { return m_MsgBalls[Ring(m_nFlyStart + i)]; }
    DWORD Now() const;
    int ScreenWidth() const;
    int ScreenHeight() const;
    int ColumnBase() const;
    int IsHolderShown() const;

    int FindSameMsgBall(const char16_t* text) const;
    // Moves the received ball at row position pos to the end of the row; its new slot.
    int SwapReceiveMsgToEnd(int pos);
    void PutLastWaitMsgToFly();
    void PutLastFlyMsgToReceive();
    // Frees the received ball at row position pos and closes the row.
    void RemoveReceived(int pos);
    void ClickReceived(int pos, int kind);

    int m_nReserved[24] = {};
    CUICtrlMessageBallDesc m_MsgBalls[kBallCount];
    int m_nReceiveStart = 0;
    int m_nFlyStart = 0;
    int m_nWaitStart = 0;
    int m_nReceiveNumb = 0;
    int m_nFlyNumb = 0;
    int m_nWaitNumb = 0;
    int m_nTotleNumb = 0;
    int m_nUnused1 = 1000;
    int m_nUnused2 = 15000;
    int m_nFlySpeed = 500;
    DWORD m_dwLastWaitTick = 0;
    DWORD m_dwLastFlyTick = 0;
    DWORD m_dwLastClearTick = 0;
    int m_nModel = 0;
    int m_nLogicState = 1;
    int m_nRenderState = 1;
    SMOUSEINFO m_Mouse;
    int m_nFlickBall = -1;
    int m_nFlickState = 0;
    DWORD m_dwFlickTick = 0;
    DWORD m_dwFlickStart = 0;
    DWORD m_dwFlickAlpha = 255;
    int m_nRightMargin = 10;
    CUIWndBase* m_pReceiveWnd = nullptr;
    CUIWndBase* m_pReceiveDlg = nullptr;
    PFN_MSGBALL_CALLBACK m_pfnCallBack = nullptr;
    CMsgBallEvent* m_pEvent = nullptr;
    CUIWndBase* m_pTxtLookWnd = nullptr;
    DWORD (*m_pfnClock)() = nullptr;
};

// Appends the colour code "&2RRRGGGBBB" of an ARGB colour (alpha dropped).
CUIEditString& UI_D3DCOLOR_TO_CTRLSTR(CUIEditString& str, DWORD color);
// Writes the eleven characters and a zero into buffer (at least 12); null gives null.
char16_t* UI_D3DCOLOR_TO_CTRLSTR(char16_t* buffer, DWORD color);
// The picture of a ball type; a type outside 0-12 gives type 0's.
DWORD GetMsgBallGfxIDByType(int type);
// The chat list of the manager's event object; -1 without one.
int AddSystemMsgToChatList(const char16_t* text, int a, int b, int flag);
