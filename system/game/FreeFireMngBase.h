#pragma once
// The interface through which a client scene drives the free fires of its map; the
// game-object library derives the working manager.

#include "d3d8/D3D8.h"
#include "win32/types.h"

class CBXArchive;
class CScene;

class CFreeFireMngBase
{
public:
    CFreeFireMngBase() = default;
    // Virtual so that a manager is destroyed whole through its base.
    virtual ~CFreeFireMngBase() = default;
    CFreeFireMngBase(const CFreeFireMngBase&) = delete;
    CFreeFireMngBase& operator=(const CFreeFireMngBase&) = delete;

    virtual int Build() { return 0; }
    virtual void Release() {}
    virtual HRESULT LogicFrame(float) { return 0; }
    virtual HRESULT FrameMove(float) { return 0; }
    virtual HRESULT Render(IDirect3DDevice8*) { return 0; }
    virtual int CreateFireMng() { return 0; }
    virtual void Serialize(CBXArchive&) {}

    CScene* GetScene() const { return m_pScene; }
    void SetScene(CScene* scene) { m_pScene = scene; }

private:
    CScene* m_pScene = nullptr;
};
