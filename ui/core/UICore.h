#pragma once
// CUICore: the kernel of the window system. It keeps the open windows in a stack of display
// layers, hands each mouse record to the window under the mouse, routes keys, draws the
// windows in layer order followed by menus, message boxes, the carried item and tooltips, and
// runs the tasks registered with it. Window messages reach it through the message pool.

#include <cstdint>
#include <utility>
#include <vector>

#include "brelix/MsgPool.h"
#include "ui/core/MouseInfo.h"
#include "ui/core/UIWndBase.h"
#include "win32/types.h"

class CTextureMng;
class CUICoreTask;
class CUICtrlFrame;
class CUICtrlItemTootips;
class CUIDriver;
class CUIMessageBoxDlg;
struct SCallBackTips;

// The UI core's debug text list: a count and up to eight short texts.
struct SUITestInfo
{
    static constexpr int kMaxTexts = 8, kTextUnits = 64;
    int nCount = 0;
    char16_t szText[kMaxTexts][kTextUnits] = {};
};

// A mouse icon description the program keeps; nothing of the library reads it.
struct SUI_MOUSE_ICON_DESC
{
    int32_t nValue[5] = {};
    int32_t nID = -1;
    int32_t nType = 0;
};

class CUICore : public CMsgHooker
{
public:
    static constexpr DWORD kLayerSlots = 128;  // entry 0 unused, the last kept empty
    static constexpr DWORD kAttachSlots = 16;
    static constexpr DWORD kTaskSlots = 128;
    static constexpr DWORD kHookSlots = 128;
    static constexpr DWORD kHotKeySlots = 256;
    static constexpr DWORD kLockLevels = 8;
    static constexpr DWORD kLockSlots = 16;
    static constexpr DWORD kClickDelay = 160;
    // How far (in x and in y) a press may lie from a pending click to make it a double click.
    static constexpr LONG kClickSamePlace = 4;

    CUICore();
    ~CUICore() override;
    CUICore(const CUICore&) = delete;
    CUICore& operator=(const CUICore&) = delete;

    static CUICore* GetUICore() { return s_pUICore; }
    // Whether the console window exists and is open: then every message is ignored.
    static int IsConsoleOpen();

    // Sets the core up on the driver; 1 on success.
    int Build(CUIDriver* driver);

    // Frame steps.
    void uicoreUICoreLogicTask();
    void uicoreUICoreRenderTask();
    void RenderTaskAfterWnd();
    void RenderTask();
    void Render();
    // Draws the debug text list: a black box at (100, 200) and the texts in green. A developer
    // aid; the program does not call it.
    void RenderTestInfo();

    // Messages of the game window; always 1.
    int ReceiveMsg(UINT message, int wParam, int lParam) override;
    // The mouse dispatch of one record.
    void Logic(SMOUSEINFO info);
    // The click analysis of one UI frame.
    void AnalyseMouse();

    // Tasks.
    void AddTask(CUICoreTask* task);
    void DelTask(CUICoreTask* task);
    DWORD GetTaskCount() const { return m_dwTaskCount; }
    CUICoreTask* GetTask(DWORD index) const { return index < m_dwTaskCount ? m_pTasks[index] : nullptr; }

    // Layers.
    DWORD AttachFatherLayer(DWORD layer, CUIWndBase* wnd);
    void UnAttachFather(CUIWndBase* wnd);
    void SetLayerToTop(DWORD layer);
    void SetLayerToBottom(DWORD layer);
    CUIWndBase* GetLayerTopWindow() const;
    void CloseAllWindow();
    void SetAllWindowState(int active);
    void DisableAllWindow() { SetAllWindowState(0); }
    void EnbleAllWindow() { SetAllWindowState(1); }
    // The open windows (layer roots, then their attached windows, layers 1 on) into `out`,
    // at most `capacity` of them; returns how many were written.
    int BackCurOpenWnd(CUIWndBase** out, int capacity) const;
    void PutToOpenWindow(CUIWndBase* wnd);
    void PutToCloseWindow(CUIWndBase* wnd);
    int IsMouseOnWindow(const char* name) const;
    int IsMouseOnWindow(CUIWndBase* wnd) const;
    DWORD GetLayerCount() const { return m_dwLayerCount; }
    CUIWndBase* GetLayerRoot(DWORD layer) const { return layer < kLayerSlots ? m_Layers[layer].pRoot : nullptr; }
    DWORD GetLayerAttachCount(DWORD layer) const { return layer < kLayerSlots ? m_Layers[layer].dwCount : 0; }
    CUIWndBase* GetLayerAttach(DWORD layer, DWORD i) const
    {
        return layer < kLayerSlots && i < kAttachSlots ? m_Layers[layer].pAttach[i] : nullptr;
    }
    void SetSortWindowState(int on) { m_bSortWindow = on; }

    // Hot keys, mouse hooks and lock windows.
    int AddHodKey(CUIWndBase* wnd, int a, int b, int c, DWORD key);
    void DelHodKey(CUIWndBase* wnd, DWORD key);
    CUIWndBase* GetHodKeyWnd(DWORD key) const { return key < kHotKeySlots ? m_HotKeys[key].pWnd : nullptr; }
    int AddMouseHook(CUIWndBase* wnd, ENUM_MESSAGE_TYPE type);
    void DelMouseHook(CUIWndBase* wnd);
    void LogicMouseHook();
    void BeginLockWnd();
    void EndLockWnd();
    void AddLockWnd(CUIWndBase* wnd);
    int IsHaveLockWnd() const;
    void LogicLockWnd(SMOUSEINFO& info);
    DWORD GetLockLevel() const { return m_dwLockLevel; }

    // Carried item and mouse pictures.
    void SetMousePic(DWORD texture, CTextureMng* mng, int x, int y, int width, int height, int texWidth, int texHeight);
    void InitItemMouseHotPic(DWORD picture);
    void AddHotPicToItemMouse(int pitch, int rows, DWORD* pixels);
    DWORD GetMouseIconWidth() const;
    DWORD GetMouseIconHeight() const;
    int IsPicOnMouse() const { return m_dwMousePic != 0; }
    DWORD GetMousePic() const { return m_dwMousePic; }
    // The texture the mouse picture was made from (0 for none); its owner releases it.
    DWORD GetMouseTexture() const { return m_dwMouseTexture; }
    void SetMouseTexture(DWORD texture) { m_dwMouseTexture = texture; }
    DWORD GetMouseItemID() const { return m_dwMouseItemID; }
    void SetMouseItemID(DWORD id) { m_dwMouseItemID = id; }
    int GetMouseIconType() const { return m_nMouseIconType; }
    void SetMouseIconType(int type) { m_nMouseIconType = type; }
    int GetSpotsHotX() const { return m_nHotX; }
    int GetSpotsHotY() const { return m_nHotY; }

    // Other members.
    CMsgHooker* GetChecker() const { return m_pChecker; }
    void SetChecker(CMsgHooker* checker) { m_pChecker = checker; }
    CMsgHooker* GetMouseInput() const { return m_pMouseInput; }
    void SetMouseInput(CMsgHooker* input) { m_pMouseInput = input; }
    CUIWndBase* GetCurVesselWnd() const { return m_pCurVesselWnd; }
    CUIWndBase* GetOldVesselWnd() const { return m_pOldVesselWnd; }
    CUIWndBase* GetLoadingWindow() const { return m_pLoadingWindow; }
    void SetLoadingWindow(CUIWndBase* window) { m_pLoadingWindow = window; }
    // Asks the next build of character select to end the loading screen; that build clears it.
    int IsEndLoadingAsked() const { return m_bEndLoading; }
    void SetEndLoadingAsked(int ask) { m_bEndLoading = ask; }
    int IsDragWndOldMouseState() const { return m_bDragAtMsg; }
    CUIWndBase* GetFocusDialog() const { return m_pFocusDialog; }
    LONG GetOldScreenMouseX() const { return m_OldInfo.x; }
    LONG GetOldScreenMouseY() const { return m_OldInfo.y; }
    SMOUSEINFO GetMouseInfo() const { return m_OldInfo; }
    int IsLogic() const { return m_bInLogic; }
    // Whether the last key-down went to a message box or a modal window alone: the screens
    // behind them (the modules that take the window's keys themselves) leave such a key alone.
    int IsKeyTakenByWindow() const { return m_bKeyTaken; }
    CUICtrlItemTootips* GetItemTootipsWnd() const { return m_pItemTips; }
    void ShowItemTootips(int show);
    SCallBackTips* GetCallBackTips() const { return m_pCallBackTips; }
    CUIMessageBoxDlg* GetMessageBoxDlg() const { return m_pMessageBoxDlg; }
    CUIWndBase* GetOldStateWnd(ENUM_UI_MOUSE_TYPE type) const
    {
        return type >= 0 && type < UI_MOUSE_TYPE_COUNT ? m_pStateWnd[type] : nullptr;
    }
    void SetPickItemWnd(CUIWndBase* wnd) { m_pPickItemWnd = wnd; }
    CUIWndBase* GetPickItemWnd() const { return m_pPickItemWnd; }
    DWORD GetDoubleClickTime() const { return m_dwDbClickTime; }
    DWORD GetCurFrameTick() const { return m_dwCurFrameTick; }
    int GetClickState() const { return m_nClickState; }
    // Where the last text tooltip was drawn: x, y, width, height.
    const int* GetTooltipBox() const { return m_TipsPos; }
    // Forgets a window that is being destroyed: its layer place, lock, hook and hot-key
    // entries and every pointer of the core to it, without calling the window.
    void ForgetWindow(CUIWndBase* wnd);
    // A press on wnd (a side window of home: its menu, its list) leaves the keyboard with an
    // edit box of home as a press on home itself does.
    void ShareKeyboard(CUIWndBase* wnd, CUIWndBase* home);

    // The UI frame clock: ticks in milliseconds of this frame and of the one before.
    DWORD m_dwCurFrameTick = 0;
    DWORD m_dwLastFrameTick = 0;

    // The debug text list RenderTestInfo draws, emptied by Build.
    inline static SUITestInfo s_textInfo;

    // The mouse record being dispatched.
    static SMOUSEINFO s_info;
    inline static CUICore* s_pUICore = nullptr;

private:
    struct SLayer
    {
        CUIWndBase* pRoot = nullptr;
        DWORD dwCount = 0;
        CUIWndBase* pAttach[kAttachSlots] = {};
    };
    struct SHotKey
    {
        int nValue[3] = {};
        DWORD dwKey = 0;
        CUIWndBase* pWnd = nullptr;
    };
    struct SLockLevel
    {
        DWORD dwCount = 0;
        CUIWndBase* pWnd[kLockSlots] = {};
    };

    // Mouse dispatch helpers.
    void TakeMouse(CUIWndBase* wnd, const SMOUSEINFO& info, LONG left, LONG top);
    void DispatchLayers(const SMOUSEINFO& info);
    void RedispatchMouse();
    void RedispatchAfterLogic();
    // Mouse messages: the record, the dispatch and the forwarding.
    void ReceiveMouseMsg(UINT message, int wParam, int lParam);
    void RecordClick(const SMOUSEINFO& info);
    // Dispatches the click (or double click) the analysis holds.
    void FirePendingClick();
    // A left press on an item cell let go elsewhere: the two clicks a person gives to carry the item there, one at
    // the press (taking it up) and one at the release (putting it down). 0 when it is no such drag.
    int FireItemDrag(const SMOUSEINFO& press, const SMOUSEINFO& release);
    void DispatchRecord(const SMOUSEINFO& info);
    // Keyboard messages.
    void ReceiveKeyMsg(UINT message, int wParam, int lParam);
    // The window that took a key becomes the current mouse window, unless the key closed it.
    void KeepKeyWindow(CUIWndBase* wnd);
    void GiveBackClickedEditBox(const SMOUSEINFO& info);
    void ForwardToMouseInput(UINT message, int wParam, int lParam);
    void ForwardToChecker(UINT message, int wParam, int lParam);
    void MoveLayerEntry(DWORD from, DWORD to);
    void RenumberLayer(DWORD layer);
    bool RemoveFromLayer(CUIWndBase* wnd, DWORD layer);
    // Drawing helpers.
    void RefreshTooltips();
    void RenderLayers();
    void RenderItemTips();
    void RenderTootips();

    CUIDriver* m_pDriver = nullptr;
    SLayer m_Layers[kLayerSlots];
    CUICoreTask* m_pTasks[kTaskSlots] = {};
    DWORD m_dwLayerCount = 1;
    DWORD m_dwTaskCount = 0;
    SMOUSEINFO m_OldInfo;
    DWORD m_dwMousePic = 0;
    DWORD m_dwMouseTexture = 0xFFFFFFFFu;  // none
    DWORD m_dwHotPic = 0;
    DWORD m_dwMouseItemID = 0xFFFFFFFFu;
    int m_nMouseIconType = 0;
    int m_nHotX = 0;
    int m_nHotY = 0;
    DWORD* m_pHotPixels = nullptr;
    DWORD m_dwHotWidth = 0;
    DWORD m_dwHotHeight = 0;
    SHotKey m_HotKeys[kHotKeySlots];
    int m_bDragAtMsg = 0;
    CUIWndBase* m_pHooks[kHookSlots] = {};
    DWORD m_dwHookCount = 0;
    int m_bSortWindow = 1;
    SCallBackTips* m_pCallBackTips = nullptr;
    CUICtrlItemTootips* m_pItemTips = nullptr;
    int m_bInLogic = 0;
    int m_bKeyTaken = 0;
    // A key pressed while no edit box had the keyboard, until it is released (0 none): its
    // characters, repeats included, are typed into no box that takes the keyboard meanwhile.
    int m_nUnboxedKey = 0;
    // A window opened or closed during a dispatch: the mouse is dispatched again after it.
    int m_bRedispatchAsked = 0;
    int m_bRedispatching = 0;
    // The press or click being dispatched went to a window (what lies under windows, the message
    // balls, does not take it).
    int m_bWindowTookRecord = 0;
    CUIWndBase* m_pStateWnd[UI_MOUSE_TYPE_COUNT] = {};
    CUIMessageBoxDlg* m_pMessageBoxDlg = nullptr;
    char16_t m_szCharBuffer[256] = {};
    char m_szPendingChar[3] = {};
    int m_nPendingChar = 0;
    SLockLevel m_LockLevels[kLockLevels];
    DWORD m_dwLockLevel = 0;
    CUIWndBase* m_pLoadingWindow = nullptr;
    int m_bEndLoading = 0;
    CUIWndBase* m_pOldVesselWnd = nullptr;
    CUIWndBase* m_pCurVesselWnd = nullptr;
    SMOUSEINFO m_ClickInfo[4];
    DWORD m_dwClickTime[4] = {};
    int m_nClickState = 0;
    DWORD m_dwClickDelay = kClickDelay;
    DWORD m_dwDbClickTime = 500;
    CMsgHooker* m_pChecker = nullptr;
    CMsgHooker* m_pMouseInput = nullptr;
    CUIWndBase* m_pPickItemWnd = nullptr;
    CUIWndBase* m_pFocusDialog = nullptr;
    // The edit box a held button took the keyboard from, and the menu or question box open at
    // that press: the keyboard goes back to it when the click stayed in its window or that one.
    CUIWndBase* m_pClickedEditBox = nullptr;
    CUIWndBase* m_pClickedMenu = nullptr;
    std::vector<std::pair<CUIWndBase*, CUIWndBase*>> m_SharedKeyboard;  // (side window, home)
    int m_nClickedPlace = -1;  // 1 the press lay in that window or menu, 0 elsewhere, -1 not seen yet
    CUICtrlFrame* m_pTipsFrame = nullptr;
    int m_TipsPos[4] = {};
};
