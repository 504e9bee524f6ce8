#pragma once
// CUIWndDialog: a window that owns a numbered list of child controls built from a named
// layout of the layout file. Children are reached by number through typed getters that never
// return null; a dialog hands the mouse to the child under it, draws its background, children
// and caption, can be rebuilt from another layout keeping the controls both share, stretches
// its children when resized and can be dragged within the screen. ctrlWndDialogEvent is the
// interface through which the program hears of its dialogs' mouse events.

#include <cstdint>
#include <vector>

#include "ui/core/UIWndBase.h"
#include "ui/text/SortArray.h"
#include "ui/text/UIEditString.h"

class CUICtrlButton;
class CUICtrlCheckBox;
class CUICtrlDropList;
class CUICtrlEditBox;
class CUICtrlFrame;
class CUICtrlGrid;
class CUICtrlLabel;
class CUICtrlLabelButton;
class CUICtrlLine;
class CUICtrlListBox;
class CUICtrlPic;
class CUICtrlProgressBar;
class CUICtrlRadioButton;
class CUICtrlScrollBar;
class CUICtrlSpinBar;

class ctrlWndDialogEvent
{
public:
    virtual ~ctrlWndDialogEvent() = default;
    virtual void Click_Ex(DWORD, int, DWORD) {}
    virtual void DBClick_Ex(DWORD dialog, int child, DWORD button)
    {
        Click_Ex(dialog, child, button);
        Click_Ex(dialog, child, button);
    }
    virtual void MouseOn_Ex(DWORD, int) {}
    virtual void MouseOut_Ex(DWORD, int) {}
    virtual void MouseIn_Ex(DWORD, int) {}
    virtual void MouseDown_Ex(DWORD, int) {}
    virtual void MouseUp_Ex(DWORD, int) {}
};

// A window kept over by ReloadUI; the dialog deletes it when owned.
struct SUIWndNode
{
    CUIWndBase* pWnd = nullptr;
    int bOwned = 0;
};

class CUIWndDialog : public CUIWndBase
{
public:
    static constexpr DWORD kDefaultOpenVoice = 583;
    static constexpr int kScreenMargin = 20;

    CUIWndDialog();
    ~CUIWndDialog() override;
    // A dialog owns its children: copying one would share them.
    CUIWndDialog(const CUIWndDialog&) = delete;
    CUIWndDialog& operator=(const CUIWndDialog&) = delete;

    // Window operations.
    int InitCtrl(void*, DWORD, DWORD) override { return 1; }
    void Render(LONG x, LONG y) override;
    void DestroyWindow() override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override;
    void MouseDown(DWORD button, LONG x, LONG y) override;
    void MouseUp(DWORD button, LONG x, LONG y) override;
    void LogicChild(const SMOUSEINFO& m) override;
    int CallBackRefreshTips(CUIWndBase* wnd, SCallBackTips& tips) override;
    void QueryPic() override;
    void ReleasePic() override;
    void ReSetWindowSize(DWORD w, DWORD h) override;
    void SetCaption(const char16_t* text) override;
    const char16_t* GetCaption() override { return m_strCaption.GetString(); }
    void ShowWindow(int show) override;
    void SetDialogModel(int modal) override { m_bModal = modal; }
    int IsModelDialog() override { return m_bModal; }
    void SetAcitveDropList(CUIWndBase* wnd) override { m_pActiveDropList = wnd; }
    void SetSelRadioButton(CUIWndBase* wnd) override { m_pSelRadioButton = wnd; }
    // The edit box (child number, -1 none) that takes the keyboard each time the dialog shows.
    void SetShowEditBox(int child) { m_nShowEditBox = child; }
    // New operations of the dialog.
    virtual void ClealLogicData() {}
    virtual CUIWndBase* NewWndBase(DWORD kind, int number);
    virtual void VersionCtrl() {}

    // Building.
    int InitUIWindow(const char* name, DWORD = 0, DWORD = 0);
    int ReloadUI(const char* name);

    // Children.
    CUIWndBase* GetSafeChildWnd(DWORD number, DWORD kind);
    CUICtrlButton& GetButton(DWORD number);
    CUICtrlLine& GetLine(DWORD number);
    CUICtrlCheckBox& GetCheckBox(DWORD number);
    CUICtrlRadioButton& GetRadioButton(DWORD number);
    CUICtrlLabelButton& GetLabelButton(DWORD number);
    CUICtrlProgressBar& GetProgressBar(DWORD number);
    CUICtrlListBox& GetListBox(DWORD number);
    CUICtrlDropList& GetDropList(DWORD number);
    CUICtrlSpinBar& GetSpinBar(DWORD number);
    CUICtrlScrollBar& GetScrollBar(DWORD number);
    CUICtrlEditBox& GetEditBox(DWORD number);
    CUICtrlGrid& GetGrid(DWORD number);
    CUICtrlFrame& GetFrame(DWORD number);
    CUICtrlLabel& GetLabel(DWORD number);
    CUICtrlPic& GetStaticPic(DWORD number);
    CUIWndBase* FindWnd(int start, DWORD kind) const;
    void SetChildWnd(DWORD number, CUIWndBase* wnd);
    void SwapChildIndex(int a, int b);
    int IsActiveChildWnd(int number) const;
    DWORD GetChildWndStyle(DWORD number) const;
    void SetChildWndRenderState(int show);
    void SetChildWndRenderState(int number, int show);
    void SetChildWndActiveState(int number, int active);
    void SetChildWndBackColor(DWORD number, DWORD color);
    void SetChildWndCaption(DWORD number, const char16_t* text);
    void SetWindowBkColor(DWORD rgb, DWORD alpha) { m_dwBackColor = (alpha << 24) | rgb; }
    void ChangeAllChildFather(CUIWndBase* wnd);
    void MoveAllChild(int dx, int dy);
    void RegistryAndActiveChild(int start, int count);
    int GetFirstActiveChild(LONG x, LONG y);
    int ForceLogicChild(const SMOUSEINFO& m, int number);
    int ForceRenderChild(LONG x, LONG y, int number);
    void SetScreenMoveRange();
    CUIWndBase* GetChild(int number) const
    {
        if (number >= 0 && number < m_nChildCount) return m_ppChild[number];
        NoteMissingChild(number, 0);
        return nullptr;
    }
    // Logs, once for each number, a child the code reads that the dialog's layout lacks or holds
    // of another kind than `kind` (0: any kind); only once the dialog was built from a layout
    // of its name (a dialog without one logged that when it was built).
    void NoteMissingChild(int number, DWORD kind) const;
    int IsChildOwned(int number) const
    {
        return number >= 0 && number < m_nChildCount && m_pNotOwned && !m_pNotOwned[number];
    }
    int GetReloadPoolCount() const { return m_pReloadPool ? m_pReloadPool->m_nCount : 0; }

    // Single fields.
    void AttachDialogEvent(ctrlWndDialogEvent* event) { m_pDialogEvent = event; }
    void SetOpenVoice(DWORD voice) { m_dwOpenVoice = voice; }
    DWORD GetOpenVoiceID() const { return m_dwOpenVoice; }
    void SetDialogLevel(DWORD level) { m_dwDialogLevel = level; }
    DWORD GetDialogLevel() const { return m_dwDialogLevel; }
    void SetAlphaFillFlag(int on) { m_bAlphaFill = on; }
    void SetFillSize(DWORD w, DWORD h)
    {
        m_dwFillWidth = w;
        m_dwFillHeight = h;
    }
    void GetFillSize(DWORD& w, DWORD& h) const
    {
        w = m_dwFillWidth;
        h = m_dwFillHeight;
    }
    void SetFillOffset(int x, int y)
    {
        m_nFillOffsetX = x;
        m_nFillOffsetY = y;
    }
    void GetFillOffset(int& x, int& y) const
    {
        x = m_nFillOffsetX;
        y = m_nFillOffsetY;
    }
    void SetCaptionColor(DWORD color, DWORD back)
    {
        m_dwCaptionColor = color;
        m_dwCaptionBkColor = back;
    }
    void SetCaptionOffset(int x, int y)
    {
        m_nCaptionOffsetX = x;
        m_nCaptionOffsetY = y;
    }
    int GetChildNumb() const { return m_nChildCount; }
    int GetActiveChildWndIndex() const { return m_nActiveChild; }
    DWORD GetActiveHandle() const { return m_dwActiveHandle; }
    DWORD GetFocusHandle() const { return m_dwFocus; }
    int IsInitSucceed() const { return m_bInitSucceed; }
    int IsBuild() const { return m_bBuilt; }
    CUIWndBase* GetActiveDropList() const { return m_pActiveDropList; }

protected:
    // The shared dummy of a kind's control class.
    static CUIWndBase* GetDefaultCtrl(DWORD kind);

private:
    // Creates and sets up the control of record i; null when none could be made.
    CUIWndBase* BuildChild(const struct SUICtrlRecord& rec, int i, bool fromLayout);
    void FreeChildren(bool destroy);
    bool AllocChildren(int count);
    void DeliverChildMouse(CUIWndBase* child, const SMOUSEINFO& m);
    void FillChild(CUIWndBase* child, LONG x, LONG y);
    static int CompareNodes(const SUIWndNode* a, const SUIWndNode* b);
    static void SwapNodes(SUIWndNode* a, SUIWndNode* b, SUIWndNode* temp);
    // Notes whether a layout of the name was found (index `found`), logging its absence.
    void NoteLayout(const char* name, int found);

    int m_bModal = 0;
    int m_nShowEditBox = -1;
    int m_nChildCount = 0;
    CUIWndBase** m_ppChild = nullptr;
    int m_bAlphaFill = 1;
    DWORD m_dwFillWidth = 0;
    DWORD m_dwFillHeight = 0;
    int m_nFillOffsetX = 0;
    int m_nFillOffsetY = 0;
    int* m_pNotOwned = nullptr;
    int m_bInitSucceed = 1;
    CUIWndBase* m_pMouseChild = nullptr;
    CUIWndBase* m_pActiveDropList = nullptr;
    CSortArray<SUIWndNode>* m_pReloadPool = nullptr;
    int m_nActiveChild = -1;
    int m_nBuildingIndex = 0;
    DWORD m_dwDialogLevel = 0;
    DWORD m_dwOpenVoice = kDefaultOpenVoice;
    CUIEditString m_strCaption;
    int m_nCaptionWidth = 0;
    int m_nCaptionOffsetY = 3;
    int m_nCaptionOffsetX = 0;
    DWORD m_dwCaptionColor = 0xFFE7CD7Eu;
    DWORD m_dwCaptionBkColor = 0;
    int m_bBuilt = 0;
    // The dialog was built from a layout found under its name; the child numbers whose
    // absence was logged.
    int m_bLayoutFound = 0;
    mutable std::vector<int> m_MissLogged;
    int* m_pResizeBase = nullptr;  // x, y, width, height of each child
    int m_nResizeCount = 0;
    DWORD m_dwBaseWidth = 0;
    DWORD m_dwBaseHeight = 0;
    DWORD m_dwBaseFillWidth = 0;
    DWORD m_dwBaseFillHeight = 0;
    CUIWndBase* m_pSelRadioButton = nullptr;
    DWORD m_dwActiveHandle = 0;
    ctrlWndDialogEvent* m_pDialogEvent = nullptr;
};
