#pragma once
// CPKMatch: the weekly two-team contest of one scene (249 and 253 have one each). Here: the
// match's fields, its kill numbers and the scores sent to the scene's players; the weekly
// window, the start, the finish and the entry and leave rules come with the match rules.

#include <cstdint>
#include <string>

#include "win32/types.h"

class CKVPlayer;

class CPKMatch
{
public:
    // The match panel pack; p1 2 carries the two scores.
    static constexpr WORD PACK_PK_MATCH = 13767;

    CPKMatch(DWORD sceneID, int itemA, int itemB);

    // Score A for team 0, score B for team 1, -1 for another team.
    int GetTeamKillNum(int team) const;
    // Sets the side's kill number (another team changes nothing), sends the scores to every
    // player of the match scene and, in overtime, counts the change towards the lead.
    void SetTeamKillNum(int team, int value);
    // Members A (team 0) or B (team 1) change by delta; another team changes nothing.
    void AddTeamPlayerNum(int team, int delta);
    // Pack 13767 (2, -1, -1) {score A, score B} to the player.
    void SendScores(const CKVPlayer* player) const;
    // Ends the match; the match rules give it (nothing yet).
    void Finish() {}

    DWORD GetSceneID() const { return m_dwSceneID; }
    // The weekly window: its start and its length.
    int GetBegin() const { return m_nBegin; }
    int GetDuration() const { return m_nDuration; }
    int GetItemA() const { return m_nItemA; }
    int GetItemB() const { return m_nItemB; }
    int GetState() const { return m_nState; }
    int GetWinLead() const { return m_nWinLead; }
    int GetTeamPlayerNum(int team) const { return team == 0 ? m_nMembersA : (team == 1 ? m_nMembersB : 0); }
    int GetOvertimeKillNum(int team) const { return team == 0 ? m_nOvertimeA : (team == 1 ? m_nOvertimeB : 0); }

    // least forms (server configuration): begin time, delay and winning kill count
    void SetState(int value);
    void SetTeamA(int value);
    void SetTeamB(int value);

private:
    int m_nBegin = 0;
    int m_nDuration = 0;
    int m_nWinLead = 3;
    int m_nItemA;
    int m_nItemB;
    DWORD m_dwSceneID;
    int m_nState = 0;
    int m_nMembersA = 0;
    int m_nMembersB = 0;
    std::u16string m_strNameA = u"白队";
    std::u16string m_strNameB = u"黑队";
    int m_nScoreA = 0;
    int m_nScoreB = 0;
    int m_nOvertimeA = 0;
    int m_nOvertimeB = 0;
};
