#pragma once
// The spawners of a room: CKVMonsterMaster (one monster type in one travel area), the point
// master CKVPointMonsterMaster (one monster at one travel point), the fixed-place
// CKVSSpecialMaster, the travel-area CKVTAMonsterMaster, the room's CKvRoomMonsterMaster with
// its need-recruit queue, and the named setting sets (SKVMonsterMasterMacro).

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "brelix/KVString.h"
#include "win32/types.h"

class CKVObject;
class CKVRoom;
class CKvRoomMonsterMaster;

class CKVMonsterMaster
{
public:
    CKVMonsterMaster();
    virtual ~CKVMonsterMaster() = default;
    CKVMonsterMaster(const CKVMonsterMaster&) = default;
    CKVMonsterMaster& operator=(const CKVMonsterMaster&) = default;

    // Brings monsters into the room until full or `limit` (above 0) were brought: the
    // number brought, or 0 after a failed placement.
    virtual int RecruitMonster(CKVRoom* room, int limit);
    // Sets every member (a negative maximum becomes 0; none alive). 0.
    int Init(CKvRoomMonsterMaster* owner, const char* type, int travelAreaID, int maxNum, float delay, int enable,
             int onRadar, float dir, float randRange, int autoDisable, int birthOnStartPoint);
    // 0x80004005 below 1; 1 without an owner; else 0 (queued when enabled and short).
    HRESULT SetMaxNum(int n);
    // One of its monsters is gone: 0x80004005 while none lives; else the count drops, the
    // loss time is marked and, when enabled, the queuing result (else 0).
    HRESULT ReduceMonsterNumber();
    // Off: 0. On: 1 without an owner; else, when short, due at once with `atOnce` and
    // queued; 0.
    HRESULT Enable(int on, int atOnce);
    // A set flag switches a full master off.
    void SetAutoDisable(int flag);
    // Whether it may recruit at clock time `now`.
    bool IsDue(float now) const;

    const char* GetTypeIndex() const { return m_strTypeIndex.c_str(); }
    CKVString& TypeIndex() { return m_strTypeIndex; }
    const CKVString& TypeIndex() const { return m_strTypeIndex; }
    int GetCurNum() const { return m_nCurNum; }
    void SetCurNum(int n) { m_nCurNum = n; }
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
    // The order of creation, which orders the need-recruit queue when it is merged.
    uint64_t GetSequence() const { return m_nSequence; }
    // 1 when the direction is below -0.001 (a random direction).
    int IsRandDir() const { return m_fDir < -0.001f ? 1 : 0; }
    // 1 while fewer monsters live than the maximum allows.
    int IsNeedReduce() const { return m_nCurNum < m_nMaxNum ? 1 : 0; }

    // Adds count to the maximum and stores the seven other values.
    void IncreaseMonsterMasterSettings(int count, float delay, int enable, int onRadar, float dir, float randRange,
                                       int autoDisable, int birthOnStartPoint);

protected:
    // The radar step of a new monster: attribute 104 and, for a radar VIP, its record
    // filled by the host (1006) and listed with the room. `source` names the master kind.
    void MarkRadar(CKVObject* monster, CKVRoom* room, const char* source) const;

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
    uint64_t m_nSequence;
};

// A master of one monster at one travel point of its area.
class CKVPointMonsterMaster : public CKVMonsterMaster
{
public:
    int RecruitMonster(CKVRoom* room, int limit) override;
    void SetTravelIndex(int index) { m_nTravelIndex = index; }
    int GetTravelIndex() const { return m_nTravelIndex; }

private:
    int m_nTravelIndex = -1;
};

// A monster master for one fixed place.
class CKVSSpecialMaster : public CKVMonsterMaster
{
public:
    CKVSSpecialMaster() = default;
    CKVSSpecialMaster(const CKVSSpecialMaster&) = default;
    CKVSSpecialMaster& operator=(const CKVSSpecialMaster&) = default;

    int RecruitMonster(CKVRoom* room, int limit) override;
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

// A named setting set.
struct SKVMonsterMasterMacro
{
    // 0 when the type has a subset (its count grows), 1 after appending a new one.
    int AddMacroSet(const char* type, int count, float delay, int enable, int onRadar, float dir, float randRange,
                    int autoDisable, int birthOnStartPoint);
    SKVMonsterMasterSubSet* GetSubSet(const char* type);

    int nMacroID = 0;
    std::list<SKVMonsterMasterSubSet> SubSets;
};

// The masters of one travel area of a room.
class CKVTAMonsterMaster
{
public:
    // The host message that asks for the area's value: {scene ID, area ID, address}.
    static constexpr WORD MSG_ASK_AREA_VALUE = 1048;
    // The host message that fills the area with point masters spaced by a clearance.
    static constexpr WORD MSG_FILL_POINT_MASTERS = 1049;

    // Asks the host for the area's value (-1.0 when negative, at most 1048576.0).
    CKVTAMonsterMaster(int travelAreaID, CKvRoomMonsterMaster* owner);
    virtual ~CKVTAMonsterMaster();
    CKVTAMonsterMaster(const CKVTAMonsterMaster&) = delete;
    CKVTAMonsterMaster& operator=(const CKVTAMonsterMaster&) = delete;

    // Settings by count: 0 when the type's master grew, 1 for a new master, 0x8007000E.
    HRESULT AddMonsterMasterSettings(const char* type, int count, float delay, int enable, int onRadar, float dir,
                                     float randRange, int autoDisable, int birthOnStartPoint);
    // Settings by clearance: the host places point masters (1049); its result.
    HRESULT AddMonsterMasterSettings(const char* type, float clearance, float delay, int enable, int onRadar, float dir,
                                     float randRange, int autoDisable);
    // A new point master of maximum 1, not yet listed (the caller attaches or frees it).
    HRESULT CreatePointMaster(const char* type, CKVPointMonsterMaster** out, float delay, int enable, int onRadar,
                              float dir, float randRange, int autoDisable);
    // Lists the point master (the area owns it from then on) and queues it; refused above
    // "SameNPCMaxNumError", warned above "SameNPCMaxNumWarning".
    HRESULT AttachPointMaster(CKVPointMonsterMaster* master);
    HRESULT AddMonsterMasterSettingsByMacro(const SKVMonsterMasterMacro* macro);
    CKVMonsterMaster* FindMaster(const char* type);
    int IsEmpty() const { return m_Masters.empty() ? 1 : 0; }
    int GetNumMaster() const { return static_cast<int>(m_Masters.size()); }
    int GetMaxNum(const char* type);
    int IsAutoDisable(const char* type);
    int IsEnable(const char* type);
    HRESULT SetMaxNum(const char* type, int n);
    HRESULT SetAutoDisable(const char* type, int flag);
    HRESULT Enable(const char* type, int on, int atOnce);
    void SetAllAutoDisable(int flag);
    void EnableAll(int on, int atOnce);
    // Every master of the type (used by the room's per-type switches); how many.
    int ForEachOfType(const char* type, int on, int atOnce, bool enable);
    void CleanUp();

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
    int IsHaveMacro() const { return m_Macros.empty() ? 0 : 1; }
    CKVRoom* GetRoom() const { return m_pRoom; }
    float GetNumberAdjust() const { return m_fNumberAdjust; }
    // The masters waiting to recruit, front first.
    const std::list<CKVMonsterMaster*>& GetNeedRecruitList() const { return m_NeedRecruit; }

    // Recruits from the queue with the budget (0 or less: no limit); the number brought.
    int CheckAndRecruitMonster(int budget, int respectDelay);
    // Queues the master: 0x80004005 for null or a full master, else 0.
    HRESULT RegisterNeedRecruitMaster(CKVMonsterMaster* master);

    virtual HRESULT AddSpecialMasterSettings(const char* type, float x, float y, float dir, float delay, int enable,
                                             int onRadar, float randRange, int autoDisable);
    virtual HRESULT ResetSpecialMaster(const char* type, float x, float y, float, float, int enable, int, float, int);
    virtual HRESULT AddMonsterMasterSettings(const CKVString& type, int travelAreaID, int count, float delay,
                                             int enable, int onRadar, float dir, float randRange, int autoDisable,
                                             int birthOnStartPoint);
    virtual HRESULT DefineMonsterMasterSettingMacro(int macroID, const char* type, int count, float delay, int enable,
                                                    int onRadar, float dir, float randRange, int autoDisable,
                                                    int birthOnStartPoint);
    virtual HRESULT AddMonsterMasterSettingsByMacro(int travelAreaID, int macroID);
    HRESULT AdjustMonsterMasterSettings(float factor)
    {
        m_fNumberAdjust = factor;
        return 0;
    }
    HRESULT AddMonsterMasterSettingsByClearance(const char* type, int travelAreaID, float clearance, float delay,
                                                int enable, int onRadar, float dir, float randRange, int autoDisable);
    SKVMonsterMasterMacro* FindMacro(int macroID);

    HRESULT SetMaxNum(int travelAreaID, const char* type, int n);
    int GetMaxNum(int travelAreaID, const char* type);
    int IsAutoDisable(int travelAreaID, const char* type);
    int IsEnable(int travelAreaID, const char* type);

    // ---- spawn switches (type names a monster type) ----
    virtual HRESULT Enable(int travelAreaID, const char* type, int on, int atOnce);
    virtual HRESULT EnableAllThisTraveAreaID(int travelAreaID, int on, int atOnce);
    virtual HRESULT SetAutoDisable(int travelAreaID, const char* type, int flag);
    virtual HRESULT SetAllAutoDisableThisTraveAreaID(int travelAreaID, int flag);
    virtual HRESULT EnableAllThisType(const char* type, int on, int atOnce);
    virtual void EnableAll(int on, int atOnce);
    virtual HRESULT SetAllAutoDisableThisType(const char* type, int flag);
    virtual void SetAllAutoDisable(int flag);

    // Empties the queue and destroys the area and special masters.
    void CleanUp();
    void CleanUpAllMacro();

private:
    CKVTAMonsterMaster* AreaOf(int travelAreaID);
    int TypeSwitch(const char* type, int on, int atOnce, bool enable);

    std::list<CKVMonsterMaster*> m_NeedRecruit;
    std::vector<CKVTAMonsterMaster*> m_apTravelAreaMasters;
    int m_nNumTravelAreaMasters = 0;
    std::list<std::unique_ptr<SKVMonsterMasterMacro>> m_Macros;
    float m_fNumberAdjust = 1.0f;
    std::list<std::unique_ptr<CKVSSpecialMaster>> m_Specials;
    CKVRoom* m_pRoom;
};
