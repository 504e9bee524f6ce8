#include "system/env/ShaderLightMng.h"

#include <cstring>

#include "brelix/BXSafeStr.h"
#include "d3d8/D3D8Caps.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "vantor/ShaderContext.h"
#include "vantor/Vantor.h"

CShaderLightMng* CShaderLightMng::s_pShaderLightMng = nullptr;

CShaderLightMng::CShaderLightMng()
{
    s_pShaderLightMng = this;
}

CShaderLightMng::~CShaderLightMng()
{
    if (s_pShaderLightMng == this) s_pShaderLightMng = nullptr;
    Release();
}

HRESULT CShaderLightMng::Build()
{
    IDirect3DDevice8* device = Vantor_GetDevice();
    if (!device) return E_FAIL;
    if (m_bBuilt) Release();
    m_ShaderSkl.SetFVF(kSkeletonFVF);
    m_ShaderTerrain.SetFVF(kTerrainFVF);
    m_ShaderTress.SetFVF(kTressFVF);
    D3DCAPS8 caps;
    std::memset(&caps, 0, sizeof(caps));
    device->GetDeviceCaps(&caps);
    if (caps.VertexShaderVersion >= kShaderVersion)
    {
        char path[520];
        BX_SafeStrCpy(path, sizeof(path), g_PathMng.GetDataPath());
        BX_SafeStrCat(path, sizeof(path), "vLight2.vsh");
        const HRESULT hrSkl = m_ShaderSkl.CreateFromFile(device, path, 1);
        const HRESULT hrTerrain = m_ShaderTerrain.CreateFromFile(device, path, 1);
        const HRESULT hrTress = m_ShaderTress.CreateFromFile(device, path, 1);
        // The skeleton renderer uses its shader while the flag is on: only with all three.
        m_bShaderLight = SUCCEEDED(hrSkl) && SUCCEEDED(hrTerrain) && SUCCEEDED(hrTress) ? 1 : 0;
        const HRESULT hr = hrSkl | hrTerrain | hrTress;
        IShaderContext::EnableNonShader(1);
        m_bBuilt = 1;
        return hr;
    }
    // The option stays as the person chose it: without shaders the flag alone keeps them unused.
    m_bShaderLight = 0;
    IShaderContext::EnableNonShader(1);
    return 0;
}

void CShaderLightMng::Release()
{
    if (!m_bBuilt) return;
    m_ShaderSkl.Release();
    m_ShaderTerrain.Release();
    m_ShaderTress.Release();
    m_bBuilt = 0;
}

void CShaderLightMng::OnDynamicLightLevelChanged()
{
    IShaderContext::EnableNonShader(1);
}
