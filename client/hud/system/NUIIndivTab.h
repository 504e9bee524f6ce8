#pragma once
// CNUIIndivTab: the personal page of the option window (layout "NUI_INDIV"): 30 two-way
// display choices in ten visible rows. The states are a working copy of the configuration,
// written by Apply.

#include <cstdint>

#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndDialog.h"

class CNUIOptionWnd;

struct SIndivItem
{
    int32_t labelText = -1;
    int32_t firstText = -1;
    int32_t secondText = -1;
    int32_t state = 0;  // 0 first choice, 1 second choice
};

class CNUIIndivTab : public CUIWndDialog, public ctrlScrollBarEvent
{
public:
    static constexpr int kItemCount = 30;
    static constexpr int kVisibleRows = 10;
    static constexpr int kMaxScroll = 20;

    CNUIIndivTab() = default;

    int Create(CNUIOptionWnd* owner);
    int IsCreated() const { return m_bCreated; }
    int IsPageShown() const { return m_bPageShown; }
    void Refresh();
    void RefreshRows();
    // How often the rows were asked to redraw.
    int GetRefreshCount() const { return m_nRefreshed; }
    void LoadDefaults();
    void Apply();
    // A choice clicked: item k takes the state.
    void Choose(int row, int state);
    void SetScrollPos(int pos);
    int GetScrollPos() const { return m_nScroll; }
    const SIndivItem& GetItem(int k) const { return m_Items[k]; }

    void MouseOn(LONG x, LONG y, LONG wheel) override;
    using ctrlScrollBarEvent::MouseOn;
    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(int a, int b, int c, int d) override;
    void ShowWindow(int show) override;
    void ChanageScrollBar() override;
    void OnChildClick(DWORD id);

private:
    int m_bCreated = 0;
    int m_bPageShown = 0;
    int m_nScroll = 0;
    int m_nRefreshed = 0;
    SIndivItem m_Items[kItemCount];
    CNUIOptionWnd* m_pOwner = nullptr;
};
