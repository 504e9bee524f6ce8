#include "system/camera/GameEye.h"

CGameEye* CGameEye::s_pGameEye = nullptr;

CGameEye::CGameEye()
{
    if (!s_pGameEye) s_pGameEye = this;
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
