#include "system/scene/StallMng.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "base/math/TruncToInt.h"
#include "base/tables/ArchiveBounds.h"
#include "brelix/BXArchive.h"
#include "system/core/SysGlobals.h"
#include "system/input/Checker.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshAniMng.h"
#include "win32/carchive.h"

CStallMng::PFN_GetStallOwner CStallMng::m_pfnGetStallOwner = nullptr;

namespace
{
// The shortest record: version 0 (version, angle, x, z).
constexpr uint64_t kStallRecordMinBytes = 16;

void CheckStallCount(CBXArchive& ar, int32_t count)
{
    ArchiveCheckLeft(ar, static_cast<uint64_t>(count), kStallRecordMinBytes);
}
void CheckStallCount(CArchive&, int32_t)
{
    // Read one record at a time: a count past the data ends at the archive's end-of-file exception.
}

struct SStallMeshChoice
{
    DWORD takenMesh;
    int32_t takenForm;
    DWORD freeMesh;
    int32_t freeForm;
};

// False for style 0 or 1 with a variant that has no entry.
bool ChooseStallMeshes(int style, int variant, SStallMeshChoice& out)
{
    if (style == 0)
    {
        if (variant == 0)
            out = {1105, 817, 1117, 825};
        else if (variant == 1)
            out = {1727, 1253, 1729, 1252};
        else
            return false;
        return true;
    }
    if (style == 1)
    {
        if (variant != 0 && variant != 1) return false;
        out = {1086, 1414, 1087, 1415};
        return true;
    }
    out = {1086, 1253, 1086, 1252};
    return true;
}

bool StallsInServerMode()
{
    return g_SysGobals.nRunMode == CODE_WORKMODE_SERVER;
}
}  // namespace

CStallMng::~CStallMng()
{
    RemoveAllStall();
    if (!StallsInServerMode()) ReleaseMeshes();
}

SStallEx* CStallMng::GetStall(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_Stalls.size() ? m_Stalls[static_cast<size_t>(index)].get()
                                                                      : nullptr;
}

int CStallMng::CreateStall()
{
    auto* stall = new (std::nothrow) SStallEx();
    if (!stall) return -1;
    m_Stalls.emplace_back(stall);
    return static_cast<int>(m_Stalls.size() - 1);
}

HRESULT CStallMng::RemoveStall(int index)
{
    if (!GetStall(index)) return E_FAIL;
    m_Stalls.erase(m_Stalls.begin() + index);
    return S_OK;
}

void CStallMng::RemoveAllStall()
{
    m_Stalls.clear();
}

HRESULT CStallMng::Init(CGameMap* map)
{
    m_pMap = map;
    if (!map) return S_OK;
    const DWORD cols = map->GetData().m_dwBlockCols;
    for (const auto& stall : m_Stalls)
    {
        map->ClipBorder(&stall->x, &stall->z, 1.0f);
        const int32_t fx = TruncToInt32(std::floor(stall->x));
        const int32_t fz = TruncToInt32(std::floor(stall->z));
        stall->dwBlockIndex = 0xFFFFFFFFu;
        if (fx >= 0 && fz >= 0)
        {
            const uint64_t id = static_cast<uint64_t>(fz / 4) * cols + static_cast<uint64_t>(fx / 4);
            if (id < map->GetNumBlocks()) stall->dwBlockIndex = static_cast<DWORD>(id);
        }
        stall->ApplyRootMatrix(map);
    }
    return S_OK;
}

void CStallMng::ReleaseMeshes()
{
    CMeshAniMng* mng = g_SysGobals.pSceneMeshMng;
    if (mng)
    {
        if (m_pTakenMesh) mng->ReleaseMesh(m_dwTakenMeshID, 1);
        if (m_pFreeMesh) mng->ReleaseMesh(m_dwFreeMeshID, 1);
    }
    m_pTakenMesh = nullptr;
    m_pFreeMesh = nullptr;
}

void CStallMng::LoadTRESS(int style, int, int variant)
{
    if (StallsInServerMode()) return;
    SStallMeshChoice choice{};
    if (!ChooseStallMeshes(style, variant, choice)) return;
    ReleaseMeshes();
    m_dwTakenMeshID = choice.takenMesh;
    m_dwFreeMeshID = choice.freeMesh;
    m_nTakenFormID = choice.takenForm;
    m_nFreeFormID = choice.freeForm;
    if (CMeshAniMng* mng = g_SysGobals.pSceneMeshMng)
    {
        m_pTakenMesh = mng->QueryMesh(m_dwTakenMeshID, 1, nullptr);
        m_pFreeMesh = mng->QueryMesh(m_dwFreeMeshID, 1, nullptr);
    }
}

SStallEx* CStallMng::GetStall(int unitX, int unitZ, int* index) const
{
    if (!m_pMap || m_Stalls.empty()) return nullptr;
    const CChecker* checker = CChecker::GetChecker();
    const CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    if (!player) return nullptr;
    const D3DXVECTOR3& pos = *player->GetPos();
    const float cx = static_cast<float>(unitX) + 0.5f;
    const float cz = static_cast<float>(unitZ) + 0.5f;
    for (size_t i = 0; i < m_Stalls.size(); ++i)
    {
        const SStallEx& stall = *m_Stalls[i];
        if (!m_pMap->IsMBVisible(stall.dwBlockIndex)) continue;
        if (!(std::fabs(cx - stall.x) < 1.0f && std::fabs(cz - stall.z) < 1.0f)) continue;
        const float dx = pos.x - stall.x;
        const float dz = pos.z - stall.z;
        if (!(dx * dx + dz * dz < 25.0f)) continue;
        if (index) *index = static_cast<int>(i);
        return m_Stalls[i].get();
    }
    return nullptr;
}

void CStallMng::UpdateStallPos(int index)
{
    // The notice changes nothing of the stall's place.
    (void)GetStall(index);
}

void CStallMng::DrawStall(const SStallEx& stall)
{
    if (CMeshAniData* mesh = stall.IsHaveUser() ? m_pTakenMesh : m_pFreeMesh) mesh->Render(0, &stall.matRoot);
}

void CStallMng::Render(IDirect3DDevice8* device)
{
    if (!m_pMap || m_Stalls.empty()) return;
    if (device)
    {
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        device->SetTransform(D3DTS_WORLD, &identity);
    }
    for (const auto& stall : m_Stalls)
        if (m_pMap->IsMBVisible(stall->dwBlockIndex)) DrawStall(*stall);
}

void CStallMng::RenderInEditor(IDirect3DDevice8* device)
{
    if (m_Stalls.empty()) return;
    if (device)
    {
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        device->SetTransform(D3DTS_WORLD, &identity);
    }
    for (const auto& stall : m_Stalls) DrawStall(*stall);
}

template <class Ar>
void CStallMng::Load(Ar& ar)
{
    uint32_t version = 0;
    ar >> version;
    RemoveAllStall();
    try
    {
        int32_t count = 0;
        ar >> count;
        if (count < 0) count = 0;
        CheckStallCount(ar, count);
        for (int32_t i = 0; i < count; ++i)
        {
            auto stall = std::make_unique<SStallEx>();
            stall->Serialize(ar);
            if (m_pfnGetStallOwner) stall->SetUser(m_pfnGetStallOwner(i));
            m_Stalls.push_back(std::move(stall));
        }
    }
    catch (...)
    {
        RemoveAllStall();
        throw;
    }
}

template <class Ar>
void CStallMng::Store(Ar& ar)
{
    ar << uint32_t{0};
    // Compared as truncated integers: z descending, then x ascending.
    std::stable_sort(m_Stalls.begin(), m_Stalls.end(),
                     [](const std::unique_ptr<SStallEx>& a, const std::unique_ptr<SStallEx>& b)
                     {
                         const int32_t az = TruncToInt32(a->z), bz = TruncToInt32(b->z);
                         if (az != bz) return az > bz;
                         return TruncToInt32(a->x) < TruncToInt32(b->x);
                     });
    ar << static_cast<int32_t>(m_Stalls.size());
    for (size_t i = 0; i < m_Stalls.size(); ++i)
    {
        m_Stalls[i]->nIndex = static_cast<int32_t>(i);
        m_Stalls[i]->Serialize(ar);
    }
}

void CStallMng::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void CStallMng::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}
