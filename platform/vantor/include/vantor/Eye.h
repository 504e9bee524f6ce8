#pragma once
// CEye: the 3D library's camera: a position and a view direction, the yaw, pitch and roll
// they give, the view matrix built from them, the viewing frustum of its base and the
// to-screen matrix.

#include <memory>

#include "d3d8/D3DXMath.h"
#include "vantor/ViewingFrustum.h"
#include "win32/types.h"

class CFrustum;

class CEye : public CViewingFrustum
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

    // Called after the position or the direction changed.
    virtual void OnChanged() {}

    // --- Screen mapping and picking.
    // The frustum and the to-screen matrix follow the settings and the eye.
    void ApplyViewingFrustum() override;
    // The to-screen matrix: view x projection here (clip space); a derived eye may map on to
    // pixels.
    virtual void UpdateToScreenMatrix();
    // Recomputes the view, the frustum and the to-screen matrix.
    virtual void ApplyChange();
    const D3DXMATRIX& GetToScreenMatrix() const { return m_matToScreen; }
    // The unit world direction from the eye through pixel (x, y) of a width x height screen;
    // written to `out` when given and returned. The eye's direction for an empty screen.
    D3DXVECTOR3 GetPickedRay(int width, int height, int x, int y, D3DXVECTOR3* out) const;
    // The point through the to-screen matrix with the perspective divide: 1 with `out` set
    // when the point lies in front of the eye, else 0 and `out` untouched.
    int Vec3TransToScreen(D3DXVECTOR3* out, const D3DXVECTOR3* in) const;

protected:
    D3DXMATRIX m_matToScreen;

private:
    void Update();

    D3DXVECTOR3 m_vPos;
    D3DXVECTOR3 m_vDirection;
    D3DXVECTOR3 m_vUp;
    float m_fYaw = 0.0f;
    float m_fPitch = 0.0f;
    float m_fRoll = 0.0f;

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
