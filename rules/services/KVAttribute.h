#pragma once
// Rules attributes: one integer that saves itself into a byte buffer, and the state of a
// mission a player has taken.

#include <cstdint>
#include <vector>

#include "win32/types.h"

class CKVAttributeInt
{
public:
    CKVAttributeInt() = default;
    CKVAttributeInt(const CKVAttributeInt&) = default;
    CKVAttributeInt& operator=(const CKVAttributeInt&) = default;
    virtual ~CKVAttributeInt() { m_nValue = -1; }

    void SetValue(int nValue) { m_nValue = nValue; }
    int GetValue() const { return m_nValue; }
    void Clear() { m_nValue = -1; }

    // Reads or writes the value at *ppCursor (4 bytes; the cursor moves past them). The
    // utility library's result: 4, or -1 when fewer than 4 bytes remain.
    int Load(char** ppCursor, int nRemaining);
    int Load(const char** ppCursor, int nRemaining);
    int Save(char** ppCursor, int nRemaining) const;
    int GetSaveSize() const;

private:
    int m_nValue = -1;  // -1: empty
};

enum ENUM_MISSION_DEL_TYPE : uint8_t
{
    MISSION_DEL_FORBID = 0,
    MISSION_DEL_USER = 1,  // the player may delete the mission
};

struct SMissionItem
{
    DWORD dwItemType;
    int nNumber;
};

// Packs a date as year << 16 | month << 8 | day.
constexpr DWORD PackMissionDate(WORD wYear, BYTE byMonth, BYTE byDay)
{
    return static_cast<DWORD>(wYear) << 16 | static_cast<DWORD>(byMonth) << 8 | byDay;
}

class CKVAttributeMission
{
public:
    static constexpr int kMaxItemTypes = 8;

    CKVAttributeMission() { Clear(); }
    CKVAttributeMission(const CKVAttributeMission&) = default;
    CKVAttributeMission& operator=(const CKVAttributeMission&) = default;
    virtual ~CKVAttributeMission() = default;

    void SetID(int nID) { m_nID = nID; }
    int GetID() const { return m_nID; }
    void SetValue(int nValue) { m_nValue = nValue; }
    int GetValue() const { return m_nValue; }
    void SetNameID(DWORD dwID) { m_dwNameID = dwID; }
    DWORD GetNameID() const { return m_dwNameID; }
    void SetInfoID(DWORD dwID) { m_dwInfoID = dwID; }
    DWORD GetInfoID() const { return m_dwInfoID; }
    void SetComplete(int bComplete) { m_bComplete = bComplete; }
    int IsComplete() const { return m_bComplete; }

    void SetUserDelType(BYTE byType) { m_byUserDelType = byType; }
    ENUM_MISSION_DEL_TYPE GetUserDelType() const { return static_cast<ENUM_MISSION_DEL_TYPE>(m_byUserDelType); }
    int IsCanUserDel() const { return m_byUserDelType == MISSION_DEL_USER ? 1 : 0; }
    void SetMissionType(BYTE byType) { m_byMissionType = byType; }
    BYTE GetMissionType() const { return m_byMissionType; }

    void SetBeginTime(WORD wYear, BYTE byMonth, BYTE byDay) { m_dwBeginTime = PackMissionDate(wYear, byMonth, byDay); }
    void SetBeginTime(DWORD dwDate) { m_dwBeginTime = dwDate; }
    DWORD GetBeginTime() const { return m_dwBeginTime; }
    void SetEndTime(WORD wYear, BYTE byMonth, BYTE byDay) { m_dwEndTime = PackMissionDate(wYear, byMonth, byDay); }
    void SetEndTime(DWORD dwDate) { m_dwEndTime = dwDate; }
    DWORD GetEndTime() const { return m_dwEndTime; }

    // Sets the number of a listed type, else appends it while fewer than 8 are listed.
    int AddItemType(DWORD dwItemType, int nNumber);
    int ModifyItemType(DWORD dwItemType, int nNumber);
    // 1 when the type is listed with a number above 0.
    int IsHaveItemType(DWORD dwItemType) const;
    int GetItemNumber(DWORD dwItemType) const;
    int DelItemType(DWORD dwItemType);
    int GetItemTypeNumber() const { return static_cast<int>(m_ItemList.size()); }
    int IsItemMission() const { return m_ItemList.empty() ? 0 : 1; }
    int ClearItemList()
    {
        m_ItemList.clear();
        return 1;
    }
    const std::vector<SMissionItem>& GetMissionItemList() const { return m_ItemList; }

    // Clears every field but the name ID.
    void Clear();

private:
    SMissionItem* Find(DWORD dwItemType);
    const SMissionItem* Find(DWORD dwItemType) const;

    int m_nID = -1;
    int m_nValue = 0;
    DWORD m_dwNameID = 0;
    DWORD m_dwInfoID = 0xFFFFFFFFu;
    int m_bComplete = 0;
    DWORD m_dwBeginTime = 0;
    DWORD m_dwEndTime = 0;
    BYTE m_byUserDelType = 0;
    BYTE m_byMissionType = 0;
    std::vector<SMissionItem> m_ItemList;
};

// 1 for the mission IDs 2001 to 5000, which a player may drop.
int IsCanUserDelMissionID(DWORD dwMissionID);
