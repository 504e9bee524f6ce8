#include "system/env/SkyPlane.h"

CSkyPlane* CSkyPlane::m_pInstance = nullptr;

CSkyPlane::CSkyPlane()
{
    m_pInstance = this;
}

CSkyPlane::~CSkyPlane()
{
    if (m_pInstance == this) m_pInstance = nullptr;
}

int CSkyPlane::SetLightTexture(DWORD, int, int)
{
    return 0;
}
