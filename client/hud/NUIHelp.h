#pragma once
// CNUIHelp: the in-game help panel. Only the opening of its browser window is here yet: the
// first call opens it, later ones change nothing.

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

private:
    int m_bOpened = 0;

    inline static CNUIHelp* s_pHelp = nullptr;
};
