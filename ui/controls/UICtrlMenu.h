#pragma once
// CUICtrlMenu: the pop-up menu: text items 20 pixels high, each with an id and an optional short-key hint, shown at
// the mouse inside a frame over a translucent background. One menu is open at a time (CUIWndBase::s_pMenu).
// ctrlMenuEvent hears hovers and choices.

#include "ui/controls/UICtrlFrame.h"
#include "ui/core/UIWndBase.h"
#include "ui/text/UIEditString.h"
#include "win32/carray.h"

struct UIMenuItem
{
    UIMenuItem() = default;
    UIMenuItem(const UIMenuItem&) = default;
    UIMenuItem& operator=(const UIMenuItem&) = default;
    UIMenuItem& operator=(const char16_t* text)
    {
        strMenuName = text;
        return *this;
    }
    int GetMenuItemWidth() const { return nTipsWidth ? nNameWidth + nTipsWidth + 14 : nNameWidth; }

    CUIEditString strMenuName;
    CUIEditString strShortKeyTips;
    DWORD dwColor = 0xFFE7CD7E;
    int nColorState = 0;
    DWORD dwPicID = 0;
    DWORD dwPicID2 = 0;
    int bGray = 0;
    int nNameWidth = 0;
    int nTipsWidth = 0;
};

class ctrlMenuEvent
{
public:
    virtual ~ctrlMenuEvent() = default;
    virtual void ClickMenu(int) {}
    virtual void KeenMenu(int) {}
    virtual void CloseMenu() {}
};

class CUICtrlMenu : public CUIWndBase
{
public:
    static constexpr int kItemHeight = 20;

    CUICtrlMenu();
    // The item arrays are not copyable.
    CUICtrlMenu(const CUICtrlMenu&) = delete;
    CUICtrlMenu& operator=(const CUICtrlMenu&) = delete;
    ~CUICtrlMenu() override;

    // Takes its frame from the layout "DefMenuDlg", else the standard frame; 1.
    int InitCtrl(void* record, DWORD width, DWORD height) override;
    void Render(LONG x, LONG y) override;
    void DestroyWindow() override { UnRegistryWindow(); }
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override { m_bMouseOn = 0; }
    void Click(DWORD flags, LONG x, LONG y) override;
    void QueryPic() override { m_Frame.QueryPic(); }
    void ReleasePic() override { m_Frame.ReleasePic(); }
    void ShowWindow(int show) override;

    int AddMenuItem(const char16_t* text, int id);
    int AddMenuItem(const char16_t* text) { return AddMenuItem(text, static_cast<int>(m_aMenuItem.GetSize())); }
    int DelMenuItem(int index);
    int DelMenuItemByID(int id);
    void DelAllMenuItem();
    void ModifyMenuID(int id, int newID);
    void ModifyMenuA(int id, const char16_t* text, int newID);
    void SetMenuName(const char16_t* text, int id);
    void SetMenuShortKeyTips(const char16_t* text, int id);
    const char16_t* GetMenuName(int id) const;
    void SetMenuItemGray(int index, int gray);
    void SetMenuItemGrayByID(int id, int gray) { SetMenuItemGray(FindID(id), gray); }
    int GetCurSelMenuID() const;
    int GetCurSelectMunuIndex() const { return m_nCurSelect; }
    int IsMouseOnMenu() const { return m_bMouseOn; }
    void SetMenuStyle(DWORD style) { m_dwMenuStyle = style; }
    DWORD GetMenuStyle() const { return m_dwMenuStyle; }
    void AttachMenuEvent(ctrlMenuEvent* event) { m_pEvent = event; }
    int GetItemCount() const { return static_cast<int>(m_aMenuItem.GetSize()); }
    // The id of the item at `index`, -1 outside the items.
    int GetMenuID(int index) const { return index >= 0 && index < GetItemCount() ? m_aMenuID.GetAt(index) : -1; }
    const UIMenuItem& GetItem(int index) const { return m_aMenuItem.GetAt(index); }
    int GetKeenIndex() const { return m_nKeenIndex; }
    const CUICtrlFrame& GetFrame() const { return m_Frame; }
    CUICtrlFrame& GetFrame() { return m_Frame; }

protected:
    void UpdateFrameSize();
    int FindID(int id) const;
    static int NameWidth(const char16_t* text, int skipControls);

    CArray<UIMenuItem> m_aMenuItem;
    CArray<int, int> m_aMenuID;
    DWORD m_dwMenuStyle = 0;
    CUICtrlFrame m_Frame;
    int m_nKeenIndex = -1;
    ctrlMenuEvent* m_pEvent = nullptr;
    int m_nTxtOffset = 2;
    DWORD m_dwKeenColor = 0xFFFF0000;
    int m_nOldKeenIndex = -1;
    int m_nCurSelect = -1;
    DWORD m_dwTxtColor = 0xFFE7CD7E;
    int m_bJustShow = 0;
    int m_bMouseOn = 0;
};
