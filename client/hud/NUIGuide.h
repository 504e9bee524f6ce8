#pragma once
// CNUIGuide: the interface guide. Only the new-player flag it receives is here yet.

class CNUIGuide
{
public:
    CNUIGuide() { s_pGuide = this; }
    ~CNUIGuide()
    {
        if (s_pGuide == this) s_pGuide = nullptr;
    }
    CNUIGuide(const CNUIGuide&) = delete;
    CNUIGuide& operator=(const CNUIGuide&) = delete;

    static CNUIGuide* GetGuide() { return s_pGuide; }

    void SetNewPlayerFlag(int flag) { m_nNewPlayer = flag; }
    int GetNewPlayerFlag() const { return m_nNewPlayer; }
    void ShowWindow(int show) { m_bShown = show ? 1 : 0; }
    int IsShown() const { return m_bShown; }

private:
    int m_nNewPlayer = -1;
    int m_bShown = 0;

    inline static CNUIGuide* s_pGuide = nullptr;
};
