#pragma once
// The game camera, an eye of the 3D library. Its shake, and the least the scenes use of the
// rest (the eye and look-at points, the projection, the scene it looks at); the camera's own
// code completes them.

#include "d3d8/D3DXMath.h"
#include "vantor/Eye.h"
#include "win32/types.h"

class CScene;

// The height of the look-at point above the player.
constexpr float LOOK_AT_POS_ALT = 1.4f;

class CGameEye : public CEye
{
public:
    // The first camera constructed is the registered one.
    CGameEye();
    virtual ~CGameEye();
    CGameEye(const CGameEye&) = delete;
    CGameEye& operator=(const CGameEye&) = delete;

    // Starts a shake; nothing when the second or the third value is not above 0.
    virtual void Shock(float a, float b, float c);

    // The user turns, tilts, zooms or pans the camera by d (the mouse input's camera work);
    // the camera's movement code completes them.
    virtual void YawEx(float) {}
    virtual void PitchEx(float) {}
    virtual void ZoomEx(float) {}
    virtual void MoveRightEx(float) {}
    virtual void MoveForwardEx(float) {}

    // Applies the configured viewing frustum; the camera's own code completes it.
    virtual void ApplyViewingFrustumSettings() {}
    static CGameEye* GetEye() { return s_pGameEye; }

    // The scene looked at (not owned) and the look-at point; both leave the eye unchanged
    // until the camera's own code places it.
    void SetScene(CScene* scene) { m_pScene = scene; }
    CScene* GetScene() const { return m_pScene; }
    void InitLookAtPos(const D3DXVECTOR3& pos) { m_vLookAt = pos; }
    // Places the eye once a frame: S_OK, nothing moved yet.
    virtual HRESULT FrameMove() { return S_OK; }
    int IsChanged() const { return m_bChanged; }

    const D3DXVECTOR3& GetEyePos() const { return m_vEye; }
    const D3DXVECTOR3& GetLookAtPos() const { return m_vLookAt; }
    // The unit vector from the eye to the look-at point; (0, 0, 1) when they meet.
    D3DXVECTOR3 GetViewDir() const;
    const D3DXMATRIX& GetProjMatrix() const { return m_matProj; }
    // The inverse of the view matrix.
    const D3DXMATRIX& GetCameraToWorldMatrix() const { return m_matCameraToWorld; }
    float GetFov() const { return m_fFov; }
    float GetAspect() const { return m_fAspect; }
    float GetNearDist() const { return m_fNear; }
    float GetFarDist() const { return m_fFar; }
    // The current view's yaw, in [0, 2 pi).
    float GetCurrentYaw() const { return m_fYaw; }
    void YawTo(float yaw);

    int IsShocking() const { return m_bShocking; }
    float GetShock(int i) const { return i >= 0 && i < 3 ? m_fShock[i] : 0.0f; }

    static CGameEye* s_pGameEye;

private:
    CScene* m_pScene = nullptr;
    D3DXVECTOR3 m_vEye{0.0f, 10.0f, -10.0f};
    D3DXVECTOR3 m_vLookAt{0.0f, 0.0f, 0.0f};
    D3DXMATRIX m_matProj;
    D3DXMATRIX m_matCameraToWorld;
    float m_fFov = 0.7853982f;
    float m_fAspect = 4.0f / 3.0f;
    float m_fNear = 1.0f;
    float m_fFar = 300.0f;
    float m_fYaw = 0.0f;
    int m_bChanged = 0;
    int m_bShocking = 0;
    float m_fShock[3] = {};
};
