#pragma once
// The scene manager: for now only the ids of the scene being loaded and of its instance
// copy, which receivers read when they register while a map loads on a server host.

#include "win32/types.h"

class CSceneMng
{
public:
    CSceneMng();
    virtual ~CSceneMng();
    CSceneMng(const CSceneMng&) = delete;
    CSceneMng& operator=(const CSceneMng&) = delete;

    DWORD GetLoadingSceneID() const { return m_dwLoadingSceneID; }
    DWORD GetLoadingCopySceneID() const { return m_dwLoadingCopySceneID; }
    void SetLoadingSceneID(DWORD sceneID, DWORD copySceneID)
    {
        m_dwLoadingSceneID = sceneID;
        m_dwLoadingCopySceneID = copySceneID;
    }

    // The first constructed manager; cleared when it is destroyed.
    static CSceneMng* m_pSceneMng;

private:
    DWORD m_dwLoadingSceneID = 0;
    DWORD m_dwLoadingCopySceneID = 0;
};
