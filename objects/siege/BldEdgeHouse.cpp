#include "objects/siege/BldEdgeHouse.h"

#include <cstring>

#include "brelix/BXArchive.h"
#include "system/core/SysGlobals.h"
#include "system/scene/ClientScene.h"
#include "system/scene/map/GameMap.h"
#include "vantor/MeshAniData.h"
#include "vantor/MeshFrame.h"

HRESULT CBldEdgeHouse::Build()
{
    const HRESULT hr = CBuilding::Build();
    if (FAILED(hr)) return hr;
    return m_nObjType == 2 ? Init(nullptr) : hr;
}

void CBldEdgeHouse::Release()
{
    CBuilding::Release();
}

HRESULT CBldEdgeHouse::Init(SSceneObjInit* init)
{
    return CBuilding::Init(init);
}

void CBldEdgeHouse::Serialize(CBXArchive& ar)
{
    CBuilding::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion;
        return;
    }
    uint32_t version = 0;
    ar >> version;
}

DWORD CBldEdgeHouse::TintEdgeVertices(CMeshContainer& container, const D3DXMATRIX& root, float left, float bottom,
                                      float right, float top, D3DCOLOR colour)
{
    DWORD changed = 0;
    for (DWORD f = 0; f < container.GetNumFrames(); ++f)
    {
        CMeshFrame* frame = container.GetFrame(f);
        STressVerticesEntry entry{};
        if (!frame || frame->GetStride() < 3 * sizeof(float) || FAILED(frame->BeginAccessVertices(&entry))) continue;
        DWORD here = 0;
        for (DWORD i = 0; entry.pDiffuse && i < entry.dwNumVertices; ++i)
        {
            D3DXVECTOR3 local, world;
            std::memcpy(&local, frame->GetVertices() + static_cast<size_t>(i) * entry.dwStride, sizeof(local));
            D3DXVec3TransformCoord(&world, &local, &root);
            if (world.x >= left + 1.0f && world.x <= right - 1.0f && world.z >= bottom + 1.0f && world.z <= top - 1.0f)
                continue;
            auto* diffuse = reinterpret_cast<uint8_t*>(entry.pDiffuse) + static_cast<size_t>(i) * entry.dwStride;
            std::memcpy(diffuse, &colour, sizeof(colour));
            ++here;
        }
        frame->EndAccessVertices(here ? 1 : 0);
        changed += here;
    }
    return changed;
}

void CBldEdgeHouse::OnAttachToScene()
{
    CBuilding::OnAttachToScene();
    if (g_SysGobals.nRunMode != CODE_WORKMODE_CLIENT || !m_pGameMap) return;
    auto* scene = dynamic_cast<CClientScene*>(m_pScene);
    CMeshAniData* mesh = GetMeshAniData(m_byCurrentMeshIndex, static_cast<ENUM_UNIT_MESHTYPE>(0), 0);
    if (!scene || !mesh || !mesh->IsLoaded()) return;
    while (mesh->GetNumClonedContainers() < kNumDirContainers)
        if (mesh->CloneContainer() == CMeshAniData::OWN_CONTAINER) return;
    CMeshContainer* clone = mesh->GetClonedContainer(static_cast<DWORD>(m_eGridDir));
    if (!clone) return;
    TintEdgeVertices(*clone, m_matRoot, m_pGameMap->left, m_pGameMap->bottom, m_pGameMap->right, m_pGameMap->top,
                     scene->GetFogPara()->dwFogColor);
}

HRESULT CBldEdgeHouse::Render(IDirect3DDevice8* device)
{
    if (CMeshAniData* mesh = GetMeshAniData(m_byCurrentMeshIndex, static_cast<ENUM_UNIT_MESHTYPE>(0), 0))
        mesh->SetCurrentContainer(static_cast<DWORD>(m_eGridDir));
    return CBuilding::Render(device);
}

HRESULT CBldEdgeHouse::RenderEffect(IDirect3DDevice8* device)
{
    if (CMeshAniData* mesh = GetMeshAniData(m_byCurrentMeshIndex, static_cast<ENUM_UNIT_MESHTYPE>(1), 0))
        mesh->SetCurrentContainer(static_cast<DWORD>(m_eGridDir));
    return CBuilding::RenderEffect(device);
}
