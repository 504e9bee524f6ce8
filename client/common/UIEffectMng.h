#pragma once
// CUIEffectMng: effects of the effect library played inside interface controls. A control
// asks for an effect and gets a handle (the 1-based slot index, 0 for none); each frame it
// draws the effect at a rectangle in the interface's 1024 x 768 space. The manager made last
// is the current one (cleared again when it goes). Main thread only.

#include <cstdint>
#include <vector>

#include "d3d8/D3DXMath.h"
#include "ui/render/EmptyeIDMng.h"
#include "win32/types.h"

class CTressEffectPlayer;

struct SUIEffectSlot
{
    const void* pOwner = nullptr;
    DWORD dwEffectID = 0xFFFFFFFFu;
    CTressEffectPlayer* pPlayer = nullptr;
};

// Where an effect area of the 1024 x 768 space lands in a window of winW x winH.
struct SUIEffectPlacement
{
    int nWidth = 0;  // of the orthographic projection
    int nHeight = 0;
    float fTx = 0.0f;
    float fTy = 0.0f;
};
SUIEffectPlacement PlaceUIEffect(int winW, int winH, int x, int y, int w, int h);

class CUIEffectMng
{
public:
    static constexpr size_t kMinSlots = 64;

    CUIEffectMng();
    ~CUIEffectMng();
    CUIEffectMng(const CUIEffectMng&) = delete;
    CUIEffectMng& operator=(const CUIEffectMng&) = delete;

    // 0 for effect id -1 or when no slot can be had.
    DWORD AddEffect(const void* owner, DWORD effectID);
    int IsValid(const void* owner, DWORD handle) const;
    int IsPlaying(const void* owner, DWORD handle) const;
    // Frees the slot without a validity test; the handle becomes 0.
    void FreeHandle(DWORD& handle);
    // Stops and frees a valid handle's effect; the handle becomes 0 in every case.
    void StopEffect(const void* owner, DWORD& handle);
    // Draws one frame at (x, y, w, h) of the 1024 x 768 space, scaled by (sx, sy), then
    // advances it; a finished effect is freed after its last frame (the handle becomes 0).
    void RenderEffect(const void* owner, DWORD& handle, int x, int y, int w, int h, float sx, float sy);

    size_t GetNumSlots() const { return m_Slots.size(); }
    const SUIEffectSlot* GetSlot(DWORD handle) const;

    static CUIEffectMng* GetCurrent() { return s_pCurrent; }

private:
    DWORD TakeFreeHandle();

    std::vector<SUIEffectSlot> m_Slots;
    CEmptyeIDMng m_FreeIDs;
    D3DXMATRIX m_matWorld;
    D3DXMATRIX m_matView;
    D3DXMATRIX m_matProj;

    inline static CUIEffectMng* s_pCurrent = nullptr;
};
