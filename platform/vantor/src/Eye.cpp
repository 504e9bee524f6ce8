#include "vantor/Eye.h"

#include <cmath>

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
}
