#include "system/command/CommandReceiver.h"

#include "brelix/BXArchive.h"
#include "system/command/CRIDTable.h"
#include "system/command/CommandCache.h"
#include "system/core/SysGlobals.h"
#include "system/scene/SceneMng.h"

SCommandCache* CCommandReceiver::CreateCmdCache()
{
    return nullptr;
}

void CCommandReceiver::ReleaseCmdCache(SCommandCache*& pCache)
{
    if (!pCache) return;
    delete pCache;
    pCache = nullptr;
}

void CCommandReceiver::TerminateCurrentCachedCmd()
{
    if (m_pCmdCache) m_pCmdCache->CleanUp();
}

void CCommandReceiver::FinishedCurrentCachedCmd()
{
    TerminateCurrentCachedCmd();
    if (m_pCmdCache) m_pCmdCache->FinishCommand();
}

void CCommandReceiver::FailedCurrentCachedCmd(int bCleanUp)
{
    TerminateCurrentCachedCmd();
    if (m_pCmdCache) m_pCmdCache->FailCommand(bCleanUp);
}

CCommandReceiver::~CCommandReceiver()
{
    if (m_dwCRID != 0xFFFFFFFFu)
    {
        g_CRTable.RemoveSafeCmdReceiver(this);
        m_dwCRID = 0xFFFFFFFFu;
    }
}

HRESULT CCommandReceiver::ReceiveCmd(SGameCommand&)
{
    return S_OK;
}

HRESULT CCommandReceiver::FillDefaultCommand(SDefaultCommand&, SFillDefaultCmdPara)
{
    return S_OK;
}

HRESULT CCommandReceiver::FillABSCommand(SDefaultCommand&, SFillDefaultCmdPara)
{
    return S_OK;
}

HRESULT CCommandReceiver::Build()
{
    m_pCmdCache = CreateCmdCache();
    return S_OK;
}

void CCommandReceiver::Release()
{
    ReleaseCmdCache(m_pCmdCache);
}

void CCommandReceiver::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kVersion << m_dwCRID;
        return;
    }
    uint8_t version = 0;
    ar >> version;
    if (version < 4)
    {
        uint8_t dropped[3];
        ar >> dropped[0] >> dropped[1] >> dropped[2];
        if (version == 3)
        {
            int32_t type = 0;
            ar >> type;
        }
    }
    if (version >= 2)
    {
        uint32_t crid = 0;
        ar >> crid;  // a short record leaves the CRID as it was
        m_dwCRID = crid;
        switch (g_SysGobals.nRunMode)
        {
            case CODE_WORKMODE_EDITOR:
                CRTable_Register(this, 0);
                break;
            case CODE_WORKMODE_SERVER:
            {
                DWORD scene = 0;
                if (CSceneMng* mng = CSceneMng::m_pSceneMng)
                    scene = mng->GetLoadingSceneID() > 10000 ? mng->GetLoadingCopySceneID() : mng->GetLoadingSceneID();
                CRTable_Register(this, scene);
                break;
            }
            default:
                break;
        }
        return;
    }
    uint16_t oldID = 0;
    ar >> oldID;
    if (g_SysGobals.nRunMode == CODE_WORKMODE_EDITOR) CRTable_Register(this, 0);
}
