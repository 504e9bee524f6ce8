#pragma once
// CNUIGameLogo: the game logo of the select screen. Only its set-up and whether it is shown
// are here yet.

class CNUIGameLogo
{
public:
    void Init() { m_bInit = 1; }
    int IsInit() const { return m_bInit; }
    void Show(int show) { m_bShown = show ? 1 : 0; }
    int IsShown() const { return m_bShown; }

private:
    int m_bInit = 0;
    int m_bShown = 0;
};
