#pragma once
// CNUIOptionWnd: the option window. It is no window itself: it owns the three option pages,
// placed at one screen position, of which one is shown at a time. The static operations of
// CNUIControl drive it through its singleton pointer.

#include "client/common/DlgCallLog.h"
#include "client/hud/system/NUIAVSet.h"
#include "client/hud/system/NUIControl.h"
#include "client/hud/system/NUIIndivTab.h"

class CNUIOptionWnd : public TDlgSingleton<CNUIOptionWnd, SDlgNoBase, EDlgInstance::Latest>
{
public:
    static constexpr int kTabCount = 3;

    // The page of a tab number; null outside 0-2.
    CUIWndDialog* GetPage(int tab)
    {
        switch (tab)
        {
            case 0:
                return &m_ControlPage;
            case 1:
                return &m_AVPage;
            case 2:
                return &m_IndivPage;
            default:
                return nullptr;
        }
    }
    // Whether a page is shown (its own flag).
    int IsPageShown(int tab) const
    {
        switch (tab)
        {
            case 0:
                return m_ControlPage.IsPageShown();
            case 1:
                return m_AVPage.IsPageShown();
            case 2:
                return m_IndivPage.IsPageShown();
            default:
                return 0;
        }
    }

    int m_bInit = 0;
    int m_nCurrentTab = 0;
    CNUIControl m_ControlPage;
    CNUIAVSet m_AVPage;
    CNUIIndivTab m_IndivPage;
};
