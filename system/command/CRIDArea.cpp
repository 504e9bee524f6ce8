#include "system/command/CRIDArea.h"

#include <new>

#include "base/log/ErrorReport.h"
#include "system/command/CommandReceiver.h"

namespace
{
constexpr DWORD kAreaErrorCode = 0xE0010000u;
constexpr const char* kAreaSource = "CRIDArea";
}  // namespace

HRESULT CCRIDArea::Build(DWORD dwMaxNumCRs, DWORD dwBaseID, DWORD dwStartIndex)
{
    if (dwMaxNumCRs == 0 || static_cast<uint64_t>(dwMaxNumCRs) + dwBaseID >= 0xFFFFFFFEu) return E_FAIL;
    std::unique_ptr<SCRIDEntry[]> entries(new (std::nothrow) SCRIDEntry[dwMaxNumCRs]);
    if (!entries) return E_OUTOFMEMORY;
    m_pEntries = std::move(entries);
    m_dwBaseID = dwBaseID;
    m_dwMaxNumCRs = dwMaxNumCRs;
    m_dwNumCRs = 0;
    m_dwCurrentIndex = dwStartIndex < dwMaxNumCRs ? dwStartIndex : 0;
    return S_OK;
}

void CCRIDArea::Release()
{
    m_pEntries.reset();
    m_dwBaseID = 0;
    m_dwMaxNumCRs = 0;
    m_dwNumCRs = 0;
    m_dwCurrentIndex = 0;
}

void CCRIDArea::CleanUp()
{
    for (DWORD i = 0; m_pEntries && i < m_dwMaxNumCRs; ++i) m_pEntries[i].CleanUp();
    m_dwNumCRs = 0;
    m_dwCurrentIndex = 0;
}

HRESULT CCRIDArea::Reset(DWORD dwBaseID, DWORD dwStartIndex)
{
    if (!m_pEntries) return E_FAIL;
    CleanUp();
    m_dwBaseID = dwBaseID;
    m_dwCurrentIndex = dwStartIndex < m_dwMaxNumCRs ? dwStartIndex : 0;
    return S_OK;
}

DWORD CCRIDArea::FindFreeSlot(DWORD from, DWORD to) const
{
    for (DWORD i = from; i < to; ++i)
        if (!m_pEntries[i].IsUsed()) return i;
    return 0xFFFFFFFFu;
}

DWORD CCRIDArea::AddCmdReceiverGenID(CCommandReceiver* pCR)
{
    if (!m_pEntries || IsFull() || !pCR) return 0xFFFFFFFFu;
    DWORD slot = FindFreeSlot(m_dwCurrentIndex, m_dwMaxNumCRs);
    if (slot == 0xFFFFFFFFu && m_dwCurrentIndex > 0) slot = FindFreeSlot(0, m_dwCurrentIndex);
    if (slot == 0xFFFFFFFFu)
    {
        OutputWarning(kAreaErrorCode, kAreaSource, __LINE__, "Warnning: CRTIDArea (BaseID=%X) is full !!\n",
                      m_dwBaseID);
        return 0xFFFFFFFFu;
    }
    m_pEntries[slot].Use(pCR);
    pCR->SetCRID(m_dwBaseID + slot);
    ++m_dwNumCRs;
    m_dwCurrentIndex = slot + 1;
    return m_dwBaseID + slot;
}

HRESULT CCRIDArea::AddCmdReceiverWithSpecifiedID(CCommandReceiver* pCR, DWORD dwCRID)
{
    const DWORD slot = GetSafeIndexInArea(dwCRID);
    if (!m_pEntries || IsFull() || !pCR || slot == 0xFFFFFFFFu) return E_FAIL;
    if (m_pEntries[slot].IsUsed())
    {
        const DWORD crid = AddCmdReceiverGenID(pCR);
        if (crid == 0xFFFFFFFFu) return E_FAIL;
        OutputWarning(kAreaErrorCode, kAreaSource, __LINE__,
                      "Warnning: CRTIDArea Find dup ID=%X(Change new obj CRID to=%X) !!\n", dwCRID, crid);
        return S_OK;
    }
    m_pEntries[slot].Use(pCR);
    pCR->SetCRID(dwCRID);
    if (slot == m_dwCurrentIndex)
    {
        ++m_dwCurrentIndex;
        if (m_dwCurrentIndex > m_dwMaxNumCRs) m_dwCurrentIndex = 0;
    }
    ++m_dwNumCRs;
    return S_OK;
}

void CCRIDArea::RemoveCmdReceiver(DWORD dwIndex)
{
    if (!m_pEntries || dwIndex >= m_dwMaxNumCRs || !m_pEntries[dwIndex].IsUsed()) return;
    CCommandReceiver* cr = m_pEntries[dwIndex].m_pCR;
    m_pEntries[dwIndex].CleanUp();
    if (cr->GetCRID() == m_dwBaseID + dwIndex) cr->SetCRID(0xFFFFFFFFu);
    --m_dwNumCRs;
}

HRESULT CCRIDArea::RemoveSafeCmdReceiver(DWORD dwIndex, CCommandReceiver* pCR)
{
    if (!m_pEntries || dwIndex >= m_dwMaxNumCRs || !pCR || m_pEntries[dwIndex].m_pCR != pCR) return E_FAIL;
    RemoveCmdReceiver(dwIndex);
    return S_OK;
}
