#pragma once
// CCompetitionMng: the single competition manager of a game server, made by the operator
// manager's room set-up and destroyed with it. Here: its life and its state; the
// competitions themselves come with the competition rules.

class CCompetitionMng
{
public:
    // Creates the manager when none exists; the manager.
    static CCompetitionMng* CreateCompetitionMng();
    // Deletes the manager (nothing without one).
    static void DestoryCompetitionMng();
    // The manager, or null.
    static CCompetitionMng* GetCompetitionMng() { return m_pCompetitionMng; }

    void SetState(int state) { m_nState = state; }
    int GetState() const { return m_nState; }

private:
    CCompetitionMng() = default;
    ~CCompetitionMng() = default;
    CCompetitionMng(const CCompetitionMng&) = delete;
    CCompetitionMng& operator=(const CCompetitionMng&) = delete;

    static CCompetitionMng* m_pCompetitionMng;
    int m_nState = 0;
};
