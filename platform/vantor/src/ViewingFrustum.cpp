#include "vantor/ViewingFrustum.h"

CViewingFrustum::CViewingFrustum()
{
    D3DXMatrixIdentity(&m_matView);
    D3DXMatrixPerspectiveFovLH(&m_matProj, m_fFov, m_fAspect, m_fNear, m_fFar);
    Build(&m_matView, &m_matProj);
}

void CViewingFrustum::SetViewingFrustumEx(float fov, float aspect, float nearZ, float farZ, int, int widenMode,
                                          float widenSide, float widenVertical, float, float, float, int, int, float,
                                          float, float)
{
    m_fFov = fov;
    m_fAspect = aspect;
    m_fNear = nearZ;
    m_fFar = farZ;
    m_nWidenMode = widenMode;
    m_fWidenSide = widenSide;
    m_fWidenVertical = widenVertical;
    ApplyViewingFrustum();
}

void CViewingFrustum::ApplyViewingFrustum()
{
    // A degenerate setting keeps the last projection.
    if (m_fFov > 0.0f && m_fFov < 3.14159f && m_fAspect > 0.0f && m_fNear > 0.0f && m_fFar > m_fNear)
        D3DXMatrixPerspectiveFovLH(&m_matProj, m_fFov, m_fAspect, m_fNear, m_fFar);
    Build(&m_matView, &m_matProj);
    if (m_nWidenMode) Widen(m_fWidenSide, m_fWidenVertical);
}
