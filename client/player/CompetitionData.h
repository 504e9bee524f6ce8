#pragma once
// CCompetitionData: the client's picture of the arena competitions: the competition scenes with
// their start points, the teams and players of the current competition, the players' week
// points and the relation table between competition teams. The notice dispatcher fills it; the
// competition windows read it and are told when to refresh; the local player controller asks
// it for the relation of two fighting players. Every record is checked against the data it is
// read from.

#include <cstddef>
#include <cstdint>
#include <vector>

class CExcelTableMng;
struct SSectionItem;

#pragma pack(push, 1)
struct SCompetitionTeam
{
    static constexpr int kHeadBytes = 16;
    static constexpr int kNameUnits = 8;  // 7 characters and the terminator

    uint32_t dwSceneID = 0;
    uint32_t dwTeamID = 0;
    uint8_t byValue[4] = {};
    uint32_t dwFlags = 0;  // bits 12-15: name length
    char16_t szName[kNameUnits] = {};

    uint32_t NameLength() const { return (dwFlags >> 12) & 0xF; }
    // As the arena windows read a room: byte 8 the mode index, 9 the maximum and 10 the
    // minimum level; flag bits 0-7 the team count, 8-11 the room state.
    uint32_t ModeIndex() const { return byValue[0]; }
    uint32_t MaxLevel() const { return byValue[1]; }
    uint32_t MinLevel() const { return byValue[2]; }
    uint32_t TeamCount() const { return dwFlags & 0xFF; }
    uint32_t RoomState() const { return (dwFlags >> 8) & 0xF; }
};
static_assert(sizeof(SCompetitionTeam) == 32);
static_assert(offsetof(SCompetitionTeam, byValue) == 8 && offsetof(SCompetitionTeam, dwFlags) == 12 &&
              offsetof(SCompetitionTeam, szName) == 16);

struct SCompetitionPlayer
{
    static constexpr int kHeadBytes = 28;
    static constexpr int kNameUnits = 20;

    uint32_t dwTeamID = 0;
    uint32_t dwValue[3] = {};
    uint32_t dwPlayerID = 0;
    // bits 10-11 keep in place, 12-15 team index, 19-23 name length, 24-28 result
    uint32_t dwFlags = 0;
    uint32_t dwState = 0;  // bits 0-3
    char16_t szName[kNameUnits] = {};

    uint32_t NameLength() const { return (dwFlags >> 19) & 0x1F; }
    uint32_t TeamIndex() const { return (dwFlags >> 12) & 0xF; }
    uint32_t KeepPlace() const { return (dwFlags >> 10) & 0x3; }
    uint32_t Result() const { return (dwFlags >> 24) & 0x1F; }
    uint32_t State() const { return dwState & 0xF; }
    // The fields the arena windows show: the first two carried words are the score and the
    // rank; flag bits 0-7 the level, 8-9 the group, 16-18 the profession.
    uint32_t Score() const { return dwValue[0]; }
    uint32_t Rank() const { return dwValue[1]; }
    uint32_t Level() const { return dwFlags & 0xFF; }
    uint32_t Group() const { return (dwFlags >> 8) & 0x3; }
    uint32_t Profession() const { return (dwFlags >> 16) & 0x7; }
};
static_assert(sizeof(SCompetitionPlayer) == 68);
static_assert(offsetof(SCompetitionPlayer, dwPlayerID) == 16 && offsetof(SCompetitionPlayer, dwFlags) == 20 &&
              offsetof(SCompetitionPlayer, dwState) == 24 && offsetof(SCompetitionPlayer, szName) == 28);

struct SCompetitionWeekPoint
{
    static constexpr int kHeadBytes = 12;
    static constexpr int kNameUnits = 20;

    uint32_t dwGlobalID = 0;
    uint32_t dwPoints = 0;
    uint32_t dwFlags = 0;  // bits 13-17: name length
    char16_t szName[kNameUnits] = {};
    uint32_t dwWeekday = 0;
    uint32_t dwPosition = 0;

    uint32_t NameLength() const { return (dwFlags >> 13) & 0x1F; }
    // Flag bits 0-7 the level, 8-9 the group, 10-12 the profession.
    uint32_t Level() const { return dwFlags & 0xFF; }
    uint32_t Group() const { return (dwFlags >> 8) & 0x3; }
    uint32_t Profession() const { return (dwFlags >> 10) & 0x7; }
};
static_assert(sizeof(SCompetitionWeekPoint) == 60);
static_assert(offsetof(SCompetitionWeekPoint, szName) == 12 && offsetof(SCompetitionWeekPoint, dwWeekday) == 52 &&
              offsetof(SCompetitionWeekPoint, dwPosition) == 56);

struct SCompetitionScene
{
    static constexpr int kMaxStartPoints = 8;

    uint32_t dwSceneID = 0;
    uint32_t dwNameTextID = 0;
    uint32_t dwColumn2 = 0;
    uint32_t dwColumn47 = 0;
    uint32_t dwColumn48 = 0;
    uint32_t dwStartPointCount = 0;
    uint32_t dwSlot[kMaxStartPoints] = {};
    uint32_t dwStartPoint[5][kMaxStartPoints] = {};  // columns 5k+7 .. 5k+11
    int32_t nSectionPos[2] = {};

    // As the room windows read a scene: word 2 the type text, 3 the preview texture, 4 the
    // remark text, 5 the mode count; for mode m the five rows of words 14-53 hold its name
    // text, description text, minimum and maximum team count and mode code; words 54 and 55
    // the map's width and height.
    uint32_t TypeTextID() const { return dwColumn2; }
    uint32_t PreviewTexture() const { return dwColumn47; }
    uint32_t RemarkTextID() const { return dwColumn48; }
    uint32_t ModeCount() const { return dwStartPointCount; }
    uint32_t ModeField(uint32_t mode, int field) const { return dwStartPoint[field][mode & 7]; }
    uint32_t ModeNameTextID(uint32_t mode) const { return ModeField(mode, 0); }
    uint32_t ModeDescTextID(uint32_t mode) const { return ModeField(mode, 1); }
    int32_t ModeMinTeams(uint32_t mode) const { return static_cast<int32_t>(ModeField(mode, 2)); }
    int32_t ModeMaxTeams(uint32_t mode) const { return static_cast<int32_t>(ModeField(mode, 3)); }
    uint32_t ModeCode(uint32_t mode) const { return ModeField(mode, 4); }
    int32_t MapWidth() const { return nSectionPos[0]; }
    int32_t MapHeight() const { return nSectionPos[1]; }
};
static_assert(sizeof(SCompetitionScene) == 224);
static_assert(offsetof(SCompetitionScene, dwStartPointCount) == 20 && offsetof(SCompetitionScene, dwStartPoint) == 56 &&
              offsetof(SCompetitionScene, nSectionPos) == 216);
#pragma pack(pop)

class CCompetitionData
{
public:
    static constexpr int kTeams = 8;

    // Empty lists and the relation table's start (1 on the diagonal, 2 elsewhere); the
    // scenes come from LoadScenes.
    CCompetitionData();

    // The scene records of the competition scene table, in row order; a null or unloaded
    // table leaves the list empty.
    void LoadScenes(CExcelTableMng* table);
    // Words 54 and 55: where the scene lies in its section, when the section places it.
    static void SetSectionPos(SCompetitionScene& scene, uint32_t sceneID, const SSectionItem* section);
    static SSectionItem* SectionOfScene(uint32_t sceneID);

    const SCompetitionScene* FindScene(uint32_t sceneID) const;
    SCompetitionTeam* FindTeam(uint32_t teamID);
    SCompetitionPlayer* FindLocalPlayer();
    SCompetitionPlayer* FindPlayerByName(const char16_t* name);
    SCompetitionWeekPoint* FindLocalWeekInfo(uint32_t weekday);
    static bool IsWaitingState(const SCompetitionPlayer& player);
    static bool IsFightingState(const SCompetitionPlayer& player);
    int GetTeamRelation(const SCompetitionPlayer& a, const SCompetitionPlayer& b) const;
    uint8_t GetRelationCell(int row, int column) const { return m_Relations[row & 7][column & 7]; }

    void ClearPlayers();
    void ClearTeams();
    // Teams, players, week points and relations back to their start (the scenes stay).
    void Reset();

    // Records read from notice data; each returns the bytes taken, 0 when the data cannot
    // hold the record (nothing changes then).
    int UpdateTeam(const uint8_t* data, int length);
    void RemoveTeam(uint32_t teamID);
    int UpdatePlayer(const uint8_t* data, int length);
    void RemovePlayer(uint32_t playerID);
    int UpdateWeekPoints(uint32_t weekday, uint32_t position, const uint8_t* data, int length);
    void SetTeamRelations(int count, const uint8_t* bytes, int length);

    // The arena notices 13577, 13578, 13580 and 13582: records that do not fit the data end
    // the walk, the ones before them kept.
    void OnTeamsRemoved(uint16_t count, const uint8_t* data, int length);
    void OnTeamsUpdated(uint16_t count, uint16_t replace, const uint8_t* data, int length);
    void OnPlayersNotice(uint16_t p1, uint16_t count, uint16_t kind, const uint8_t* data, int length);

    const std::vector<SCompetitionTeam>& GetTeams() const { return m_Teams; }
    const std::vector<SCompetitionPlayer>& GetPlayers() const { return m_Players; }
    const std::vector<SCompetitionScene>& GetScenes() const { return m_Scenes; }
    const std::vector<SCompetitionWeekPoint>& GetWeekPoints() const { return m_WeekPoints; }
    const SCompetitionPlayer& GetLocalFightRecord() const { return m_LocalFight; }
    uint32_t HasLocalFightRecord() const { return m_bLocalFight; }

private:
    std::vector<SCompetitionTeam> m_Teams;
    std::vector<SCompetitionPlayer> m_Players;
    std::vector<SCompetitionScene> m_Scenes;
    std::vector<SCompetitionWeekPoint> m_WeekPoints;
    SCompetitionPlayer m_LocalFight;
    uint32_t m_bLocalFight = 0;
    uint8_t m_Relations[kTeams][kTeams] = {};
};

// The one instance, built on first use (its scenes from the competition scene table).
CCompetitionData& GetCompetitionData();
