#pragma once
// CNUIGuide: the interface guide: the new-player flag it receives, its open count and the
// first-entry notice.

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

    void SetNewPlayerFlag(int flag)
    {
        m_nNewPlayer = flag;
        if (flag > 0) m_nCounters[0] = 0;
    }
    int GetNewPlayerFlag() const { return m_nNewPlayer; }
    void ShowWindow(int show) { m_bShown = show ? 1 : 0; }
    int IsShown() const { return m_bShown; }
    // The first-entry notice, once per set of the new-player flag: marks it shown (counter 1).
    void ShowFirstEnterNotice()
    {
        if (m_nNewPlayer <= 0 || m_nCounters[1]) return;
        m_nCounters[1] = 1;
    }
    int IsFirstNoticeShown() const { return m_nCounters[1]; }
    // The guide's two counters (open count, first notice shown), cleared when the player leaves
    // the game.
    void ResetCounters() { m_nCounters[0] = m_nCounters[1] = 0; }
    int GetCounter(int i) const { return m_nCounters[i & 1]; }
    void SetCounter(int i, int value) { m_nCounters[i & 1] = value; }

private:
    int m_nNewPlayer = -1;
    int m_bShown = 0;
    int m_nCounters[2] = {};

    inline static CNUIGuide* s_pGuide = nullptr;
};
