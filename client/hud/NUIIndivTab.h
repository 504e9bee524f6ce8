#pragma once
// CNUIIndivTab: the personal page of the option window. Only what the radar calls is here yet:
// the redraw of its rows, counted.

class CNUIIndivTab
{
public:
    CNUIIndivTab() { s_pIndivTab = this; }
    ~CNUIIndivTab()
    {
        if (s_pIndivTab == this) s_pIndivTab = nullptr;
    }
    CNUIIndivTab(const CNUIIndivTab&) = delete;
    CNUIIndivTab& operator=(const CNUIIndivTab&) = delete;

    static CNUIIndivTab* GetIndivTab() { return s_pIndivTab; }

    void RefreshRows() { ++m_nRefreshed; }
    int GetRefreshCount() const { return m_nRefreshed; }

private:
    int m_nRefreshed = 0;

    inline static CNUIIndivTab* s_pIndivTab = nullptr;
};
