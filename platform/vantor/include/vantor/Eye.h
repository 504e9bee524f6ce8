#pragma once
// CEye: the 3D library's camera: a position and a view direction, the yaw, pitch and roll
// they give, and the view matrix built from them.

#include <memory>

#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CFrustum;

class CEye
{
public:
    CEye();
    virtual ~CEye() = default;
    CEye(const CEye&) = default;
    CEye& operator=(const CEye&) = default;

    // The flags are kept for callers; the eye changes at once either way.
    void SetPos(const D3DXVECTOR3* pos, int flag);
    // A null up vector means +y. A zero direction is refused.
    void SetDirection(const D3DXVECTOR3* direction, const D3DXVECTOR3* up, int flag);

    const D3DXVECTOR3& GetPos() const { return m_vPos; }
    const D3DXVECTOR3& GetDirection() const { return m_vDirection; }
    // Yaw 0 looks along +z and grows toward +x; a positive pitch looks down.
    float GetYaw() const { return m_fYaw; }
    float GetPitch() const { return m_fPitch; }
    float GetRoll() const { return m_fRoll; }
    // The left-handed look-at matrix of the position and direction.
    const D3DXMATRIX& GetViewMatrix() const { return m_matView; }

    // Called after the position or the direction changed.
    virtual void OnChanged() {}

private:
    void Update();

    D3DXVECTOR3 m_vPos;
    D3DXVECTOR3 m_vDirection;
    D3DXVECTOR3 m_vUp;
    float m_fYaw = 0.0f;
    float m_fPitch = 0.0f;
    float m_fRoll = 0.0f;
    D3DXMATRIX m_matView;

public:
    // Out-of-frustum mode: on keeps a copy of the eye as it stands now (the fixed-frustum
    // camera), which stands in for the eye in visibility tests and frustum drawing while the
    // eye moves on; off forgets it. Turning it on again takes a new copy.
    void SetFixedFrustum(int on);
    // The fixed-frustum camera, null while the mode is off.
    const CEye* GetFixedFrustumEye() const { return m_pFixedEye.get(); }
    // The view frustum of the eye's position and direction under a left-handed perspective
    // of the vertical field of view (radians), aspect, near and far distance, without any
    // widening: its planes into `frustum` and its eight corners into `corners` (near plane
    // then far plane, each bottom-left, top-left, top-right, bottom-right), either may be null.
    void CalcUnwidenedFrustum(float fovY, float aspect, float zNear, float zFar, CFrustum* frustum,
                              D3DXVECTOR3* corners) const;

private:
    // Copies share the fixed camera: it never changes once taken.
    std::shared_ptr<const CEye> m_pFixedEye;
};
