#pragma once
// CUICtrlRadioButton: a check box chained into a group of which one is selected; selecting one deselects the rest
// and makes the dialog draw it on top. Tabs number the buttons of a group so that they can be selected, shown,
// hidden and cycled. CUICtrlRadioButtonEx adds a page (a dialog or any window) drawn and hit only while selected.

#include "ui/controls/UICtrlCheckBox.h"
#include "ui/core/UIWndDialog.h"

class CUICtrlRadioButton : public CUICtrlCheckBox
{
public:
    CUICtrlRadioButton() { m_nClickVoice = 606; }

    void MouseOn(LONG, LONG, LONG) override {}
    void MouseOut() override {}
    void MouseDown(DWORD, LONG, LONG) override {}
    void MouseUp(DWORD, LONG, LONG) override {}
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override { Click(button, x, y); }

    // Inserts other directly after this button when both are radio buttons.
    void AddChild(CUICtrlRadioButton* other);
    void SetParent(CUICtrlRadioButton* other) { AddChild(other); }
    // Dissolves the whole group.
    void UnAttach();
    void SetCurState(int state);
    CUICtrlRadioButton* FindRadioButtonByTab(int tab);
    int ActiveTab(int tab);
    CUICtrlRadioButton* GetActiveButton();
    CUICtrlRadioButton* GetHead();
    CUICtrlRadioButton* GetEnd();
    int GetNextActiveTab(int tab);
    int GetLastActiveTab(int tab);
    void ShowTab(int tab, int show);
    void SetTab(int tab) { m_nTab = tab; }
    int GetTab() const { return m_nTab; }
    void SetGroup(int group) { m_nGroup = group > 15 ? 15 : group; }
    int GetGroup() const { return m_nGroup; }
    CUICtrlRadioButton* GetPrevious() const { return m_pPrevious; }
    CUICtrlRadioButton* GetNext() const { return m_pNext; }
    void SwapToBottom();

protected:
    void SortAttachButton();
    // The group in walking order: those before this one toward the head, then this one and those after it.
    void CollectGroup(CUICtrlRadioButton** out, int& count, int capacity);
    // Lowest and highest tab of the group.
    void TabRange(int& lo, int& hi);

    CUICtrlRadioButton* m_pPrevious = nullptr;
    CUICtrlRadioButton* m_pNext = nullptr;
    int m_nTab = -1;
    int m_nGroup = 0;
};

class CUICtrlRadioButtonEx : public CUICtrlRadioButton, public ctrlWndDialogEvent
{
public:
    CUICtrlRadioButtonEx() { m_bPlainHitTest = 0; }
    CUICtrlRadioButtonEx(const CUICtrlRadioButtonEx&) = delete;
    CUICtrlRadioButtonEx& operator=(const CUICtrlRadioButtonEx&) = delete;
    ~CUICtrlRadioButtonEx() override;

    void Render(LONG x, LONG y) override;
    void LogicChild(const SMOUSEINFO& m) override;
    void QueryPic() override;
    void ReleasePic() override;
    int IsOnWindowEx(LONG px, LONG py) override;
    // Selected only by the program.
    void Click(DWORD, LONG, LONG) override {}
    void DbClick(DWORD, LONG, LONG) override {}

    void AttachDialog(const char* layout, int x, int y);
    void AttachWindow(CUIWndBase* window, int x, int y);
    CUIWndDialog* GetAttachDialog() const { return m_pAttachDialog; }
    CUIWndBase* GetAttachWnd() const { return m_pAttachWnd; }

protected:
    void DropDialog();

    CUIWndDialog* m_pAttachDialog = nullptr;
    CUIWndBase* m_pAttachWnd = nullptr;
};
