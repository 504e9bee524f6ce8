#include "system/scene/GridObjFormLegacy.h"

#include <algorithm>
#include <cstring>

#include "system/scene/GridObjFormLib.h"
#include "win32/carchive.h"
#include "win32/cfile.h"

namespace
{
// Bytes of the archive's file not yet read (the bytes read ahead go back to the file).
uint64_t LegacyBytesLeft(CArchive& ar)
{
    ar.Flush();
    const CFile* file = ar.GetFile();
    if (!file) return 0;
    const ULONGLONG length = file->GetLength(), pos = file->GetPosition();
    return length > pos ? length - pos : 0;
}

void LegacyReadBytes(CArchive& ar, void* out, UINT size)
{
    if (ar.Read(out, size) != size) throw CArchiveException(CArchiveException::endOfFile);
}

uint16_t LegacyFlagOfCode(uint8_t code)
{
    switch (code)
    {
        case 1:
            return 1;
        case 2:
            return 12;
        case 3:
            return 6;
        case 6:
            return 24;
        case 8:
            return 96;
        case 12:
            return 48;
        case 24:
            return 192;
        case 32:
            return 256;
        case 48:
            return 384;
        default:
            return 0;
    }
}

uint32_t LegacyCustomOfCode(uint8_t code)
{
    switch (code)
    {
        case 1:
            return 1u << 0;
        case 3:
            return 1u << 2;
        case 4:
            return 1u << 3;
        case 5:
            return 1u << 4;
        default:
            return 0;
    }
}

uint32_t LegacyResourceID(CArchive& ar)
{
    uint32_t a = 0, b = 0;
    ar >> a >> b;
    return a == 0xFFFFFFFFu ? b : a;
}
}  // namespace

void GridObjLegacyCheckLeft(CArchive& ar, uint64_t count, uint64_t itemBytes)
{
    if (count == 0) return;
    if (count > LegacyBytesLeft(ar) / itemBytes) throw CArchiveException(CArchiveException::endOfFile);
}

uint32_t SMapUnitTAG_v8::RecordBytes(unsigned long fv)
{
    uint32_t bytes = 4;        // x, y
    if (fv >= 7) bytes += 4;   // w, h
    bytes += fv <= 2 ? 1 : 2;  // flag
    if (fv < 5) bytes += 1;    // ignored byte
    bytes += 1;                // pass
    if (fv >= 6) bytes += 1;   // ground type
    bytes += fv < 5 ? 1 : 4;   // custom flags
    bytes += 12;               // slope, base, top
    if (fv >= 4) bytes += 4;   // fall value
    return bytes;
}

void SMapUnitTAG_v8::Serialize(CArchive& ar, unsigned long fv)
{
    if (ar.IsStoring()) return;
    *this = SMapUnitTAG_v8();
    uint16_t ux = 0, uy = 0;
    ar >> ux >> uy;
    x = static_cast<int16_t>(ux);
    y = static_cast<int16_t>(uy);
    if (fv >= 7)
    {
        uint16_t uw = 0, uh = 0;
        ar >> uw >> uh;
        w = std::max<int16_t>(static_cast<int16_t>(uw), 1);
        h = std::max<int16_t>(static_cast<int16_t>(uh), 1);
    }
    if (fv <= 2)
    {
        uint8_t code = 0;
        ar >> code;
        flag = LegacyFlagOfCode(code);
    }
    else
    {
        ar >> flag;
    }
    if (fv < 5)
    {
        uint8_t unused = 0;
        ar >> unused;
    }
    ar >> pass;
    if (fv >= 6) ar >> groundType;
    if (fv < 5)
    {
        uint8_t code = 0;
        ar >> code;
        customFlags = LegacyCustomOfCode(code);
    }
    else
    {
        ar >> customFlags;
    }
    ar >> slopeDir >> baseAltitude >> topAltitude;
    if (fv >= 4) ar >> fallValue;
}

void SMapUnitTAG_v8::FillV9(SMapUnitTAG& tag) const
{
    tag.x = x;
    tag.y = y;
    tag.w = w;
    tag.h = h;
    tag.flag = flag;
    tag.pass = pass;
    tag.groundType = groundType;
    tag.customFlags = static_cast<uint16_t>(customFlags);
    tag.slopeDir = static_cast<int8_t>(slopeDir);
    tag.baseAltitude = baseAltitude;
    tag.topAltitude = topAltitude;
    tag.fallValue = static_cast<int8_t>(fallValue);
}

void CGridObjFormHeader::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) return;
    uint32_t version = 0;
    uint16_t unused = 0;
    ar >> version >> m_wType >> unused;
    m_wVersion = static_cast<uint16_t>(version);
    LegacyReadBytes(ar, m_szDescription, sizeof(m_szDescription));
    m_szDescription[sizeof(m_szDescription) - 1] = 0;
    ar >> m_dwNumForms >> m_dwMaxID;
}

void CGridObjFormHeader::FillV9(SGridObjFormHeader& header) const
{
    header.m_wType = m_wType;
    header.m_wVersion = m_wVersion;
    header.m_strDescription.assign(m_szDescription, strnlen(m_szDescription, sizeof(m_szDescription)));
    header.m_dwNumForms = m_dwNumForms;
    header.m_dwMaxID = m_dwMaxID;
}

void CGridObjForm::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) return;
    uint32_t fv = 0;
    int32_t id = 0;
    ar >> fv >> id;
    m_dwID = static_cast<uint32_t>(id);
    if (fv >= 1 && fv <= 5)
    {
        int32_t unused = 0;
        ar >> unused;
    }
    std::memset(m_szName, 0, sizeof(m_szName));
    LegacyReadBytes(ar, m_szName, fv == 0 ? 62u : 64u);
    m_szName[sizeof(m_szName) - 1] = 0;
    if (fv >= 6)
    {
        ar >> m_dwTRESSID[0] >> m_dwTRESSID[1];
    }
    else
    {
        m_dwTRESSID[0] = LegacyResourceID(ar);
        m_dwTRESSID[1] = LegacyResourceID(ar);
    }
    int32_t numTags = 0;
    ar >> numTags;
    m_Tags.clear();
    if (numTags > 0)
    {
        GridObjLegacyCheckLeft(ar, static_cast<uint64_t>(numTags), SMapUnitTAG_v8::RecordBytes(fv));
        m_Tags.resize(static_cast<size_t>(numTags));
        for (SMapUnitTAG_v8& tag : m_Tags) tag.Serialize(ar, fv);
    }
    m_dwNumBoxes = 0;
    m_Boxes.clear();
    if (fv < 2) return;
    ar >> m_dwNumBoxes;
    GridObjLegacyCheckLeft(ar, m_dwNumBoxes, sizeof(SBoundBox));
    m_Boxes.resize(m_dwNumBoxes);
    for (SBoundBox& box : m_Boxes)
        ar >> box.vMin.x >> box.vMin.y >> box.vMin.z >> box.vMax.x >> box.vMax.y >> box.vMax.z;
}

void CGridObjForm::FillV9(SGridObjForm& form) const
{
    form.m_dwID = m_dwID;
    form.m_strName.assign(m_szName, strnlen(m_szName, sizeof(m_szName)));
    form.m_dwTRESSID[0] = m_dwTRESSID[0];
    form.m_dwTRESSID[1] = m_dwTRESSID[1];
    form.RemoveAllTag();
    for (const SMapUnitTAG_v8& old : m_Tags)
    {
        SMapUnitTAG tag;
        old.FillV9(tag);
        form.AddTag(&tag);
    }
    form.m_Boxes = m_Boxes;
}
