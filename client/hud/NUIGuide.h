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
    // The guide's two counters, cleared when the player leaves the game.
    void ResetCounters() { m_nCounters[0] = m_nCounters[1] = 0; }
    int GetCounter(int i) const { return m_nCounters[i & 1]; }
    void SetCounter(int i, int value) { m_nCounters[i & 1] = value; }

private:
    int m_nNewPlayer = -1;
    int m_bShown = 0;
    int m_nCounters[2] = {};

    inline static CNUIGuide* s_pGuide = nullptr;
};
