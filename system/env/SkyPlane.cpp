#include "system/env/SkyPlane.h"

#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"

CSkyPlane* CSkyPlane::m_pInstance = nullptr;

CSkyPlane::CSkyPlane()
{
    m_pInstance = this;
}

CSkyPlane::~CSkyPlane()
{
    if (m_pInstance == this) m_pInstance = nullptr;
}

int CSkyPlane::IsSomber() const
{
    if (g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT && g_CfgMirvane.m_Graphic.r_ShadowLevel == 0) return 1;
    return m_bSomber;
}

int CSkyPlane::SetLightTexture(DWORD, int, int)
{
    return 0;
}
