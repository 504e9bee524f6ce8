#pragma once
// CKVRoom: a room (type 100) with the room's three attributes; the room rules extend it.

#include <cstdint>
#include <list>
#include <memory>

#include <string>
#include "base/scene/RoomCountryRelation.h"

#include "kelmor/TaggedAllocator.h"
#include "rules/front/KVObject.h"
#include "rules/rooms/NationLog.h"

class CCallboard;
class CCompetitionPlayerContain;
class CKVPerson;
class CKVPlayer;
class CKvRoomMonsterMaster;
class CRadarVipInfoList;
struct SSceneAttrib;

// The PK switch a room forces on its players: 0 none, 1, 2, 3.
enum ENUM_ROOM_LOCK_PK_TYPE : int
{
    ROOM_LOCK_PK_NONE = 0,
    ROOM_LOCK_PK_1 = 1,
    ROOM_LOCK_PK_2 = 2,
    ROOM_LOCK_PK_3 = 3,
};
enum ENUM_ROOM_TEAM_TYPE : int
{
};
// How a player came into a room: 0 into the game, 1 from another room.
enum ENUM_ENTER_ROOM_TYPE : int
{
    ENTER_ROOM_GAME = 0,
    ENTER_ROOM_CHANGE = 1,
};
enum ENUM_LEAVE_ROOM_TYPE : int
{
};

// A dead person waiting in its room for its removal: the object ID (-1 unset) and the frames
// left.
struct SRoomDeadObj
{
    int nID = -1;
    int nFrames = 0;
};

class CKVRoom : public CKVObject
{
public:
    static constexpr int ATTR_COUNT = 3;
    // {0, 0, 1}, filled by CORE_Init.
    static BYTE m_AttrTypeTable[ATTR_COUNT];
    // The host message that carries the relation table: {address (two words), scene ID}.
    static constexpr WORD MSG_ROOM_RELATION_TO_GS = 1081;

    // The radar list starts empty.
    CKVRoom();
    ~CKVRoom() override;

    // Room hooks; the bodies here are the defaults.
    virtual void OperationAllPerson() {}
    virtual void OnPlayerFirstMove(DWORD, DWORD*, DWORD) {}
    virtual void OnAfterEnterTriggerEventMU(int, int) {}
    virtual void OnBeforeEnterTriggerEventMU(int, int) {}
    virtual void OnBeforeLeaveTriggerEventMU(int, int) {}
    virtual void OnAfterLeaveTriggerEventMU(int, int) {}
    virtual int IsPlayerHaveOldLeadNewTask(CKVPlayer*) { return 0; }
    virtual void AddNewPlayerOldLeadNewTask(CKVPlayer*) {}
    virtual void DelNewPlayerOldLeadNewTask(CKVPlayer*) {}
    virtual int LgcUse_MilistaryExploit(CKVObject**, int*, int, int, CKVObject*, int*) { return 1; }
    // The one-argument reset with the first argument.
    virtual int RoomReset(int a, int) { return RoomReset(a); }
    virtual int RoomReset(int) { return 1; }
    virtual void InitKvRoom() {}
    // Names the nation room, its kill-counting mission and the log period (and tells the
    // operator manager the nation scene).
    virtual void SetLgcNation(DWORD sceneID, DWORD missionID, DWORD period);
    // Whether the nation event of the scene is open to the room's logic.
    virtual int GetNationIsOpenToLgc() { return m_nNationLgcFlag; }

    // The objects announced to every client of the scene (radar markers).
    CRadarVipInfoList* GetRadarVipInfoList() const { return m_pRadarVipInfoList.get(); }
    void SetRoomClearanceLimit(float limit) { m_fClearanceLimit = limit; }
    float GetRoomClearanceLimit() const { return m_fClearanceLimit; }
    void SetRoomMonsterMaster(CKvRoomMonsterMaster* master) { m_pRoomMonsterMaster = master; }
    CKvRoomMonsterMaster* GetRoomMonsterMaster() const { return m_pRoomMonsterMaster; }

    SRoomCountryRelation& GetRoomCountryRelation() { return m_CountryRelation; }
    const SRoomCountryRelation& GetRoomCountryRelation() const { return m_CountryRelation; }
    // Stores the relation at (a, b) and (b, a) and returns 1 when both lie in 0..2, else
    // stores nothing and returns 0; sends the relation table to the game server either way.
    int SetCountryRelation(int a, int b, ENUM_RELATION relation);
    // Stores the flag and sends the relation table.
    void SetCountryRelationActive(int active);
    int IsCountryRelationActive() const { return m_CountryRelation.IsCountryRelationActive(); }
    // Host message 1081 {address of the relation record, scene ID}; nothing without a host.
    void SendRoomRelationToGS();

    void SetLockPKType(ENUM_ROOM_LOCK_PK_TYPE type) { m_eLockPKType = type; }
    ENUM_ROOM_LOCK_PK_TYPE GetLockPKType() const { return m_eLockPKType; }
    void SetTeamType(ENUM_ROOM_TEAM_TYPE type) { m_eTeamType = type; }
    ENUM_ROOM_TEAM_TYPE GetTeamType() const { return m_eTeamType; }
    // No operation of this library keeps it; 0.
    int GetPlayerNumber() const { return m_nPlayerNumber; }
    // The host's attribute record of the room's scene (attribute 1), cached: the first call
    // asks the host (message 1098 {scene, address of the cache}); null when it gives none.
    SSceneAttrib* GetSceneAttrib();

    // ---- room rules: frames, dead objects, entry and leaving, PK locks, monster settings ----
    static constexpr WORD MSG_OBJECT_BIRTH = 1005;
    static constexpr WORD MSG_PLAYER_ENTERED = 1091;
    static constexpr WORD MSG_SKILL_SWITCH = 1087;
    static constexpr WORD PACK_ROLL = 13372;
    static constexpr WORD PACK_ROOM_RELATION = 13567;
    static constexpr WORD PACK_NATIONALITY = 13560;
    static constexpr WORD PACK_SKILL_STATES = 13546;
    static constexpr WORD PACK_RAND_ACTIVITY = 13723;
    static constexpr WORD PACK_STATUS = 13391;
    static constexpr WORD MSG_PROP_CHANGE = 1011;

    // Timers, the empty-since time, the dead objects and, with "FuBenSwitch" 1, the copy
    // scene's team rule.
    void LogicFrame(int frame) override;
    // CKVObject::Create and an empty dead-object list.
    void Create() override;
    using CKVObject::Create;
    // Releases the radar list and the monster master's spawns, empties the dead objects and
    // clears the homeland flag.
    void Destroy() override;
    int Load(char*, int) override { return 0; }
    int Save(char*, int) override { return 0; }
    int Serialize(CBXArchive&) override { return 1; }
    // OnRoomTimer; a timer named by the scene ID is then killed (it fires once).
    void OnTimer(DWORD timerID) override;
    virtual void OnRefreshNPC(DWORD) {}
    virtual void OnUnRefreshNPC(DWORD) {}
    virtual void OnAfterEnterRoom(DWORD, ENUM_ENTER_ROOM_TYPE) {}
    // The current player leaves: one role less, its summoned hirelings withdrawn.
    virtual void OnBeforeLeaveRoom(DWORD sceneID, ENUM_LEAVE_ROOM_TYPE type);
    // Pack 13372 (10, 12, -1) {scene, change-room text} to the current player, whose text
    // becomes -1.
    virtual void OnChangeRoomMsg(DWORD lastSceneID, DWORD sceneID);
    virtual void OnAfterEnterZone(DWORD, const DWORD*, DWORD, CKVPerson* person);
    virtual void OnBeforeLeaveZone(DWORD, const DWORD*, DWORD, CKVPerson* person);
    virtual void OnRoomTimer(DWORD) {}

    int GetNationalityState() const { return m_nNationalityState; }
    void SetNationalityState(int state) { m_nNationalityState = state; }
    void HomeLand(int homeland) { m_nHomeLand = homeland; }
    int IsHomeLand() const { return m_nHomeLand; }
    int GetRoleCount() const { return m_nRoleCount; }
    int32_t GetEmptyTime() const { return m_tEmptyTime; }
    int32_t GetCreateTime() const { return m_tCreateTime; }
    int32_t GetCopySceneStartTime() const { return m_tCopySceneStart; }
    int32_t GetCopySceneEndTime() const { return m_tCopySceneEnd; }
    const std::list<SRoomDeadObj, kelmor::TaggedAllocator<SRoomDeadObj, "__ALLOC__KV_ROOM__H__">>& GetDeadObjs() const
    {
        return m_DeadObjs;
    }

    // Registers the room's scene with the pool of the duplicate index: the manager's answer.
    int AddToDuplicateSceneMng(unsigned int index);
    // Creates the object in the room; a person or player is announced to the host (1005).
    CKVObject* SetObject(const char* name, int a, int b, float x, float y);
    // 1 when a child is a player.
    int IsHavePlayer() const;
    // Queues the object's removal after `frames` frames: 1, or 0 for a null object or fewer
    // than one frame.
    int AddDeadObj(CKVObject* object, int frames);
    int IsHaveDeadObj(CKVObject* object) const { return object ? 1 : 0; }
    void OnRoleEnter(CKVObject*) { ++m_nRoleCount; }
    void OnRoleLevel(CKVObject*)
    {
        if (m_nRoleCount > 0) --m_nRoleCount;
    }
    // Every player child gets the least of hp and the HP of the players visited before it.
    void SetAllPlayerHP(int hp);

    // Monster-master settings, forwarded to the room's master (0x80004005 without one).
    HRESULT AddSpecialMasterSettings(const char* name, float a, float b, float c, float d, int e, int f, float g,
                                     int h);
    HRESULT ResetSpecialMaster(const char* name, float a, float b, float c, float d, int e, int f, float g, int h);
    HRESULT AddMonsterMasterSettings(const char* name, int a, int b, float c, int d, int e, float f, float g, int h,
                                     int i);
    HRESULT DefineMonsterMasterSettingMacro(int macro, const char* name, int a, float b, int c, int d, float e, float f,
                                            int g, int h);
    HRESULT AddMonsterMasterSettingsByMacro(int macro, int a);
    HRESULT AdjustMonsterMasterSettings(float factor);
    HRESULT AddMonsterMasterSettingsByClearance(const char* name, int a, float clearance, float b, int c, int d,
                                                float e, float f, int g);

    void SendRoomRelationToClient(DWORD netID);
    void SendRoomRelationToAllClient();
    // The lock's PK switch (1 -> 1, 2 -> 0, 3 -> 2) and pack 13372 (19, 7, -1) {lock}; nothing
    // for lock 0 or no player.
    void ChangePlayerPKSwitch(CKVPlayer* player);
    // Every player of the scene: the lock as its PK switch, and the pack also for lock 0.
    void ChangeAllPlayerPKSwitch();
    void ChangeAllPlayerTeam() {}
    void ChangePlayerTeam(CKVPlayer*) {}

    int KillRoomTimer(DWORD timerID) { return KillTimer(timerID); }
    void LogicTimer() { TimerLogic(); }

    // The entry of the current player (type 0 into the game, 1 from another room).
    void OnAfterEnterThisRoom(DWORD sceneID, ENUM_ENTER_ROOM_TYPE type);
    void OnBeforeLeaveThisRoom(DWORD, ENUM_LEAVE_ROOM_TYPE) {}

    // Players out of the room to their saved initial areas.
    void KickAllThisRoomPlayerToInitArea();
    void KickOwnerPlayerToInitArea(const int* globalIDs, int count);
    static void KickPlayerToInitArea(const int* globalIDs, int count);

    // Copy scenes (IDs above 10000): the team rule, and the end.
    void CopySceneLogic();
    void CopySceneEnd();
    // The base scene of a copy scene ID.
    static int GetCopySceneBaseID(int sceneID);

    // ---- callboard (KVRoomCallboard.cpp) ----
    // The room's callboard: null for an ID above 100; the one board when it exists (whatever
    // the ID); else a new board of that ID loaded from "SceneCallboard\<alias>\Callboard_<id>"
    // with its reward board (same ID, change count 0) from "...\Rewardboard_<id>".
    CCallboard* GetCallboard(DWORD id);
    // Deletes (persisted) every reward whose real finish time, in whole hours, lies before the
    // current hour, one change more each. Step 4 of LogicFrame.
    void ExpireRewards();
    // The team that entered a copy scene (IDs above 10000); 0xFFFFFFFF: none.
    void SetOwnerTeamID(DWORD teamID) { m_dwOwnerTeamID = teamID; }
    DWORD GetOwnerTeamID() const { return m_dwOwnerTeamID; }

    // ---- competitions and instance dungeons (KVRoomCompetition.cpp) ----
    // 3 when fewer than two teams still have a living player (also with no teams), else 0.
    virtual int PlayerCompetitionChanged(int id, int kind, CCompetitionPlayerContain& teams);
    // Every team's jump position (scene, 32, 32, 10) and the team VIPs; 2.
    virtual int CompetitionEnter(CCompetitionPlayerContain& teams);
    // Marks the teams (+1 with a living player, else -1), computes the points and clears the
    // VIPs; 0.
    virtual int CompetitionFinished(CCompetitionPlayerContain& teams);
    // The dungeon whose template scene is `dungeon` opens a place for / lets in the player:
    // its answer, 0 without dungeon or player.
    int CreateFuBenRoom(CKVPlayer* player, DWORD dungeon);
    int EnterFuBenRoom(CKVPlayer* player, DWORD dungeon);
    // A dungeon room (scene 1000 or more): its timer killed, its place reset when no member
    // is left, the refresh hooks run.
    void ReSetFuBen();
    // ---- nation flag and nation log (KVRoomNation.cpp) ----
    // In the nation room with both IDs set: "id00"-"id03" open the event, "id04" stops it,
    // "id05" ends it with a final log (the first found in that order).
    void ParseCommand(std::string command);
    // The periodic nation log: every period-th call while an event runs in the nation room.
    void PrintNationLog();
    const SRoomNationLog& GetNationLog() const { return m_NationLog; }
    // The nation file's path: the program's folder, then "..\data\PlayerNation.txt".
    const std::string& NationLogPath();

private:
    bool NationLogReadFlag();
    void NationLogReadRows();
    bool NationLogCompose();
    void NationLogWrite(int flag);
    void NationLogClear();
    void NationLogClose();

    SRoomNationLog m_NationLog;

private:
    std::unique_ptr<CCallboard> m_pCallboard;
    std::unique_ptr<CRadarVipInfoList> m_pRadarVipInfoList;
    CKvRoomMonsterMaster* m_pRoomMonsterMaster = nullptr;
    float m_fClearanceLimit = -1.0f;
    SRoomCountryRelation m_CountryRelation;
    ENUM_ROOM_LOCK_PK_TYPE m_eLockPKType = ROOM_LOCK_PK_NONE;
    ENUM_ROOM_TEAM_TYPE m_eTeamType{};
    int m_nPlayerNumber = 0;
    int m_nNationLgcFlag = 0;
    DWORD m_dwOwnerTeamID = 0xFFFFFFFFu;
    SSceneAttrib* m_pSceneAttrib = nullptr;

    // Room rules.
    int m_nHomeLand = 0;
    std::list<SRoomDeadObj, kelmor::TaggedAllocator<SRoomDeadObj, "__ALLOC__KV_ROOM__H__">> m_DeadObjs;
    int m_nNationalityState = 0;
    int m_nRoleCount = 0;
    int32_t m_tEmptyTime = 0;
    int32_t m_tCreateTime = 0;
    int32_t m_tCopySceneStart = 0;
    int32_t m_tCopySceneEnd = 0;
};

// Forces the lock's PK switch on every player child (1 -> 1, 2 -> 0, 3 -> 2); nothing for
// lock 0, and a lock outside 1-3 ends the walk at the first player.
void ChangePKStateAll(CKVRoom* room, ENUM_ROOM_LOCK_PK_TYPE lock);

// Whether the scene is one of the old new-player towns.
bool IsOldNewPlayerTownSP(int scene);
