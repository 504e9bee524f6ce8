#include "vantor/SkAniSkin.h"

#include <cmath>
#include <cstring>

#include "ArchiveBudget.h"
#include "brelix/BXArchive.h"
#include "vantor/MaterialData.h"
#include "vantor/MeshDataMng.h"
#include "vantor/Skeleton.h"
#include "vantor/Texture.h"

namespace Vantor
{
namespace
{
// Bytes of a stored vertex: position, normal, texture coordinates, four bone indices and four
// weights.
constexpr uint32_t kSkinVertexBytes = 12 + 12 + 8 + 4 + 16;
// Least bytes of a stored subset: start, count, material word, material, texture id, name
// length.
constexpr uint32_t kSkinSubsetBytes = 4 + 4 + 4 + sizeof(D3DMATERIAL8) + 4 + 4;

D3DXMATRIX SkinIdentity()
{
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    return m;
}

bool ReadSkinName(CBudgetReader& in, std::string& out, uint32_t minLength, uint32_t maxLength)
{
    uint32_t length = 0;
    if (!in.Get(length) || length < minLength || length > maxLength || !in.Has(1, length)) return false;
    out.resize(length);
    in.Raw(out.data(), length);
    return std::memchr(out.data(), 0, length) == nullptr;
}

void WriteSkinName(CBXArchive& ar, const std::string& name)
{
    ar << static_cast<uint32_t>(name.size());
    ar.Write(name.data(), static_cast<uint32_t>(name.size()));
}

void ReadVector(CBudgetReader& in, D3DXVECTOR3& v)
{
    in.Get(v.x);
    in.Get(v.y);
    in.Get(v.z);
}

void WriteVector(CBXArchive& ar, const D3DXVECTOR3& v)
{
    ar << v.x << v.y << v.z;
}

void ReadSkinMatrix(CBudgetReader& in, D3DXMATRIX& m)
{
    for (auto& row : m.m)
        for (float& f : row) in.Get(f);
}

void WriteSkinMatrix(CBXArchive& ar, const D3DXMATRIX& m)
{
    for (const auto& row : m.m)
        for (float f : row) ar << f;
}

void AddWeighted(D3DXVECTOR3& p, D3DXVECTOR3& n, const SSkinVertex& v, const D3DXMATRIX& m, float w)
{
    p.x += w * (v.pos.x * m._11 + v.pos.y * m._21 + v.pos.z * m._31 + m._41);
    p.y += w * (v.pos.x * m._12 + v.pos.y * m._22 + v.pos.z * m._32 + m._42);
    p.z += w * (v.pos.x * m._13 + v.pos.y * m._23 + v.pos.z * m._33 + m._43);
    n.x += w * (v.normal.x * m._11 + v.normal.y * m._21 + v.normal.z * m._31);
    n.y += w * (v.normal.x * m._12 + v.normal.y * m._22 + v.normal.z * m._32);
    n.z += w * (v.normal.x * m._13 + v.normal.y * m._23 + v.normal.z * m._33);
}
}  // namespace

HRESULT SerializeMSDFileHead(CBXArchive& ar, DWORD* version)
{
    return SerializeFileHead(ar, MSD_FILE_MAGIC, version, MSD_FILE_VERSION, MSD_FILE_VERSION);
}

CSkAniSkin::CSkAniSkin() : m_matSkin(SkinIdentity()) {}

CSkAniSkin::CSkAniSkin(const CSkAniSkin& other)
    : m_pMesh(other.m_pMesh),
      m_pMaterialSet(other.m_pMaterialSet),
      m_bVisible(other.m_bVisible),
      m_matSkin(other.m_matSkin),
      m_strName(other.m_strName),
      m_boundBox(other.m_pMesh ? other.m_pMesh->m_boundBox : SBoundBox())
{
}

CSkAniSkin& CSkAniSkin::operator=(const CSkAniSkin& other)
{
    if (this == &other) return *this;
    Release();
    m_pMesh = other.m_pMesh;
    m_pMaterialSet = other.m_pMaterialSet;
    m_bVisible = other.m_bVisible;
    m_matSkin = other.m_matSkin;
    m_strName = other.m_strName;
    m_boundBox = m_pMesh ? m_pMesh->m_boundBox : SBoundBox();
    return *this;
}

CSkAniSkin::~CSkAniSkin()
{
    Detach();
    if (m_pMesh && m_pMesh->GetOwner() == this) m_pMesh->SetOwner(nullptr);
}

void CSkAniSkin::SetTransform(const D3DXMATRIX* m)
{
    if (m) m_matSkin = *m;
}

void CSkAniSkin::SetMeshID(DWORD id)
{
    if (m_pMesh) m_pMesh->SetMeshID(id);
}

DWORD CSkAniSkin::GetNumVertices() const
{
    return m_pMesh ? static_cast<DWORD>(m_pMesh->m_vertices.size()) : 0;
}

const SSkinVertex* CSkAniSkin::GetDefaultVertices() const
{
    return m_pMesh && !m_pMesh->m_vertices.empty() ? m_pMesh->m_vertices.data() : nullptr;
}

HRESULT CSkAniSkin::Attach(CSkeleton* skeleton)
{
    if (!skeleton || !m_pMesh) return E_FAIL;
    std::vector<DWORD> map;
    map.reserve(m_pMesh->m_boneNames.size());
    for (const std::string& name : m_pMesh->m_boneNames)
    {
        const DWORD bone = skeleton->FindBone(name.c_str());
        if (bone == CSkeleton::NONE) return E_FAIL;
        map.push_back(bone);
    }
    if (m_pSkeleton != skeleton) Detach();
    m_pSkeleton = skeleton;
    m_boneMap = std::move(map);
    return S_OK;
}

void CSkAniSkin::Detach()
{
    CSkeleton* skeleton = m_pSkeleton;
    m_pSkeleton = nullptr;
    if (skeleton) skeleton->ForgetSkin(this);
    m_boneMap.clear();
}

void CSkAniSkin::Release()
{
    Detach();
    m_pPosedVB.reset();
    if (m_pMesh && m_pMesh->GetOwner() == this) m_pMesh->SetOwner(nullptr);
    m_pMesh.reset();
}

HRESULT CSkAniSkin::Transform(SSkinDrawVertex* out) const
{
    if (!out || !m_pSkeleton || !m_pMesh || m_boneMap.size() != m_pMesh->m_boneNames.size()) return E_FAIL;
    const D3DXMATRIX* skin = m_pSkeleton->GetSkinMatrices();
    if (!skin) return E_FAIL;
    // The skeleton may have taken other bones since the skin was attached.
    const DWORD bones = m_pSkeleton->GetNumBones();
    for (DWORD bone : m_boneMap)
        if (bone >= bones) return E_FAIL;
    SBoundBox box;
    for (const SSkinVertex& v : m_pMesh->m_vertices)
    {
        D3DXVECTOR3 p, n;
        float total = 0;
        for (int k = 0; k < 4; ++k)
        {
            if (!(v.weights[k] > 0)) continue;
            AddWeighted(p, n, v, skin[m_boneMap[v.bones[k]]], v.weights[k]);
            total += v.weights[k];
        }
        if (total == 0) AddWeighted(p, n, v, skin[m_boneMap[v.bones[0]]], 1.0f);
        D3DXVec3Normalize(&n, &n);
        box.AddPoint(p);
        *out++ = SSkinDrawVertex{p.x, p.y, p.z, n.x, n.y, n.z, v.u, v.v};
    }
    m_boundBox = box;
    return S_OK;
}

const SBoundBox* CSkAniSkin::GetBoundBox() const
{
    return m_pMesh ? &m_boundBox : nullptr;
}

HRESULT CSkAniSkin::Build(IDirect3DDevice8* device)
{
    if (!device || !m_pMesh) return E_FAIL;
    return m_pMesh->Build(device);
}

CVertexBuffer* CSkAniSkin::PosedBuffer(IDirect3DDevice8* device, bool* fresh)
{
    *fresh = false;
    if (!m_pSkeleton) return m_pMesh->GetVertexBuffer();
    const DWORD count = GetNumVertices();
    CMeshDataMng* mng = m_pSkeleton->GetMeshManager();
    CVertexBuffer* vb = nullptr;
    if (mng && m_pMesh->GetMeshID() != CSkeleton::NONE)
    {
        vb = mng->QueryBuffer(device, m_pMesh->GetMeshID(), m_pSkeleton->GetCurActionID(), m_pSkeleton->GetCurFrame(),
                              count, fresh);
    }
    else
    {
        if (!m_pPosedVB) m_pPosedVB = std::make_unique<CVertexBuffer>();
        if (m_pPosedVB->GetNumVertices() != count &&
            FAILED(m_pPosedVB->Create(device, count, sizeof(SSkinDrawVertex), SKIN_DRAW_FVF)))
            return nullptr;
        vb = m_pPosedVB.get();
        *fresh = true;
    }
    if (!vb || !*fresh) return vb;
    BYTE* data = nullptr;
    if (FAILED(vb->Lock(&data))) return nullptr;
    const HRESULT hr = Transform(reinterpret_cast<SSkinDrawVertex*>(data));
    vb->Unlock();
    return SUCCEEDED(hr) ? vb : nullptr;
}

HRESULT CSkAniSkin::Draw(IDirect3DDevice8* device, EDraw mode, int flag)
{
    if (!device) return E_FAIL;
    if (!m_bVisible) return S_OK;
    CSkinMesh* mesh = m_pMesh.get();
    if (!mesh || !mesh->GetIB()) return E_FAIL;
    bool fresh = false;
    CVertexBuffer* vb = PosedBuffer(device, &fresh);
    if (!vb || !vb->GetVB()) return E_FAIL;
    device->SetVertexShader(SKIN_DRAW_FVF);
    device->SetStreamSource(0, vb->GetVB(), sizeof(SSkinDrawVertex));
    device->SetIndices(mesh->GetIB(), 0);
    CMeshDataMng* mng = m_pSkeleton ? m_pSkeleton->GetMeshManager() : m_pMeshContext;
    const UINT count = GetNumVertices();
    HRESULT result = S_OK;
    for (DWORD i = 0; i < mesh->GetNumSubsets(); ++i)
    {
        const SSkinSubset& subset = *mesh->GetSubset(i);
        if (mode != EDraw::geometry)
        {
            const CMaterialData* material = m_pMaterialSet ? m_pMaterialSet->GetMaterial(i) : nullptr;
            device->SetMaterial(material ? &material->m_d3dMaterial : &subset.material.m_d3dMaterial);
            IDirect3DTexture8* texture = flag && subset.texture ? subset.texture->GetD3DTexture() : nullptr;
            device->SetTexture(0, texture);
        }
        mesh->SetCurrentSubset(i);
        if (mode == EDraw::full && mng)
            mng->OnRender(MESH_RENDER_EVENT_SUBSET, reinterpret_cast<uintptr_t>(mesh), device);
        if (subset.primitiveCount == 0) continue;
        const HRESULT hr =
            device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, count, subset.startIndex, subset.primitiveCount);
        if (FAILED(hr)) result = hr;
    }
    return result;
}

HRESULT CSkAniSkin::Render(IDirect3DDevice8* device)
{
    return Draw(device, EDraw::full, 1);
}

HRESULT CSkAniSkin::RenderRough(IDirect3DDevice8* device, int flag)
{
    return Draw(device, EDraw::rough, flag);
}

HRESULT CSkAniSkin::RenderGeometry(IDirect3DDevice8* device)
{
    return Draw(device, EDraw::geometry, 0);
}

HRESULT CSkAniSkin::Serialize(CBXArchive& ar, DWORD version)
{
    if (version != MSD_FILE_VERSION) return E_FAIL;
    try
    {
        if (ar.IsLoading()) return Load(ar);
        if (!m_pMesh) return E_FAIL;
        Store(ar);
        return S_OK;
    }
    catch (const CBXArchiveException&)
    {
        return E_FAIL;
    }
}

HRESULT CSkAniSkin::Load(CBXArchive& ar)
{
    CBudgetReader in(ar, ArchiveBytesLeft(ar));
    auto mesh = std::make_shared<CSkinMesh>();
    uint32_t count = 0;
    if (!in.Get(count) || count == 0 || count > MAX_BONE_NAMES || !in.Has(count, 5)) return E_FAIL;
    mesh->m_boneNames.resize(count);
    for (std::string& name : mesh->m_boneNames)
        if (!ReadSkinName(in, name, 1, MAX_BONE_NAME)) return E_FAIL;

    D3DXMATRIX matrix;
    if (!in.Has(1, 64)) return E_FAIL;
    ReadSkinMatrix(in, matrix);

    if (!in.Get(count) || count == 0 || count > MAX_VERTICES || !in.Has(count, kSkinVertexBytes)) return E_FAIL;
    mesh->m_vertices.resize(count);
    for (SSkinVertex& v : mesh->m_vertices)
    {
        ReadVector(in, v.pos);
        ReadVector(in, v.normal);
        in.Get(v.u);
        in.Get(v.v);
        in.Raw(v.bones, 4);
        for (float& w : v.weights) in.Get(w);
        for (int k = 0; k < 4; ++k)
            if (v.bones[k] >= mesh->m_boneNames.size() || !std::isfinite(v.weights[k])) return E_FAIL;
    }

    if (!in.Get(count) || count == 0 || count % 3 != 0 || !in.Has(count, 2)) return E_FAIL;
    mesh->m_indices.resize(count);
    for (uint16_t& index : mesh->m_indices)
    {
        in.Get(index);
        if (index >= mesh->m_vertices.size()) return E_FAIL;
    }

    if (!in.Get(count) || count == 0 || count > MAX_SUBSETS || !in.Has(count, kSkinSubsetBytes)) return E_FAIL;
    mesh->m_subsets.resize(count);
    const uint64_t triangles = mesh->m_indices.size() / 3;
    for (SSkinSubset& s : mesh->m_subsets)
    {
        in.Get(s.startIndex);
        in.Get(s.primitiveCount);
        if (s.startIndex % 3 != 0 || s.startIndex / 3 + static_cast<uint64_t>(s.primitiveCount) > triangles)
            return E_FAIL;
        in.Get(s.material.m_dwMaterialWord);
        in.Raw(&s.material.m_d3dMaterial, sizeof(D3DMATERIAL8));
        in.Get(s.textureID);
        if (!ReadSkinName(in, s.textureName, 0, MAX_TEXTURE_NAME)) return E_FAIL;
    }

    Release();
    mesh->UpdateBoundBox();
    mesh->SetOwner(this);
    m_pMesh = std::move(mesh);
    m_matSkin = matrix;
    m_boundBox = m_pMesh->m_boundBox;
    return S_OK;
}

void CSkAniSkin::Store(CBXArchive& ar) const
{
    const CSkinMesh& mesh = *m_pMesh;
    ar << static_cast<uint32_t>(mesh.m_boneNames.size());
    for (const std::string& name : mesh.m_boneNames) WriteSkinName(ar, name);
    WriteSkinMatrix(ar, m_matSkin);
    ar << static_cast<uint32_t>(mesh.m_vertices.size());
    for (const SSkinVertex& v : mesh.m_vertices)
    {
        WriteVector(ar, v.pos);
        WriteVector(ar, v.normal);
        ar << v.u << v.v;
        ar.Write(v.bones, 4);
        for (float w : v.weights) ar << w;
    }
    ar << static_cast<uint32_t>(mesh.m_indices.size());
    for (uint16_t index : mesh.m_indices) ar << index;
    ar << static_cast<uint32_t>(mesh.m_subsets.size());
    for (const SSkinSubset& s : mesh.m_subsets)
    {
        ar << static_cast<uint32_t>(s.startIndex) << static_cast<uint32_t>(s.primitiveCount)
           << static_cast<uint32_t>(s.material.m_dwMaterialWord);
        ar.Write(&s.material.m_d3dMaterial, sizeof(D3DMATERIAL8));
        ar << static_cast<uint32_t>(s.textureID);
        WriteSkinName(ar, s.textureName);
    }
}
}  // namespace Vantor
