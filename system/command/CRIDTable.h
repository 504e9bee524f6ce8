#pragma once
// The CRID table: maps a command-receiver id to its receiver. Ids fall into three classes:
// Kv (0 - 0xFFFFFF, mirrors of rules objects), client (0x1000000 - 0x1FFFFFF) and server
// (from 0x2000000: (scene + 2048) * 16384 + slot, one area of 16384 slots per scene).

#include <cstdint>
#include <list>
#include <map>
#include <memory>

#include "system/command/CRIDArea.h"
#include "system/command/CommandReceiver.h"
#include "system/core/SysGlobals.h"
#include "win32/types.h"

enum ENUM_CMDRECEIVER_TYPE : int32_t
{
    CRUNIT_TYPE_KV = 0,
    CRUNIT_TYPE_GS = 1,
    CRUNIT_TYPE_CLIENT = 2,
};

// Receiver type of an object type id.
inline ENUM_CMDRECEIVER_TYPE GetCRTypeByObjType(int nObjType)
{
    if (nObjType >= 2000 && nObjType <= 3999)
        return nObjType == 2012 ? CRUNIT_TYPE_KV : nObjType == 2102 ? CRUNIT_TYPE_GS : CRUNIT_TYPE_CLIENT;
    switch (nObjType)
    {
        case 1100:
        case 1101:
        case 1102:
        case 1150:
        case 1151:
        case 1152:
        case 1158:
        case 1400:
            return CRUNIT_TYPE_KV;
        case 1153:
            return CRUNIT_TYPE_CLIENT;
        default:
            return CRUNIT_TYPE_GS;
    }
}

// Class of a CRID (0xFFFFFFFF has none: -1).
inline int GetCRTypeByCRID(DWORD dwCRID)
{
    if (dwCRID == 0xFFFFFFFFu) return -1;
    if (dwCRID < 0x1000000u) return CRUNIT_TYPE_KV;
    if (dwCRID < 0x2000000u) return CRUNIT_TYPE_CLIENT;
    return CRUNIT_TYPE_GS;
}

class CCRIDTable
{
public:
    static constexpr DWORD kClientBase = 0x1000000u;
    static constexpr DWORD kSceneBase = 0x2000000u;
    static constexpr DWORD kSceneSlots = 16384u;
    // The largest scene index whose CRIDs fit the layout.
    static constexpr DWORD kMaxSceneIndex = 260094u;

    CCRIDTable() = default;
    ~CCRIDTable();
    CCRIDTable(const CCRIDTable&) = delete;
    CCRIDTable& operator=(const CCRIDTable&) = delete;

    HRESULT BuildInClient(DWORD dwMaxEmptySceneAreas);
    HRESULT BuildInServer();
    HRESULT BuildInEditor();

    DWORD AddCmdReceiver_TypeClient_GenID(CCommandReceiver* pCR);
    DWORD AddCmdReceiver_TypeGS_GenID(CCommandReceiver* pCR, DWORD dwSceneIndex);
    DWORD AddCmdReceiver_TypeKv_GenID(CCommandReceiver* pCR, int nKvID);
    HRESULT AddCmdReceiverWithSpecifiedID(CCommandReceiver* pCR, DWORD dwCRID);

    void RemoveCmdReceiver(DWORD dwCRID);
    HRESULT RemoveSafeCmdReceiver(CCommandReceiver* pCR);
    // The receivers of the two CRIDs swap their ids.
    void IDXChg(DWORD a, DWORD b);

    CCommandReceiver* GetCmdReceiver(DWORD dwCRID) const;
    // Whether the table has the slot a receiver of this CRID would take.
    int HoldsCRID(DWORD dwCRID) const
    {
        const CCRIDArea* area = FindArea(dwCRID, nullptr);
        return area && area->GetSafeIndexInArea(dwCRID) != 0xFFFFFFFFu ? 1 : 0;
    }
    // As GetCmdReceiver; a receiver whose type does not match the CRID's class is taken out
    // of its slot and not returned.
    CCommandReceiver* GetSafeCmdReceiver(DWORD dwCRID);
    const CCRIDArea* GetSceneArea(DWORD dwSceneIndex) const;
    std::map<uint32_t, CCRIDArea*> GetApSceneAreas() const { return m_mapSceneAreas; }
    const CCRIDArea* GetClientArea() const { return m_pClientArea.get(); }
    const CCRIDArea* GetKVArea() const { return m_pKvArea.get(); }
    DWORD GetNumTotalCRs() const { return m_dwNumTotalCRs; }
    ENUM_CODE_WORKMODE GetWorkMode() const { return m_eWorkMode; }
    int IsBuilt() const { return m_bBuilt; }
    HRESULT InitSceneArea(DWORD) { return 1; }
    const std::list<uint32_t>& GetEmptySceneAreas() const { return m_listEmptySceneAreas; }

    void CleanUp();
    void Release();
    // Releases and deletes the area of one scene, or of every scene (they leave the list of
    // empty areas too).
    void DeleteSceneArea(DWORD dwSceneIndex);
    void DeleteAllSceneAreas();

private:
    CCommandReceiver* GetSafeSceneCmdReceiver(DWORD dwCRID);
    CCommandReceiver* CheckedReceiver(CCRIDArea* area, DWORD dwCRID, int crType)
    {
        CCommandReceiver* cr = area->GetSafeCmdReceiver(dwCRID);
        return cr && GetCRTypeByObjType(cr->GetType()) != crType ? DropMismatched(area, dwCRID, cr) : cr;
    }
    static CCommandReceiver* DropMismatched(CCRIDArea* area, DWORD dwCRID, CCommandReceiver* cr);
    HRESULT Install(std::unique_ptr<CCRIDArea> client, std::unique_ptr<CCRIDArea> kv, std::unique_ptr<CCRIDArea> scene0,
                    ENUM_CODE_WORKMODE mode, DWORD maxEmpty);
    HRESULT CheckSceneAreaValid(DWORD dwSceneIndex);
    // The scene index of a server-class CRID in this work mode.
    DWORD SceneOfCRID(DWORD dwCRID) const;
    CCRIDArea* FindArea(DWORD dwCRID, DWORD* pSceneIndex) const;
    void AttachEmptySceneArea(DWORD dwSceneIndex);
    void DetachEmptySceneArea(DWORD dwSceneIndex);
    void DeleteSceneAreas();

    ENUM_CODE_WORKMODE m_eWorkMode = CODE_WORKMODE_EDITOR;
    int m_bBuilt = 0;
    std::unique_ptr<CCRIDArea> m_pClientArea;
    std::unique_ptr<CCRIDArea> m_pKvArea;
    std::map<uint32_t, CCRIDArea*> m_mapSceneAreas;
    uint32_t m_dwNumTotalCRs = 0;
    uint32_t m_dwMaxEmptySceneAreas = 0;
    std::list<uint32_t> m_listEmptySceneAreas;
};

extern CCRIDTable g_CRTable;

DWORD CRTable_Register(CCommandReceiver* pCR, DWORD dwSceneIndex);
DWORD CRTable_RegisterByRunTimeCRID(CCommandReceiver* pCR, DWORD dwCRID, DWORD dwSceneIndex);
DWORD CRTable_RegisterClientType(CCommandReceiver* pCR);
void CRTable_Unregister(CCommandReceiver* pCR);
DWORD CRTable_CalcRunTimeCRID(int nWorkMode, DWORD dwCRID, DWORD dwSceneIndex);
// The receiver registered under the CRID, or null.
CCommandReceiver* CRTable_GetCmdReceiver(DWORD dwCRID);
CCommandReceiver* CRTable_GetSafeCmdReceiver(DWORD dwCRID);
