#include "system/actor/ActorSkeleton.h"

#include <new>
#include <string>

#include "base/log/ErrorReport.h"
#include "system/actor/ActorSkin.h"
#include "system/actor/SkMaterialData.h"
#include "system/actor/SkMaterialSet.h"
#include "system/actor/SkinSet.h"
#include "system/actor/libs/ActionDataLib.h"
#include "system/actor/libs/IdxLibLookup.h"
#include "system/actor/libs/SkeletonTextureSetLib.h"
#include "system/env/ShaderLightMng.h"
#include "system/scene/SceneMng.h"
#include "system/scene/loading/SceneLoadingWorker.h"
#include "tress/SkeletonAniSkin.h"
#include "vantor/Action.h"
#include "vantor/ShaderContext.h"
#include "vantor/SkinMesh.h"

IShaderContext* CActorSkeleton::m_pCurrentShaderContext = nullptr;
DWORD CActorSkeleton::m_dwCurrentFaceID = 0;
DWORD CActorSkeleton::m_dwCurrentHairID = 0;
Vantor::CSkeletonAni* CActorSkeleton::m_pCurrentAni = nullptr;
CSkeletonMng* CSkeletonMng::s_pSkeletonMng = nullptr;
CSkeletonMsdLib* CSkeletonMsdLib::s_pSkeletonMsdLib = nullptr;

namespace
{
constexpr DWORD kSkeletonErrorCode = 0xE0010000u;
constexpr size_t kSkeletonKeyMax = 519;
constexpr int kSkeletonPathMax = 520;

// The key a skin of a skin set goes on a skeleton under: the set's item name, then the
// skin's name.
std::string SkeletonSkinKey(const CSkinSet& set, const CActorSkin& skin)
{
    std::string key = std::string(set.GetFileName()) + skin.GetName();
    if (key.size() > kSkeletonKeyMax) key.resize(kSkeletonKeyMax);
    return key;
}

// Gives a worn skin set back: to the skin-set manager, or deleted when there is none.
void SkeletonReleaseSkinSet(CSkinSet*& set)
{
    if (!set) return;
    CSkinSetMng* mng = CSkinSetMng::GetSkinSetMng();
    if (!mng || FAILED(mng->ReleaseSkinSet(set)))
    {
        delete set;
        set = nullptr;
    }
}

// The effect library's skin kind of a dress position.
int SkeletonSkinKind(DWORD position)
{
    switch (position)
    {
        case 0:
        case 2:
        case 8:
            return 1;
        case 4:
            return 2;
        case 5:
            return 3;
        default:
            return -1;
    }
}
}  // namespace

// ---- CActorSkeleton

CActorSkeleton::CActorSkeleton()
{
    for (DWORD& id : m_dwActiveSkinSetIDs) id = kNone;
}

CActorSkeleton::~CActorSkeleton()
{
    RemoveAllSkinSet();
    RemoveAllAction();
}

void CActorSkeleton::Release()
{
    if (m_dwRefCount == 0) return;
    if (--m_dwRefCount > 0) return;
    RemoveAllSkinSet();
    RemoveAllAction();
    Vantor::CSkeleton::Release();
    SetLoaded(0);
}

HRESULT CActorSkeleton::Query(const char* fileName, Vantor::CMeshDataMng* meshMng, IDirect3DDevice8* device)
{
    if (m_dwRefCount > 0)
    {
        ++m_dwRefCount;
        return S_OK;
    }
    if (!fileName || !device) return E_FAIL;
    HRESULT hr = E_FAIL;
    try
    {
        hr = Import(fileName, 0, 128);
    }
    catch (...)
    {
        hr = E_FAIL;
    }
    // The 3D library answers a file it cannot read with a failure rather than an exception:
    // both are reported.
    if (FAILED(hr))
    {
        OutputError(kSkeletonErrorCode, __FILE__, __LINE__, "CActorSkeleton::Query():读取文件(%s)失败", fileName);
        return hr;
    }
    SetMeshManager(meshMng);
    Build(device);
    SetLoaded(1);
    m_dwRefCount = 1;
    return S_OK;
}

HRESULT CActorSkeleton::AddSkinsOf(const SSkinSetInfo& info)
{
    const CSkinSet& set = *info.m_pSkinSet;
    for (DWORD i = 0; i < set.GetNumSkin(); ++i)
    {
        CActorSkin* skin = set.GetSkin(i);
        if (!skin) continue;
        const std::string key = SkeletonSkinKey(set, *skin);
        if (AddSkin(key.c_str(), skin) == kNone)
            OutputError(kSkeletonErrorCode, __FILE__, __LINE__,
                        "CActorSkeleton::InsertSkinSet() : %s 文件有错误，与 %s SKL不符", key.c_str(), GetName());
    }
    return S_OK;
}

HRESULT CActorSkeleton::InsertSkinSet(IDirect3DDevice8* device, DWORD skinSetID)
{
    CSkinSetMng* mng = CSkinSetMng::GetSkinSetMng();
    if (!mng || !device || skinSetID == kNone) return E_FAIL;
    for (SSkinSetInfo* info : m_SkinSets)
    {
        if (info->m_dwSkinSetID != skinSetID) continue;
        ++info->m_dwUseCount;
        return S_OK;
    }
    CSkinSet* set = nullptr;
    if (FAILED(mng->QuerySkinSet(device, skinSetID, set)) || !set) return E_FAIL;
    auto* info = new SSkinSetInfo{set, skinSetID, 1};
    AddSkinsOf(*info);
    m_SkinSets.push_back(info);
    return S_OK;
}

HRESULT CActorSkeleton::InsertSkinSet(IDirect3DDevice8* device, DWORD skinSetID, SSkinSetInfo* info)
{
    if (!info) return E_FAIL;
    HRESULT hr = E_FAIL;
    bool kept = false;
    if (CSkinSetMng::GetSkinSetMng() && device && skinSetID != kNone)
    {
        hr = S_OK;
        bool worn = false;
        for (SSkinSetInfo* entry : m_SkinSets)
        {
            if (entry->m_dwSkinSetID != skinSetID) continue;
            ++entry->m_dwUseCount;
            worn = true;
            break;
        }
        if (!worn && info->m_pSkinSet)
        {
            AddSkinsOf(*info);
            m_SkinSets.push_back(info);
            kept = true;
        }
        else if (!worn)
        {
            hr = E_FAIL;
        }
    }
    // The caller lets go of the record whatever the answer: one the table does not take gives
    // its skin set back.
    if (!kept)
    {
        SkeletonReleaseSkinSet(info->m_pSkinSet);
        delete info;
    }
    return hr;
}

void CActorSkeleton::DropSkinSet(size_t index, bool onWorker)
{
    SSkinSetInfo* info = m_SkinSets[index];
    m_SkinSets.erase(m_SkinSets.begin() + static_cast<long>(index));
    CSkinSet* set = info->m_pSkinSet;
    if (!set)
    {
        delete info;
        return;
    }
    CSceneMng* scenes = CSceneMng::m_pSceneMng;
    if (onWorker && !scenes) onWorker = false;  // no worker to hand it to: released here
    Vantor::CMeshDataMng* meshMng = GetMeshManager();
    for (DWORD i = 0; i < set->GetNumSkin(); ++i)
    {
        CActorSkin* skin = set->GetSkin(i);
        if (!skin) continue;
        if (!onWorker && meshMng) meshMng->ReleaseMeshData(skin->GetID());
        RemoveSkin(SkeletonSkinKey(*set, *skin).c_str());
    }
    if (onWorker)
    {
        CSceneLoadingWorker* worker = scenes->GetLoadingWorker();
        auto* task = CSceneLoadingWorker::NewTaskOf<SUnloadSkinSetTask>(SCENE_WORKER_TASK_UNLOAD_SKIN_SET);
        task->m_pSkinSetInfo = info;
        worker->PushTask(task, 1);
        return;
    }
    SkeletonReleaseSkinSet(info->m_pSkinSet);
    delete info;
}

HRESULT CActorSkeleton::RemoveSkinSetUse(DWORD skinSetID, bool onWorker)
{
    if (skinSetID == kNone || m_SkinSets.empty()) return E_FAIL;
    for (size_t i = 0; i < m_SkinSets.size(); ++i)
    {
        SSkinSetInfo* info = m_SkinSets[i];
        if (info->m_dwSkinSetID != skinSetID) continue;
        if (info->m_dwUseCount > 0) --info->m_dwUseCount;
        if (info->m_dwUseCount > 0) continue;
        DropSkinSet(i, onWorker);
        return S_OK;
    }
    return E_FAIL;
}

HRESULT CActorSkeleton::RemoveSkinSet(DWORD skinSetID)
{
    return RemoveSkinSetUse(skinSetID, false);
}

HRESULT CActorSkeleton::RemoveSkinSetInMultiThread(DWORD skinSetID)
{
    return RemoveSkinSetUse(skinSetID, true);
}

HRESULT CActorSkeleton::RemoveAllSkinSet()
{
    Vantor::CMeshDataMng* meshMng = GetMeshManager();
    const bool releaseData = meshMng && meshMng->IsUsingCache();
    while (!m_SkinSets.empty())
    {
        SSkinSetInfo* info = m_SkinSets.back();
        m_SkinSets.pop_back();
        if (info->m_dwSkinSetID != kNone && info->m_pSkinSet)
        {
            CSkinSet& set = *info->m_pSkinSet;
            for (DWORD i = set.GetNumSkin(); i-- > 0;)
            {
                CActorSkin* skin = set.GetSkin(i);
                if (!skin) continue;
                if (releaseData) meshMng->ReleaseMeshData(skin->GetID());
                RemoveSkin(SkeletonSkinKey(set, *skin).c_str());
            }
        }
        SkeletonReleaseSkinSet(info->m_pSkinSet);
        delete info;
    }
    return S_OK;
}

CSkinSet* CActorSkeleton::GetSkinSet(DWORD skinSetID) const
{
    if (skinSetID == kNone) return nullptr;
    for (const SSkinSetInfo* info : m_SkinSets)
        if (info->m_dwSkinSetID == skinSetID) return info->m_pSkinSet;
    return nullptr;
}

void CActorSkeleton::EnableAllSkinSet(int bEnable)
{
    if (!CSkinSetMng::GetSkinSetMng()) return;
    for (SSkinSetInfo* info : m_SkinSets)
        if (info->m_pSkinSet) info->m_pSkinSet->EnableVisible(bEnable);
    for (DWORD& id : m_dwActiveSkinSetIDs) id = kNone;
}

void CActorSkeleton::SetActiveSkinSetID(DWORD position, DWORD skinSetID)
{
    if (position >= kNumDressPositions || m_dwActiveSkinSetIDs[position] == skinSetID || !CSkinSetMng::GetSkinSetMng())
        return;
    const DWORD old = m_dwActiveSkinSetIDs[position];
    for (SSkinSetInfo* info : m_SkinSets)
        if (info->m_dwSkinSetID == old && info->m_pSkinSet) info->m_pSkinSet->EnableVisible(0);
    m_dwActiveSkinSetIDs[position] = skinSetID;
    for (SSkinSetInfo* info : m_SkinSets)
        if (info->m_dwSkinSetID == skinSetID && info->m_pSkinSet) info->m_pSkinSet->EnableVisible(1);
}

HRESULT CActorSkeleton::InsertAction(DWORD actionID, int bAsync)
{
    CActionDataLib* lib = CActionDataLib::GetActionDataLib();
    if (actionID == kNone || !lib) return E_FAIL;
    CActionDataItem* item = lib->QueryAction(actionID, bAsync);
    if (!item) return E_FAIL;
    auto* action = new Vantor::CAction(actionID, item);
    if (AddAction(action) != kNone) return S_OK;
    OutputError(kSkeletonErrorCode, __FILE__, __LINE__,
                "CActorSkeleton::InsertAction() : ID:%d ACT文件有错误，与 %s SKL不符", static_cast<int>(actionID),
                GetName());
    // The refused action holds no reference of the library.
    delete action;
    lib->ReleaseAction(actionID);
    return E_FAIL;
}

HRESULT CActorSkeleton::RemoveAction(DWORD actionID)
{
    if (actionID == kNone) return E_FAIL;
    Vantor::CAction* action = GetAction(actionID);
    if (Vantor::CSkeleton::RemoveAction(actionID) == kNone) return E_FAIL;
    if (CActionDataLib* lib = CActionDataLib::GetActionDataLib()) lib->ReleaseAction(actionID);
    delete action;
    return S_OK;
}

HRESULT CActorSkeleton::RemoveAllAction()
{
    while (GetNumAction() > 0)
    {
        Vantor::CAction* action = GetActionByIndex(0);
        const DWORD id = action ? action->GetID() : kNone;
        if (Vantor::CSkeleton::RemoveAction(id) == kNone) break;
        if (id != kNone)
            if (CActionDataLib* lib = CActionDataLib::GetActionDataLib()) lib->ReleaseAction(id);
        delete action;
    }
    return S_OK;
}

HRESULT CActorSkeleton::RenderSkins(IDirect3DDevice8* device, bool rough, int flag)
{
    if (!device) return E_FAIL;
    if (!rough)
        for (const auto& [key, object] : GetObjects()) object->Render(device);
    SetVSRenderPass();
    Vantor::CMeshDataMng* meshMng = GetMeshManager();
    for (const auto& [key, skin] : GetSkins())
    {
        auto* actorSkin = dynamic_cast<CActorSkin*>(skin);
        if (SSkeletonAniSkin* tress = GetSkeletonAniSkin())
        {
            tress->m_pAni = m_pCurrentAni;
            tress->m_nKind = -1;
            const CSkinSet* parent = actorSkin ? actorSkin->GetParentSkinSet() : nullptr;
            if (parent)
            {
                for (DWORD p = 0; p < kNumDressPositions; ++p)
                {
                    if (m_dwActiveSkinSetIDs[p] != parent->GetID()) continue;
                    tress->m_nKind = SkeletonSkinKind(p);
                    break;
                }
            }
        }
        if (!rough)
        {
            if (actorSkin)
                actorSkin->Render(device, m_dwCurrentFaceID, m_dwCurrentHairID);
            else
                skin->Render(device);
        }
        else
        {
            DWORD addressU = 0, addressV = 0;
            device->GetTextureStageState(0, D3DTSS_ADDRESSU, &addressU);
            device->GetTextureStageState(0, D3DTSS_ADDRESSV, &addressV);
            device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
            device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
            if (actorSkin)
                actorSkin->RenderRough(device, flag, m_dwCurrentFaceID, m_dwCurrentHairID);
            else
                skin->RenderRough(device, flag);
            device->SetTextureStageState(0, D3DTSS_ADDRESSU, addressU);
            device->SetTextureStageState(0, D3DTSS_ADDRESSV, addressV);
        }
        if (meshMng && skin->GetMesh())
            meshMng->ReleaseBuffer(skin->GetMesh()->GetMeshID(), GetCurActionID(), GetCurFrame());
    }
    return S_OK;
}

HRESULT CActorSkeleton::Render(IDirect3DDevice8* device)
{
    return RenderSkins(device, false, 0);
}

HRESULT CActorSkeleton::RenderRough(IDirect3DDevice8* device, int flag)
{
    return RenderSkins(device, true, flag);
}

// ---- CSkeletonMng

CSkeletonMng::CSkeletonMng()
{
    if (!s_pSkeletonMng) s_pSkeletonMng = this;
    m_MeshDataMng.EnableCache(0);
    m_MeshDataMng.RegisterRenderCallBack("test", SkeletonMaterialCallBack, 0);
    m_MeshDataMng.RegisterRenderCallBack("test", TressEffectCallBackRender,
                                         reinterpret_cast<uintptr_t>(GetSkeletonAniSkin()));
}

CSkeletonMng::~CSkeletonMng()
{
    CleanUp();
    m_MeshDataMng.Release();
    if (s_pSkeletonMng == this) s_pSkeletonMng = nullptr;
    m_pRSCallBack = nullptr;
}

HRESULT CSkeletonMng::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) CActorSkeleton;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CSkeletonMng::OnDeleteItem(SIdxLibItem*& pItem)
{
    delete pItem;
    pItem = nullptr;
}

HRESULT CSkeletonMng::LoadTemplate(IDirect3DDevice8* device, CActorSkeleton* tmpl)
{
    char path[kSkeletonPathMax] = {};
    if (FAILED(GetFilePathname(tmpl->GetID(), path, sizeof(path)))) return E_FAIL;
    return tmpl->Query(path, &m_MeshDataMng, device);
}

HRESULT CSkeletonMng::NewSkeleton(IDirect3DDevice8* device, DWORD skeletonID, CActorSkeleton*& out)
{
    CActorSkeleton* tmpl = IdxLibGetItem<CActorSkeleton>(*this, skeletonID, nullptr);
    if (!tmpl) return E_FAIL;
    if (!tmpl->IsLoaded() && FAILED(LoadTemplate(device, tmpl)))
    {
        out = nullptr;
        return E_FAIL;
    }
    auto* clone = new CActorSkeleton;
    clone->m_dwID = tmpl->GetID();
    clone->Clone(tmpl);
    clone->SetRefCount(1);
    tmpl->AddRef();
    out = clone;
    return S_OK;
}

HRESULT CSkeletonMng::DeleteSkeleton(CActorSkeleton*& skeleton)
{
    if (!skeleton) return E_FAIL;
    const DWORD id = skeleton->GetID();
    skeleton->RemoveAllSkinSet();
    skeleton->RemoveAllAction();
    skeleton->Release();
    delete skeleton;
    skeleton = nullptr;
    if (CActorSkeleton* tmpl = IdxLibGetItem<CActorSkeleton>(*this, id, nullptr))
        if (tmpl->ReleaseRef() <= 1) tmpl->Release();
    return S_OK;
}

CActorSkeleton* CSkeletonMng::GetSkeleton(DWORD skeletonID) const
{
    CActorSkeleton* tmpl = IdxLibGetItem<CActorSkeleton>(*this, skeletonID, nullptr);
    return tmpl && tmpl->IsLoaded() ? tmpl : nullptr;
}

CActorSkeleton* CSkeletonMng::GetSafeSkeleton(IDirect3DDevice8* device, DWORD skeletonID)
{
    CActorSkeleton* tmpl = IdxLibGetItem<CActorSkeleton>(*this, skeletonID, nullptr);
    if (tmpl && !tmpl->IsLoaded()) LoadTemplate(device, tmpl);
    return tmpl;
}

// ---- the material callback

LONG SkeletonMaterialCallBack(uintptr_t context, uintptr_t event, uintptr_t meshValue, uintptr_t deviceValue)
{
    CSkeletonMng* skeletons = CSkeletonMng::GetSkeletonMng();
    if (skeletons && skeletons->IsHaveRSCallBackFunc())
        skeletons->RSCallBackFunc(context, event, meshValue, deviceValue);
    if (event != Vantor::MESH_RENDER_EVENT_SUBSET) return 0;
    CShaderLightMng* lights = CShaderLightMng::GetShaderLightMng();
    IShaderContext* shader = CActorSkeleton::GetCurrentShaderLightCntx();
    auto* mesh = reinterpret_cast<Vantor::CSkinMesh*>(meshValue);
    if (!lights || !lights->IsAegisShaderLight() || !shader || !mesh) return 0;
    const auto* skin = dynamic_cast<const CActorSkin*>(mesh->GetOwner());
    const CSkinSet* set = skin ? skin->GetParentSkinSet() : nullptr;
    if (!set) return 0;
    const CSkMaterialSet* materials = set->GetMaterialSet(set->GetSkinIndexBySkinPtr(skin));
    if (!materials) return 0;
    DWORD subset = mesh->GetCurrentSubset();
    if (subset >= mesh->GetNumSubsets()) subset = 0;
    const CSkMaterialData* material = materials->GetMaterialData(subset);
    if (!material) material = materials->GetMaterialData(0);
    const CSkeletonTextureSet* textures = material ? material->GetTextureSet() : nullptr;
    if (!textures) return 0;

    const DWORD hair = CActorSkeleton::GetCurrentHairID(), face = CActorSkeleton::GetCurrentFaceID();
    const DWORD mode = textures->GetSelectMode();
    DWORD variant = 0, limit = 1;
    if (mode == 1 || mode == 3)
    {
        variant = hair;
        limit = mode == 1 ? 3 : 4;
    }
    else if (mode == 2)
    {
        variant = face;
        limit = 3;
    }
    const D3DXVECTOR4* offset = textures->GetOriginOffset(hair, face, variant);
    int enable = 0;
    if (variant < limit)
    {
        int valid = 0;
        enable = textures->IsUVOffsetEnableByIndex(variant, &valid);
    }
    if (enable && offset)
    {
        shader->SetUVOrigin(offset);
        shader->EnableUVOffset(enable, 0);
    }
    else
    {
        shader->EnableUVOffset(0, 0);
        shader->SetUVOrigin(0.0f, 0.0f, 0.0f, 0.0f);
    }
    lights->GetShaderSkl()->Apply(reinterpret_cast<IDirect3DDevice8*>(deviceValue), shader);
    return 0;
}

// ---- body places

const D3DXMATRIX* GetSkeletonSingPlace(int singPlace, const Vantor::CSkeleton* skeleton)
{
    static D3DXMATRIX s_place;
    static const char* const kPlaceBones[17] = {
        "",           " Head",      " L Clavicle", " R Clavicle", " L Hand", " R Hand",
        " L Forearm", " R Forearm", " L Upperarm", " R Upperarm", " L Foot", " R Foot",
        " L Calf",    " R Calf",    " L Thigh",    " R Thigh",    " Head",
    };
    D3DXMatrixIdentity(&s_place);
    if (!skeleton || singPlace < 0 || singPlace > 16) return nullptr;
    const D3DXMATRIX* bone = skeleton->GetBoneMatrixByName((std::string("Bip01") + kPlaceBones[singPlace]).c_str());
    if (!bone) bone = skeleton->GetBoneMatrixByName((std::string("Bip02") + kPlaceBones[singPlace]).c_str());
    if (!bone) return nullptr;
    D3DXMATRIX world;
    D3DXMatrixMultiply(&world, bone, skeleton->GetLocalTransform());
    const D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
    D3DXVECTOR3 position;
    D3DXVec3TransformCoord(&position, &origin, &world);
    if (singPlace == 16) position.y += 0.5f;
    D3DXMatrixTranslation(&s_place, position.x, position.y, position.z);
    return &s_place;
}

// ---- CSkeletonMsdLib

CSkeletonMsdLib::CSkeletonMsdLib()
{
    if (!s_pSkeletonMsdLib) s_pSkeletonMsdLib = this;
}

CSkeletonMsdLib::~CSkeletonMsdLib()
{
    if (s_pSkeletonMsdLib == this) s_pSkeletonMsdLib = nullptr;
    CleanUp();
}
