#pragma once
// CUICtrlDropList: a drop-down choice: a face showing the chosen entry over a picture, a drop button at its right end
// and a list box that opens below the face; a press outside closes it. ctrlDropListEvent hears the choices.

#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlListBox.h"
#include "ui/core/UIWndBase.h"

#pragma pack(push, 1)
// Init record of a drop list: the face picture, two button pictures and the list's own record.
struct SCTRLCLASS_INITDROPLIST
{
    DWORD dwFacePic;
    DWORD dwButtonPic[2];
    SCTRLCLASS_INITLISTBOX List;
};
static_assert(sizeof(SCTRLCLASS_INITDROPLIST) == 36);
#pragma pack(pop)

class ctrlDropListEvent
{
public:
    virtual ~ctrlDropListEvent() = default;
    virtual void ChangeDropList(DWORD) {}
    virtual void ClickDropList(DWORD, int, int, int) {}
    virtual void CloseDropList() {}
};

class CUICtrlDropList : public CUIWndBase, public ctrlListBoxEvent
{
public:
    CUICtrlDropList();
    CUICtrlDropList(const CUICtrlDropList& other);
    CUICtrlDropList& operator=(const CUICtrlDropList& other);
    ~CUICtrlDropList() override = default;

    int InitCtrl(void* record, DWORD width, DWORD height) override;
    void Render(LONG x, LONG y) override;
    void DestroyWindow() override;
    void Click(DWORD flags, LONG x, LONG y) override;
    void LogicChild(const SMOUSEINFO& m) override;
    void QueryPic() override;
    void ReleasePic() override;
    void MouseHook(SMOUSEINFO m) override;
    void ReSetWindowSize(DWORD width, DWORD height) override;
    void ShowWindow(int show) override;
    int IsCanZoom() override { return 1; }
    int IsCanZoomX() override { return 1; }
    int IsCanZoomY() override { return 1; }
    using CUIWndBase::MouseOn;
    using CUIWndBase::MouseOut;

    CUICtrlListBox& GetListBox() { return m_ListBox; }
    CUICtrlButton& GetButton() { return m_Button; }
    int AddString(const char16_t* text) { return m_ListBox.AddString(text); }
    int AddString(const CUIEditString& text) { return m_ListBox.AddString(text); }
    void SetItemData(int index, DWORD value) { m_ListBox.SetItemData(index, value); }
    DWORD GetItemData(int index) const { return m_ListBox.GetItemData(index); }
    void DelString(int index) { m_ListBox.DelString(index); }
    void Empty() { m_ListBox.Empty(); }
    int IsEmpty() const { return m_ListBox.IsEmpty(); }
    int GetCount() const { return m_ListBox.GetCount(); }
    void AttachDropListEvent(ctrlDropListEvent* event) { m_pEvent = event; }
    void SetCurSelect(int index)
    {
        m_ListBox.SetCurSel(index);
        m_nCurSelect = m_ListBox.GetCurSel();
    }
    int GetCurSelect() const { return m_nCurSelect; }
    int GetSelectIndex() const { return m_ListBox.GetCurSel(); }
    int IsDropListBox() const { return m_ListBox.IsRender(); }
    int GetTxtOffsetY() const { return m_nTxtOffsetY; }

protected:
    void SetListBoxState(int open);
    void Adopt();

    DWORD m_dwPicID = 0;
    int m_nTxtOffsetX = 7;
    int m_nTxtOffsetY = 4;
    int m_nUnused[2] = {0, 0};
    CUICtrlListBox m_ListBox;
    CUICtrlButton m_Button;
    ctrlDropListEvent* m_pEvent = nullptr;
    int m_nCloseWidth = 0;
    int m_nCloseHeight = 0;
    int m_nOpenWidth = 0;
    int m_nOpenHeight = 0;
    int m_nCurSelect = 0;
    int m_bOpen = 0;
};
