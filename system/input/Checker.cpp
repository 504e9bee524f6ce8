#include "system/input/Checker.h"

#include "system/command/CRIDTable.h"
#include "system/sceneobj/SceneObj.h"

CSceneObj* CChecker::GetCurrentPlayer() const
{
    if (m_dwCurrentPlayerCRID == 0xFFFFFFFFu) return nullptr;
    return dynamic_cast<CSceneObj*>(g_CRTable.GetCmdReceiver(m_dwCurrentPlayerCRID));
}

CSceneObj* GetCheckerCurrentPlayer()
{
    const CChecker* checker = CChecker::s_pChecker;
    return checker ? checker->GetCurrentPlayer() : nullptr;
}
