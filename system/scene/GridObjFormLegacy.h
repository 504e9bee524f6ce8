#pragma once
// The grid-object forms of the legacy library file (written through the class library's
// archive, first u32 65535), read and converted into the current records.

#include <cstdint>
#include <vector>

#include "system/scene/GridObjForm.h"
#include "win32/types.h"

class CArchive;
struct SGridObjFormHeader;

// The version word that marks a legacy file.
inline constexpr uint32_t kGridObjLegacyMarker = 65535;

// Throws the archive's end-of-file exception unless `count` items of `itemBytes` bytes each
// can still follow in the file.
void GridObjLegacyCheckLeft(CArchive& ar, uint64_t count, uint64_t itemBytes);

struct SMapUnitTAG_v8
{
    int16_t x = 0;
    int16_t y = 0;
    int16_t w = 1;
    int16_t h = 1;
    uint16_t flag = 0;
    uint8_t pass = 7;
    uint8_t groundType = 5;
    uint32_t customFlags = 0;
    int32_t slopeDir = -1;
    float baseAltitude = 0.0f;
    float topAltitude = 0.0f;
    int32_t fallValue = -1;

    void ModifyCustomFlag(unsigned long add, unsigned long remove)
    {
        customFlags = static_cast<uint32_t>((customFlags | add) & ~remove);
    }
    // Reads one tag of form version `formVersion`; storing writes nothing.
    void Serialize(CArchive& ar, unsigned long formVersion);
    void FillV9(SMapUnitTAG& tag) const;
    // Bytes of one tag record of a form version.
    static uint32_t RecordBytes(unsigned long formVersion);
};

class CGridObjFormHeader
{
public:
    uint16_t m_wType = 0;
    uint16_t m_wVersion = 0;
    char m_szDescription[256] = {};
    uint32_t m_dwNumForms = 0;
    uint32_t m_dwMaxID = 0;

    void Serialize(CArchive& ar);
    void FillV9(SGridObjFormHeader& header) const;
};

class CGridObjForm
{
public:
    // The shortest legacy form record.
    static constexpr uint32_t kMinRecordBytes = 88;

    uint32_t m_dwID = 0;
    char m_szName[64] = {};
    uint32_t m_dwTRESSID[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    std::vector<SMapUnitTAG_v8> m_Tags;
    uint32_t m_dwNumBoxes = 0;
    std::vector<SBoundBox> m_Boxes;

    void Serialize(CArchive& ar);
    void FillV9(SGridObjForm& form) const;
    DWORD GetNumTags() const { return static_cast<DWORD>(m_Tags.size()); }
};
