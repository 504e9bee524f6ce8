#pragma once
// CNUIHelp: the in-game help panel. Only the opening of its browser window (the first call
// opens it, later ones change nothing) and its shown flag are here yet.

class CNUIHelp
{
public:
    CNUIHelp() { s_pHelp = this; }
    ~CNUIHelp()
    {
        if (s_pHelp == this) s_pHelp = nullptr;
    }
    CNUIHelp(const CNUIHelp&) = delete;
    CNUIHelp& operator=(const CNUIHelp&) = delete;

    static CNUIHelp* GetHelp() { return s_pHelp; }

    int OpenHelpBrowser()
    {
        m_bOpened = 1;
        return 1;
    }
    int IsOpened() const { return m_bOpened; }
    void ShowWindow(int show) { m_bShown = show ? 1 : 0; }
    int IsShown() const { return m_bShown; }

private:
    int m_bOpened = 0;
    int m_bShown = 0;

    inline static CNUIHelp* s_pHelp = nullptr;
};
