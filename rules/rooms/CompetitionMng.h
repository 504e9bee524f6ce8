#pragma once
// CCompetitionMng: the single competition manager of a game server, made by the operator
// manager's room set-up and destroyed with it. Here: its life, its state and the look-ups
// of competitors and competition scenes, which know none yet; the competitions themselves
// come with the competition rules.

#include <cstdint>

#include "base/scene/RoomCountryRelation.h"

// The competitors of one competition scene, grouped by side.
class CCompetitionPlayerContain
{
public:
    // The relation of two sides: friends on one side, enemies across.
    ENUM_RELATION GetRelation(int sideA, int sideB) const { return sideA == sideB ? RELATION_FRIEND : RELATION_ENEMY; }
};

class CCompetitionMng
{
public:
    // One competitor: its state, the scene it competes in and its info word (side in
    // bits 12 to 15).
    class CCompetitionPlayerInfo
    {
    public:
        int GetState() const { return m_nState; }
        int GetSceneID() const { return m_nSceneID; }
        int GetSide() const { return static_cast<int>((m_dwInfo >> 12) & 0xFu); }

        int m_nState = 0;
        int m_nSceneID = -1;
        uint32_t m_dwInfo = 0;
    };

    // One competition scene and its competitors.
    class CCompetitionSceneInfo
    {
    public:
        CCompetitionPlayerContain& GetPlayerContain() { return m_PlayerContain; }

    private:
        CCompetitionPlayerContain m_PlayerContain;
    };

    // Creates the manager when none exists; the manager.
    static CCompetitionMng* CreateCompetitionMng();
    // Deletes the manager (nothing without one).
    static void DestoryCompetitionMng();
    // The manager, or null.
    static CCompetitionMng* GetCompetitionMng() { return m_pCompetitionMng; }

    // The competitor ID of an object; -1 while no competitor is registered.
    int GetPlayerIDByKVID(int) const { return -1; }
    // The competitor of an ID; null while none is registered.
    CCompetitionPlayerInfo* FindPlayer(int) const { return nullptr; }
    // The competition scene of a scene ID; null while none is open.
    CCompetitionSceneInfo* FindScene(int) const { return nullptr; }

    void SetState(int state) { m_nState = state; }
    int GetState() const { return m_nState; }

    // least forms (refresh manager)
    // Runs the due competition tasks.
    void DoLogicTask();

private:
    CCompetitionMng() = default;
    ~CCompetitionMng() = default;
    CCompetitionMng(const CCompetitionMng&) = delete;
    CCompetitionMng& operator=(const CCompetitionMng&) = delete;

    static CCompetitionMng* m_pCompetitionMng;
    int m_nState = 0;
};
