#include "system/command/CRIDTable.h"

#include <algorithm>
#include <new>

#include "base/log/ErrorReport.h"
#include "system/command/CommandReceiver.h"

CCRIDTable g_CRTable;

namespace
{
constexpr DWORD kTableErrorCode = 0xE0010000u;
constexpr const char* kTableSource = "CRIDTable";
constexpr DWORD kKvSlots = 0x100000u;
constexpr DWORD kClientSlots = 0x80000u;
constexpr DWORD kSceneStartSlot = 8192u;
constexpr DWORD kSceneIndexLimit = 1000000000u;

#define CRT_ERROR(...) OutputError(kTableErrorCode, kTableSource, __LINE__, __VA_ARGS__)

DWORD SceneBaseOf(DWORD dwSceneIndex)
{
    if (dwSceneIndex > kSceneIndexLimit) dwSceneIndex = 0;
    return (dwSceneIndex + 2048u) * CCRIDTable::kSceneSlots;
}

int CRTypeOf(const CCommandReceiver* pCR)
{
    return GetCRTypeByObjType(pCR->GetType());
}

std::unique_ptr<CCRIDArea> NewArea(DWORD slots, DWORD base, DWORD start, HRESULT* hr)
{
    std::unique_ptr<CCRIDArea> area(new (std::nothrow) CCRIDArea);
    if (!area)
    {
        *hr = E_OUTOFMEMORY;
        return nullptr;
    }
    *hr = area->Build(slots, base, start);
    if (FAILED(*hr)) return nullptr;
    return area;
}
}  // namespace

CCRIDTable::~CCRIDTable()
{
    if (m_bBuilt) Release();
}

HRESULT CCRIDTable::Install(std::unique_ptr<CCRIDArea> client, std::unique_ptr<CCRIDArea> kv,
                            std::unique_ptr<CCRIDArea> scene0, ENUM_CODE_WORKMODE mode, DWORD maxEmpty)
{
    if (m_bBuilt) Release();
    m_pClientArea = std::move(client);
    m_pKvArea = std::move(kv);
    if (scene0) m_mapSceneAreas[0] = scene0.release();
    m_eWorkMode = mode;
    m_dwMaxEmptySceneAreas = maxEmpty;
    m_dwNumTotalCRs = 0;
    m_bBuilt = 1;
    return S_OK;
}

HRESULT CCRIDTable::BuildInServer()
{
    HRESULT hr = S_OK;
    auto kv = NewArea(kKvSlots, 0, 0, &hr);
    if (!kv) return hr;
    return Install(nullptr, std::move(kv), nullptr, CODE_WORKMODE_SERVER, 0);
}

HRESULT CCRIDTable::BuildInClient(DWORD dwMaxEmptySceneAreas)
{
    HRESULT hr = S_OK;
    auto client = NewArea(kClientSlots, kClientBase, 0x40000u, &hr);
    if (!client) return hr;
    auto kv = NewArea(kKvSlots, 0, 0, &hr);
    if (!kv) return hr;
    return Install(std::move(client), std::move(kv), nullptr, CODE_WORKMODE_CLIENT, dwMaxEmptySceneAreas);
}

HRESULT CCRIDTable::BuildInEditor()
{
    HRESULT hr = S_OK;
    auto client = NewArea(kClientSlots, kClientBase, 0, &hr);
    if (!client) return hr;
    auto scene0 = NewArea(kSceneSlots, kSceneBase, 0, &hr);
    if (!scene0) return hr;
    return Install(std::move(client), nullptr, std::move(scene0), CODE_WORKMODE_EDITOR, 0);
}

DWORD CCRIDTable::SceneOfCRID(DWORD dwCRID) const
{
    return m_eWorkMode == CODE_WORKMODE_EDITOR ? 0 : (dwCRID - kSceneBase) / kSceneSlots;
}

CCRIDArea* CCRIDTable::FindArea(DWORD dwCRID, DWORD* pSceneIndex) const
{
    switch (GetCRTypeByCRID(dwCRID))
    {
        case CRUNIT_TYPE_KV:
            return m_pKvArea.get();
        case CRUNIT_TYPE_CLIENT:
            return m_pClientArea.get();
        case CRUNIT_TYPE_GS:
        {
            const DWORD scene = SceneOfCRID(dwCRID);
            if (pSceneIndex) *pSceneIndex = scene;
            const auto it = m_mapSceneAreas.find(scene);
            return it == m_mapSceneAreas.end() ? nullptr : it->second;
        }
        default:
            return nullptr;
    }
}

HRESULT CCRIDTable::CheckSceneAreaValid(DWORD dwSceneIndex)
{
    const auto it = m_mapSceneAreas.find(dwSceneIndex);
    if (it != m_mapSceneAreas.end() && it->second) return 1;
    CCRIDArea* area = new (std::nothrow) CCRIDArea;
    if (!area) return E_OUTOFMEMORY;
    m_mapSceneAreas[dwSceneIndex] = area;
    const HRESULT hr = area->Build(kSceneSlots, SceneBaseOf(dwSceneIndex), kSceneStartSlot);
    if (FAILED(hr))
    {
        delete area;
        m_mapSceneAreas[dwSceneIndex] = nullptr;
        return hr;
    }
    return S_OK;
}

DWORD CCRIDTable::AddCmdReceiver_TypeClient_GenID(CCommandReceiver* pCR)
{
    if (!m_bBuilt)
    {
        CRT_ERROR("Error: CRIDTable::AddCmdReceiver_TypeClient_GenID()  No Build !\n");
        return 0xFFFFFFFFu;
    }
    if (!pCR)
    {
        CRT_ERROR("Error: CRIDTable::AddCmdReceiver_TypeClient_GenID()  pCR == NULL !\n");
        return 0xFFFFFFFFu;
    }
    if (m_eWorkMode == CODE_WORKMODE_SERVER)
    {
        CRT_ERROR("Error: CRIDTable::AddCmdReceiver_TypeClient_GenID()  Add a ClientType Unit in Server mode !\n");
        return 0xFFFFFFFFu;
    }
    const DWORD crid = m_pClientArea ? m_pClientArea->AddCmdReceiverGenID(pCR) : 0xFFFFFFFFu;
    if (crid == 0xFFFFFFFFu)
    {
        CRT_ERROR("Error: CRIDTable::AddCmdReceiver_TypeClient_GenID()  Failed to Add a unit to client area !\n");
        return 0xFFFFFFFFu;
    }
    ++m_dwNumTotalCRs;
    return crid;
}

DWORD CCRIDTable::AddCmdReceiver_TypeKv_GenID(CCommandReceiver* pCR, int nKvID)
{
    if (!m_bBuilt)
    {
        CRT_ERROR("Error: CRIDTable::AddCmdReceiver_TypeKv()  No Build !\n");
        return 0xFFFFFFFFu;
    }
    if (!pCR)
    {
        CRT_ERROR("Error: CRIDTable::AddCmdReceiver_TypeKv()  pCR == NULL !\n");
        return 0xFFFFFFFFu;
    }
    if (nKvID < 0)
    {
        CRT_ERROR("Error: CRIDTable::AddCmdReceiver_TypeKv()  nKvID < 0 !\n");
        return 0xFFFFFFFFu;
    }
    if (m_eWorkMode == CODE_WORKMODE_EDITOR || !m_pKvArea)
    {
        CRT_ERROR("Error: CRIDTable::AddCmdReceiver_TypeKv()  Add a KvType Unit in Editor mode !\n");
        return 0xFFFFFFFFu;
    }
    const HRESULT hr = m_pKvArea->AddCmdReceiverWithSpecifiedID(pCR, static_cast<DWORD>(nKvID));
    if (FAILED(hr))
    {
        CRT_ERROR("Error: CRIDTable::AddCmdReceiver_TypeKv()  Failed to Add a unit to Kv area (hr=%d,GenID=%u)!\n", hr,
                  static_cast<DWORD>(nKvID));
        return 0xFFFFFFFFu;
    }
    ++m_dwNumTotalCRs;
    return static_cast<DWORD>(nKvID);
}

DWORD CCRIDTable::AddCmdReceiver_TypeGS_GenID(CCommandReceiver* pCR, DWORD dwSceneIndex)
{
    if (!m_bBuilt)
    {
        CRT_ERROR("Error: CRIDTable::AddCmdReceiver_TypeGS()  No Build !\n");
        return 0xFFFFFFFFu;
    }
    if (!pCR)
    {
        CRT_ERROR("Error: CRIDTable::AddCmdReceiver_TypeGS()  pCR == NULL !\n");
        return 0xFFFFFFFFu;
    }
    // Indices above kMaxSceneIndex have no room in the CRID layout.
    if (dwSceneIndex > kMaxSceneIndex)
    {
        CRT_ERROR("Error: CRIDTable::AddCmdReceiver_TypeGS()  SceneID == &u is too large!\n");
        return 0xFFFFFFFFu;
    }
    if (FAILED(CheckSceneAreaValid(dwSceneIndex)))
    {
        CRT_ERROR("Error: CRIDTable::CheckSceneAreaValid(%u)  Failed to Add a unit to Scene area%u !\n", dwSceneIndex,
                  dwSceneIndex);
        return 0xFFFFFFFFu;
    }
    CCRIDArea* area = m_mapSceneAreas[dwSceneIndex];
    const DWORD crid = area->AddCmdReceiverGenID(pCR);
    if (crid == 0xFFFFFFFFu)
    {
        CRT_ERROR("Error: CRIDTable::AddCmdReceiver_TypeGS()  Failed to Add a unit to Scene area%u !\n", dwSceneIndex);
        return 0xFFFFFFFFu;
    }
    if (area->GetNumCRs() == 1) DetachEmptySceneArea(dwSceneIndex);
    ++m_dwNumTotalCRs;
    return crid;
}

HRESULT CCRIDTable::AddCmdReceiverWithSpecifiedID(CCommandReceiver* pCR, DWORD dwCRID)
{
    if (!m_bBuilt)
    {
        CRT_ERROR("Error: CRIDTable::AddCmdReceiverWithSpecifiedID()  No Build !\n");
        return E_FAIL;
    }
    if (!pCR)
    {
        CRT_ERROR("Error: CRIDTable::AddCmdReceiverWithSpecifiedID()  pCR == NULL !\n");
        return E_FAIL;
    }
    HRESULT hr = E_FAIL;
    switch (GetCRTypeByCRID(dwCRID))
    {
        case CRUNIT_TYPE_CLIENT:
            if (CRTypeOf(pCR) != CRUNIT_TYPE_CLIENT)
                CRT_ERROR(
                    "Error: CRIDTable::AddCmdReceiverWithSpecifiedID()  SpecifiedID is CRUNIT_TYPE_CLIENT, but "
                    "pCR->GetCRType() is not!\n CRID = %u\n",
                    dwCRID);
            if (m_eWorkMode == CODE_WORKMODE_SERVER || !m_pClientArea) return 1;
            hr = m_pClientArea->AddCmdReceiverWithSpecifiedID(pCR, dwCRID);
            if (FAILED(hr))
            {
                CRT_ERROR("Error: CRIDTable::AddCmdReceiverWithSpecifiedID()  Failed to Add a unit to Client area !\n");
                return hr;
            }
            ++m_dwNumTotalCRs;
            return hr;
        case CRUNIT_TYPE_KV:
            if (CRTypeOf(pCR) != CRUNIT_TYPE_KV)
                CRT_ERROR(
                    "Error: CRIDTable::AddCmdReceiverWithSpecifiedID()  SpecifiedID is CRUNIT_TYPE_KV, but "
                    "pCR->GetCRType() is not!\n CRID = %u\n",
                    dwCRID);
            if (!m_pKvArea) return E_FAIL;
            hr = m_pKvArea->AddCmdReceiverWithSpecifiedID(pCR, dwCRID);
            if (FAILED(hr))
            {
                CRT_ERROR("Error: CRIDTable::AddCmdReceiverWithSpecifiedID()  Failed to Add a unit to Kv area !\n");
                return hr;
            }
            ++m_dwNumTotalCRs;
            return hr;
        case CRUNIT_TYPE_GS:
        {
            if (CRTypeOf(pCR) != CRUNIT_TYPE_GS)
            {
                CRT_ERROR(
                    "Error: CRIDTable::AddCmdReceiverWithSpecifiedID()  SpecifiedID is CRUNIT_TYPE_GS, but "
                    "pCR->GetCRType() is not!\n CRID = %u\n",
                    dwCRID);
                return E_FAIL;
            }
            const DWORD scene = SceneOfCRID(dwCRID);
            hr = scene > kMaxSceneIndex ? E_FAIL : CheckSceneAreaValid(scene);
            if (FAILED(hr))
            {
                CRT_ERROR("Error: CRIDTable::CheckSceneAreaValid(%u)  Failed to Add a unit to Scene area(%u) !\n",
                          scene, scene);
                return hr;
            }
            CCRIDArea* area = m_mapSceneAreas[scene];
            hr = area->AddCmdReceiverWithSpecifiedID(pCR, dwCRID);
            if (FAILED(hr))
            {
                CRT_ERROR(
                    "Error: CRIDTable::AddCmdReceiverWithSpecifiedID()  Failed to Add a unit to Scene area(%u) !\n",
                    scene);
                return hr;
            }
            if (area->GetNumCRs() == 1) DetachEmptySceneArea(scene);
            ++m_dwNumTotalCRs;
            return hr;
        }
        default:
            return E_FAIL;
    }
}

void CCRIDTable::RemoveCmdReceiver(DWORD dwCRID)
{
    DWORD scene = 0;
    CCRIDArea* area = FindArea(dwCRID, &scene);
    if (!area) return;
    const DWORD slot = area->GetSafeIndexInArea(dwCRID);
    // A free slot changes no count.
    if (slot == 0xFFFFFFFFu || !area->GetSafeCmdReceiverByIndex(slot)) return;
    area->RemoveCmdReceiver(slot);
    if (m_dwNumTotalCRs > 0) --m_dwNumTotalCRs;
    if (GetCRTypeByCRID(dwCRID) == CRUNIT_TYPE_GS && area->GetNumCRs() == 0) AttachEmptySceneArea(scene);
}

HRESULT CCRIDTable::RemoveSafeCmdReceiver(CCommandReceiver* pCR)
{
    if (!pCR || pCR->GetCRID() == 0xFFFFFFFFu) return E_FAIL;
    const DWORD crid = pCR->GetCRID();
    DWORD scene = 0;
    CCRIDArea* area = FindArea(crid, &scene);
    if (!area) return E_FAIL;
    const HRESULT hr = area->RemoveSafeCmdReceiver(area->GetIndexInArea(crid), pCR);
    if (FAILED(hr)) return hr;
    if (m_dwNumTotalCRs > 0) --m_dwNumTotalCRs;
    if (GetCRTypeByCRID(crid) == CRUNIT_TYPE_GS && area->GetNumCRs() == 0) AttachEmptySceneArea(scene);
    return hr;
}

void CCRIDTable::IDXChg(DWORD a, DWORD b)
{
    CCommandReceiver* first = GetSafeCmdReceiver(a);
    CCommandReceiver* second = GetSafeCmdReceiver(b);
    if (first) RemoveSafeCmdReceiver(first);
    if (second) RemoveSafeCmdReceiver(second);
    if (first) AddCmdReceiverWithSpecifiedID(first, b);
    if (second) AddCmdReceiverWithSpecifiedID(second, a);
}

CCommandReceiver* CCRIDTable::GetCmdReceiver(DWORD dwCRID) const
{
    const CCRIDArea* area = FindArea(dwCRID, nullptr);
    return area ? area->GetSafeCmdReceiver(dwCRID) : nullptr;
}

CCommandReceiver* CCRIDTable::GetSafeCmdReceiver(DWORD dwCRID)
{
    if (dwCRID >= kSceneBase) return GetSafeSceneCmdReceiver(dwCRID);
    const int crType = dwCRID < kClientBase ? CRUNIT_TYPE_KV : CRUNIT_TYPE_CLIENT;
    CCRIDArea* area = crType == CRUNIT_TYPE_KV ? m_pKvArea.get() : m_pClientArea.get();
    return area ? CheckedReceiver(area, dwCRID, crType) : nullptr;
}

CCommandReceiver* CCRIDTable::GetSafeSceneCmdReceiver(DWORD dwCRID)
{
    CCRIDArea* area = FindArea(dwCRID, nullptr);
    return area ? CheckedReceiver(area, dwCRID, GetCRTypeByCRID(dwCRID)) : nullptr;
}

CCommandReceiver* CCRIDTable::DropMismatched(CCRIDArea* area, DWORD dwCRID, CCommandReceiver* cr)
{
    area->RemoveSafeCmdReceiver(area->GetIndexInArea(dwCRID), cr);
    return nullptr;
}

const CCRIDArea* CCRIDTable::GetSceneArea(DWORD dwSceneIndex) const
{
    const auto it = m_mapSceneAreas.find(dwSceneIndex);
    return it == m_mapSceneAreas.end() ? nullptr : it->second;
}

void CCRIDTable::AttachEmptySceneArea(DWORD dwSceneIndex)
{
    if (m_dwMaxEmptySceneAreas == 0)
    {
        const auto it = m_mapSceneAreas.find(dwSceneIndex);
        if (it != m_mapSceneAreas.end())
        {
            delete it->second;
            m_mapSceneAreas.erase(it);
        }
        return;
    }
    m_listEmptySceneAreas.push_back(dwSceneIndex);
    while (m_listEmptySceneAreas.size() > m_dwMaxEmptySceneAreas)
    {
        const DWORD oldest = m_listEmptySceneAreas.front();
        m_listEmptySceneAreas.pop_front();
        const auto it = m_mapSceneAreas.find(oldest);
        if (it != m_mapSceneAreas.end())
        {
            delete it->second;
            it->second = nullptr;
        }
    }
}

void CCRIDTable::DetachEmptySceneArea(DWORD dwSceneIndex)
{
    for (auto it = m_listEmptySceneAreas.begin(); it != m_listEmptySceneAreas.end(); ++it)
        if (*it == dwSceneIndex)
        {
            m_listEmptySceneAreas.erase(it);
            return;
        }
}

void CCRIDTable::DeleteSceneAreas()
{
    for (auto& entry : m_mapSceneAreas) delete entry.second;
    m_mapSceneAreas.clear();
}

void CCRIDTable::DeleteSceneArea(DWORD dwSceneIndex)
{
    auto it = m_mapSceneAreas.find(dwSceneIndex);
    if (it == m_mapSceneAreas.end()) return;
    m_dwNumTotalCRs -= std::min(m_dwNumTotalCRs, it->second ? it->second->GetNumCRs() : 0u);
    delete it->second;
    m_mapSceneAreas.erase(it);
    m_listEmptySceneAreas.remove(dwSceneIndex);
}

void CCRIDTable::DeleteAllSceneAreas()
{
    while (!m_mapSceneAreas.empty()) DeleteSceneArea(m_mapSceneAreas.begin()->first);
}

void CCRIDTable::CleanUp()
{
    if (!m_bBuilt) return;
    if (m_pClientArea) m_pClientArea->CleanUp();
    if (m_pKvArea) m_pKvArea->CleanUp();
    DeleteSceneAreas();
    m_dwNumTotalCRs = 0;
}

void CCRIDTable::Release()
{
    m_eWorkMode = CODE_WORKMODE_EDITOR;
    m_pClientArea.reset();
    m_pKvArea.reset();
    DeleteSceneAreas();
    m_dwNumTotalCRs = 0;
    m_dwMaxEmptySceneAreas = 0;
    m_bBuilt = 0;
}

DWORD CRTable_CalcRunTimeCRID(int nWorkMode, DWORD dwCRID, DWORD dwSceneIndex)
{
    if (dwCRID == 0xFFFFFFFFu || nWorkMode != CODE_WORKMODE_SERVER) return dwCRID;
    return dwCRID - CCRIDTable::kSceneBase + SceneBaseOf(dwSceneIndex);
}

DWORD CRTable_Register(CCommandReceiver* pCR, DWORD dwSceneIndex)
{
    if (!pCR) return 0xFFFFFFFFu;
    const int runMode = g_SysGobals.nRunMode;
    const int type = CRTypeOf(pCR);
    if (pCR->GetCRID() != 0xFFFFFFFFu)
    {
        DWORD crid = pCR->GetCRID();
        if (type == CRUNIT_TYPE_GS && (runMode == CODE_WORKMODE_SERVER || runMode == CODE_WORKMODE_CLIENT))
            crid = crid - CCRIDTable::kSceneBase + SceneBaseOf(dwSceneIndex);
        g_CRTable.AddCmdReceiverWithSpecifiedID(pCR, crid);
        return pCR->GetCRID();
    }
    if (type == CRUNIT_TYPE_GS)
        g_CRTable.AddCmdReceiver_TypeGS_GenID(pCR, runMode == CODE_WORKMODE_EDITOR ? 0 : dwSceneIndex);
    else if (type == CRUNIT_TYPE_CLIENT)
        g_CRTable.AddCmdReceiver_TypeClient_GenID(pCR);
    return pCR->GetCRID();
}

DWORD CRTable_RegisterByRunTimeCRID(CCommandReceiver* pCR, DWORD dwCRID, DWORD dwSceneIndex)
{
    if (!pCR) return 0xFFFFFFFFu;
    if (dwCRID == 0xFFFFFFFFu)
    {
        pCR->SetCRID(0xFFFFFFFFu);
        return CRTable_Register(pCR, dwSceneIndex);
    }
    g_CRTable.AddCmdReceiverWithSpecifiedID(pCR, dwCRID);
    return pCR->GetCRID();
}

DWORD CRTable_RegisterClientType(CCommandReceiver* pCR)
{
    if (!pCR) return 0xFFFFFFFFu;
    g_CRTable.AddCmdReceiver_TypeClient_GenID(pCR);
    return pCR->GetCRID();
}

void CRTable_Unregister(CCommandReceiver* pCR)
{
    if (!pCR || pCR->GetCRID() == 0xFFFFFFFFu) return;
    g_CRTable.RemoveSafeCmdReceiver(pCR);
    pCR->SetCRID(0xFFFFFFFFu);
}

CCommandReceiver* CRTable_GetCmdReceiver(DWORD dwCRID)
{
    return g_CRTable.GetCmdReceiver(dwCRID);
}

CCommandReceiver* CRTable_GetSafeCmdReceiver(DWORD dwCRID)
{
    return g_CRTable.GetSafeCmdReceiver(dwCRID);
}
