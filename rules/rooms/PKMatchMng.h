#pragma once
// CPKMatch: the weekly two-team contest of one scene (249 and 253 have one each): the
// weekly window, the start that places the marker holders, the kill numbers, the overtime,
// the finish, and the rules for players who enter or leave during a match.

#include <cstdint>
#include <string>
#include <vector>

#include "win32/types.h"

class CDuplicateSceneMng;
class CKVPlayer;
class CKVRoom;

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
    // Ends the match: result and flags to the scene's players, markers taken, holders sent
    // to scene 19; state 1 when a side was empty, else 0.
    void Finish();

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

    // ---- match rules ----
    static constexpr int PK_MISSION = 16052;
    static constexpr int WEEK_MINUTES = 10080;

    // The begin minute of the week; a new value while the state is 1 returns it to 0.
    void SetState(int begin);
    // The duration in minutes.
    void SetTeamA(int duration) { m_nDuration = duration; }
    // The overtime lead that wins.
    void SetTeamB(int winLead) { m_nWinLead = winLead; }
    // The minute pass: opens, judges and closes the weekly window by the state.
    void Logic();
    // Opens the match in the scene's room (nothing without one).
    void Start();
    // Pack 13767 (0, state, -1) with the team names record to the player.
    void SendTeamNames(const CKVPlayer* player) const;
    // The team names record: per name a u32 count and its UTF-16 units.
    std::vector<uint8_t> TeamNamesRecord() const;
    // Whether minute m of the week lies in the window, and whether the window has passed.
    bool IsInWindow(int m) const;
    bool IsPastWindow(int m) const;
    const std::u16string& GetTeamName(int team) const { return team == 0 ? m_strNameA : m_strNameB; }
    // The entry rules for the one match: `hadMission` is cleared while it runs.
    void OnPlayerEnter(CKVPlayer* player, bool& hadMission);
    // The leave rules for a player of the running match's scene.
    void OnPlayerLeave(CKVPlayer* player);
    // ---- scene pools of the competitions (PKMatchScenePool.cpp) ----
    // The scene of the pool's first entry when it is free, else -1.
    static int GetFreeSceneId(const CDuplicateSceneMng* pool);
    // The first free entry of the scene is taken and the first entry moves to the end: true;
    // false when no free entry has that scene.
    static bool ReleaseScene(CDuplicateSceneMng* pool, int sceneID);
    // The scene's entry (a new one when missing) becomes free at the front of the pool.
    static void RemoveScene(CDuplicateSceneMng* pool, int sceneID);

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

// The minute of the week of the local time (Sunday 00:00 is 0).
int PKMatchWeekMinute();
// The entry rules of both matches for a player who entered a room.
void PKMatchOnEnterRoom(CKVPlayer* player);
// The leave rules for a player leaving the room (a running match of its scene only).
void PKMatchOnLeaveRoom(const CKVRoom* room, CKVPlayer* player);
