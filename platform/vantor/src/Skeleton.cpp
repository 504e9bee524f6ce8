#include "vantor/Skeleton.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

#include "ArchiveBudget.h"
#include "brelix/BXArchive.h"
#include "brelix/BXFile.h"
#include "vantor/Action.h"
#include "vantor/ActionData.h"
#include "vantor/MeshDataMng.h"
#include "vantor/SkAniSkin.h"

namespace Vantor
{
struct CSkeleton::SBones
{
    std::vector<SSkeletonBone> bones;
    std::vector<D3DXMATRIX> bindWorld;
    std::vector<D3DXMATRIX> inverseBind;
    std::map<std::string, DWORD, std::less<>> byName;
};

namespace
{
// Checks the parents and names and derives the bind matrices; null when the bones are unfit.
std::shared_ptr<CSkeleton::SBones> MakeSkeletonBones(std::vector<SSkeletonBone> bones)
{
    if (bones.empty() || bones.size() > CSkeleton::MAX_BONES) return nullptr;
    auto out = std::make_shared<CSkeleton::SBones>();
    out->bindWorld.resize(bones.size());
    out->inverseBind.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i)
    {
        const SSkeletonBone& bone = bones[i];
        if (bone.name.empty() || bone.parent < -1 || bone.parent >= static_cast<int32_t>(i)) return nullptr;
        if (!out->byName.emplace(bone.name, static_cast<DWORD>(i)).second) return nullptr;
        out->bindWorld[i] = bone.parent < 0 ? bone.local : bone.local * out->bindWorld[bone.parent];
        if (!D3DXMatrixInverse(&out->inverseBind[i], nullptr, &out->bindWorld[i])) return nullptr;
    }
    out->bones = std::move(bones);
    return out;
}

D3DXMATRIX SkeletonIdentity()
{
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    return m;
}

void ReadSkeletonMatrix(CBudgetReader& in, D3DXMATRIX& m)
{
    for (float& f : m.m[0]) in.Get(f);
    for (float& f : m.m[1]) in.Get(f);
    for (float& f : m.m[2]) in.Get(f);
    for (float& f : m.m[3]) in.Get(f);
}

void WriteSkeletonMatrix(CBXArchive& ar, const D3DXMATRIX& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) ar << m.m[r][c];
}
}  // namespace

CSkeleton::CSkeleton() : m_matLocal(SkeletonIdentity()) {}

CSkeleton::~CSkeleton()
{
    Release();
}

DWORD CSkeleton::GetNumBones() const
{
    return m_bones ? static_cast<DWORD>(m_bones->bones.size()) : 0;
}

const SSkeletonBone* CSkeleton::GetBone(DWORD index) const
{
    return index < GetNumBones() ? &m_bones->bones[index] : nullptr;
}

DWORD CSkeleton::FindBone(const char* name) const
{
    if (!m_bones || !name) return NONE;
    auto it = m_bones->byName.find(std::string_view(name));
    return it == m_bones->byName.end() ? NONE : it->second;
}

const D3DXMATRIX* CSkeleton::GetBoneMatrix(DWORD index) const
{
    return index < m_boneMatrices.size() ? &m_boneMatrices[index] : nullptr;
}

const D3DXMATRIX* CSkeleton::GetBoneMatrixByName(const char* name) const
{
    return GetBoneMatrix(FindBone(name));
}

const D3DXMATRIX* CSkeleton::GetSkinMatrices() const
{
    if (!m_bones) return nullptr;
    if (m_bSkinMatricesDirty)
    {
        m_skinMatrices.resize(m_boneMatrices.size());
        for (size_t i = 0; i < m_boneMatrices.size(); ++i)
            D3DXMatrixMultiply(&m_skinMatrices[i], &m_bones->inverseBind[i], &m_boneMatrices[i]);
        m_bSkinMatricesDirty = false;
    }
    return m_skinMatrices.data();
}

const SBoundBox* CSkeleton::GetCurBoundBox() const
{
    if (!m_bones) return nullptr;
    if (!m_bBoxDirty) return &m_curBox;
    m_curBox.Reset();
    std::vector<SSkinDrawVertex> posed;
    for (const auto& [key, skin] : m_mapSkins)
    {
        posed.resize(skin->GetNumVertices());
        if (posed.empty() || FAILED(skin->Transform(posed.data()))) continue;
        for (const SSkinDrawVertex& v : posed) m_curBox.AddPoint(D3DXVECTOR3(v.x, v.y, v.z));
    }
    if (m_curBox.IsEmpty())
    {
        for (const D3DXMATRIX& m : m_boneMatrices) m_curBox.AddPoint(D3DXVECTOR3(m._41, m._42, m._43));
    }
    m_curBox.Transform(&m_matLocal);
    m_bBoxDirty = false;
    return &m_curBox;
}

void CSkeleton::Adopt(std::shared_ptr<const SBones> bones)
{
    m_bones = std::move(bones);
    m_boneMatrices = m_bones ? m_bones->bindWorld : std::vector<D3DXMATRIX>();
    m_skinMatrices.clear();
    m_bSkinMatricesDirty = true;
    m_bBoxDirty = true;
    m_dwCurAction = NONE;
    m_dwCurFrame = NONE;
}

HRESULT CSkeleton::Create(const std::vector<SSkeletonBone>& bones, const D3DXMATRIX* localTransform)
{
    for (const SSkeletonBone& bone : bones)
        if (bone.name.size() > m_dwMaxNameLength) return E_FAIL;
    auto made = MakeSkeletonBones(bones);
    if (!made) return E_FAIL;
    Adopt(std::move(made));
    m_matLocal = localTransform ? *localTransform : SkeletonIdentity();
    return S_OK;
}

HRESULT CSkeleton::Serialize(CBXArchive& ar)
{
    try
    {
        if (ar.IsLoading()) return Load(ar);
        if (!m_bones) return E_FAIL;
        Store(ar);
        return S_OK;
    }
    catch (const CBXArchiveException&)
    {
        return E_FAIL;
    }
}

HRESULT CSkeleton::Load(CBXArchive& ar)
{
    CBudgetReader in(ar, ArchiveBytesLeft(ar));
    uint32_t magic = 0, version = 0, count = 0;
    if (!in.Get(magic) || !in.Get(version) || magic != SKL_FILE_MAGIC || version != SKL_FILE_VERSION) return E_FAIL;
    D3DXMATRIX local;
    if (!in.Has(1, 64)) return E_FAIL;
    ReadSkeletonMatrix(in, local);
    // Each bone takes at least its name length, one name byte, its parent and its matrix.
    if (!in.Get(count) || count == 0 || count > MAX_BONES || !in.Has(count, 4 + 1 + 4 + 64)) return E_FAIL;
    std::vector<SSkeletonBone> bones(count);
    for (SSkeletonBone& bone : bones)
    {
        uint32_t length = 0;
        if (!in.Get(length) || length == 0 || length > m_dwMaxNameLength || !in.Has(1, length)) return E_FAIL;
        bone.name.resize(length);
        in.Raw(bone.name.data(), length);
        if (std::memchr(bone.name.data(), 0, length)) return E_FAIL;
        if (!in.Get(bone.parent) || !in.Has(1, 64)) return E_FAIL;
        ReadSkeletonMatrix(in, bone.local);
    }
    auto made = MakeSkeletonBones(std::move(bones));
    if (!made) return E_FAIL;
    Adopt(std::move(made));
    m_matLocal = local;
    return S_OK;
}

void CSkeleton::Store(CBXArchive& ar) const
{
    ar << SKL_FILE_MAGIC << static_cast<uint32_t>(SKL_FILE_VERSION);
    WriteSkeletonMatrix(ar, m_matLocal);
    ar << static_cast<uint32_t>(m_bones->bones.size());
    for (const SSkeletonBone& bone : m_bones->bones)
    {
        ar << static_cast<uint32_t>(bone.name.size());
        ar.Write(bone.name.data(), static_cast<uint32_t>(bone.name.size()));
        ar << bone.parent;
        WriteSkeletonMatrix(ar, bone.local);
    }
}

HRESULT CSkeleton::Export(const char* fileName)
{
    if (!fileName || !m_bones) return E_FAIL;
    CBXFile file;
    if (FAILED(file.Open(fileName, 1))) return E_FAIL;
    try
    {
        CBXArchive ar(&file, CBXArchive::store);
        Store(ar);
        ar.Close();
    }
    catch (const CBXArchiveException&)
    {
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CSkeleton::Import(const char* fileName, DWORD offset, DWORD maxNameLength)
{
    if (!fileName) return E_FAIL;
    CBXFile file;
    if (FAILED(file.Open(fileName, 0))) return E_FAIL;
    if (file.Seek(offset, BX_SEEK_BEGIN) != static_cast<int64_t>(offset)) return E_FAIL;
    const DWORD savedLimit = m_dwMaxNameLength;
    m_dwMaxNameLength = maxNameLength ? maxNameLength : DEFAULT_MAX_NAME;
    HRESULT hr = E_FAIL;
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        hr = Load(ar);
    }
    catch (const CBXArchiveException&)
    {
        hr = E_FAIL;
    }
    m_dwMaxNameLength = savedLimit;
    if (SUCCEEDED(hr)) m_strName = fileName;
    return hr;
}

HRESULT CSkeleton::Clone(const CSkeleton* source)
{
    if (!source || !source->m_bones) return E_FAIL;
    Release();
    Adopt(source->m_bones);
    m_matLocal = source->m_matLocal;
    m_strName = source->m_strName;
    m_pMeshMng = source->m_pMeshMng;
    m_pDevice = source->m_pDevice;
    return S_OK;
}

HRESULT CSkeleton::Build(IDirect3DDevice8* device)
{
    if (!device || !m_bones) return E_FAIL;
    m_pDevice = device;
    HRESULT result = S_OK;
    for (auto& [key, skin] : m_mapSkins)
        if (FAILED(skin->Build(device))) result = E_FAIL;
    return result;
}

void CSkeleton::Release()
{
    m_mapObjects.clear();
    const std::map<std::string, CSkAniSkin*> skins = std::move(m_mapSkins);
    m_mapSkins.clear();
    for (const auto& [key, skin] : skins) skin->Detach();
    m_actions.clear();
    Adopt(nullptr);
}

DWORD CSkeleton::AddAction(CAction* action)
{
    if (!action || !m_bones || action->GetID() == NONE || GetAction(action->GetID())) return NONE;
    const CActionData* data = action->GetActionData();
    if (!data || data->GetNumMatrixPerFrame() != GetNumBones()) return NONE;
    m_actions.push_back(action);
    return action->GetID();
}

CAction* CSkeleton::GetAction(DWORD id) const
{
    for (CAction* action : m_actions)
        if (action->GetID() == id) return action;
    return nullptr;
}

DWORD CSkeleton::RemoveAction(DWORD id)
{
    for (auto it = m_actions.begin(); it != m_actions.end(); ++it)
    {
        if ((*it)->GetID() != id) continue;
        m_actions.erase(it);
        return id;
    }
    return NONE;
}

CAction* CSkeleton::GetActionByIndex(DWORD index) const
{
    return index < m_actions.size() ? m_actions[index] : nullptr;
}

HRESULT CSkeleton::Transform(DWORD actionID, DWORD frame, const D3DXMATRIX* parent)
{
    const CAction* action = GetAction(actionID);
    const CActionData* data = action ? action->GetActionData() : nullptr;
    // The data may have been reloaded since AddAction checked it.
    const D3DXMATRIX* locals =
        data && data->GetNumMatrixPerFrame() == GetNumBones() ? data->GetFrameMatrices(frame) : nullptr;
    if (!locals) return E_FAIL;
    const std::vector<SSkeletonBone>& bones = m_bones->bones;
    const size_t count = bones.size();
    for (size_t i = 0; i < count; ++i)
    {
        const int32_t p = bones[i].parent;
        if (p >= 0)
            D3DXMatrixMultiply(&m_boneMatrices[i], &locals[i], &m_boneMatrices[p]);
        else if (parent)
            D3DXMatrixMultiply(&m_boneMatrices[i], &locals[i], parent);
        else
            m_boneMatrices[i] = locals[i];
    }
    m_bSkinMatricesDirty = true;
    m_bBoxDirty = true;
    m_dwCurAction = actionID;
    m_dwCurFrame = frame;
    return S_OK;
}

DWORD CSkeleton::AddSkin(const char* key, CSkAniSkin* skin)
{
    if (!key || !skin || !m_bones || m_mapSkins.count(key)) return NONE;
    if (FAILED(skin->Attach(this))) return NONE;
    m_mapSkins.emplace(key, skin);
    m_bBoxDirty = true;
    return 0;
}

DWORD CSkeleton::RemoveSkin(const char* key)
{
    auto it = key ? m_mapSkins.find(key) : m_mapSkins.end();
    if (it == m_mapSkins.end()) return NONE;
    CSkAniSkin* skin = it->second;
    m_mapSkins.erase(it);
    m_bBoxDirty = true;
    // The skin may sit under another key as well.
    if (std::none_of(m_mapSkins.begin(), m_mapSkins.end(), [skin](const auto& e) { return e.second == skin; }))
        skin->Detach();
    return 0;
}

CSkAniSkin* CSkeleton::GetSkin(const char* key) const
{
    auto it = key ? m_mapSkins.find(key) : m_mapSkins.end();
    return it == m_mapSkins.end() ? nullptr : it->second;
}

void CSkeleton::ForgetSkin(const CSkAniSkin* skin)
{
    if (std::erase_if(m_mapSkins, [skin](const auto& entry) { return entry.second == skin; })) m_bBoxDirty = true;
    std::erase_if(m_mapObjects, [skin](const auto& entry) { return entry.second == skin; });
}

DWORD CSkeleton::AddObject(const char* key, CSkAniSkin* object)
{
    if (!key || !object || !m_mapObjects.emplace(key, object).second) return NONE;
    return 0;
}

DWORD CSkeleton::RemoveObject(const char* key)
{
    return key && m_mapObjects.erase(key) ? 0 : NONE;
}

HRESULT CSkeleton::Render(IDirect3DDevice8* device)
{
    if (!device) return E_FAIL;
    for (auto& [key, object] : m_mapObjects) object->Render(device);
    SetVSRenderPass();
    for (auto& [key, skin] : m_mapSkins)
    {
        skin->Render(device);
        if (m_pMeshMng && skin->GetMesh())
            m_pMeshMng->ReleaseBuffer(skin->GetMesh()->GetMeshID(), m_dwCurAction, m_dwCurFrame);
    }
    return S_OK;
}

HRESULT CSkeleton::RenderRough(IDirect3DDevice8* device, int flag)
{
    if (!device) return E_FAIL;
    for (auto& [key, object] : m_mapObjects) object->Render(device);
    SetVSRenderPass();
    for (auto& [key, skin] : m_mapSkins)
    {
        skin->RenderRough(device, flag);
        if (m_pMeshMng && skin->GetMesh())
            m_pMeshMng->ReleaseBuffer(skin->GetMesh()->GetMeshID(), m_dwCurAction, m_dwCurFrame);
    }
    return S_OK;
}

HRESULT CSkeleton::RenderForceColor(IDirect3DDevice8* device, D3DCOLOR color)
{
    if (!device) return E_FAIL;
    DWORD lighting = 0, factor = 0, colorOp = 0, colorArg = 0, alphaOp = 0, alphaArg = 0;
    device->GetRenderState(D3DRS_LIGHTING, &lighting);
    device->GetRenderState(D3DRS_TEXTUREFACTOR, &factor);
    device->GetTextureStageState(0, D3DTSS_COLOROP, &colorOp);
    device->GetTextureStageState(0, D3DTSS_COLORARG1, &colorArg);
    device->GetTextureStageState(0, D3DTSS_ALPHAOP, &alphaOp);
    device->GetTextureStageState(0, D3DTSS_ALPHAARG1, &alphaArg);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_TEXTUREFACTOR, color);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
    for (auto& [key, skin] : m_mapSkins) skin->RenderGeometry(device);
    device->SetRenderState(D3DRS_LIGHTING, lighting);
    device->SetRenderState(D3DRS_TEXTUREFACTOR, factor);
    device->SetTextureStageState(0, D3DTSS_COLOROP, colorOp);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, colorArg);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, alphaOp);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, alphaArg);
    return S_OK;
}
}  // namespace Vantor
