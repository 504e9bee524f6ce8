#include "system/actor/SkinSet.h"

#include <array>
#include <cstring>
#include <new>
#include <string>

#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"
#include "brelix/BXArchiveException.h"
#include "brelix/BXFile.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/ActorSkin.h"
#include "system/actor/SkMaterialData.h"
#include "system/actor/SkMaterialSet.h"
#include "system/actor/libs/IdxLibLookup.h"
#include "system/actor/libs/SkeletonTextureSetLib.h"
#include "system/config/SystemConfig.h"
#include "system/core/RunLog.h"
#include "vantor/SkinMesh.h"
#include "vantor/TextureMng.h"
#include "win32/carchive.h"
#include "win32/cfile.h"

CSkinSetMng* CSkinSetMng::s_pSkinSetMng = nullptr;

namespace
{
constexpr DWORD kSkinSetErrorCode = 0xE0010000u;
constexpr int kSkinSetPathMax = 520;
// The longest skin name a mesh file may carry.
constexpr uint32_t kSkinSetMaxSkinName = 259;

// One material per subset of the skin's mesh.
CSkMaterialSet* SkinSetDefaultMaterials(const CActorSkin* skin)
{
    auto* set = new CSkMaterialSet;
    const DWORD subsets = skin && skin->GetMesh() ? skin->GetMesh()->GetNumSubsets() : 0;
    const CSkMaterialData material;
    for (DWORD i = 0; i < subsets; ++i) set->AddMaterial(&material);
    return set;
}

// The texture manager's id of a mesh subset's texture: the subset's own id when the manager
// has that item, else the item named as the subset's texture file; none otherwise.
DWORD SkinSetSubsetTextureID(CTextureMng& textures, const Vantor::SSkinSubset& subset)
{
    if (subset.textureID != CSkinSet::kNone && textures.GetItem(subset.textureID)) return subset.textureID;
    const size_t slash = subset.textureName.find_last_of("\\/");
    const std::string file = slash == std::string::npos ? subset.textureName : subset.textureName.substr(slash + 1);
    if (file.empty()) return CSkinSet::kNone;
    const DWORD index = textures.FindIndexByItemName(file.c_str());
    const SIdxLibItem* item = index == CIndexLib::NONE ? nullptr : textures.GetItemByIndex(index);
    return item ? item->GetID() : CSkinSet::kNone;
}
}  // namespace

// ---- SFrameOutLineList

SFrameOutLineList& SFrameOutLineList::operator=(const SFrameOutLineList& other)
{
    if (this == &other) return *this;
    Cleanup();
    std::memcpy(m_key, other.m_key, sizeof(m_key));
    m_outLines.reserve(other.m_outLines.size());
    for (const SFrameOutLine* o : other.m_outLines) m_outLines.push_back(new SFrameOutLine(*o));
    return *this;
}

SFrameOutLineList::~SFrameOutLineList()
{
    SFrameOutLineList::Cleanup();
}

void SFrameOutLineList::Cleanup()
{
    for (SFrameOutLine* o : m_outLines) delete o;
    m_outLines.clear();
    std::memset(m_key, 0, sizeof(m_key));
}

void SFrameOutLineList::Serialize(CArchive& ar)
{
    auto values = [](SFrameOutLine& o)
    {
        return std::array<uint32_t*, 11>{&o.m_dwFrame,
                                         &o.m_dwReserved,
                                         reinterpret_cast<uint32_t*>(&o.m_fTime),
                                         &o.m_colBase,
                                         &o.m_colTip,
                                         reinterpret_cast<uint32_t*>(&o.m_vBase.x),
                                         reinterpret_cast<uint32_t*>(&o.m_vBase.y),
                                         reinterpret_cast<uint32_t*>(&o.m_vBase.z),
                                         reinterpret_cast<uint32_t*>(&o.m_vTip.x),
                                         reinterpret_cast<uint32_t*>(&o.m_vTip.y),
                                         reinterpret_cast<uint32_t*>(&o.m_vTip.z)};
    };
    if (ar.IsStoring())
    {
        ar << kVersion;
        ar.Write(m_key, sizeof(m_key));
        ar << uint32_t{0xFFFFFFFFu} << static_cast<uint32_t>(m_outLines.size());
        for (SFrameOutLine* o : m_outLines)
            for (uint32_t* v : values(*o)) ar << *v;
        return;
    }
    Cleanup();
    uint32_t version = 0, filler = 0, count = 0;
    ar >> version;
    uint8_t key[4] = {0, 0, 0, 0};
    for (uint8_t& k : key) ar >> k;
    ar >> filler >> count;
    std::memcpy(m_key, key, sizeof(m_key));
    for (uint32_t i = 0; i < count; ++i)
    {
        SFrameOutLine o{};
        for (uint32_t* v : values(o)) ar >> *v;
        m_outLines.push_back(new SFrameOutLine(o));
    }
}

SFrameOutLine* SFrameOutLineList::GetFrameOutLine(DWORD index) const
{
    return index < m_outLines.size() ? m_outLines[index] : nullptr;
}

DWORD SFrameOutLineList::InsertOutLine(DWORD index, const SFrameOutLine* outLine)
{
    if (!outLine || index > m_outLines.size()) return 0;
    m_outLines.insert(m_outLines.begin() + index, new SFrameOutLine(*outLine));
    return 1;
}

void SFrameOutLineList::RemoveOutLine(DWORD index)
{
    if (index >= m_outLines.size()) return;
    delete m_outLines[index];
    m_outLines.erase(m_outLines.begin() + index);
}

// ---- CSkinSet

CSkinSet::CSkinSet() = default;

CSkinSet::~CSkinSet()
{
    CleanUp();
}

CSkinSet& CSkinSet::operator=(const CSkinSet& other)
{
    if (this == &other) return *this;
    CleanUp();
    std::memcpy(m_szFileName, other.m_szFileName, sizeof(m_szFileName));
    m_dwID = other.m_dwID;
    m_dwRef = 1;
    m_dwMsdFileID = other.m_dwMsdFileID;
    m_dwTressEffectID = other.m_dwTressEffectID;
    for (size_t i = 0; i < other.m_skins.size(); ++i)
    {
        auto* skin = new CActorSkin;
        *skin = *other.m_skins[i];
        if (Vantor::CSkinMesh* mesh = skin->GetMesh(); mesh && mesh->GetDevice()) skin->Build(mesh->GetDevice());
        m_skins.push_back(skin);
        const CSkMaterialSet* source = i < other.m_materialSets.size() ? other.m_materialSets[i] : nullptr;
        m_materialSets.push_back(source ? new CSkMaterialSet(*source) : new CSkMaterialSet);
    }
    CloneFrameOutLineList(other);
    return *this;
}

CSkMaterialSet* CSkinSet::GetMaterialSet(DWORD index) const
{
    return index < m_materialSets.size() ? m_materialSets[index] : nullptr;
}

void CSkinSet::SetMaterialSet(DWORD index, const CSkMaterialSet* set)
{
    if (!set || index >= m_materialSets.size()) return;
    *m_materialSets[index] = *set;
}

DWORD CSkinSet::GetSkinIndexBySkinPtr(const CActorSkin* skin) const
{
    if (!skin) return kNone;
    for (size_t i = 0; i < m_skins.size(); ++i)
        if (m_skins[i] == skin) return static_cast<DWORD>(i);
    return kNone;
}

void CSkinSet::EnableVisible(int bVisible)
{
    for (CActorSkin* skin : m_skins) skin->EnableVisible(bVisible);
}

SFrameOutLineList* CSkinSet::GetFrameOutLineList(DWORD index) const
{
    return index < m_outLineLists.size() ? m_outLineLists[index] : nullptr;
}

DWORD CSkinSet::InsertFrameOutLineList(DWORD index, const SFrameOutLineList* list)
{
    if (!list || index > m_outLineLists.size()) return 0;
    m_outLineLists.insert(m_outLineLists.begin() + index, new SFrameOutLineList(*list));
    return 1;
}

void CSkinSet::RemoveFrameOutLineList(DWORD index)
{
    if (index >= m_outLineLists.size()) return;
    delete m_outLineLists[index];
    m_outLineLists.erase(m_outLineLists.begin() + index);
}

HRESULT CSkinSet::CloneFrameOutLineList(const CSkinSet& other)
{
    if (this == &other) return S_OK;
    ReleaseFrameOutLineList();
    for (const SFrameOutLineList* list : other.m_outLineLists) m_outLineLists.push_back(new SFrameOutLineList(*list));
    return S_OK;
}

void CSkinSet::ReleaseFrameOutLineList()
{
    for (SFrameOutLineList* list : m_outLineLists) delete list;
    m_outLineLists.clear();
}

void CSkinSet::DeleteSkins()
{
    for (CSkMaterialSet* set : m_materialSets)
    {
        set->Release();
        delete set;
    }
    m_materialSets.clear();
    for (CActorSkin* skin : m_skins)
    {
        skin->Release();
        delete skin;
    }
    m_skins.clear();
}

void CSkinSet::CleanUp()
{
    m_dwMsdFileID = kNone;
    DeleteSkins();
    ReleaseFrameOutLineList();
}

HRESULT CSkinSet::ReleaseEx()
{
    if (m_dwRef > 0) --m_dwRef;
    if (m_dwRef == 0) CleanUp();
    return S_OK;
}

HRESULT CSkinSet::RenderByDefaultMesh(IDirect3DDevice8* device, const D3DXMATRIX* world)
{
    for (CActorSkin* skin : m_skins)
        if (skin) skin->RenderByDefaultMesh(device, world);
    return S_OK;
}

HRESULT CSkinSet::RenderByDefaultMeshForEditor(IDirect3DDevice8* device, const D3DXMATRIX* world)
{
    for (CActorSkin* skin : m_skins)
        if (skin) skin->RenderByDefaultMeshForEditor(device, world);
    return S_OK;
}

HRESULT CSkinSet::LoadFromMsd(const char* path)
{
    if (!path) return E_FAIL;
    CBXFile file;
    if (FAILED(file.Open(path, 0))) return E_FAIL;
    std::vector<CActorSkin*> skins;
    try
    {
        CBXArchive ar(&file, CBXArchive::load, 4096);
        DWORD version = 0;
        if (FAILED(Vantor::SerializeMSDFileHead(ar, &version)))
            throw CBXArchiveException(CBXArchiveException::endOfFile);
        uint32_t count = 0;
        ar >> count;
        // Skins are made one by one as their bytes are read.
        for (uint32_t i = 0; i < count; ++i)
        {
            uint32_t length = 0;
            ar >> length;
            if (length > kSkinSetMaxSkinName) throw CBXArchiveException(CBXArchiveException::endOfFile);
            std::string name(length, '\0');
            if (length && ar.Read(name.data(), length) != length)
                throw CBXArchiveException(CBXArchiveException::endOfFile);
            auto* skin = new CActorSkin;
            skins.push_back(skin);
            if (FAILED(skin->Serialize(ar, version))) throw CBXArchiveException(CBXArchiveException::endOfFile);
            skin->SetParentSkinSet(this);
            skin->SetName(name.c_str());
        }
    }
    catch (const CBXArchiveException&)
    {
        for (CActorSkin* skin : skins) delete skin;
        return E_FAIL;
    }
    DeleteSkins();
    m_skins = std::move(skins);
    return S_OK;
}

HRESULT CSkinSet::CreateFromMsd(const char* path)
{
    const HRESULT hr = LoadFromMsd(path);
    if (FAILED(hr)) return hr;
    CTextureMng* textures = CSkeletonTextureSetLib::GetSkeletonTextureMng();
    CSkeletonTextureSetLib* sets = CSkeletonTextureSetLib::GetSkeletonTextureSetLib();
    for (CActorSkin* skin : m_skins)
    {
        auto* materials = new CSkMaterialSet;
        const DWORD subsets = skin->GetMesh() ? skin->GetMesh()->GetNumSubsets() : 0;
        for (DWORD i = 0; i < subsets; ++i)
        {
            const Vantor::SSkinSubset* subset = skin->GetMesh()->GetSubset(i);
            CSkMaterialData material;
            material.m_dwMaterialWord = subset->material.m_dwMaterialWord;
            material.m_d3dMaterial = subset->material.m_d3dMaterial;
            const DWORD texture = textures && sets ? SkinSetSubsetTextureID(*textures, *subset) : kNone;
            if (texture != kNone)
            {
                material.SetTextureID(texture);
                material.SetTextureSetID(sets->GetTextureSetIDByTextureID(texture));
            }
            materials->AddMaterial(&material);
        }
        m_materialSets.push_back(materials);
    }
    return S_OK;
}

void CSkinSet::Store(CArchive& ar) const
{
    ar << kVersion << static_cast<uint32_t>(m_dwMsdFileID) << static_cast<uint32_t>(m_skins.size());
    for (size_t i = 0; i < m_skins.size(); ++i)
    {
        if (i < m_materialSets.size())
        {
            m_materialSets[i]->Serialize(ar);
        }
        else
        {
            CSkMaterialSet empty;
            empty.Serialize(ar);
        }
    }
    ar << static_cast<uint32_t>(m_dwTressEffectID) << static_cast<uint32_t>(m_outLineLists.size());
    for (SFrameOutLineList* list : m_outLineLists) list->Serialize(ar);
}

HRESULT CSkinSet::Load(const char* fileName)
{
    CFile file;
    if (!file.Open(fileName, CFile::modeRead | CFile::typeBinary))
    {
        MirvaneSaveLog("Error: Cannot find skinset file '%s'!", fileName);
        return E_FAIL;
    }
    CleanUp();
    try
    {
        CArchive ar(&file, CArchive::load, 4096);
        uint32_t version = 0, msdID = 0, stored = 0;
        ar >> version >> msdID;
        m_dwMsdFileID = msdID;
        char path[kSkinSetPathMax] = {};
        CSkeletonMsdLib* msdLib = CSkeletonMsdLib::GetSkeletonMsdLib();
        if (!msdLib || FAILED(msdLib->GetFilePathname(msdID, path, sizeof(path))) || FAILED(LoadFromMsd(path)))
        {
            OutputError(kSkinSetErrorCode, __FILE__, __LINE__, "load Msd file failed; filename = <%s>", fileName);
            CleanUp();
            return E_FAIL;
        }
        ar >> stored;
        const DWORD skins = GetNumSkin();
        if (stored != skins)
            OutputError(kSkinSetErrorCode, __FILE__, __LINE__,
                        "load skinset file failed, dwNumSkin != m_dwNumSkin; filename = <%s>", fileName);
        // Records are read one by one, so a stored count beyond the bytes ends at the end of
        // the file.
        for (uint32_t i = 0; i < stored; ++i)
        {
            auto* set = new CSkMaterialSet;
            try
            {
                set->Serialize(ar);
            }
            catch (...)
            {
                delete set;
                throw;
            }
            if (i < skins)
                m_materialSets.push_back(set);
            else
                delete set;
        }
        for (DWORD i = static_cast<DWORD>(m_materialSets.size()); i < skins; ++i)
            m_materialSets.push_back(SkinSetDefaultMaterials(m_skins[i]));
        if (version >= 2)
        {
            uint32_t effect = 0;
            ar >> effect;
            m_dwTressEffectID = effect;
        }
        if (version >= 3)
        {
            uint32_t lists = 0;
            ar >> lists;
            for (uint32_t i = 0; i < lists; ++i)
            {
                SFrameOutLineList list;
                list.Serialize(ar);
                InsertFrameOutLineList(i, &list);
            }
        }
        ar.Close();
    }
    catch (const CArchiveException&)
    {
        CleanUp();
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CSkinSet::Serialize(const char* fileName, int bSave)
{
    if (!fileName) return E_FAIL;
    if (!bSave) return Load(fileName);
    CFile file;
    if (!file.Open(fileName, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
    {
        MirvaneSaveLog("Error: Cannot find skinset file '%s'!", fileName);
        return E_FAIL;
    }
    try
    {
        CArchive ar(&file, CArchive::store, 4096);
        Store(ar);
        ar.Close();
    }
    catch (const CArchiveException&)
    {
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CSkinSet::QueryTexture(IDirect3DDevice8* device)
{
    for (CSkMaterialSet* set : m_materialSets) set->Query(device);
    return S_OK;
}

void CSkinSet::ReleaseTexture()
{
    for (CSkMaterialSet* set : m_materialSets) set->Release();
}

HRESULT CSkinSet::Query(const char* fileName, IDirect3DDevice8* device)
{
    if (m_dwRef > 0)
    {
        ++m_dwRef;
        return S_OK;
    }
    if (!fileName || !device || FAILED(Serialize(fileName, 0))) return E_FAIL;
    for (size_t i = 0; i < m_skins.size(); ++i)
    {
        CActorSkin* skin = m_skins[i];
        skin->Build(device);
        skin->SetMeshID(skin->GetID());
        skin->Vantor::CSkAniSkin::SetMaterialSet(m_materialSets[i]);
        if (Vantor::CSkinMesh* mesh = skin->GetMesh()) mesh->SetOwner(skin);
    }
    QueryTexture(device);
    m_dwRef = 1;
    return S_OK;
}

// ---- CSkinSetMng

CSkinSetMng::CSkinSetMng()
{
    if (!s_pSkinSetMng) s_pSkinSetMng = this;
}

CSkinSetMng::~CSkinSetMng()
{
    if (s_pSkinSetMng == this) s_pSkinSetMng = nullptr;
    CleanUp();
    if (m_bMultiThreaded)
    {
        DeleteCriticalSection(&m_CritSec);
        m_bMultiThreaded = 0;
    }
}

HRESULT CSkinSetMng::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) CSkinSet;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CSkinSetMng::OnDeleteItem(SIdxLibItem*& pItem)
{
    delete pItem;
    pItem = nullptr;
}

HRESULT CSkinSetMng::Load(const char* indexFile, int bLoadAllItems, int bRefuseDupIDs)
{
    const HRESULT hr = CIndexLib::Load(indexFile, bLoadAllItems, bRefuseDupIDs, 1, 0);
    if (g_CfgMirvane.m_Game.IsMultiThreadLoadAttackPlayer() && !m_bMultiThreaded)
    {
        InitializeCriticalSection(&m_CritSec);
        m_bMultiThreaded = 1;
    }
    return hr;
}

void CSkinSetMng::LockActorLib()
{
    if (m_bMultiThreaded) EnterCriticalSection(&m_CritSec);
}

void CSkinSetMng::UnlockActorLib()
{
    if (m_bMultiThreaded) LeaveCriticalSection(&m_CritSec);
}

int CSkinSetMng::TryActorLib()
{
    if (!m_bMultiThreaded) return 1;
    return TryEnterCriticalSection(&m_CritSec) ? 1 : 0;
}

CSkinSet* CSkinSetMng::GetSkinSet(DWORD id) const
{
    return IdxLibGetItem<CSkinSet>(*this, id, nullptr);
}

CSkinSet* CSkinSetMng::GetSkinSetByIndex(DWORD index) const
{
    return IdxLibGetItemByIndex<CSkinSet>(*this, index, nullptr);
}

HRESULT CSkinSetMng::EnableSkinSet(DWORD skinSetID, int bVisible)
{
    CSkinSet* set = GetSkinSet(skinSetID);
    if (!set) return E_FAIL;
    set->EnableVisible(bVisible);
    return S_OK;
}

HRESULT CSkinSetMng::QuerySkinSet(IDirect3DDevice8* device, DWORD skinSetID, CSkinSet*& out)
{
    LockActorLib();
    HRESULT hr = E_FAIL;
    CSkinSet* tmpl = GetSkinSet(skinSetID);
    char path[kSkinSetPathMax] = {};
    if (tmpl && SUCCEEDED(GetFilePathname(skinSetID, path, sizeof(path))))
    {
        hr = tmpl->Query(path, device);
        if (SUCCEEDED(hr))
        {
            auto* copy = new CSkinSet;
            *copy = *tmpl;
            out = copy;
        }
        else
        {
            hr = E_FAIL;
        }
    }
    UnlockActorLib();
    return hr;
}

HRESULT CSkinSetMng::ReleaseSkinSet(CSkinSet*& skinSet)
{
    if (!skinSet) return E_FAIL;
    LockActorLib();
    CSkinSet* tmpl = GetSkinSet(skinSet->GetID());
    // A template belongs to the library: only copies are released here.
    if (tmpl == skinSet)
    {
        UnlockActorLib();
        return E_FAIL;
    }
    if (tmpl) tmpl->ReleaseEx();
    skinSet->ReleaseEx();
    delete skinSet;
    skinSet = nullptr;
    UnlockActorLib();
    return S_OK;
}
