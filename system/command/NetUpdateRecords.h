#pragma once
// The records that keep clients' copies of scene objects current: property updates (a
// property id and its value) and update commands (a command id and up to 64 bytes), as they
// travel and as an object holds them. Packed, little-endian.

#include <cstddef>
#include <cstdint>

#include "win32/types.h"

// Bytes of the value of a property id (0 to 64).
DWORD GetPropValueSize(int nPropID);

enum NET_UPDATE_PROP_STATUS : int32_t
{
    NET_UPDATE_PROP_UNCHANGED = 0,
    NET_UPDATE_PROP_CHANGED = 1,
};

#pragma pack(push, 1)

// One property in a message: the id, then GetPropValueSize(id) bytes of value.
struct SNetUpdatePropHeader
{
    uint16_t m_wPropID = 0xFFFF;

    DWORD GetPropSize() const { return GetPropValueSize(m_wPropID); }
    DWORD GetRealSize() const { return GetPropSize() + 2; }
    // The address just after the value.
    const SNetUpdatePropHeader* GetNextHeader() const
    {
        return reinterpret_cast<const SNetUpdatePropHeader*>(reinterpret_cast<const uint8_t*>(this) + GetRealSize());
    }
    const uint8_t* GetValue() const { return reinterpret_cast<const uint8_t*>(this) + 2; }
    // Copies n bytes of the value.
    void ReadData(void* dest, DWORD n) const;
    SNetUpdatePropHeader& operator=(const SNetUpdatePropHeader& other)
    {
        m_wPropID = other.m_wPropID;
        return *this;
    }
};
static_assert(sizeof(SNetUpdatePropHeader) == 2);

// One property being assembled.
struct SNetUpdatePropInfo
{
    uint16_t m_wPropID;
    uint8_t m_Value[64];

    SNetUpdatePropInfo() { Clear(); }
    void Clear();
    uint8_t* GetPropA() { return m_Value; }
    // n = 0 zero-fills; 1 to 64 bytes from a source replace the first n; else nothing.
    void SetPropA(const void* src, int n);
    // Copies GetPropValueSize(id) bytes of the value.
    void Get(void* dest) const;
    // The id and min(value size, 64) bytes; the bytes written.
    DWORD FillMsgBuffer(void* dest) const;
};
static_assert(sizeof(SNetUpdatePropInfo) == 66);
static_assert(offsetof(SNetUpdatePropInfo, m_Value) == 2);

// An object's entry for one property.
struct SObjUpdatePropInfo
{
    int32_t m_nStatus;
    uint16_t m_wPropID;
    uint8_t m_Value[64];

    SObjUpdatePropInfo() { Clear(); }
    SObjUpdatePropInfo(int32_t status, uint16_t id) : m_nStatus(status), m_wPropID(id), m_Value() {}
    void Clear();
    void SetPropA(const void* src, int n);
    int IsPropChange() const { return m_nStatus == NET_UPDATE_PROP_CHANGED ? 1 : 0; }
};
static_assert(sizeof(SObjUpdatePropInfo) == 70);
static_assert(offsetof(SObjUpdatePropInfo, m_wPropID) == 4);
static_assert(offsetof(SObjUpdatePropInfo, m_Value) == 6);

// Heads the properties of one object in a property-update message (12109).
struct SObjUpdatePropMsgHeader
{
    uint16_t m_wSize = 0;  // header included
    uint16_t m_wNumProps = 0;
    uint32_t m_dwActorID = 0xFFFFFFFFu;
    uint32_t m_dwCRID = 0xFFFFFFFFu;
    uint32_t m_dwSceneID = 0xFFFFFFFFu;

    const SObjUpdatePropMsgHeader* GetNextHeader() const
    {
        return reinterpret_cast<const SObjUpdatePropMsgHeader*>(reinterpret_cast<const uint8_t*>(this) + m_wSize);
    }
    const SNetUpdatePropHeader* GetFirstProp() const
    {
        return reinterpret_cast<const SNetUpdatePropHeader*>(reinterpret_cast<const uint8_t*>(this) + sizeof(*this));
    }
};
static_assert(sizeof(SObjUpdatePropMsgHeader) == 16);
static_assert(offsetof(SObjUpdatePropMsgHeader, m_wNumProps) == 2);
static_assert(offsetof(SObjUpdatePropMsgHeader, m_dwActorID) == 4);
static_assert(offsetof(SObjUpdatePropMsgHeader, m_dwCRID) == 8);
static_assert(offsetof(SObjUpdatePropMsgHeader, m_dwSceneID) == 12);

// An update command being assembled.
struct SNetUpdateCmdInfo
{
    uint32_t m_dwCmdID;
    uint8_t m_Data[64];
    uint32_t m_dwSize;

    SNetUpdateCmdInfo() { Clear(); }
    void Clear();
    // n = 0 zero-fills (size 0); a source with n up to 64 is copied (size n); else nothing.
    void Set(const void* src, DWORD n);
    // Copies size bytes when dest is given.
    void Get(void* dest) const;
};
static_assert(sizeof(SNetUpdateCmdInfo) == 72);
static_assert(offsetof(SNetUpdateCmdInfo, m_dwSize) == 68);

// An object's entry for one update command.
struct SObjUpdateCmdInfo
{
    int32_t m_nStatus;
    uint32_t m_dwCmdID;
    uint8_t m_Data[64];
    uint32_t m_dwSize;

    SObjUpdateCmdInfo() { Clear(); }
    void Clear();
    // As SNetUpdateCmdInfo::Set; the command is pending afterwards in every case.
    void SetPropA(const void* src, DWORD n);
};
static_assert(sizeof(SObjUpdateCmdInfo) == 76);
static_assert(offsetof(SObjUpdateCmdInfo, m_dwCmdID) == 4);
static_assert(offsetof(SObjUpdateCmdInfo, m_Data) == 8);
static_assert(offsetof(SObjUpdateCmdInfo, m_dwSize) == 72);

// A map-block update command.
struct SMBUpdateCmdInfo
{
    uint32_t m_dwID0;
    uint32_t m_dwID1;
    uint32_t m_dwValue;
    uint32_t m_dwID2;
    uint8_t m_Data[64];
    uint32_t m_dwSize;

    SMBUpdateCmdInfo() { Clear(); }
    void Clear();
};
static_assert(sizeof(SMBUpdateCmdInfo) == 84);
static_assert(offsetof(SMBUpdateCmdInfo, m_dwID2) == 12);
static_assert(offsetof(SMBUpdateCmdInfo, m_Data) == 16);
static_assert(offsetof(SMBUpdateCmdInfo, m_dwSize) == 80);

struct SItemUpdatePropMsg
{
    uint32_t m_dwID = 0xFFFFFFFFu;
};

struct SPlayerInfo
{
    uint32_t m_dwID0 = 0xFFFFFFFFu;
    uint32_t m_dwID1 = 0xFFFFFFFFu;
    uint32_t m_dwID2 = 0xFFFFFFFFu;
    uint32_t m_dwValue = 0;

    void Clear() { *this = SPlayerInfo(); }
};
static_assert(sizeof(SPlayerInfo) == 16);

// Eighteen words of the game-object library, copied whole.
struct SRemnantData
{
    uint32_t m_dwData[18] = {};
};
static_assert(sizeof(SRemnantData) == 72);

#pragma pack(pop)
