#include "system/actor/ActorSkin.h"

#include <algorithm>
#include <cmath>

#include "system/actor/ActorSkeleton.h"
#include "system/actor/SkMaterialData.h"
#include "system/actor/SkMaterialSet.h"
#include "system/actor/libs/SkeletonTextureSetLib.h"
#include "vantor/MeshDataMng.h"
#include "vantor/SkinMesh.h"
#include "win32/carchive.h"

DWORD CActorSkin::s_dwMeshIDRef = 0;

namespace
{
// Puts a material set back on a skin on every way out.
class ActorSkinMaterialSetKeeper
{
public:
    explicit ActorSkinMaterialSetKeeper(Vantor::CSkAniSkin* skin) : m_skin(skin), m_set(skin->GetMaterialSet()) {}
    ~ActorSkinMaterialSetKeeper() { m_skin->SetMaterialSet(m_set); }
    ActorSkinMaterialSetKeeper(const ActorSkinMaterialSetKeeper&) = delete;
    ActorSkinMaterialSetKeeper& operator=(const ActorSkinMaterialSetKeeper&) = delete;

private:
    Vantor::CSkAniSkin* m_skin;
    Vantor::CMaterialSet* m_set;
};

// While the skeleton manager's mesh cache is off, the skin draws in its mesh context (the
// manager's drawing callbacks run) until the scope ends.
class ActorSkinMeshContextScope
{
public:
    explicit ActorSkinMeshContextScope(Vantor::CSkAniSkin* skin) : m_skin(skin)
    {
        CSkeletonMng* skeletons = CSkeletonMng::GetSkeletonMng();
        Vantor::CMeshDataMng* meshes = skeletons ? skeletons->GetMeshDataMng() : nullptr;
        if (!meshes || meshes->IsUsingCache()) return;
        m_previous = skin->SetMeshContext(meshes);
        m_set = true;
    }
    ~ActorSkinMeshContextScope()
    {
        if (m_set) m_skin->SetMeshContext(m_previous);
    }
    ActorSkinMeshContextScope(const ActorSkinMeshContextScope&) = delete;
    ActorSkinMeshContextScope& operator=(const ActorSkinMeshContextScope&) = delete;

private:
    Vantor::CSkAniSkin* m_skin;
    Vantor::CMeshDataMng* m_previous = nullptr;
    bool m_set = false;
};
}  // namespace

CActorSkin::CActorSkin() : m_dwID(s_dwMeshIDRef++) {}

CActorSkin::CActorSkin(const CActorSkin& other) : Vantor::CSkAniSkin(other), m_dwID(s_dwMeshIDRef++)
{
    m_pParentSkinSet = other.m_pParentSkinSet;
    m_dwID = other.m_dwID;
}

CActorSkin& CActorSkin::operator=(const CActorSkin& other)
{
    if (this == &other) return *this;
    Vantor::CSkAniSkin::operator=(other);
    m_pParentSkinSet = other.m_pParentSkinSet;
    m_dwID = other.m_dwID;
    SetMaterialSet(other.GetMaterialSet());
    m_pRestVB.reset();
    return *this;
}

CActorSkin::~CActorSkin() = default;

CSkMaterialSet* CActorSkin::GetSkMaterialSet() const
{
    return dynamic_cast<CSkMaterialSet*>(GetMaterialSet());
}

void CActorSkin::CopyMaterials(DWORD hairID, DWORD faceID, bool variantOnly, bool clearEmpty)
{
    Vantor::CSkinMesh* mesh = GetMesh();
    const CSkMaterialSet* materials = GetSkMaterialSet();
    if (!mesh || !materials) return;
    const DWORD count = std::min(materials->GetNumMaterial(), mesh->GetNumSubsets());
    for (DWORD i = 0; i < count; ++i)
    {
        const CSkMaterialData* m = materials->GetMaterialData(i);
        Vantor::SSkinSubset* subset = mesh->GetSubset(i);
        if (!m || !subset) continue;
        CTexture* texture = nullptr;
        if (const CSkeletonTextureSet* set = m->GetTextureSet())
        {
            texture = variantOnly ? set->GetTexture(0, 0, 0) : set->GetTexture(hairID, faceID, 0);
            if (!texture && !variantOnly) texture = set->GetTexture(0, 0, 0);
        }
        subset->material.m_d3dMaterial = m->m_d3dMaterial;
        subset->material.m_dwMaterialWord = m->m_dwMaterialWord;
        if (texture || clearEmpty) subset->texture = texture;
    }
}

HRESULT CActorSkin::Render(IDirect3DDevice8* device, DWORD faceID, DWORD hairID)
{
    CopyMaterials(hairID, faceID, false, false);
    ActorSkinMaterialSetKeeper keep(this);
    SetMaterialSet(nullptr);
    return Vantor::CSkAniSkin::Render(device);
}

HRESULT CActorSkin::RenderRough(IDirect3DDevice8* device, int flag, DWORD faceID, DWORD hairID)
{
    CopyMaterials(hairID, faceID, false, true);
    ActorSkinMaterialSetKeeper keep(this);
    SetMaterialSet(nullptr);
    return Vantor::CSkAniSkin::RenderRough(device, flag);
}

HRESULT CActorSkin::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kVersion;
    }
    else
    {
        uint32_t skipped = 0;
        ar >> skipped;
    }
    return S_OK;
}

HRESULT CActorSkin::BuildRestPose()
{
    Vantor::CSkinMesh* mesh = GetMesh();
    if (!mesh) return E_FAIL;
    if (m_pRestVB) return S_OK;
    auto vb = std::make_unique<Vantor::CVertexBuffer>();
    if (FAILED(mesh->UpdateVertexBuffer(vb.get()))) return E_FAIL;
    m_pRestVB = std::move(vb);
    return S_OK;
}

HRESULT CActorSkin::RenderByDefaultMesh(IDirect3DDevice8* device, const D3DXMATRIX* world)
{
    ActorSkinMaterialSetKeeper keep(this);
    if (!world || !device) return E_FAIL;
    Vantor::CSkinMesh* mesh = GetMesh();
    const D3DXMATRIX* skinMatrix = GetSkinMatrix();
    if (!mesh || !skinMatrix) return E_FAIL;
    CopyMaterials(0, 0, true, true);
    if (FAILED(BuildRestPose())) return E_FAIL;

    D3DXMATRIX saved;
    device->GetTransform(D3DTS_WORLD, &saved);
    D3DXMATRIX scale, exchange, w;
    D3DXMatrixScaling(&scale, 0.01f, 0.01f, 0.01f);
    D3DXMatrixIdentity(&exchange);
    exchange._22 = 0.0f;
    exchange._23 = 1.0f;
    exchange._32 = 1.0f;
    exchange._33 = 0.0f;
    D3DXMatrixMultiply(&w, &scale, &exchange);
    D3DXMatrixMultiply(&w, &w, world);
    const D3DXVECTOR3 zero(0, 0, 0), one(1, 1, 1);
    D3DXVECTOR3 a, b;
    D3DXVec3TransformCoord(&a, &zero, skinMatrix);
    D3DXVec3TransformCoord(&b, &one, skinMatrix);
    D3DXMATRIX axes;
    D3DXMatrixScaling(&axes, std::fabs(b.x - a.x), std::fabs(b.y - a.y), std::fabs(b.z - a.z));
    D3DXMatrixMultiply(&w, &axes, &w);
    device->SetTransform(D3DTS_WORLD, &w);

    SetMaterialSet(nullptr);
    Vantor::CVertexBuffer* own = mesh->SetVertexBuffer(m_pRestVB.get());
    const HRESULT hr = Vantor::CSkAniSkin::RenderRough(device, 1);
    mesh->SetVertexBuffer(own);
    device->SetTransform(D3DTS_WORLD, &saved);
    return SUCCEEDED(hr) ? S_OK : hr;
}

HRESULT CActorSkin::RenderByDefaultMeshForEditor(IDirect3DDevice8* device, const D3DXMATRIX* world)
{
    ActorSkinMeshContextScope context(this);
    ActorSkinMaterialSetKeeper keep(this);
    Vantor::CSkinMesh* mesh = GetMesh();
    if (!mesh) return E_FAIL;
    CopyMaterials(0, 0, true, true);
    if (FAILED(BuildRestPose())) return E_FAIL;
    if (const SBoundBox* box = GetBoundBox()) mesh->m_boundBox = *box;
    if (!device || !world) return S_OK;

    device->SetTransform(D3DTS_WORLD, world);
    const D3DXVECTOR3& lo = mesh->m_boundBox.vMin;
    const D3DXVECTOR3& hi = mesh->m_boundBox.vMax;
    // The bottom square, up one edge, the top square, then the three edges left.
    const D3DXVECTOR3 points[16] = {
        {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
        {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z},
        {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z},
        {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z},
    };
    device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF00FF00u);
    device->SetTexture(0, nullptr);
    device->SetVertexShader(D3DFVF_XYZ);
    device->DrawPrimitiveUP(D3DPT_LINESTRIP, 15, points, sizeof(D3DXVECTOR3));

    SetMaterialSet(nullptr);
    Vantor::CVertexBuffer* own = mesh->SetVertexBuffer(m_pRestVB.get());
    const HRESULT hr = Vantor::CSkAniSkin::Render(device);
    mesh->SetVertexBuffer(own);
    return SUCCEEDED(hr) ? S_OK : hr;
}
