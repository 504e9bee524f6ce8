#include "client/hud/system/GammaControl.h"

WORD ScaleGammaEntry(WORD saved, float g)
{
    const float v = static_cast<float>(saved) * g;
    if (!(v > 0.0f)) return 0;
    if (v >= 65535.0f) return 65535;
    return static_cast<WORD>(v);
}

int CGammaControl::Init(IDirect3DDevice8* device)
{
    if (!device || m_bEnabled) return 0;
    m_pDevice = device;
    D3DCAPS8 caps{};
    if (FAILED(device->GetDeviceCaps(&caps)) || !(caps.Caps2 & D3DCAPS2_CANCALIBRATEGAMMA)) return 0;
    device->GetGammaRamp(&m_SavedRamp);
    m_bEnabled = 1;
    return 1;
}

void CGammaControl::SetGamma(float g)
{
    if (!m_bEnabled || !m_pDevice) return;
    if (!(g >= 0.0f)) g = 0.0f;
    if (g > 2.0f) g = 2.0f;
    m_fGamma = g;
    D3DGAMMARAMP ramp;
    for (int i = 0; i < 256; ++i)
    {
        ramp.red[i] = ScaleGammaEntry(m_SavedRamp.red[i], g);
        ramp.green[i] = ScaleGammaEntry(m_SavedRamp.green[i], g);
        ramp.blue[i] = ScaleGammaEntry(m_SavedRamp.blue[i], g);
    }
    m_pDevice->SetGammaRamp(D3DSGR_CALIBRATE, &ramp);
}
