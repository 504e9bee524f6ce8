#include "system/scene/GridObjForm.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"
#include "system/core/SysGlobals.h"
#include "system/scene/map/MapUnit.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"

namespace
{
// The custom-position cursor shared by every form; -1 while no iteration runs.
int g_nGridObjCustomCursor = -1;

constexpr float kTagCombineEpsilon = 0.2f;

// Turns `p` about the vertical axis by the direction's quarter turns.
void TurnTagPoint(D3DXVECTOR3& p, const D3DXMATRIX& m)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &p, &m);
    p = out;
}

// The text of a fixed zero-terminated field.
std::string FixedFieldText(const char* bytes, size_t size)
{
    const void* end = std::memchr(bytes, 0, size);
    return std::string(bytes, end ? static_cast<const char*>(end) - bytes : size);
}

// Resource IDs of old records: a pair (a, b), a unless it is all ones.
uint32_t ReadOldResourceID(CBXArchive& ar)
{
    uint32_t a = 0, b = 0;
    ar >> a >> b;
    return a == 0xFFFFFFFFu ? b : a;
}

bool TagRectsMeet(const SMapUnitTAG& tag, short rx, short ry, short rw, short rh)
{
    return tag.IsSameRect(rx, ry, rw, rh) || tag.IsIntersect(rx, ry, rw, rh);
}
}  // namespace

void MUTAG_TagPosToMapPos(int& mapX, int& mapY, short x, short y, short w, short h, int dir, int ox, int oy)
{
    const int hw = w / 2, hh = h / 2;
    switch (dir)
    {
        case 1:
            mapX = y + hh;
            mapY = -x - 1 - hw;
            break;
        case 2:
            mapX = -x - 1 - hw;
            mapY = -y - 1 - hh;
            break;
        case 3:
            mapX = -y - 1 - hh;
            mapY = x + hw;
            break;
        default:
            mapX = x + hw;
            mapY = y + hh;
            break;
    }
    mapX += ox;
    mapY += oy;
}

void MUTAG_MapPosToTagPos(short& x, short& y, int mapX, int mapY, int dir, int ox, int oy)
{
    const int dx = mapX - ox, dy = mapY - oy;
    int tx = dx, ty = dy;
    switch (dir)
    {
        case 1:
            tx = -dy - 1;
            ty = dx;
            break;
        case 2:
            tx = -dx - 1;
            ty = -dy - 1;
            break;
        case 3:
            tx = dy;
            ty = -dx - 1;
            break;
        default:
            break;
    }
    x = static_cast<short>(tx);
    y = static_cast<short>(ty);
}

int SBoundTAG::GetPickedPoint(const D3DXVECTOR3* p1, const D3DXVECTOR3* p2, D3DXVECTOR3* hit) const
{
    if (!p1 || !p2) return 0;
    D3DXVECTOR3 q;
    if (!D3DXPlaneIntersectLine(&q, &plane, p1, p2)) return 0;
    if (!(q.x >= left && q.x < right && q.z >= bottom && q.z < top)) return 0;
    const D3DXVECTOR3 a = *p2 - q, b = *p1 - q;
    if (!(D3DXVec3Dot(&a, &b) < 0.0f)) return 0;
    if (hit) *hit = q;
    return 1;
}

int SMapUnitTAG::IsOpaqueTag() const
{
    if (flag & kKeepLayers) return 0;
    if ((flag & SMapUnitEx::kLayerMask) == 0 || baseAltitude > 0.0f || slopeDir >= 0) return 1;
    return 0;
}

int SMapUnitTAG::IsContain(short cx, short cy) const
{
    return cx >= x && cx < x + w && cy >= y && cy < y + h ? 1 : 0;
}

int SMapUnitTAG::IsContain(short rx, short ry, short rw, short rh) const
{
    return rx >= x && ry >= y && rx + rw <= x + w && ry + rh <= y + h ? 1 : 0;
}

int SMapUnitTAG::IsBeContainBy(short rx, short ry, short rw, short rh) const
{
    return x >= rx && y >= ry && x + w <= rx + rw && y + h <= ry + rh ? 1 : 0;
}

int SMapUnitTAG::IsIntersect(short rx, short ry, short rw, short rh) const
{
    // Inclusive cell ranges [x, x + w - 1] against [rx, rx + rw - 1] on both axes.
    const bool onX = x <= rx + rw - 1 && rx <= x + w - 1;
    const bool onY = y <= ry + rh - 1 && ry <= y + h - 1;
    return onX && onY ? 1 : 0;
}

float SMapUnitTAG::GetAltitude(float u, float v) const
{
    const float rise = topAltitude - baseAltitude;
    switch (slopeDir)
    {
        case 0:
            return baseAltitude + v / h * rise;
        case 1:
            return baseAltitude + u / w * rise;
        case 2:
            return baseAltitude + (h - v) / h * rise;
        case 3:
            return baseAltitude + (w - u) / w * rise;
        default:
            return baseAltitude;
    }
}

void SMapUnitTAG::ApplyToMU(SMapUnitEx* unit) const
{
    if (!unit) return;
    if (!(flag & kKeepLayers))
    {
        unit->SetFlag(
            static_cast<uint16_t>((unit->GetFlag() & ~SMapUnitEx::kLayerMask) | (flag & SMapUnitEx::kLayerMask)));
        unit->SetPassFiat(pass);
    }
    unit->SetGroundTypeID(static_cast<uint8_t>(groundType & 15u));
    uint8_t ex = static_cast<uint8_t>(unit->GetFlagEx() & 0x41u);
    if (IsRampartWall()) ex |= 0x02;
    if (IsDoor()) ex |= 0x04;
    if (IsHangingBridge()) ex |= 0x08;
    if (IsAutoAltitude()) ex |= 0x20;
    if (IsOnReliverange()) ex |= 0x80;
    unit->SetFlagEx(ex);
}

void SMapUnitTAG::FillBoundTAG(SBoundTAG* bound, const D3DXVECTOR3* origin, ENUM_GRIDOBJ_DIR dir) const
{
    if (!bound) return;
    float a = baseAltitude, b = baseAltitude, c = baseAltitude;
    switch (slopeDir)
    {
        case 0:
            c = topAltitude;
            break;
        case 1:
            b = topAltitude;
            break;
        case 2:
            a = b = topAltitude;
            break;
        case 3:
            a = c = topAltitude;
            break;
        default:
            break;
    }
    D3DXVECTOR3 pts[3] = {D3DXVECTOR3(float(x), a, float(y)), D3DXVECTOR3(float(x + w), b, float(y)),
                          D3DXVECTOR3(float(x), c, float(y + h))};
    if (dir == GRIDOBJ_DIR_1 || dir == GRIDOBJ_DIR_2 || dir == GRIDOBJ_DIR_3)
    {
        D3DXMATRIX m;
        D3DXMatrixRotationY(&m, static_cast<float>(dir) * (D3DX_PI / 2.0f));
        for (D3DXVECTOR3& p : pts) TurnTagPoint(p, m);
    }
    if (origin)
        for (D3DXVECTOR3& p : pts) p += *origin;
    D3DXPlaneFromPoints(&bound->plane, &pts[0], &pts[1], &pts[2]);
    SBoundBox box;
    for (const D3DXVECTOR3& p : pts) box.AddPoint(p);
    bound->left = box.vMin.x;
    bound->right = box.vMax.x;
    bound->bottom = box.vMin.z;
    bound->top = box.vMax.z;
}

int SMapUnitTAG::IsCanCombineWith(const SMapUnitTAG* other) const
{
    if (!other) return 0;
    const SMapUnitTAG& o = *other;
    if (flag != o.flag || pass != o.pass || groundType != o.groundType || customFlags != o.customFlags) return 0;
    if (fallValue >= 1 && o.fallValue >= 1 && fallValue != o.fallValue) return 0;
    if (slopeDir != o.slopeDir) return 0;
    const auto alike = [](float p, float q) { return std::fabs(p - q) < kTagCombineEpsilon; };
    if (slopeDir < 0)
    {
        if (!alike(baseAltitude, o.baseAltitude)) return 0;
    }
    else if (!(alike(baseAltitude, o.baseAltitude) && alike(topAltitude, o.topAltitude)) &&
             !alike(baseAltitude, o.topAltitude) && !alike(topAltitude, o.baseAltitude))
    {
        return 0;
    }
    const bool touchX = x + w == o.x || x == o.x + o.w;
    const bool touchY = y + h == o.y || y == o.y + o.h;
    if (w != o.w) return h == o.h && touchX ? 1 : 0;
    if (h != o.h) return touchY ? 1 : 0;
    return touchX || touchY ? 1 : 0;
}

HRESULT SMapUnitTAG::CombineWith(const SMapUnitTAG* other)
{
    if (!IsCanCombineWith(other)) return E_FAIL;
    const SMapUnitTAG& o = *other;
    baseAltitude = std::min(baseAltitude, o.baseAltitude);
    topAltitude = std::max(topAltitude, o.topAltitude);
    if (fallValue < 0 && o.fallValue >= 0) fallValue = o.fallValue;
    const int right = std::max(x + w, o.x + o.w), edgeY = std::max(y + h, o.y + o.h);
    x = std::min(x, o.x);
    y = std::min(y, o.y);
    w = static_cast<int16_t>(right - x);
    h = static_cast<int16_t>(edgeY - y);
    return S_OK;
}

void SMapUnitTAG::Serialize(CBXArchive& ar, uint16_t version)
{
    if (ar.IsStoring())
    {
        ar << x << y << w << h << flag << pass << groundType << customFlags << slopeDir << baseAltitude << topAltitude
           << fallValue;
        return;
    }
    ar >> x >> y >> w >> h >> flag >> pass >> groundType;
    if (version >= kRecordVersion)
    {
        ar >> customFlags >> slopeDir >> baseAltitude >> topAltitude >> fallValue;
        return;
    }
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    uint32_t custom = 0;
    int32_t slope = 0, fall = 0;
    ar >> custom >> slope >> baseAltitude >> topAltitude >> fall;
    customFlags = static_cast<uint16_t>(custom);
    slopeDir = static_cast<int8_t>(slope);
    fallValue = static_cast<int8_t>(fall);
}

void SGridObjForm::CleanUp()
{
    m_dwID = 0;
    m_strName.clear();
    m_dwTRESSID[0] = m_dwTRESSID[1] = kNoResource;
    m_Tags.clear();
    m_Tags.shrink_to_fit();
    m_Boxes.clear();
    m_Boxes.shrink_to_fit();
}

SMapUnitTAG* SGridObjForm::GetTag(short cx, short cy, int* index)
{
    for (size_t i = 0; i < m_Tags.size(); ++i)
        if (m_Tags[i].IsContain(cx, cy))
        {
            if (index) *index = static_cast<int>(i);
            return &m_Tags[i];
        }
    if (index) *index = -1;
    return nullptr;
}

SMapUnitTAG* SGridObjForm::GetTag(short rx, short ry, short rw, short rh, int* index)
{
    for (size_t i = 0; i < m_Tags.size(); ++i)
        if (m_Tags[i].IsContain(rx, ry, rw, rh))
        {
            if (index) *index = static_cast<int>(i);
            return &m_Tags[i];
        }
    if (index) *index = -1;
    return nullptr;
}

SMapUnitTAG* SGridObjForm::GetTagByMapPos(int mapX, int mapY, int dir, int ox, int oy)
{
    short tx = 0, ty = 0;
    MUTAG_MapPosToTagPos(tx, ty, mapX, mapY, dir, ox, oy);
    return GetTag(tx, ty, nullptr);
}

int SGridObjForm::AddTag(short tx, short ty, uint16_t flag, uint16_t customFlags, uint8_t pass, int slopeDir,
                         float base, float top, short tw, short th, int fallValue)
{
    for (size_t i = 0; i < m_Tags.size(); ++i)
    {
        SMapUnitTAG& tag = m_Tags[i];
        if (tag.IsSameRect(tx, ty, tw, th))
        {
            tag.flag = flag;
            tag.customFlags = customFlags;
            tag.pass = pass;
            tag.slopeDir = static_cast<int8_t>(slopeDir);
            tag.baseAltitude = base;
            tag.topAltitude = top;
            tag.fallValue = static_cast<int8_t>(fallValue);
            return static_cast<int>(i);
        }
        if (tag.IsIntersect(tx, ty, tw, th)) return -1;
    }
    SMapUnitTAG tag;
    tag.x = tx;
    tag.y = ty;
    tag.w = tw;
    tag.h = th;
    tag.flag = flag;
    tag.customFlags = customFlags;
    tag.pass = pass;
    tag.slopeDir = static_cast<int8_t>(slopeDir);
    tag.baseAltitude = base;
    tag.topAltitude = top;
    tag.fallValue = static_cast<int8_t>(fallValue);
    m_Tags.push_back(tag);
    return static_cast<int>(m_Tags.size() - 1);
}

int SGridObjForm::AddTag(const SMapUnitTAG* tag)
{
    if (!tag) return -1;
    for (const SMapUnitTAG& t : m_Tags)
        if (TagRectsMeet(t, tag->x, tag->y, tag->w, tag->h)) return -1;
    m_Tags.push_back(*tag);
    return static_cast<int>(m_Tags.size() - 1);
}

void SGridObjForm::RemoveTag(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_Tags.size()) return;
    m_Tags.erase(m_Tags.begin() + index);
}

int SGridObjForm::RemoveTag(short cx, short cy)
{
    int index = -1;
    if (!GetTag(cx, cy, &index)) return 0;
    RemoveTag(index);
    return 1;
}

int SGridObjForm::ChangeTagPos(int index, int tx, int ty, int tw, int th)
{
    if (index < 0 || static_cast<size_t>(index) >= m_Tags.size()) return 0;
    const short rx = static_cast<short>(tx), ry = static_cast<short>(ty);
    const short rw = static_cast<short>(tw), rh = static_cast<short>(th);
    for (size_t i = 0; i < m_Tags.size(); ++i)
        if (static_cast<int>(i) != index && TagRectsMeet(m_Tags[i], rx, ry, rw, rh)) return 0;
    SMapUnitTAG& tag = m_Tags[static_cast<size_t>(index)];
    tag.x = rx;
    tag.y = ry;
    tag.w = rw;
    tag.h = rh;
    return 1;
}

int SGridObjForm::GetNumUsedMus() const
{
    int n = 0;
    for (const SMapUnitTAG& tag : m_Tags) n += tag.GetNumUsedMus();
    return n;
}

int SGridObjForm::IsHaveCustomTag(unsigned long mask) const
{
    for (const SMapUnitTAG& tag : m_Tags)
        if (tag.IsCustomFlag(mask)) return 1;
    return 0;
}

int SGridObjForm::GetNumCustomPoses(unsigned long mask) const
{
    int n = 0;
    for (const SMapUnitTAG& tag : m_Tags)
        if (tag.IsCustomFlag(mask)) ++n;
    return n;
}

SMapUnitTAG* SGridObjForm::FindCustomTAGFrom(size_t start, unsigned long mask)
{
    for (size_t i = start; i < m_Tags.size(); ++i)
        if (m_Tags[i].IsCustomFlag(mask))
        {
            g_nGridObjCustomCursor = static_cast<int>(i);
            return &m_Tags[i];
        }
    g_nGridObjCustomCursor = -1;
    return nullptr;
}

SMapUnitTAG* SGridObjForm::GetFirstCustomTAG(unsigned long mask)
{
    return FindCustomTAGFrom(0, mask);
}

SMapUnitTAG* SGridObjForm::GetNextCustomTAG(unsigned long mask)
{
    if (g_nGridObjCustomCursor < 0) return nullptr;
    return FindCustomTAGFrom(static_cast<size_t>(g_nGridObjCustomCursor) + 1, mask);
}

int SGridObjForm::GetFirstCustomPos(short& cx, short& cy, unsigned long mask)
{
    const SMapUnitTAG* tag = GetFirstCustomTAG(mask);
    if (!tag) return 0;
    cx = tag->x;
    cy = tag->y;
    return 1;
}

int SGridObjForm::GetNextCustomPos(short& cx, short& cy, unsigned long mask)
{
    const SMapUnitTAG* tag = GetNextCustomTAG(mask);
    if (!tag) return 0;
    cx = tag->x;
    cy = tag->y;
    return 1;
}

int SGridObjForm::GetTagPosWithPassFiat(int xPositive, int yPositive, uint8_t passFiat, int& outX, int& outY) const
{
    const int sx = xPositive ? 1 : -1, sy = yPositive ? 1 : -1;
    const SMapUnitTAG* pick = nullptr;
    for (const SMapUnitTAG& tag : m_Tags)
    {
        if (tag.pass != passFiat) continue;
        if (!pick || (tag.x * sx >= pick->x * sx && tag.y * sy >= pick->y * sy)) pick = &tag;
    }
    if (!pick) return 0;
    outX = pick->x;
    outY = pick->y;
    return 1;
}

unsigned long SGridObjForm::AddBoundBox(const D3DXVECTOR3& vMin, const D3DXVECTOR3& vMax)
{
    m_Boxes.emplace_back(vMin, vMax);
    return static_cast<unsigned long>(m_Boxes.size() - 1);
}

int SGridObjForm::RemoveBoundBox(const D3DXVECTOR3& vMin, const D3DXVECTOR3& vMax)
{
    for (size_t i = 0; i < m_Boxes.size(); ++i)
    {
        const SBoundBox& box = m_Boxes[i];
        if (box.vMin.x == vMin.x && box.vMin.y == vMin.y && box.vMin.z == vMin.z && box.vMax.x == vMax.x &&
            box.vMax.y == vMax.y && box.vMax.z == vMax.z)
        {
            m_Boxes.erase(m_Boxes.begin() + static_cast<std::ptrdiff_t>(i));
            return 1;
        }
    }
    return 0;
}

void SGridObjForm::RemoveBoundBox(unsigned long index)
{
    if (index < m_Boxes.size()) m_Boxes.erase(m_Boxes.begin() + static_cast<std::ptrdiff_t>(index));
}

namespace
{
HRESULT RenderFormMesh(DWORD id, unsigned long flags)
{
    CMeshAniMng* mng = g_SysGobals.pSceneMeshMng;
    CMeshAniData* mesh = mng ? mng->GetMeshData(id) : nullptr;
    if (!mesh) return E_FAIL;
    return mesh->Render(static_cast<DWORD>(flags), nullptr);
}
}  // namespace

HRESULT SGridObjForm::Render(unsigned long flags) const
{
    return RenderFormMesh(m_dwTRESSID[0], flags);
}

HRESULT SGridObjForm::RenderEffect(unsigned long flags) const
{
    return RenderFormMesh(m_dwTRESSID[1], flags);
}

uint32_t SGridObjForm::MinRecordBytes(uint16_t version)
{
    // Records of version 10 may end right after the name length.
    if (version >= 10) return 6;
    uint32_t bytes = version < 9 ? 2u : 0u;
    bytes += 4;
    if (version == 0)
        bytes += 62;
    else if (version <= 5)
        bytes += 68;
    else
        bytes += 64;
    bytes += version >= 6 ? 8 : 16;
    return bytes + 4;
}

void SGridObjForm::Serialize(CBXArchive& ar, uint16_t version)
{
    if (ar.IsStoring())
    {
        const uint16_t nameLength = static_cast<uint16_t>(std::min<size_t>(m_strName.size(), 0xFFFF));
        ar << m_dwID << nameLength;
        ar.WriteString(m_strName.data(), nameLength);
        ar << m_dwTRESSID[0] << m_dwTRESSID[1] << static_cast<uint32_t>(m_Tags.size());
        for (SMapUnitTAG& tag : m_Tags) tag.Serialize(ar, SMapUnitTAG::kRecordVersion);
        ar << static_cast<uint32_t>(m_Boxes.size());
        for (const SBoundBox& box : m_Boxes)
            ar << box.vMin.x << box.vMin.y << box.vMin.z << box.vMax.x << box.vMax.y << box.vMax.z;
        return;
    }

    m_Tags.clear();
    m_Boxes.clear();
    if (version < 9)
    {
        uint16_t unused = 0;
        ar >> unused;
    }
    ar >> m_dwID;
    if (version >= 10)
    {
        uint16_t nameLength = 0;
        ar >> nameLength;
        if (nameLength > kMaxNameLength) return;
        m_strName.resize(nameLength);
        if (nameLength != 0) ar.Read(m_strName.data(), nameLength);
    }
    else
    {
        if (version >= 1 && version <= 5)
        {
            int32_t unused = 0;
            ar >> unused;
        }
        char name[64] = {};
        const uint32_t size = version == 0 ? 62 : 64;
        ar.Read(name, size);
        m_strName = FixedFieldText(name, size);
    }
    if (version >= 6)
    {
        ar >> m_dwTRESSID[0] >> m_dwTRESSID[1];
    }
    else
    {
        m_dwTRESSID[0] = ReadOldResourceID(ar);
        m_dwTRESSID[1] = ReadOldResourceID(ar);
    }

    uint32_t numTags = 0;
    ar >> numTags;
    if (numTags > kMaxTags) return;
    ArchiveCheckLeft(ar, numTags, version >= 10 ? SMapUnitTAG::kRecordBytes : SMapUnitTAG::kOldRecordBytes);
    m_Tags.resize(numTags);
    for (SMapUnitTAG& tag : m_Tags) tag.Serialize(ar, version);

    if (version < 2) return;
    uint32_t numBoxes = 0;
    ar >> numBoxes;
    if (numBoxes == 0 || numBoxes > kMaxBoxes) return;
    ArchiveCheckLeft(ar, numBoxes, sizeof(SBoundBox));
    m_Boxes.resize(numBoxes);
    for (SBoundBox& box : m_Boxes)
        ar >> box.vMin.x >> box.vMin.y >> box.vMin.z >> box.vMax.x >> box.vMax.y >> box.vMax.z;
}
