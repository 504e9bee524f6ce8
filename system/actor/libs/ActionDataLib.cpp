#include "system/actor/libs/ActionDataLib.h"

#include <cstdio>
#include <new>
#include <string>

#include "base/time/GameClock.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "system/core/RunLog.h"
#include "system/scene/SceneMng.h"
#include "system/scene/loading/SceneLoadingWorker.h"
#include "win32/carchive.h"
#include "win32/cfile.h"

CActionDataLib* CActionDataLib::s_pActionDataLib = nullptr;
float CActionDataLib::s_fLastSweepTime = 0.0f;

namespace
{
constexpr float kActionSweepInterval = 2.0f;
constexpr float kActionAttachedLife = 5.0f;
constexpr DWORD kActionNotLoaded = 0;
constexpr DWORD kActionRequested = 1;
constexpr DWORD kActionAttached = 2;
constexpr DWORD kActionHandedOut = 3;

float ActionClockNow()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
}
}  // namespace

CActionDataItem::~CActionDataItem() = default;

void CActionDataItem::OnInitFromFileInMemory(const void* data, DWORD size)
{
    if (!data || size == 0) return;
    if (SUCCEEDED(Serialize(data, size, 0))) SetLoaded(1);
}

void CActionDataItem::OnUpdateToFile(const char*) const {}

void CActionDataItem::Release()
{
    ReleaseRef();
    if (GetRefCount() <= 0)
    {
        m_dwLoadingState = kActionNotLoaded;
        Clear();
    }
}

void CActionDataItem::ReleaseFrameDisplacementList()
{
    m_vDisplacement = D3DXVECTOR3(0, 0, 0);
    m_bLoadFrameDisplacement = 0;
    m_bUserEdited = 0;
    m_fDistance = 0.0f;
    m_dwFrameNum = 0;
    m_arrFrameDisplacement.clear();
    m_arrFrameDisplacement.shrink_to_fit();
    m_arrFrameDistance.clear();
    m_arrFrameDistance.shrink_to_fit();
}

HRESULT CActionDataItem::SerializeE(const char* fileName, int bSave)
{
    if (bSave)
    {
        if (!fileName) return E_FAIL;
        CFile file;
        if (!file.Open(fileName, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        {
            MirvaneSaveLog("error: cannot write to file <%s>!", fileName);
            return E_FAIL;
        }
        try
        {
            CArchive ar(&file, CArchive::store, 4096);
            ar << kEVersion << static_cast<int32_t>(m_bUserEdited) << m_vDisplacement.x << m_vDisplacement.y
               << m_vDisplacement.z << m_fDistance << static_cast<uint32_t>(m_dwFrameNum);
            for (DWORD i = 0; i < m_dwFrameNum; ++i)
            {
                const D3DXVECTOR3& v = m_arrFrameDisplacement[i];
                ar << v.x << v.y << v.z << m_arrFrameDistance[i];
            }
            ar.Close();
        }
        catch (const CArchiveException&)
        {
            MirvaneSaveLog("error: cannot write to file <%s>!", fileName);
            return E_FAIL;
        }
        return S_OK;
    }

    ReleaseFrameDisplacementList();
    if (!fileName) return E_FAIL;
    CFile file;
    if (!file.Open(fileName, CFile::modeRead | CFile::typeBinary))
    {
        MirvaneSaveLog("error: cannot read to file <%s>!", fileName);
        return E_FAIL;
    }
    const ULONGLONG length = file.GetLength();
    try
    {
        CArchive ar(&file, CArchive::load, 4096);
        uint32_t version = 0, frames = 0;
        int32_t edited = 0;
        D3DXVECTOR3 displacement;
        float distance = 0.0f;
        ar >> version >> edited >> displacement.x >> displacement.y >> displacement.z >> distance >> frames;
        // The frames must be there before anything is allocated for them.
        if (static_cast<ULONGLONG>(frames) * kEFrameSize > length - kEHeadSize)
            throw CArchiveException(CArchiveException::endOfFile);
        std::vector<D3DXVECTOR3> list(frames);
        std::vector<float> distances(frames);
        for (uint32_t i = 0; i < frames; ++i) ar >> list[i].x >> list[i].y >> list[i].z >> distances[i];
        m_bUserEdited = edited;
        m_vDisplacement = displacement;
        m_fDistance = distance;
        m_dwFrameNum = frames;
        m_arrFrameDisplacement = std::move(list);
        m_arrFrameDistance = std::move(distances);
        m_bLoadFrameDisplacement = 1;
    }
    catch (const CArchiveException&)
    {
        ReleaseFrameDisplacementList();
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CActionDataItem::Serialize(const void* data, DWORD size, int bSave)
{
    if (!data || bSave) return E_FAIL;
    HRESULT hr = E_FAIL;
    CBXMemoryFile file;
    if (SUCCEEDED(file.CreateOnExternBuffer(data, size)))
    {
        try
        {
            CBXArchive ar(&file, CBXArchive::load, 4096);
            DWORD version = 0;
            if (SUCCEEDED(Vantor::SerializeActFileHead(ar, &version)))
            {
                uint32_t ignored = 0;
                ar >> ignored;
                ar.Flush();
                hr = CActionData::Serialize(ar, version, static_cast<DWORD>(file.GetPosition()), size);
            }
            ar.Close();
        }
        catch (const CBXArchiveException&)
        {
            hr = E_FAIL;
        }
    }
    if (FAILED(hr)) Clear();
    return hr;
}

HRESULT CActionDataItem::UpdateFrameDisplacementList()
{
    const D3DXMATRIX* matrices = GetMatrixList();
    if (!matrices) return E_FAIL;
    ReleaseFrameDisplacementList();
    const DWORD frames = GetNumFrame();
    const DWORD perFrame = GetNumMatrixPerFrame();
    m_dwFrameNum = frames;
    m_arrFrameDisplacement.assign(frames, D3DXVECTOR3(0, 0, 0));
    m_arrFrameDistance.assign(frames, 0.0f);

    // Scale to metres, then exchange Y and Z.
    D3DXMATRIX scale, exchange, transform;
    D3DXMatrixScaling(&scale, 0.01f, 0.01f, 0.01f);
    exchange = D3DXMATRIX(1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1);
    D3DXMatrixMultiply(&transform, &scale, &exchange);

    const D3DXVECTOR3 origin(0, 0, 0);
    D3DXVECTOR3 last(0, 0, 0);
    float firstX = 0.0f, firstZ = 0.0f;
    for (DWORD f = 0; f < frames; ++f)
    {
        D3DXMATRIX m;
        D3DXMatrixMultiply(&m, &matrices[static_cast<size_t>(f) * perFrame], &transform);
        D3DXVECTOR3 p;
        D3DXVec3TransformCoord(&p, &origin, &m);
        p.y = 0.0f;
        if (f == 0)
        {
            firstX = p.x;
            firstZ = p.z;
        }
        m_arrFrameDisplacement[f] = p - last;
        last = p;
        m_arrFrameDistance[f] = GetFrameValue(f);
    }
    m_vDisplacement = D3DXVECTOR3(last.x - firstX, 0.0f, last.z - firstZ);
    m_fDistance = frames ? GetFrameValue(frames - 1) : 0.0f;
    return S_OK;
}

DWORD CActionDataItem::GetFrameIndexByTimeRef(float timeRef) const
{
    if (m_dwFrameNum == 0) return 0;
    const float target = timeRef * m_fDistance;
    for (DWORD f = 0; f < m_dwFrameNum; ++f)
        if (m_arrFrameDistance[f] >= target) return f;
    return m_dwFrameNum - 1;
}

const D3DXVECTOR3* CActionDataItem::GetSectDisplacement(DWORD first, DWORD last) const
{
    static D3DXVECTOR3 s_vSect;
    s_vSect = D3DXVECTOR3(0, 0, 0);
    const DWORD end = last < m_dwFrameNum ? last : m_dwFrameNum;
    for (DWORD f = first; f < end; ++f) s_vSect += m_arrFrameDisplacement[f];
    return &s_vSect;
}

CActionDataLib::CActionDataLib()
{
    if (!s_pActionDataLib) s_pActionDataLib = this;
}

CActionDataLib::~CActionDataLib()
{
    if (s_pActionDataLib == this) s_pActionDataLib = nullptr;
    CleanUp();
}

HRESULT CActionDataLib::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) CActionDataItem;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CActionDataLib::OnDeleteItem(SIdxLibItem*& pItem)
{
    delete pItem;
    pItem = nullptr;
}

HRESULT CActionDataLib::Load(const char* indexFile, int bLoadAllItems, int bRefuseDupIDs,
                             const char* supplementalFolder, int)
{
    if (supplementalFolder)
        std::snprintf(m_szSupplementalFolder, sizeof(m_szSupplementalFolder), "%s", supplementalFolder);
    return CIndexLib::Load(indexFile, bLoadAllItems, bRefuseDupIDs, 1, 1);
}

CActionDataItem* CActionDataLib::GetActionItem(DWORD id) const
{
    const DWORD index = GetIndexFormID(id);
    if (index >= GetNumItems()) return nullptr;
    return static_cast<CActionDataItem*>(GetItemByIndex(index));
}

CActionDataItem* CActionDataLib::GetActionItemByIndex(DWORD index) const
{
    if (!IsLoaded()) return nullptr;
    return static_cast<CActionDataItem*>(GetItemByIndex(index));
}

CActionDataItem* CActionDataLib::QueryAction(DWORD id, int bAsync)
{
    CActionDataItem* item = GetActionItem(id);
    if (!item) return nullptr;
    if (item->GetRefCount() > 0)
    {
        item->AddRef();
        return item;
    }
    if (!bAsync)
    {
        DWORD size = 0;
        void* bytes = GetItemDataBuffer(id, &size);
        Vantor::CActionData::m_bUseCondenseModeLoad = 1;
        item->Serialize(bytes, size, 0);
        if (bytes) ReturnItemDataBuffer(bytes);
        item->SetActionID(id);
        item->AddRef();
        return item;
    }
    switch (item->GetLoadingState())
    {
        case kActionNotLoaded:
        {
            CSceneMng* scenes = CSceneMng::m_pSceneMng;
            if (!scenes) return nullptr;  // nothing to load it on: the next query tries again
            item->SetLoadingState(kActionRequested);
            CSceneLoadingWorker* worker = scenes->GetLoadingWorker();
            auto* task = CSceneLoadingWorker::NewTaskOf<SLoadActionTask>(SCENE_WORKER_TASK_LOAD_ACTION);
            task->m_dwActionID = id;
            task->m_strFileName = std::string(GetItemPath()) + item->GetFileName();
            worker->PushTask(task, 1);
            return nullptr;
        }
        case kActionAttached:
            item->SetLoadingState(kActionHandedOut);
            for (auto it = m_AttachedList.begin(); it != m_AttachedList.end(); ++it)
            {
                if (*it == id)
                {
                    m_AttachedList.erase(it);
                    break;
                }
            }
            item->AddRef();
            return item;
        case kActionHandedOut:
            item->AddRef();
            return item;
        default:  // requested: the load is pending
            return nullptr;
    }
}

int CActionDataLib::AttachAction(DWORD id, unsigned char* data, DWORD size)
{
    CActionDataItem* item = GetActionItem(id);
    if (item && item->GetRefCount() <= 0)
    {
        Vantor::CActionData::m_bUseCondenseModeLoad = 1;
        item->Serialize(data, size, 0);
        item->SetActionID(id);
        item->SetLoadingState(kActionAttached);
        item->SetLoadedTime(ActionClockNow());
        m_AttachedList.push_back(id);
    }
    delete[] data;
    return 1;
}

HRESULT CActionDataLib::ReleaseAction(DWORD id)
{
    CActionDataItem* item = GetActionItem(id);
    if (!item || item->GetRefCount() <= 0) return E_FAIL;
    item->Release();
    return S_OK;
}

HRESULT CActionDataLib::ReleaseAllAction()
{
    const DWORD count = GetNumItems();
    for (DWORD i = 0; i < count; ++i)
    {
        auto* item = static_cast<CActionDataItem*>(GetItemByIndex(i));
        while (item && item->GetRefCount() > 0) item->Release();
    }
    return S_OK;
}

void CActionDataLib::LogicFrame()
{
    const float now = ActionClockNow();
    if (!(now - s_fLastSweepTime > kActionSweepInterval)) return;
    s_fLastSweepTime = now;
    for (auto it = m_AttachedList.begin(); it != m_AttachedList.end();)
    {
        CActionDataItem* item = GetActionItem(*it);
        if (item && !(now - item->GetLoadedTime() > kActionAttachedLife))
        {
            ++it;
            continue;
        }
        // Not picked up in time: unload, unless something took a reference meanwhile.
        if (item && item->GetLoadingState() == kActionAttached && item->GetRefCount() <= 0)
        {
            item->SetLoadingState(kActionNotLoaded);
            item->Clear();
        }
        it = m_AttachedList.erase(it);
    }
}

HRESULT CActionDataLib::CreateSupplemental()
{
    if (!IsLoaded()) return S_OK;
    const DWORD count = GetNumItems();
    for (DWORD i = 0; i < count; ++i)
    {
        const SIdxLibItem* entry = GetItemByIndex(i);
        if (!entry) continue;
        const DWORD id = entry->GetID();
        CActionDataItem* item = QueryAction(id, 0);
        if (!item) continue;
        item->UpdateFrameDisplacementList();
        std::string path = std::string(m_szSupplementalFolder) + item->GetFileName();
        if (path.size() > 519) path.resize(519);
        item->SerializeE(path.c_str(), 1);
        ReleaseAction(id);
    }
    return S_OK;
}
