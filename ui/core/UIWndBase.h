#pragma once
// CUIWndBase: the root of every window of the interface. It holds the window's place in the
// window tree, its rectangle relative to its father, its state flags, kind, name, tooltips,
// sounds and layer, implements the per-window half of the mouse dispatch (mouse_on,
// mouse_out), and keeps the UI-wide window pointers as statics.

#include <cstdint>

#include "ui/core/MouseInfo.h"
#include "ui/text/UIEditString.h"
#include "win32/rect.h"
#include "win32/types.h"

struct UI_ITEM_TOOTIPS_DESC;
struct SCallBackTips;

// Which mouse events a window accepts (index into its message states).
enum ENUM_MESSAGE_TYPE : int32_t
{
    UI_MSG_MOUSEUP = 0,
    UI_MSG_MOUSEDOWN = 1,
    UI_MSG_CLICK = 2,
    UI_MSG_DBCLICK = 3,
    UI_MSG_MOUSEON = 4,
    UI_MSG_TYPE_COUNT = 5,
};

enum ENUM_WINDOW_POS_TYPE : int32_t
{
    UI_WNDPOS_CENTER = 0,
    UI_WNDPOS_TOPLEFT = 1,
    UI_WNDPOS_TOPRIGHT = 2,
};

// The kind of layer a window asks the UI core for.
enum ENUM_WINDOW_LAYER_TYPE : int32_t
{
    UI_LAYER_BOTTOM = 0,
    UI_LAYER_NORMAL = 1,
    UI_LAYER_TOP = 2,
};

enum ENUM_TOOTIPS_POS_TYPE : int32_t
{
    UI_TIPSPOS_0 = 0,
    UI_TIPSPOS_5 = 5,
};

// Window kinds (the style field).
inline constexpr DWORD UI_KIND_DIALOG = 17;
inline constexpr DWORD UI_KIND_MESSAGEBOX = 18;

struct UIRect
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    UIRect() = default;
    UIRect& operator=(const RECT& r)
    {
        left = r.left;
        right = r.right;
        top = r.top;
        bottom = r.bottom;
        return *this;
    }
    int Left() const { return left; }
    int Top() const { return top; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    int IsMouseOn(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
};

struct UIWndRect
{
    DWORD v[4] = {};
};

class CUIWndBase
{
public:
    CUIWndBase();
    CUIWndBase(const CUIWndBase& other);
    CUIWndBase& operator=(const CUIWndBase& other);
    virtual ~CUIWndBase();

    // Virtual operations, in slot order.
    virtual int InitCtrl(void* record, DWORD width, DWORD height) = 0;
    // Draws the window; (x, y) is its father's screen position.
    virtual void Render(LONG x, LONG y) = 0;
    virtual void DestroyWindow() = 0;
    virtual void UpdateTmplData(int) {}
    virtual void MouseIn(LONG, LONG) {}
    virtual void MouseOn(LONG, LONG, LONG) {}
    virtual void MouseOut() {}
    virtual void Click(DWORD, LONG, LONG) {}
    virtual void DbClick(DWORD, LONG, LONG) {}
    virtual void MouseDown(DWORD, LONG, LONG) {}
    virtual void MouseUp(DWORD, LONG, LONG) {}
    virtual void LogicChild(const SMOUSEINFO&) {}
    virtual void KeyDown(int a, int b, int c, int d);
    virtual void KeyDown(DWORD key);
    virtual int CallBackRefreshTips(CUIWndBase* wnd, SCallBackTips& tips);
    virtual void QueryPic() {}
    virtual void ReleasePic() {}
    virtual void HodKeyLogic() {}
    virtual void MouseHook(SMOUSEINFO) {}
    virtual void MoveWindowEvent(int, LONG, LONG) {}
    virtual void ReSetWindowSize(DWORD, DWORD) {}
    virtual void SetCaption(const char16_t*) {}
    virtual const char16_t* GetCaption() { return nullptr; }
    virtual void ShowWindow(int show);
    virtual int IsOnWindowEx(LONG px, LONG py);
    virtual void SetDialogModel(int) {}
    virtual int IsModelDialog() { return 0; }
    virtual void SetAcitveDropList(CUIWndBase*) {}
    virtual void SetSelRadioButton(CUIWndBase*) {}
    virtual int IsCanZoom() { return 0; }
    virtual int IsCanZoomX() { return 0; }
    virtual int IsCanZoomY() { return 0; }
    // The data word is pointer-wide: an edit box receives a wide-string pointer in it.
    virtual void SetWindowData(int, uintptr_t) {}
    virtual void ChangWindowSize(int) {}

    // Geometry.
    LONG GetX() const { return m_nX; }
    LONG GetY() const { return m_nY; }
    LONG Left() const { return m_nX; }
    LONG Top() const { return m_nY; }
    LONG Right() const { return m_nX + static_cast<LONG>(m_dwWidth); }
    LONG Bottom() const { return m_nY + static_cast<LONG>(m_dwHeight); }
    void GetWindowPosition(LONG& x, LONG& y) const
    {
        x = m_nX;
        y = m_nY;
    }
    void SetWindowPosition(LONG x, LONG y)
    {
        m_nX = x;
        m_nY = y;
    }
    void SetWindowPosition(ENUM_WINDOW_POS_TYPE type);
    DWORD GetWindowWidth() const { return m_dwWidth; }
    DWORD Width() const { return m_dwWidth; }
    DWORD GetWindowHeight() const { return m_dwHeight; }
    void GetWindowSize(DWORD& w, DWORD& h) const
    {
        w = m_dwWidth;
        h = m_dwHeight;
    }
    void SetWindowSize(DWORD w, DWORD h)
    {
        m_dwWidth = w;
        m_dwHeight = h;
    }

    // Tree and state.
    DWORD GetWindowHandle() const { return m_dwHandle; }
    DWORD GetFatherWindowHandle() const { return m_pFather ? m_pFather->m_dwHandle : 0; }
    CUIWndBase* GetFatherWnd() const { return m_pFather; }
    void SetFatherWnd(CUIWndBase* father);
    CUIWndBase* GetTopFatherWnd() const;
    void RegistryWindow() { m_dwHandle = ++s_dwWndNumb; }
    void UnRegistryWindow() { m_dwHandle = 0; }
    int IsRender() const { return m_bRender; }
    int IsActive() const { return m_bActive; }
    int IsDisableWindow() const { return m_bDisable; }
    void DisableWindow(int disable)
    {
        m_bDisable = disable;
        m_bActive = !disable;
    }
    int IsQuery() const { return m_bQuery; }
    void SetRenderState(int on) { m_bRender = on; }
    void SetWindowActive(int on) { m_bActive = on; }
    DWORD GetWndStyle() const { return m_dwStyle; }
    void SetWndStyle(DWORD style) { m_dwStyle = style; }
    int IsWindowStyle(DWORD kind) const { return m_dwStyle == kind; }
    int IsButton() const { return m_dwStyle == 1 || m_dwStyle == 3 || m_dwStyle == 4 || m_dwStyle == 15; }
    int IsCheckBox() const { return m_dwStyle == 3; }
    int IsRadioButton() const { return m_dwStyle == 4; }
    int IsLabelButton() const { return m_dwStyle == 15; }
    int IsSpinBar() const { return m_dwStyle == 5; }
    int IsListBox() const { return m_dwStyle == 6; }
    int IsDropList() const { return m_dwStyle == 7; }
    int IsProgress() const { return m_dwStyle == 8; }
    int IsScrollBar() const { return m_dwStyle == 9 || m_dwStyle == 10; }
    int IsLabel() const { return m_dwStyle == 11 || m_dwStyle == 12; }
    int IsPic() const { return m_dwStyle == 12; }
    int IsEditBox() const { return m_dwStyle == 13; }
    int IsGrid() const { return m_dwStyle == 14; }
    int IsFrame() const { return m_dwStyle == 16; }
    int IsDialog() const { return m_dwStyle == UI_KIND_DIALOG; }
    int IsMessageBox() const { return m_dwStyle == UI_KIND_MESSAGEBOX; }

    // Moving.
    void LockX(LONG min, LONG max);
    void LockY(LONG min, LONG max);
    void UnLockX();
    void UnLockY();
    int IsLockX() const { return m_bMoveX; }
    int IsLoackY() const { return m_bMoveY; }
    void MoveWindow(LONG dx, LONG dy);

    // Coordinates.
    void GetScreenPosition(LONG& x, LONG& y) const;
    void WindowToScreen(LONG& x, LONG& y) const;
    void ScreenToWindow(LONG& x, LONG& y) const;
    void ScreenToFatherWindow(LONG& x, LONG& y) const;
    void ChildToFather(LONG& x, LONG& y) const;
    void FatherToChild(LONG& x, LONG& y) const;
    int IsOnWindow(LONG px, LONG py);
    int IsOutWindow() const;
    int IsFront(const CUIWndBase* w) const { return w && (m_nY < w->m_nY || m_nX < w->m_nX); }
    int operator>(const CUIWndBase* w) const { return !w || (m_nY >= w->m_nY && m_nX >= w->m_nX); }

    // Name.
    const char* GetWindowName() const { return m_szName; }
    int IsWindowName(const char* name) const;
    void SetWindowName(const char* name);

    // Tooltips.
    ENUM_TOOTIPS_POS_TYPE GetTootipsType() const { return m_eTipsPosType; }
    void SetTootipsType(ENUM_TOOTIPS_POS_TYPE type) { m_eTipsPosType = type; }
    UI_ITEM_TOOTIPS_DESC* GetItemTips() const { return m_pItemTips; }
    void SetItemTipsPoint(UI_ITEM_TOOTIPS_DESC* desc) { m_pItemTips = desc; }
    UI_ITEM_TOOTIPS_DESC* GetRightItemTips() const { return m_pRightItemTips; }
    void SetRightItemTipsPoint(UI_ITEM_TOOTIPS_DESC* desc) { m_pRightItemTips = desc; }
    UI_ITEM_TOOTIPS_DESC* GetSecItemTips() const { return m_pSecItemTips; }
    void SetItemTips(const char16_t* text);
    void SetItemTips(const UI_ITEM_TOOTIPS_DESC* desc, ENUM_TOOTIPS_POS_TYPE type);
    void SetRightItemTips(const char16_t* text);
    void SetRightItemTips(const UI_ITEM_TOOTIPS_DESC* desc, ENUM_TOOTIPS_POS_TYPE type);
    void SetSecItemTips(const char16_t* text);
    void SetSecItemTips(const UI_ITEM_TOOTIPS_DESC* desc, ENUM_TOOTIPS_POS_TYPE type);
    void SetItemIipsRect(int x, int y, int w, int h, ENUM_TOOTIPS_POS_TYPE type);
    void SetRightItemIipsRect(int x, int y, int w, int h, ENUM_TOOTIPS_POS_TYPE type);
    static void StringToItemTips(const char16_t* text, UI_ITEM_TOOTIPS_DESC& desc);
    const CUIEditString& GetTootips() const { return m_strTips; }
    void SetTootips(const char16_t* text);
    void SetTootips(const CUIEditString& text) { SetTootips(text.GetString()); }
    void SetTootipsState(int on) { m_bTipsState = on; }
    int GetTootipsState() const { return m_bTipsState; }
    void SetTootipsRenderState(int a, int b)
    {
        m_nTipsRenderState[1] = b;
        m_nTipsRenderState[0] = a;
    }
    DWORD GetTootipsWidth() const { return m_dwTipsWidth; }
    DWORD GetTootipsHeight() const { return m_dwTipsHeight; }
    void SetTipsOffsetPos(int x, int y)
    {
        m_nTipsOffsetX = x;
        m_nTipsOffsetY = y;
    }
    void GetTipsOffsetPos(int& x, int& y) const
    {
        x = m_nTipsOffsetX;
        y = m_nTipsOffsetY;
    }
    int IsManuTipsPosOffset() const { return m_bManuTipsOffset; }
    void SetManuTipsPosOffset(int on) { m_bManuTipsOffset = on; }

    // Focus, messages, sounds and other single fields.
    DWORD GetWindowFocus() const { return m_dwFocus; }
    void SetWindowFocus(DWORD handle) { m_dwFocus = handle; }
    void SetSelfToFatherFocus();
    void SetMessageState(ENUM_MESSAGE_TYPE type, int on)
    {
        if (type >= 0 && type < UI_MSG_TYPE_COUNT) m_bMsgState[type] = on;
    }
    int GetMessageState(ENUM_MESSAGE_TYPE type) const
    {
        return type >= 0 && type < UI_MSG_TYPE_COUNT ? m_bMsgState[type] : 0;
    }
    void SetWndBackColor(DWORD color) { m_dwBackColor = color; }
    DWORD GetWndBackColor() const { return m_dwBackColor; }
    int IsCanSortWnd() const { return m_bSortWnd; }
    void SetSortWndFlag(int on) { m_bSortWnd = on; }
    void SetKeenVoiceID(int id) { m_nKeenVoice = id; }
    int GetKeenVoiceID() const { return m_nKeenVoice; }
    void SetClickVoiceID(int id) { m_nClickVoice = id; }
    int GetClickVoiceID() const { return m_nClickVoice; }
    void SetMouseID(int id) { m_nMouseID = id; }
    int GetMouseID() const { return m_nMouseID; }
    void SetIndexInFather(int index) { m_nIndexInFather = index; }
    int GetIndexInFather() const { return m_nIndexInFather; }
    void SetBasePlusData(DWORD data) { m_dwBasePlusData = data; }
    DWORD GetBasePlusData() const { return m_dwBasePlusData; }
    int IsFillScreen() const { return m_bFillScreen; }
    void SetFillScreenFlag(int on) { m_bFillScreen = on; }
    void SetTmplData(uintptr_t data) { m_TmplData = data; }
    uintptr_t GetTmplData() const { return m_TmplData; }
    void SetPlainHitTest(int on) { m_bPlainHitTest = on; }
    int IsPlainHitTest() const { return m_bPlainHitTest; }
    DWORD GetHodKey() const { return m_dwHodKey; }

    // Layers of the UI core.
    DWORD GetWindowLayer() const { return m_dwLayer; }
    void SetUICoreLayer(DWORD layer)
    {
        if (m_dwLayer) m_dwLayer = layer;
    }
    // For the core: the layer number a window records on attaching (0 after a refusal).
    void SetUICoreLayerForce(DWORD layer) { m_dwLayer = layer; }
    void SetUICoreLayerType(ENUM_WINDOW_LAYER_TYPE type) { m_eLayerType = type; }
    ENUM_WINDOW_LAYER_TYPE GetUICoreLayerType() const { return m_eLayerType; }
    void AddToLayer();
    void AttachFatherLayer();
    void DelFromLayer();
    void SetTopWindow(CUIWndBase* w);
    void SetWindowToTop() { SetTopWindow(this); }
    void SetBottomWindow(CUIWndBase* w);
    void SetWindowToBotton() { SetBottomWindow(this); }

    // Hot keys and mouse hooks of the UI core.
    int AddHodKey(int a, int b, int c, DWORD id);
    void DelHodKey();
    int AddMouseHook(ENUM_MESSAGE_TYPE type);
    void DelMouseHook();

    // The per-window mouse dispatch.
    void mouse_on(const SMOUSEINFO& m);
    void mouse_out();

    // Statics.
    static CUIWndBase* GetScreenFocus() { return s_pCurScreenFocus; }
    static void SetScreenFocus(CUIWndBase* w) { s_pCurScreenFocus = w; }
    static CUIWndBase* GetScreenOldFocus() { return s_pOldScreenFocus; }
    static void SetScreenOldFocus(CUIWndBase* w) { s_pOldScreenFocus = w; }
    static CUIWndBase* GetCaptureWnd() { return s_pLockWnd; }
    static void SetCapture(CUIWndBase* w) { s_pLockWnd = w; }
    static CUIWndBase* GetDragWnd() { return s_pDragWnd; }
    static void SetDragWnd(CUIWndBase* w) { s_pDragWnd = w; }
    static int IsMouseOnWindow() { return s_bIsMouseOnWnd; }
    static void SetMouseOnWindow(int on) { s_bIsMouseOnWnd = on; }
    static CUIWndBase* GetCurEditBox() { return s_pEditBox; }
    static void SetCurEditBox(CUIWndBase* w) { s_pEditBox = w; }
    static CUIWndBase* GetKeyFocusWnd() { return s_pKeyFocusWnd; }
    static void SetKeyFocusWnd(CUIWndBase* w) { s_pKeyFocusWnd = w; }
    static int IsClickWnd() { return s_bIsClickWnd; }
    static CUIWndBase* GetTopWindow() { return s_pTopWnd; }
    static CUIWndBase* GetBottomWindow() { return s_pBottomWnd; }
    static CUIWndBase* GetMessageBox() { return s_pMessageBox; }
    static void SetMessageBox(CUIWndBase* w) { s_pMessageBox = w; }
    static int GetSenceMouseID() { return s_nSenceMouseID; }
    static void SetSenceMouseID(int id) { s_nSenceMouseID = id; }
    static int GetViewTransformState() { return s_bCanTransformView; }
    static void SetViewTransformState(int on) { s_bCanTransformView = on; }
    static CUIWndBase* GetCurMouseWnd() { return s_pCurMouseWnd; }
    static void SetCurMouseWnd(CUIWndBase* w) { s_pCurMouseWnd = w; }
    static void SetGameExit(int exit) { s_bIsExitGame = exit; }
    static CUIWndBase* GetModelWnd() { return s_pModelWnd; }
    static void SetModelWnd(CUIWndBase* w) { s_pModelWnd = w; }
    static CUIWndBase* GetCurMenu() { return s_pMenu; }
    static void SetCurMenu(CUIWndBase* w) { s_pMenu = w; }
    static CUIWndBase* GetInlayWnd() { return s_pInlayWnd; }
    static void SetInlayWnd(CUIWndBase* w) { s_pInlayWnd = w; }
    static int IsInvalidShortKey() { return s_bInvalidShortKey; }
    static void InvalidShortKey(int on) { s_bInvalidShortKey = on; }
    static CUIWndBase* GetTooltipsWnd() { return s_pTooltipsWnd; }
    static void SetTooltipsWnd(CUIWndBase* w) { s_pTooltipsWnd = w; }
    static int GetDefTooltipsCharGap();
    static void SetDefTooltipsCharGap(int gap) { s_nDefTipsCharGap = gap; }
    static int GetDefTooltipsLineGap() { return s_nDefTipsLineGap; }
    static void SetDefTooltipsLineGap(int gap) { s_nDefTipsLineGap = gap; }
    static int IsHaveModelWnd();
    static void ClearGloblePointer();

    static CUIWndBase* s_pCurScreenFocus;
    static CUIWndBase* s_pOldScreenFocus;
    static DWORD s_dwWndNumb;
    static CUIWndBase* s_pLockWnd;
    static CUIWndBase* s_pDragWnd;
    static int s_bIsMouseOnWnd;
    static CUIWndBase* s_pEditBox;
    static CUIWndBase* s_pKeyFocusWnd;
    static int s_bIsClickWnd;
    static CUIWndBase* s_pTopWnd;
    static CUIWndBase* s_pBottomWnd;
    static CUIWndBase* s_pMessageBox;
    static int s_nModelWndNumb;
    static int s_bCanTransformView;
    static CUIWndBase* s_pCurMouseWnd;
    static int s_bIsExitGame;
    static CUIWndBase* s_pModelWnd;
    static CUIWndBase* s_pMenu;
    static CUIWndBase* s_pInlayWnd;
    static int s_bInvalidShortKey;
    static CUIWndBase* s_pTooltipsWnd;
    static int s_nSenceMouseID;
    static int s_nDefTipsCharGap;
    static int s_nDefTipsLineGap;
    // Tick of the last keen voice of any window; keen voices come at most one per 200 ms.
    static DWORD s_dwLastKeenVoiceTick;

protected:
    // Helpers of the mouse dispatch, on the window and then on its father (moved position).
    void PlayKeenVoice();
    void CopyFields(const CUIWndBase& other);
    void FreeItemTips();

    uintptr_t m_TmplData = 0;  // pointer-wide: the control container stores a record pointer
    int m_bPlainHitTest = 1;
    LONG m_nX = 0;
    LONG m_nY = 0;
    DWORD m_dwWidth = 0;
    DWORD m_dwHeight = 0;
    DWORD m_dwHandle = 0;
    int m_bRender = 1;
    int m_bActive = 1;
    int m_bDisable = 0;
    int m_bQuery = 0;
    DWORD m_dwStyle = static_cast<DWORD>(-1);
    int m_bMoveX = 0;
    int m_bMoveY = 0;
    LONG m_nMinX = 0, m_nMaxX = 0, m_nMinY = 0, m_nMaxY = 0;
    ENUM_TOOTIPS_POS_TYPE m_eTipsPosType = UI_TIPSPOS_0;
    UI_ITEM_TOOTIPS_DESC* m_pItemTips = nullptr;
    UI_ITEM_TOOTIPS_DESC* m_pRightItemTips = nullptr;
    UI_ITEM_TOOTIPS_DESC* m_pOwnItemTips = nullptr;
    UI_ITEM_TOOTIPS_DESC* m_pOwnRightItemTips = nullptr;
    UI_ITEM_TOOTIPS_DESC* m_pSecItemTips = nullptr;
    UI_ITEM_TOOTIPS_DESC* m_pOwnSecItemTips = nullptr;
    CUIEditString m_strTips;
    DWORD m_dwTipsWidth = 0;
    DWORD m_dwTipsHeight = 0;
    int m_nTipsRenderState[2] = {1, 1};
    CUIWndBase* m_pFather = nullptr;
    DWORD m_dwFocus = 0;
    char m_szName[32] = {};
    int m_bMsgState[UI_MSG_TYPE_COUNT] = {1, 1, 1, 1, 1};
    DWORD m_dwHodKey = static_cast<DWORD>(-1);
    int m_bTipsState = 1;
    DWORD m_dwBackColor = 0;
    int m_nKeenVoice = -1;
    int m_nClickVoice = -1;
    int m_nMouseID = -1;
    int m_nIndexInFather = -1;
    int m_bFillScreen = 1;
    int m_bSortWnd = 1;
    DWORD m_dwBasePlusData = static_cast<DWORD>(-1);
    int m_nTipsOffsetX = 0;
    int m_nTipsOffsetY = 0;
    int m_bManuTipsOffset = 0;
    DWORD m_dwLayer = 0;
    ENUM_WINDOW_LAYER_TYPE m_eLayerType = UI_LAYER_NORMAL;
};
