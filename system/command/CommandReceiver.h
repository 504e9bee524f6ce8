#pragma once
// The base of everything addressed by a command-receiver id (CRID): its CRID, its object
// type and an optional command cache. Destruction takes the receiver out of g_CRTable.

#include <cstdint>

#include "system/command/GameCommand.h"
#include "win32/types.h"

class CBXArchive;
struct SCommandCache;

class CCommandReceiver
{
public:
    static constexpr uint8_t kVersion = 4;

    CCommandReceiver() = default;
    // Copies CRID, cache pointer and type as they are.
    CCommandReceiver(const CCommandReceiver&) = default;
    CCommandReceiver& operator=(const CCommandReceiver&) = default;

    virtual SCommandCache* CreateCmdCache();
    virtual void ReleaseCmdCache(SCommandCache*& pCache);
    virtual void TerminateCurrentCachedCmd();
    virtual void FinishedCurrentCachedCmd();
    virtual void FailedCurrentCachedCmd(int bCleanUp);
    virtual ~CCommandReceiver();
    virtual HRESULT ReceiveCmd(SGameCommand& cmd);
    virtual HRESULT FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para);
    virtual HRESULT FillABSCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para);
    virtual HRESULT Build();
    virtual void Release();
    // Writes version 4; reads versions 0-4 and registers by run mode (see the cpp).
    virtual void Serialize(CBXArchive& ar);

    int GetType() const { return m_nObjType; }
    DWORD GetCRID() const { return m_dwCRID; }
    void SetCRID(DWORD crid) { m_dwCRID = crid; }
    void SetObjType(int16_t type) { m_nObjType = type; }
    const SCommandCache* GetCmdCache() const { return m_pCmdCache; }
    SCommandCache& CmdCache() { return *m_pCmdCache; }

protected:
    uint32_t m_dwCRID = 0xFFFFFFFFu;
    SCommandCache* m_pCmdCache = nullptr;
    int16_t m_nObjType = -1;
};
