#pragma once
// CNUICtrlListBoxEx: a vertical list whose rows are whole dialogs. Pooled rows: a handful of dialogs built from one
// layout are re-filled by the owner (UpdataListBox, ClearListItem) for whichever items are visible. Own rows: each
// item carries a dialog of the owner, which the list only places, clips, draws and feeds the mouse.

#include "ui/controls/UICtrlLabel.h"
#include "ui/core/UIWndDialog.h"
#include "ui/text/SortArray.h"

class CUICtrlScrollBar;

class ctrlListBoxExEvent : public ctrlWndDialogEvent
{
public:
    virtual void UpdataListBox(DWORD, CUIWndDialog*, int) {}
    virtual void ClearListItem(DWORD, CUIWndDialog*) {}
    virtual void OnChangeSel(int, int) {}
    virtual CUIWndDialog* NewDialog(CUIWndBase* list, const char* name);
    virtual void DelDialog(CUIWndDialog* dialog);
    virtual void ChanageListBoxExScrollBar() {}
};

// One item: its own dialog (null for a pooled item), its place in the item column and whether it shows.
struct SListBoxExItem
{
    CUIWndDialog* pDialog = nullptr;
    int left = 0, top = 0, right = 0, bottom = 0;
    int bVisible = 1;
};

class CNUICtrlListBoxEx : public CUICtrlLabel
{
public:
    static constexpr int kLeastRowSize = 30;

    CNUICtrlListBoxEx();
    // The pooled dialogs belong to one list: it is not copied.
    CNUICtrlListBoxEx(const CNUICtrlListBoxEx&) = delete;
    CNUICtrlListBoxEx& operator=(const CNUICtrlListBoxEx&) = delete;
    ~CNUICtrlListBoxEx() override;

    int InitCtrl(void* record, DWORD width, DWORD height) override;
    void Render(LONG x, LONG y) override;
    void DestroyWindow() override {}
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override {}
    void MouseIn(LONG, LONG) override {}
    void Click(DWORD, LONG, LONG) override {}
    void DbClick(DWORD, LONG, LONG) override {}
    void MouseDown(DWORD, LONG, LONG) override {}
    void MouseUp(DWORD, LONG, LONG) override {}
    void LogicChild(const SMOUSEINFO& m) override;
    void QueryPic() override;
    void ReleasePic() override;
    void ChanageScrollBar() override;

    void AttachListBoxEvent(ctrlListBoxExEvent* event);
    void AttachScrollBar(CUICtrlScrollBar* bar);
    void AttachDialog(const char* name);
    void ReAttachDialog(const char* name);
    void ClearDefDialog();
    int AddWindowToList(int refresh, CUIWndDialog* dialog);
    void ResetListItemNumb(int n, int refresh);
    void Empty();
    void RefreshShowDialog();
    void RefreshItem(int index);
    void RefreshAllDialog();
    void RefreshChildrenAndScrollBar(int from, int refresh);
    void SetLineGap(int gap);
    void SetItemVisible(int index, int visible)
    {
        if (IsItem(index)) m_Items.GetAt(index)->bVisible = visible;
    }
    int IsItemVisible(int index) const { return IsItem(index) ? m_Items.GetAt(index)->bVisible : 0; }
    void SetCurSel(int index) { m_nCurSel = IsItem(index) ? index : -1; }
    int GetCurSel() const { return m_nCurSel; }
    int GetKeenIndex() const { return m_nKeenIndex; }
    int GetHideHeight() const { return m_nHideHeight; }
    int GetFirstShowLine() const { return m_nFirstShowLine; }
    int GetLineGap() const { return m_nLineGap; }
    int GetCount() const { return m_Items.m_nCount; }
    int IsEmpty() const { return m_Items.m_nCount == 0; }
    void SetIfStep(int on) { m_bStep = on; }
    void EnableClip(int on) { m_bClip = on; }
    void SetFirstShowLine(int line);
    void SetHideHeight(int h);
    int WindowToItem(int x, int y) const;
    CUIWndDialog* GetItemDialog(int index) const;
    int GetItemWindowPos(int index, int& x, int& y) const;
    int IsShowItem(int index) const;
    int IsValidItem(int index) const { return !IsItem(index); }
    int GetTotalHeight() const;
    int GetDefDialogWidth() const;
    int GetDefDialogHeight() const;
    CUIWndDialog* GetDialogByHandle(DWORD handle) const;
    void DragToEnd(int index);
    CUIWndDialog* GetDefaultDialog(int index) const
    {
        return index >= 0 && index < m_Pool.m_nCount ? *m_Pool.GetAt(index) : nullptr;
    }
    int GetDefaultDialogNumb() const { return m_Pool.m_nCount; }
    const SListBoxExItem* GetItem(int index) const { return IsItem(index) ? m_Items.GetAt(index) : nullptr; }

protected:
    int IsItem(int index) const { return index >= 0 && index < m_Items.m_nCount; }
    void UpdateScrollRange();
    CUIWndDialog* NewPoolDialog(const char* name);
    void Press(const SMOUSEINFO& m, int item);

    CSortArray<CUIWndDialog*> m_Pool;
    CSortArray<SListBoxExItem> m_Items;
    CUICtrlScrollBar* m_pListScrollBar = nullptr;
    ctrlListBoxExEvent* m_pListEvent = nullptr;
    int m_nHideHeight = 0;
    int m_nFirstShowLine = 0;
    int m_nLineGap = 0;
    int m_nKeenIndex = -1;
    int m_nCurSel = -1;
    int m_bStep = 1;
    int m_bClip = 1;
};
