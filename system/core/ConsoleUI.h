#pragma once
// CConsoleUI: the on-screen developer console. Only what the interface reads is here yet:
// the console window and whether it is open.

class CConsoleUI
{
public:
    // The first console constructed is the registered one.
    CConsoleUI()
    {
        if (!m_pConsoleUI) m_pConsoleUI = this;
    }
    virtual ~CConsoleUI()
    {
        if (m_pConsoleUI == this) m_pConsoleUI = nullptr;
    }
    CConsoleUI(const CConsoleUI&) = delete;
    CConsoleUI& operator=(const CConsoleUI&) = delete;

    // The first console window constructed.
    static CConsoleUI* GetConsoleUI() { return m_pConsoleUI; }

    // The console is visible and takes input.
    int m_bActive = 0;

private:
    inline static CConsoleUI* m_pConsoleUI = nullptr;
};
