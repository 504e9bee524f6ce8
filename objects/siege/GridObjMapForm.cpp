// Writing a grid object's form into the map units it covers, and giving them back.

#include "base/log/ErrorReport.h"
#include "objects/siege/GridObj.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysGlobals.h"
#include "system/scene/GridObjFormLib.h"
#include "vantor/MeshAni.h"

namespace
{
constexpr const char* kGridObjFormSource = "GridObj_Form";
constexpr uint16_t kGridLayerBits = 0x03FE;

// A unit already covered by a grid object keeps a level the tag would lower.
bool KeepsGridLevel(const SMapUnitEx& unit, const SMapUnitTAG& tag)
{
    const uint16_t uf = unit.GetFlag() & SMapUnitEx::kLayerMask, tf = tag.flag & SMapUnitEx::kLayerMask;
    if (uf == 0 && tf != 0) return true;
    if ((uf & kGridLayerBits) && (tf & 1u)) return true;
    return (uf & kGridLayerBits) && (tf & kGridLayerBits) && uf > tf;
}
}  // namespace

void CGridObj::ApplyForm(int width, int height, SMapUnitEx* units, ECurrentState state, int force)
{
    if (static_cast<int>(state) != 0)
    {
        CGridObjFormLib* lib = CGridObjFormLib::GetGridObjFormLib();
        const DWORD id = GetCurrentFormID();
        m_pCurrentForm = lib && id != 0xFFFFFFFFu ? lib->GetForm(id) : nullptr;
        if (m_pCurrentForm) DoApplyForm(width, height, units, m_pCurrentForm, force);
    }
    uint16_t faces = 0, textures = 0;
    for (int type = 0; type < 2; ++type)
        if (const CMeshAniData* d = GetCurrentMesh(static_cast<ENUM_UNIT_MESHTYPE>(type), 0))
        {
            faces = static_cast<uint16_t>(faces + d->GetNumFaces(0));
            textures = static_cast<uint16_t>(textures + d->GetNumTextures(0));
        }
    m_wNumFaces = faces;
    m_wNumTextures = textures;
    UpdateBoundBox();
    if (m_HitBoxes.empty() && m_pCurrentForm && !m_pCurrentForm->m_Boxes.empty()) m_HitBoxes = m_pCurrentForm->m_Boxes;
    UpdateHitBox();
}

void CGridObj::DoApplyForm(int width, int height, SMapUnitEx* units, const SGridObjForm* form, int force)
{
    if (!form || form->m_Tags.empty()) return;
    size_t cells = 0;
    for (const SMapUnitTAG& tag : form->m_Tags)
        if (tag.w > 0 && tag.h > 0) cells += static_cast<size_t>(tag.w) * static_cast<size_t>(tag.h);
    m_SavedUnits.assign(cells, SMapUnitEx{});
    m_AppliedPos.clear();
    m_AppliedPos.reserve(cells);
    if (!units || width <= 0 || height <= 0) return;
    const bool client = g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT;
    for (const SMapUnitTAG& tag : form->m_Tags)
        for (int j = 0; j < tag.h; ++j)
            for (int k = 0; k < tag.w; ++k)
            {
                const D3DXVECTOR3 local(tag.x + k + 0.5f, 0.0f, tag.y + j + 0.5f);
                D3DXVECTOR3 world;
                D3DXVec3TransformCoord(&world, &local, &m_matRoot);
                const int x = FloorToInt(world.x), z = FloorToInt(world.z);
                if (x < 0 || x >= width || z < 0 || z >= height) continue;
                SMapUnitEx& unit = units[static_cast<size_t>(z) * static_cast<size_t>(width) + static_cast<size_t>(x)];
                SMapUnitEx& saved = m_SavedUnits[m_AppliedPos.size()];
                saved = unit;
                m_AppliedPos.emplace_back(x, z, &saved);
                if (unit.GetFlagEx() & 1u) continue;
                if (!force && unit.IsGridObjGT())
                {
                    if (KeepsGridLevel(unit, tag)) continue;
                    if (!client && ((unit.GetFlag() | tag.flag) & kGridLayerBits))
                        OutputWarning(0xE0010000u, kGridObjFormSource, 387,
                                      "\nwarning:MU overflow: (%d,%d) old flag is %x, new flag is %x !\n---\n", x, z,
                                      unit.GetFlag(), tag.flag);
                }
                tag.ApplyToMU(&unit);
            }
}

void CGridObj::ErasureForm(int width, int height, SMapUnitEx* units, ECurrentState state)
{
    if (m_pCurrentForm)
    {
        if (CMeshAni* ani = GetCurrentAni(); ani && ani->IsPlaying()) ani->Stop();
        DoErasureForm(width, height, units, state);
    }
    m_pCurrentForm = nullptr;
    m_BoundTags.clear();
    m_HitBoxes.clear();
}

void CGridObj::DoErasureForm(int width, int height, SMapUnitEx* units, ECurrentState)
{
    if (units)
        for (const SMapUnitPos& pos : m_AppliedPos)
            if (pos.pUnit && pos.x >= 0 && pos.x < width && pos.z >= 0 && pos.z < height)
                units[static_cast<size_t>(pos.z) * static_cast<size_t>(width) + static_cast<size_t>(pos.x)] =
                    *pos.pUnit;
    m_AppliedPos.clear();
    m_SavedUnits.clear();
}

HRESULT CGridObj::PutToMap(CGameMap* map, ECurrentState state)
{
    const HRESULT hr = CBridgeObj::PutToMap(map, state);
    if (FAILED(hr)) return hr;
    ApplyForm(static_cast<int>(map->GetData().m_dwUnitCols), static_cast<int>(map->GetData().m_dwUnitRows),
              map->GetMUList(), state, 0);
    return hr;
}

HRESULT CGridObj::OutFromMap(CGameMap* map)
{
    if (map)
        ErasureForm(static_cast<int>(map->GetData().m_dwUnitCols), static_cast<int>(map->GetData().m_dwUnitRows),
                    map->GetMUList(), static_cast<ECurrentState>(2));
    return CBridgeObj::OutFromMap(map);
}
