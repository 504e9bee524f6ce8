#pragma once
// The spawners of a room: CKVMonsterMaster (one monster type in one place), the fixed-place
// CKVSSpecialMaster, the travel-area CKVTAMonsterMaster, the room's CKvRoomMonsterMaster and
// the entries of named setting sets. Here: their fields, defaults, accessors and copies;
// recruiting belongs to the spawning rules.

#include <memory>
#include <vector>

#include "brelix/KVString.h"
#include "win32/types.h"

class CKVRoom;
class CKvRoomMonsterMaster;

class CKVMonsterMaster
{
public:
    CKVMonsterMaster() = default;
    virtual ~CKVMonsterMaster() = default;
    CKVMonsterMaster(const CKVMonsterMaster&) = default;
    CKVMonsterMaster& operator=(const CKVMonsterMaster&) = default;

    // Brings monsters into the room; the spawning rules give it. 0 here.
    virtual int RecruitMonster(CKVRoom* room, int limit);
    // One of its monsters is gone: 0x80004005 while none lives, else the count drops by one
    // and 0 (the spawning rules queue the master for a new one).
    HRESULT ReduceMonsterNumber();

    const char* GetTypeIndex() const { return m_strTypeIndex.c_str(); }
    CKVString& TypeIndex() { return m_strTypeIndex; }
    const CKVString& TypeIndex() const { return m_strTypeIndex; }
    int GetCurNum() const { return m_nCurNum; }
    int GetMaxNum() const { return m_nMaxNum; }
    int GetTravelAreaID() const { return m_nTravelAreaID; }
    int IsEnable() const { return m_bEnable; }
    int IsAllwaysOnRadar() const { return m_bAllwaysOnRadar; }
    int IsAutoDisable() const { return m_bAutoDisable; }
    int IsAllwaysBirthOnStartPoint() const { return m_bAllwaysBirthOnStartPoint; }
    float GetDelay() const { return m_fDelay; }
    float GetAskTime() const { return m_fAskTime; }
    void SetAskTime(float time) { m_fAskTime = time; }
    float GetRandRange() const { return m_fRandRange; }
    float GetDir() const { return m_fDir; }
    CKvRoomMonsterMaster* GetRoomMaster() const { return m_pRoomMaster; }
    // 1 when the direction is below -0.001 (a random direction).
    int IsRandDir() const { return m_fDir < -0.001f ? 1 : 0; }
    // 1 while fewer monsters live than the maximum allows.
    int IsNeedReduce() const { return m_nCurNum < m_nMaxNum ? 1 : 0; }

    // Adds count to the maximum and stores the seven other values.
    void IncreaseMonsterMasterSettings(int count, float delay, int enable, int onRadar, float dir, float randRange,
                                       int autoDisable, int birthOnStartPoint);

protected:
    CKVString m_strTypeIndex;
    int m_nCurNum = 0;
    int m_nMaxNum = -1;
    int m_nTravelAreaID = -1;
    CKvRoomMonsterMaster* m_pRoomMaster = nullptr;
    float m_fDelay = 4.0f;
    float m_fAskTime = -1.0f;
    int m_bEnable = 1;
    int m_bAllwaysOnRadar = 0;
    float m_fRandRange = -1.0f;
    float m_fDir = -1.0f;
    int m_bAutoDisable = 0;
    int m_bAllwaysBirthOnStartPoint = 0;
};

// A monster master for one fixed place.
class CKVSSpecialMaster : public CKVMonsterMaster
{
public:
    CKVSSpecialMaster() = default;
    CKVSSpecialMaster(const CKVSSpecialMaster&) = default;
    CKVSSpecialMaster& operator=(const CKVSSpecialMaster&) = default;

    void SetPos(float x, float z)
    {
        m_fPosX = x;
        m_fPosZ = z;
    }
    void SetDir(float dir) { m_fDir = dir; }
    float GetPosX() const { return m_fPosX; }
    float GetPosZ() const { return m_fPosZ; }

private:
    float m_fPosX = 0.0f;
    float m_fPosZ = 0.0f;
};

// The masters of one travel area of a room.
class CKVTAMonsterMaster
{
public:
    // The host message that asks for the area's value: {scene ID, area ID, address}.
    static constexpr WORD MSG_ASK_AREA_VALUE = 1048;

    // Asks the host for the area's value (-1.0 when negative, at most 1048576.0).
    CKVTAMonsterMaster(int travelAreaID, CKvRoomMonsterMaster* owner);
    virtual ~CKVTAMonsterMaster() = default;
    CKVTAMonsterMaster(const CKVTAMonsterMaster&) = delete;
    CKVTAMonsterMaster& operator=(const CKVTAMonsterMaster&) = delete;

    int GetTravelAreaID() const { return m_nTravelAreaID; }
    CKvRoomMonsterMaster* GetRoomMaster() const { return m_pRoomMaster; }
    float GetAcreage() const { return m_fAcreage; }

private:
    int m_nTravelAreaID;
    std::vector<std::unique_ptr<CKVMonsterMaster>> m_Masters;
    CKvRoomMonsterMaster* m_pRoomMaster;
    float m_fAcreage = -1.0f;
};

// The spawners of one room.
class CKvRoomMonsterMaster
{
public:
    static constexpr int TRAVEL_AREA_SLOTS = 2048;

    explicit CKvRoomMonsterMaster(CKVRoom* room);
    virtual ~CKvRoomMonsterMaster();
    CKvRoomMonsterMaster(const CKvRoomMonsterMaster&) = delete;
    CKvRoomMonsterMaster& operator=(const CKvRoomMonsterMaster&) = delete;

    // The area's master, made on first use; null for an area outside the slots or when it
    // cannot be made.
    CKVTAMonsterMaster* MakeTravelAreaMaster(int travelAreaID);

    // The master in that slot; null for a negative slot, one not below the capacity or an
    // empty one.
    CKVTAMonsterMaster* GetMonsterMaster(int slot);
    const CKVTAMonsterMaster* GetMonsterMaster(int slot) const;
    int GetNumTravelAreaMasters() const { return m_nNumTravelAreaMasters; }
    int GetMaxNumTravelAreaMasters() const { return m_nNumTravelAreaMasters; }
    int IsEmpty() const { return m_nNumTravelAreaMasters == 0 ? 1 : 0; }
    CKVRoom* GetRoom() const { return m_pRoom; }
    float GetNumberAdjust() const { return m_fNumberAdjust; }
    // Recruits the monsters the travel areas lack; the recruiting comes with the spawners'
    // rules: 0 until then.
    int CheckAndRecruitMonster(int, int) { return 0; }
    // The room's settings forwarders; the spawners' rules carry them out (1 until then).
    virtual HRESULT AddSpecialMasterSettings(const char*, float, float, float, float, int, int, float, int)
    {
        return 1;
    }
    virtual HRESULT ResetSpecialMaster(const char*, float, float, float, float, int, int, float, int) { return 1; }
    virtual HRESULT AddMonsterMasterSettings(const CKVString&, int, int, float, int, int, float, float, int, int)
    {
        return 1;
    }
    virtual HRESULT DefineMonsterMasterSettingMacro(int, const char*, int, float, int, int, float, float, int, int)
    {
        return 1;
    }
    virtual HRESULT AddMonsterMasterSettingsByMacro(int, int) { return 1; }
    HRESULT AdjustMonsterMasterSettings(float) { return 1; }
    HRESULT AddMonsterMasterSettingsByClearance(const char*, int, float, float, int, int, float, float, int)
    {
        return 1;
    }
    // Releases the spawned monsters' bookkeeping when the room goes; nothing yet.
    void CleanUp() {}

    // ---- spawn switches of the room rules (type empty: every type); the spawning rules
    // carry them out (nothing is switched yet) ----
    virtual void Enable(int, const char*, int, int) {}
    virtual void EnableAllThisTraveAreaID(int, int, int) {}
    virtual void SetAutoDisable(int, const char*, int) {}
    virtual void SetAllAutoDisableThisTraveAreaID(int, int) {}
    virtual void EnableAllThisType(const char*, int, int) {}
    virtual void EnableAll(int, int) {}
    virtual void SetAllAutoDisableThisType(const char*, int) {}
    virtual void SetAllAutoDisable(int) {}

private:
    std::vector<CKVTAMonsterMaster*> m_apTravelAreaMasters;
    int m_nNumTravelAreaMasters = 0;
    float m_fNumberAdjust = 1.0f;
    CKVRoom* m_pRoom;
};

// One entry of a named setting set.
struct SKVMonsterMasterSubSet
{
    int nCount = 0;
    CKVString strTypeIndex;
    float fDelay = 8.0f;
    int bEnable = 1;
    int bAllwaysOnRadar = 0;
    float fDir = -1.0f;
    float fRandRange = -1.0f;
    int bAutoDisable = 0;
    int bAllwaysBirthOnStartPoint = 0;
};
