#include "vantor/Eye.h"

#include <cmath>

#include "vantor/Frustum.h"

CEye::CEye() : m_vPos(0, 0, 0), m_vDirection(0, 0, 1), m_vUp(0, 1, 0)
{
    Update();
}

void CEye::SetPos(const D3DXVECTOR3* pos, int)
{
    if (!pos) return;
    m_vPos = *pos;
    Update();
    OnChanged();
}

void CEye::SetDirection(const D3DXVECTOR3* direction, const D3DXVECTOR3* up, int)
{
    if (!direction || (direction->x == 0 && direction->y == 0 && direction->z == 0)) return;
    m_vDirection = *direction;
    m_vUp = up ? *up : D3DXVECTOR3(0, 1, 0);
    Update();
    OnChanged();
}

void CEye::ApplyChange()
{
    Update();
}

void CEye::Update()
{
    const float h = std::sqrt(m_vDirection.x * m_vDirection.x + m_vDirection.z * m_vDirection.z);
    m_fYaw = h > 0 ? std::atan2(m_vDirection.x, m_vDirection.z) : 0.0f;
    if (h > 0)
        m_fPitch = -std::atan(m_vDirection.y / h);
    else
        m_fPitch = m_vDirection.y < 0 ? 1.5707964f : -1.5707964f;
    m_fRoll = 0.0f;
    const D3DXVECTOR3 at = m_vPos + m_vDirection;
    // Looking straight up or down, +y cannot be the up vector: take the yaw's forward.
    D3DXVECTOR3 up = m_vUp;
    if (h == 0 && up.x == 0 && up.z == 0) up = D3DXVECTOR3(0, 0, 1);
    D3DXMatrixLookAtLH(&m_matView, &m_vPos, &at, &up);
    ApplyViewingFrustum();
}

void CEye::ApplyViewingFrustum()
{
    CViewingFrustum::ApplyViewingFrustum();
    UpdateToScreenMatrix();
}

void CEye::UpdateToScreenMatrix()
{
    D3DXMatrixMultiply(&m_matToScreen, &m_matView, &m_matProj);
}

D3DXVECTOR3 CEye::GetPickedRay(int width, int height, int x, int y, D3DXVECTOR3* out) const
{
    D3DXVECTOR3 dir = m_vDirection;
    D3DXMATRIX inv;
    if (width > 0 && height > 0 && m_matProj._11 != 0.0f && m_matProj._22 != 0.0f &&
        D3DXMatrixInverse(&inv, nullptr, &m_matView))
    {
        const D3DXVECTOR3 view((2.0f * static_cast<float>(x) / static_cast<float>(width) - 1.0f) / m_matProj._11,
                               (1.0f - 2.0f * static_cast<float>(y) / static_cast<float>(height)) / m_matProj._22,
                               1.0f);
        D3DXVec3TransformNormal(&dir, &view, &inv);
    }
    D3DXVec3Normalize(&dir, &dir);
    if (out) *out = dir;
    return dir;
}

int CEye::Vec3TransToScreen(D3DXVECTOR3* out, const D3DXVECTOR3* in) const
{
    if (!out || !in) return 0;
    D3DXVECTOR4 v;
    D3DXVec3Transform(&v, in, &m_matToScreen);
    if (!(v.w > 0.0f)) return 0;
    *out = D3DXVECTOR3(v.x / v.w, v.y / v.w, v.z / v.w);
    return 1;
}

void CEye::SetFixedFrustum(int on)
{
    if (!on)
    {
        m_pFixedEye.reset();
        return;
    }
    auto copy = std::make_shared<CEye>(*this);
    copy->m_pFixedEye.reset();
    m_pFixedEye = std::move(copy);
}

void CEye::CalcUnwidenedFrustum(float fovY, float aspect, float zNear, float zFar, CFrustum* frustum,
                                D3DXVECTOR3* corners) const
{
    if (frustum)
    {
        D3DXMATRIX proj;
        D3DXMatrixPerspectiveFovLH(&proj, fovY, aspect, zNear, zFar);
        frustum->Build(&m_matView, &proj);
    }
    if (!corners) return;
    D3DXMATRIX toWorld;
    if (!D3DXMatrixInverse(&toWorld, nullptr, &m_matView)) D3DXMatrixIdentity(&toWorld);
    const float t = std::tan(fovY * 0.5f);
    const float dists[2] = {zNear, zFar};
    for (int k = 0; k < 2; ++k)
    {
        const float h = dists[k] * t, w = h * aspect;
        const D3DXVECTOR3 local[4] = {{-w, -h, dists[k]}, {-w, h, dists[k]}, {w, h, dists[k]}, {w, -h, dists[k]}};
        for (int i = 0; i < 4; ++i) D3DXVec3TransformCoord(&corners[k * 4 + i], &local[i], &toWorld);
    }
}
