#pragma once
// CChecker: the local player's selection and command input. Only what the interface calls is
// here yet: the rest joins with the checker's own code.

#include "brelix/MsgPool.h"
#include "d3d8/D3D8.h"
#include "win32/types.h"

class CSceneObj;

class CChecker : public CMsgHooker
{
public:
    // The first checker constructed is the registered one.
    CChecker()
    {
        if (!s_pChecker) s_pChecker = this;
    }
    ~CChecker() override
    {
        if (s_pChecker == this) s_pChecker = nullptr;
    }
    CChecker(const CChecker&) = delete;
    CChecker& operator=(const CChecker&) = delete;

    static CChecker* GetChecker() { return s_pChecker; }

    // The local player: its CRID (0xFFFFFFFF for none) and its object, looked up each time.
    DWORD GetCurrentPlayerCRID() const { return m_dwCurrentPlayerCRID; }
    void SetCurrentPlayerCRID(DWORD crid) { m_dwCurrentPlayerCRID = crid; }
    CSceneObj* GetCurrentPlayer() const;

    // The frame steps the scenes drive; the checker's own code completes them.
    virtual HRESULT LogicFrame() { return S_OK; }
    virtual HRESULT FrameMove() { return S_OK; }
    virtual HRESULT Render3D(IDirect3DDevice8*) { return S_OK; }
    virtual HRESULT Render2D(IDirect3DDevice8*) { return S_OK; }
    virtual HRESULT RenderTressEffect(IDirect3DDevice8*) { return S_OK; }
    // Supplied by the program's controller: the room-change loading screen.
    virtual HRESULT StartChangeRoomLoading() { return S_OK; }
    virtual HRESULT StopChangeRoomLoading() { return S_OK; }
    virtual int IsChangeRoomLoading() { return 0; }

    // Non-zero while an absolute command waits for its target.
    int IsAbsCmd() const { return m_bAbsCmd; }
    // Drops the absolute command waiting for its target.
    virtual void CancelABSCommand() {}
    // Supplied by the program's controller: key input locked, a movement key held, and the
    // move by the held keys.
    virtual int IsKeyInputLocked() { return 0; }
    virtual int IsMoveKeyDown() { return 0; }
    virtual void MoveByKeys() {}
    // Turns the key-driven movement to follow the eye and the held keys: non-zero when a
    // keyboard walk is under way (the program's controller; 0 here).
    virtual int UpdatePlayerMoveDir() { return 0; }
    // Re-aims the keyboard walk (the program's controller; nothing here).
    virtual void MovePlayerByKey() {}

    // The hovered and the selected unit (CRIDs, 0xFFFFFFFF for none).
    DWORD GetBeActiveUnitCRID() const { return m_dwBeActiveUnitCRID; }
    DWORD GetBeSelectUnitCRID() const { return m_dwBeSelectUnitCRID; }
    void SetBeActiveUnitCRID(DWORD crid) { m_dwBeActiveUnitCRID = crid; }
    void SetBeSelectUnitCRID(DWORD crid) { m_dwBeSelectUnitCRID = crid; }
    void UnBeSelectUnitCRID() { m_dwBeSelectUnitCRID = 0xFFFFFFFFu; }

    inline static CChecker* s_pChecker = nullptr;

protected:
    int m_bAbsCmd = 0;
    DWORD m_dwCurrentPlayerCRID = 0xFFFFFFFFu;
    DWORD m_dwBeActiveUnitCRID = 0xFFFFFFFFu;
    DWORD m_dwBeSelectUnitCRID = 0xFFFFFFFFu;
};

// The registered checker's current player, or null.
CSceneObj* GetCheckerCurrentPlayer();
