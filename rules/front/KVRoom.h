#pragma once
// CKVRoom: a room (type 100) with the room's three attributes; the room rules extend it.

#include <memory>

#include "base/scene/RoomCountryRelation.h"
#include "rules/front/KVObject.h"

class CKVPlayer;
class CKvRoomMonsterMaster;
class CRadarVipInfoList;
struct SSceneAttrib;

// The PK switch a room forces on its players: 0 none, 1, 2, 3.
enum ENUM_ROOM_LOCK_PK_TYPE : int
{
    ROOM_LOCK_PK_NONE = 0,
};
enum ENUM_ROOM_TEAM_TYPE : int
{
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
    // Whether the nation event of the scene is open to the room's logic; 0 until the nation
    // log opens it.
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

    // ---- dead objects: kept for `time` before removal (the room rules keep them; 1) ----
    int AddDeadObj(CKVObject*, int) { return 1; }

private:
    std::unique_ptr<CRadarVipInfoList> m_pRadarVipInfoList;
    CKvRoomMonsterMaster* m_pRoomMonsterMaster = nullptr;
    float m_fClearanceLimit = -1.0f;
    SRoomCountryRelation m_CountryRelation;
    ENUM_ROOM_LOCK_PK_TYPE m_eLockPKType = ROOM_LOCK_PK_NONE;
    ENUM_ROOM_TEAM_TYPE m_eTeamType{};
    int m_nPlayerNumber = 0;
    int m_nNationLgcFlag = 0;
    SSceneAttrib* m_pSceneAttrib = nullptr;
};

// Whether the scene is one of the old new-player towns.
bool IsOldNewPlayerTownSP(int scene);
