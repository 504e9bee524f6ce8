#include "system/camera/GameEye.h"

#include <cmath>

#include "system/core/MathFunctions.h"

CGameEye* CGameEye::s_pGameEye = nullptr;

CGameEye::CGameEye()
{
    if (!s_pGameEye) s_pGameEye = this;
    D3DXMatrixIdentity(&m_matProj);
    D3DXMatrixIdentity(&m_matCameraToWorld);
}

D3DXVECTOR3 CGameEye::GetViewDir() const
{
    const D3DXVECTOR3 d(m_vLookAt.x - m_vEye.x, m_vLookAt.y - m_vEye.y, m_vLookAt.z - m_vEye.z);
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (!(len > 0.0f)) return D3DXVECTOR3(0.0f, 0.0f, 1.0f);
    return D3DXVECTOR3(d.x / len, d.y / len, d.z / len);
}

CGameEye::~CGameEye()
{
    if (s_pGameEye == this) s_pGameEye = nullptr;
}

void CGameEye::Shock(float a, float b, float c)
{
    if (!(b > 0.0f) || !(c > 0.0f)) return;
    m_fShock[0] = a;
    m_fShock[1] = b;
    m_fShock[2] = c;
    m_bShocking = 1;
}

void CGameEye::YawTo(float yaw)
{
    m_fYaw = NormalizeAngle(yaw);
}
