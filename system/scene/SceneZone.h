#pragma once
// Scene zones: rectangles of map blocks with attribute flags and values that apply to what
// stands inside them, read from the map file's zone part.

#include <cstdint>
#include <list>
#include <memory>

#include "win32/types.h"

class CArchive;
class CBXArchive;
class CKVObject;

// The scene's zone records. The base record sits in a namespace of its own: the rules
// library's record of a person's zone flags already takes the global name.
namespace scene
{
// A zone's flags and values. Value A and B go with flag 0x200, C with 0x400, D to K with the
// bits 0x10000 to 0x800000.
struct SSceneZone
{
    static constexpr int kNumValues = 8;

    SSceneZone() { ResetZone(); }
    virtual ~SSceneZone() = default;
    SSceneZone(const SSceneZone&) = default;
    SSceneZone& operator=(const SSceneZone&) = default;

    virtual void Reset() { ResetZone(); }

    uint32_t m_dwAttrib;
    uint32_t m_dwValueA;
    uint32_t m_dwValueB;
    uint32_t m_dwValueC;
    int32_t m_nValues[kNumValues];  // D to K

private:
    void ResetZone();
};
}  // namespace scene

// A zone with its id and its inclusive block rectangle (top >= bottom).
struct SSceneZoneEx : scene::SSceneZone
{
    static constexpr DWORD kVersion = 1;

    SSceneZoneEx() = default;
    // Copies the flags and values; the id and the rectangle stay.
    SSceneZoneEx& operator=(const scene::SSceneZone& zone)
    {
        scene::SSceneZone::operator=(zone);
        return *this;
    }

    void Reset() override;
    // left <= bx <= right and bottom <= bz <= top.
    int IsContain(int bx, int bz) const
    {
        return m_nLeft <= bx && bx <= m_nRight && m_nBottom <= bz && bz <= m_nTop ? 1 : 0;
    }

    // The zone record: version 1 written; version 0 (no value C) read. A short read throws.
    void Serialize(CBXArchive& ar);
    void Serialize(CArchive& ar);

    uint32_t m_dwID = 0xFFFFFFFFu;
    int32_t m_nLeft = 0;
    int32_t m_nTop = 0;
    int32_t m_nRight = 0;
    int32_t m_nBottom = 0;
};

// A zone of the scene an object stands in; its flag word carries the safe-zone bit 0x100.
class CSceneZone : public SSceneZoneEx
{
};

class CSceneZoneMng
{
public:
    using ZoneList = std::list<std::unique_ptr<SSceneZoneEx>>;

    CSceneZoneMng() = default;
    virtual ~CSceneZoneMng() = default;
    CSceneZoneMng(const CSceneZoneMng&) = delete;
    CSceneZoneMng& operator=(const CSceneZoneMng&) = delete;

    // A zone at its defaults, appended; with genID non-zero its id is GenID().
    SSceneZoneEx* CreateZone(int genID);
    // E_FAIL when the zone is not held.
    HRESULT DestoryZone(SSceneZoneEx* zone);
    void DestoryAllZone();
    // The smallest id no zone uses.
    DWORD GenID() const;
    // 0 when two zones share an id.
    int CheckZoneIDValid() const;
    DWORD GetNumZones() const { return static_cast<DWORD>(m_Zones.size()); }
    int IsEmpty() const { return m_Zones.empty() ? 1 : 0; }

    SSceneZoneEx* FirstZone();
    SSceneZoneEx* NextZone();
    SSceneZoneEx* FindZoneByID(DWORD id) const;
    // The zones holding a block, in list order; null at the end and after it.
    SSceneZoneEx* FindFirstZoneByPos(int blockX, int blockZ);
    // The same for a world position: block floor(0.25 x), floor(0.25 z).
    SSceneZoneEx* FindFirstZoneByPos(float x, float z);
    SSceneZoneEx* FindNextZoneByPos();
    // Zones whose flags equal `attrib` (exact non-zero) or share a bit with it.
    SSceneZoneEx* FindFirstZoneByAttrib(DWORD attrib, int exact);
    SSceneZoneEx* FindNextZoneByAttrib();

    // The zone part: version 0, the count, the records. Loading empties the manager first; a
    // short read empties it again and throws the archive's exception.
    void Serialize(CBXArchive& ar);
    void Serialize(CArchive& ar);

private:
    template <class Ar>
    void Load(Ar& ar);
    template <class Ar>
    void Store(Ar& ar);
    SSceneZoneEx* NextByPos();
    SSceneZoneEx* NextByAttrib();

    ZoneList m_Zones;
    ZoneList::iterator m_NextZone = m_Zones.end();
    ZoneList::iterator m_NextByPos = m_Zones.end();
    int32_t m_nPosX = 0;
    int32_t m_nPosZ = 0;
    ZoneList::iterator m_NextByAttrib = m_Zones.end();
    uint32_t m_dwAttribMask = 0;
    int32_t m_bAttribExact = 0;
};

// Hears the zones an object enters and leaves (game server): the scene id, the object's rules
// object and up to kMaxZoneIDs zone ids, the rest of the array -1.
class ISceneZoneEventReceiver
{
public:
    static constexpr int kMaxZoneIDs = 32;

    virtual ~ISceneZoneEventReceiver() = default;
    virtual void OnEnterSceneZone(DWORD sceneID, CKVObject* object, const DWORD* zoneIDs) = 0;
    virtual void OnLeaveSceneZone(DWORD sceneID, CKVObject* object, const DWORD* zoneIDs) = 0;
};
