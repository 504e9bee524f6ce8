#pragma once
// A map block: the 4 x 4-unit cell of the game map that lists the scene objects standing on
// it, so that drawing, shadows, effects and fading touch only the objects of the blocks
// concerned. Its state byte keeps the terrain's level of detail (bits 0-3) and flags (bits
// 4-7; 0x80 the block lies on a map link).

#include <cstdint>

#include "system/scene/map/PointerMBInfo.h"
#include "win32/types.h"

class CSceneObj;
class IDirect3DDevice8;

using CSceneObjList = CMBObjList<CSceneObj>;

class CMapBlock
{
public:
    static constexpr uint8_t kJumpLinkFlag = 0x80;

    CMapBlock() = default;
    // Objects still listed forget this block's lists.
    ~CMapBlock();
    CMapBlock(const CMapBlock&) = delete;
    CMapBlock& operator=(const CMapBlock&) = delete;

    uint8_t GetLODLevel() const { return m_byState & 0x0F; }
    void SetLODLevel(uint8_t level) { m_byState = static_cast<uint8_t>((m_byState & 0xF0) | (level & 0x0F)); }
    int IsHaveFlag(uint8_t mask) const { return (m_byState & mask) != 0 ? 1 : 0; }
    void ModifyFlag(uint8_t add, uint8_t remove)
    {
        if (add) m_byState = static_cast<uint8_t>(m_byState | add);
        if (remove) m_byState = static_cast<uint8_t>(m_byState & ~remove);
    }
    int IsHaveJumpLink() const { return IsHaveFlag(kJumpLinkFlag); }
    // The state byte as a signed code: negative when the block lies on a map link.
    int8_t GetLinkCode() const { return static_cast<int8_t>(m_byState); }
    uint8_t GetState() const { return m_byState; }
    void CleanUp() { m_byState = 0; }

    CSceneObjList& GetObjChain() { return m_ObjChain; }
    CSceneObjList& GetInactiveNPCChain() { return m_InactiveNPCChain; }

    // Walk the object chain for grid objects (types 0-999) or objects one can walk on: 1 with
    // `pos` at the match, 0 at the end.
    int FindFirstGridObj(CSceneObjList::iterator& pos);
    int FindNextGridObj(CSceneObjList::iterator& pos);
    int FindFirstCanWalkOnObj(CSceneObjList::iterator& pos);
    int FindNextCanWalkOnObj(CSceneObjList::iterator& pos);

    // Lists the object through its link `link`: E_FAIL for none, S_FALSE for a kind the
    // block does not keep, else S_OK (a link beyond the object's table lists nothing). An
    // inactive dynamic unit goes to the inactive-NPC chain.
    HRESULT AttachObj(CSceneObj* obj, DWORD blockID, DWORD link);
    // FrameMove of every dynamic unit (1100-1999) of the chain.
    void FrameMove();
    // Fades out (or kills at once, with `die`) the registered objects of the chain whose
    // visible-distance level is `level` (any level when negative); the count.
    int FadeOutObjByVisibleDistLevel(int level, int die);

    HRESULT Render(IDirect3DDevice8* device);
    HRESULT RenderGroundSpot(IDirect3DDevice8* device);
    HRESULT RenderEffect(IDirect3DDevice8* device);
    HRESULT RenderTressEffect(IDirect3DDevice8* device);
    HRESULT UpdateShadow(IDirect3DDevice8* device, int flag);
    HRESULT RenderShadow(IDirect3DDevice8* device);

private:
    template <class Pred>
    int FindFrom(CSceneObjList::iterator& pos, Pred pred);
    template <class Fn>
    HRESULT SurfaceSweeps(IDirect3DDevice8* device, bool testAlphaKey, bool skipDeferredFirst, Fn&& fn);

    CSceneObjList m_ObjChain;
    CSceneObjList m_InactiveNPCChain;
    uint8_t m_byState = 0;
};
