#pragma once
// CCityBattleMng: the weekly war of the corps for the city (scene 235). One corps holds the
// city (the ward); challengers queue; in each battle window of the week the ward and the
// first challenger fight for the flag. The manager is installed by its host (the database
// manager loads, saves and replaces it), runs in the refresh manager's passes and keeps its
// state in "KVData\CityBattle.cfg".
//
// SCityBattleInfo is the during-battle record the clients keep (PushDuringCityBattleMng,
// FindDuringCityBattleInfo); those free functions need no manager.

#include <cstdint>
#include <string>
#include <vector>

#include "base/scene/RoomCountryRelation.h"
#include "brelix/KVString.h"
#include "win32/types.h"

class CKVObject;
class CKVPerson;
class CKVPlayer;
class CKVRoom;
class CSortMissionDBMng;

#pragma pack(push, 1)
// The during-battle record: the holder faction, then a word of the scene (bits 0-15), the
// running bit (16) and the holder country (bits 17-31).
struct SCityBattleInfo
{
    int32_t nFactionID = -1;
    int32_t nState = -65537;

    int GetSceneID() const { return static_cast<int>(static_cast<uint32_t>(nState) & 0xFFFFu); }
    int IsRunning() const { return (static_cast<uint32_t>(nState) >> 16) & 1u; }
    int GetCountry() const { return static_cast<int>(static_cast<uint32_t>(nState) >> 17); }
    void Set(int faction, int scene, int running, int country);
};
#pragma pack(pop)
static_assert(sizeof(SCityBattleInfo) == 8);

// A place a player revives at or is sent to.
struct SActivePlayerSenceColl
{
    int32_t nSceneID = -1;
    int32_t nPointIndex = -1;
    int32_t nFlag = -1;
    float fX = -1.0f;
    float fY = -1.0f;
};

enum ECityState : int
{
    CITY_STATE_NONE = 0,
    CITY_STATE_BATTLE = 1,
};

class CCityBattleMng
{
public:
    // One corps: its registrant, faction and country.
    struct SCorpsInfo
    {
        int32_t GlobalPlayerID = -1;
        int32_t FactionID = -1;
        int32_t Country = 3;
    };
    // A battle window in minutes of the week (weekday * 1440 + hour * 60 + minute).
    struct SBattleTime
    {
        int32_t nStart = 0;
        int32_t nEnd = 0;
    };

    static constexpr int CITY_SCENE = 235;
    static constexpr int FLAG_BUILDING = 4;
    static constexpr int CITY_PRAISE = 52;
    static constexpr DWORD CITY_PRAISE_TEXT = 36632;
    static constexpr WORD PACK_CITY_BATTLE = 13763;
    static constexpr int NPC_TYPE_COUNT = 20;
    static constexpr int MINUTES_OF_WEEK = 10080;

    // Both times now, true faction -1, state 0, panel version 1, the city NPC type names.
    CCityBattleMng();
    virtual ~CCityBattleMng() = default;
    // The database manager works on copies.
    CCityBattleMng(const CCityBattleMng&) = default;
    CCityBattleMng& operator=(const CCityBattleMng&) = default;

    // Installs the manager (or none) and returns the previous one, which the caller owns; a
    // new manager without a battle takes its ward as the true faction and refreshes the city.
    static CCityBattleMng* SetNewCityBattleMng(CCityBattleMng* manager);
    // The installed manager, or null.
    static CCityBattleMng* GetCityBattleMng() { return gm_pCityBattleMng; }

    int GetState() const { return m_eState; }
    ECityState GetCityState() const { return m_eState; }
    const SCorpsInfo& GetWard() const { return m_Ward; }
    const SCorpsInfo& GetChallenger() const { return m_FirstChallenger; }
    unsigned GetChallengerCount() const { return static_cast<unsigned>(m_Challengers.size()); }
    unsigned GetMaxChallengerCount() const { return static_cast<unsigned>(m_nMaxCount); }
    void SetTrueFactionID(unsigned faction) { m_nTrueFaction = static_cast<int32_t>(faction); }
    int GetTrueFactionID() const { return m_nTrueFaction; }
    DWORD GetPanelVersion() const { return m_dwPanelVersion; }
    const std::vector<SCorpsInfo>& GetChallengers() const { return m_Challengers; }
    const std::vector<SBattleTime>& GetBattleTimes() const { return m_Times; }
    const char* GetTokenDay() const { return m_szTokenDay; }
    const SActivePlayerSenceColl& GetCityPoint(int i) const { return m_CityPoints[i]; }

    // 1 when a or b is 0; 2 when exactly one is the ward's faction; else 1.
    ENUM_RELATION GetTowFactionRelationOnServer(int a, int b) const;
    // 1 while at most an hour has passed since the last state change (as last seen).
    int IsCanHaveEquip();
    // False during a battle or with an empty TokenDay; true when TokenDay holds the weekday.
    bool IsCanAddChallenger(int weekday) const;
    // Registration: -1, 0, 1, 2 (became the ward) or 3 (queued).
    int AddChallenger(CKVPlayer* player);
    // False only for a player in the city during a battle.
    virtual bool IsCanUseReliveItem(CKVPerson* person);

    void AtFirstSence(CKVPlayer* player);
    void AtSecondSence(CKVPlayer* player);
    void AtThirdSence(CKVPlayer* player);
    const SActivePlayerSenceColl& GetSenceColl(CKVPlayer* player, int& country) const;
    bool GetSenceColl(CKVPlayer* player, SActivePlayerSenceColl& out, int& country) const;
    void SetPlaySenceColl(CKVPlayer* player, const SActivePlayerSenceColl* place);
    // Asks the host (1047) for the place's revive point; true.
    bool GetPlaySenceColl(SActivePlayerSenceColl& place);
    bool SetOtherPlayerToHomePlace(CKVPlayer* player);
    bool SetFlagBlood(CKVPerson* person, float rate, float threshold);
    void KillCityNPC(const char16_t* name, int);
    void RefreshCityNPC(const char* type, int travelArea);
    void ChangeNpcFaction(const SCorpsInfo* corps, const std::string& type, CKVPerson* person);
    // The flag and the city pass to the corps.
    void SetFlagAs(const SCorpsInfo* corps);
    void OpenPanelForPlayer(CKVPlayer* player);
    // The n-th coming window and the weeks until it; false without windows.
    bool GetBattleTime(int n, int& weeks, int& start, int& end) const;
    // The periodic step.
    void OnLogic();
    void Reset();
    // The short save during a battle.
    void SaveBattle();
    bool Save(CSortMissionDBMng*) const;
    bool Load(CSortMissionDBMng*);
    void EnterSencePraise() {}
    void LeaveSencePraise() {}
    void ChangeFaction() {}
    // Whether a person's index string names a city NPC.
    bool IsCityNpcType(const std::string& type) const;

    // The scene's battle record for the other servers: {scene, start, end, four player counts
    // by country}; null (size 0) until the operator-manager core fills it.
    static const void* FillSceneBattleInfo(int sceneID, void* buffer, int& size, DWORD start, DWORD end);
    // The object's side point of the kind (1-4) by its country (attribute 135, 0-3): scene ID,
    // the two coordinates and 3.0; false for another side or kind.
    static bool GetSidePoint(const CKVObject* object, float out[4], int kind);

    // The file and its backup ("%sKVData\CityBattle.cfg" under the executable path).
    static std::string ConfigPath();
    static std::string BackupPath();

private:
    ECityState StartBattle();
    ECityState EndBattle();
    void DoFlushSceneNPCNactionalAndMoreState(int sceneID);
    void DoCheckIfNeedNotifyPlayerOutofThisSceneForBattle(int sceneID, int minutesToStart);
    void SaveThroughDatabase();
    void RaisePanelVersion() { ++m_dwPanelVersion; }
    void SetFirstChallengerFromQueue();
    // Writes the keys and refreshes the backup, under the file lock.
    void WriteFile(bool battle) const;

    static CCityBattleMng* gm_pCityBattleMng;

    int64_t m_tStateChange = 0;
    int64_t m_tCurrent = 0;
    int64_t m_nElapsed = 0;
    std::vector<SCorpsInfo> m_Challengers;
    std::vector<SBattleTime> m_Times;
    CKVString m_NpcTypes[NPC_TYPE_COUNT];
    int32_t m_nMaxCount = 0;
    char m_szTokenDay[8] = {};
    SCorpsInfo m_Ward{0, 0, 0};
    SCorpsInfo m_FirstChallenger{0, 0, 0};
    int32_t m_nHolderAtStart = -1;
    int32_t m_nTrueFaction = -1;
    ECityState m_eState = CITY_STATE_NONE;
    DWORD m_dwPanelVersion = 1;
    SActivePlayerSenceColl m_CityPoints[3];
    SActivePlayerSenceColl m_HomePlaces[3];
    SActivePlayerSenceColl m_EmptyPlace;
    // The module's flags: the first OnLogic checks whether this server hosts the city.
    bool m_bFirstCall = true;
    bool m_bCityHosted = false;
};

// The installed manager, or null.
CCityBattleMng* GetCityBattleMng();
// The during-battle record when the scene is 235 and a record of the city was pushed.
const SCityBattleInfo* FindDuringCityBattleInfo(int sceneID);
// Keeps a record of scene 235; others are ignored.
void PushDuringCityBattleMng(const SCityBattleInfo& info);
// Empties the record.
void PopDuringCityBattleMng(int);
// Gives a person marked "[G]" the first challenger's side and one marked "[S]" the ward's.
void AttachPersonToCityBattleMng(CKVPerson* person);
// Message 13763 (0, -1, -1) with the city's record to a player of the city.
void CheckAndSendMsgTOClientIfCityBattleActive(const CKVRoom* room, const CKVPlayer* player);
