#pragma once
// A frustum with its own view and perspective projection: the settings (field of view,
// aspect, near and far plane, widening) give the projection, and the planes are those of view
// x projection, the side planes moved outwards by the widening when it is on.

#include "d3d8/D3DXMath.h"
#include "vantor/Frustum.h"

class CViewingFrustum : public CFrustum
{
public:
    CViewingFrustum();
    virtual ~CViewingFrustum() = default;
    CViewingFrustum(const CViewingFrustum&) = default;
    CViewingFrustum& operator=(const CViewingFrustum&) = default;

    // Vertical field of view (radians), aspect (width / height), near and far plane; a widen
    // mode (0 off) with the distances the side and the top and bottom planes move outwards.
    // The other values are kept by the callers' convention and change nothing here. Applies
    // the frustum at once.
    void SetViewingFrustumEx(float fov, float aspect, float nearZ, float farZ, int, int widenMode, float widenSide,
                             float widenVertical, float, float, float, int, int, float, float, float);

    // Rebuilds the projection from the settings and the planes from view x projection.
    virtual void ApplyViewingFrustum();

    float GetFov() const { return m_fFov; }
    float GetAspect() const { return m_fAspect; }
    float GetNear() const { return m_fNear; }
    float GetFar() const { return m_fFar; }
    int GetWidenMode() const { return m_nWidenMode; }
    float GetWidenSide() const { return m_fWidenSide; }
    float GetWidenVertical() const { return m_fWidenVertical; }
    const D3DXMATRIX& GetViewMatrix() const { return m_matView; }
    const D3DXMATRIX& GetProjMatrix() const { return m_matProj; }

protected:
    D3DXMATRIX m_matView;
    D3DXMATRIX m_matProj;

private:
    float m_fFov = 0.7853982f;
    float m_fAspect = 4.0f / 3.0f;
    float m_fNear = 1.0f;
    float m_fFar = 1000.0f;
    int m_nWidenMode = 0;
    float m_fWidenSide = 0.0f;
    float m_fWidenVertical = 0.0f;
};
