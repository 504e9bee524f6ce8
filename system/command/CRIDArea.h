#pragma once
// A block of CRIDs: one slot per id from a base CRID, with id generation that resumes
// where the last search stopped.

#include <cstdint>
#include <memory>

#include "win32/types.h"

class CCommandReceiver;

struct SCRIDEntry
{
    CCommandReceiver* m_pCR = nullptr;

    void Use(CCommandReceiver* p) { m_pCR = p; }
    int IsUsed() const { return m_pCR != nullptr ? 1 : 0; }
    void CleanUp() { m_pCR = nullptr; }
};

class CCRIDArea
{
public:
    CCRIDArea() = default;
    virtual ~CCRIDArea() = default;
    CCRIDArea(const CCRIDArea&) = delete;
    CCRIDArea& operator=(const CCRIDArea&) = delete;

    // E_FAIL for no slots or a block reaching 0xFFFFFFFE; E_OUTOFMEMORY.
    HRESULT Build(DWORD dwMaxNumCRs, DWORD dwBaseID, DWORD dwStartIndex);
    void Release();
    // Empties every slot (the receivers keep their CRIDs).
    void CleanUp();
    HRESULT Reset(DWORD dwBaseID, DWORD dwStartIndex);
    int IsBuilt() const { return m_pEntries != nullptr ? 1 : 0; }

    // The new CRID, or 0xFFFFFFFF.
    DWORD AddCmdReceiverGenID(CCommandReceiver* pCR);
    // A taken id gives the receiver a generated one instead (with a warning); S_OK.
    HRESULT AddCmdReceiverWithSpecifiedID(CCommandReceiver* pCR, DWORD dwCRID);
    // Empties a slot in use, clearing the receiver's CRID when it names the slot; a slot
    // out of range or free is left alone.
    void RemoveCmdReceiver(DWORD dwIndex);
    // E_FAIL unless the slot holds that receiver.
    HRESULT RemoveSafeCmdReceiver(DWORD dwIndex, CCommandReceiver* pCR);

    CCommandReceiver* GetCmdReceiver(DWORD dwCRID) const { return m_pEntries[dwCRID - m_dwBaseID].m_pCR; }
    CCommandReceiver* GetCmdReceiverByIndex(DWORD dwIndex) const { return m_pEntries[dwIndex].m_pCR; }
    CCommandReceiver* GetSafeCmdReceiver(DWORD dwCRID) const
    {
        return dwCRID == 0xFFFFFFFFu ? nullptr : GetSafeCmdReceiverByIndex(dwCRID - m_dwBaseID);
    }
    CCommandReceiver* GetSafeCmdReceiverByIndex(DWORD dwIndex) const
    {
        return m_pEntries && dwIndex < m_dwMaxNumCRs ? m_pEntries[dwIndex].m_pCR : nullptr;
    }
    const SCRIDEntry* GetEntry(DWORD dwIndex) const { return &m_pEntries[dwIndex]; }
    DWORD GetIndexInArea(DWORD dwCRID) const { return dwCRID - m_dwBaseID; }
    DWORD GetSafeIndexInArea(DWORD dwCRID) const
    {
        return dwCRID - m_dwBaseID < m_dwMaxNumCRs ? dwCRID - m_dwBaseID : 0xFFFFFFFFu;
    }
    DWORD GetBaseID() const { return m_dwBaseID; }
    DWORD GetMaxNumCRs() const { return m_dwMaxNumCRs; }
    DWORD GetNumCRs() const { return m_dwNumCRs; }
    DWORD GetCurrentIndex() const { return m_dwCurrentIndex; }
    int IsFull() const { return m_dwNumCRs >= m_dwMaxNumCRs ? 1 : 0; }

private:
    DWORD FindFreeSlot(DWORD from, DWORD to) const;

    std::unique_ptr<SCRIDEntry[]> m_pEntries;
    uint32_t m_dwBaseID = 0;
    uint32_t m_dwMaxNumCRs = 0;
    uint32_t m_dwNumCRs = 0;
    uint32_t m_dwCurrentIndex = 0;
};
