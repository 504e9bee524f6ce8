#pragma once
// The competitors of one competition scene grouped by team: who still lives, how two teams
// relate, where each competitor goes when the fight begins, and the marks at the end. The
// first competitor of each team is its VIP and carries a buff during the match.

#include <map>
#include <vector>

#include "base/scene/RoomCountryRelation.h"
#include "rules/records/RuleSmallRecords.h"
#include "rules/rooms/CompetitionMng.h"

class CKVPlayer;
class CKVRoom;
class CCompetitionPlayerContain;

class CCompetitionPlayerTeam
{
public:
    CCompetitionPlayerTeam(int index, CCompetitionPlayerContain* contain) : m_nIndex(index), m_pContain(contain) {}

    void SetJumpPosition(int sceneID, float x, float y, float z);
    unsigned PlayerNumberLiving() const;
    void GetPlayerLiving(std::vector<int>& out) const;
    void DoMark(int a, int b);
    void SetRelation(int other, ENUM_RELATION relation);
    ENUM_RELATION GetRelation(int other) const;

    int Index() const { return m_nIndex; }
    std::vector<CCompetitionPlayerData>& Data() { return m_Data; }
    const std::vector<CCompetitionPlayerData>& Data() const { return m_Data; }

    // Whether a data counts as living (see the living rules).
    static bool IsLiving(const CCompetitionPlayerData& data);
    static bool IsListedLiving(const CCompetitionPlayerData& data);

private:
    std::vector<CCompetitionPlayerData> m_Data;
    int m_nIndex;
    CCompetitionPlayerContain* m_pContain;
};

class CCompetitionPlayerContain
{
public:
    using Record = CCompetitionMng::CCompetitionPlayerInfo;

    explicit CCompetitionPlayerContain(unsigned model) : m_uModel(model) {}
    CCompetitionPlayerContain(const CCompetitionPlayerContain&) = delete;
    CCompetitionPlayerContain& operator=(const CCompetitionPlayerContain&) = delete;

    void AddPlayer(Record* record);
    CCompetitionPlayerTeam* at(int team);
    const CCompetitionPlayerTeam* at(int team) const;
    CCompetitionPlayerData* GetPlayerData(int id);
    bool FindPlayerPositionByID(int id, int& team, unsigned& position) const;
    bool FindPlayerPositionByPtr(const CKVPlayer* player, int& team, unsigned& position) const;
    unsigned PlayerNumber() const;
    unsigned PlayerNumberLiving() const;
    unsigned PlayerNumberLiving(int team) const;
    void GetPlayerLiving(std::vector<int>& out) const;
    void SetRelation(int a, int b, ENUM_RELATION relation) { m_Relations[a][b] = relation; }
    ENUM_RELATION GetRelation(int a, int b) const;
    void SetBaseMarkRat(int rate) { m_nBaseMarkRate = rate; }
    unsigned GetCompetitionModel() const { return m_uModel; }
    // Results and points of every competitor (run once when the match ends).
    void CptMark();

    std::map<int, CCompetitionPlayerTeam>& Teams() { return m_Teams; }
    const std::map<int, CCompetitionPlayerTeam>& Teams() const { return m_Teams; }

private:
    std::map<int, CCompetitionPlayerTeam> m_Teams;
    std::map<int, std::map<int, ENUM_RELATION>> m_Relations;
    ENUM_RELATION m_eDefaultRelation = RELATION_ENEMY;
    unsigned m_uModel;
    int m_nBaseMarkRate = 10;
};

// The model of the container of the room's competition scene; -1 without one.
int GetCompetitionModel(const CKVRoom* room);
void CreateCompetitionVip(int sceneID, CCompetitionPlayerContain& contain);
void ClearCompetitionVip(int sceneID);
bool IfHaveTeamHaveVip(int sceneID, int team);
CKVPlayer* GetCompetitionTeamVipKVPlayer(int sceneID, int team);
bool IfPlayerIsTeamVip(const CKVPlayer* player);
// The VIP competitor ID stored for the scene and team; -1 when none.
int GetCompetitionTeamVipID(int sceneID, int team);
