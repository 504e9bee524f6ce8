#pragma once
// The effect shown where the player told the character to go. It stays while the character
// moves and hides once the character has stood still for half a second.

#include <cstdint>

#include "d3d8/D3DXMath.h"
#include "tress/TressEffectPlayer.h"
#include "win32/types.h"

class CPlayerPositionMarker : public CTressEffectPlayer
{
public:
    // Seconds of standing still after which the marker hides.
    static constexpr float kHideAfter = 0.5f;

    CPlayerPositionMarker();
    ~CPlayerPositionMarker() override = default;
    CPlayerPositionMarker(const CPlayerPositionMarker&) = delete;
    CPlayerPositionMarker& operator=(const CPlayerPositionMarker&) = delete;

    // 1 when the effect built.
    int Build(DWORD effectID);
    int SetMarkerPos(const D3DXVECTOR3* pos);
    void UpdateMarkerSceneInfo(uint8_t slot, float offX, float offZ);
    void EnableMarker(int on) { m_bVisible = on; }
    int IsMarkerVisible() const { return m_bVisible; }
    void FrameMove();
    HRESULT Render(IDirect3DDevice8* device);
    void Release() { CTressEffectPlayer::Release(1, EFFECTLIB_RELEASE_ALL); }
    float GetAltitude(float x, float z, int nFlag1, int nFlag2) override;

    const D3DXVECTOR3& GetMarkerPos() const { return m_vPos; }
    const D3DXMATRIX& GetMarkerMatrix() const { return m_matWorld; }
    uint8_t GetSceneSlot() const { return m_bySceneSlot; }

private:
    using CTressEffectPlayer::FrameMove;
    using CTressEffectPlayer::Release;
    using CTressEffectPlayer::Render;

    D3DXVECTOR3 m_vPos;
    D3DXMATRIX m_matWorld;
    int32_t m_bVisible = 0;
    uint8_t m_bySceneSlot = 0xFF;
    float m_fSceneOffX = 0.0f;
    float m_fSceneOffZ = 0.0f;
    // The player's last seen position and when it last changed.
    D3DXVECTOR3 m_vLastPlayerPos;
    float m_fLastChange = 0.0f;
    bool m_bTimed = false;
};
