#pragma once
// CGammaControl: the screen gamma through the render device's calibrated gamma ramp. It keeps
// the ramp the device had when it was enabled and scales that ramp by the gamma.

#include "d3d8/D3D8.h"

class CGammaControl
{
public:
    // 0 for a null device, a control already enabled or a device without calibrated gamma;
    // else the current ramp is saved and the control enabled (1).
    int Init(IDirect3DDevice8* device);
    // Gamma 0-2 (below 0 or not a number: 0): every entry is the saved one times g, limited
    // to 0-65535.
    void SetGamma(float g);
    int IsEnabled() const { return m_bEnabled; }
    float GetGamma() const { return m_fGamma; }

private:
    IDirect3DDevice8* m_pDevice = nullptr;
    D3DGAMMARAMP m_SavedRamp{};
    float m_fGamma = 1.0f;
    int m_bEnabled = 0;
};

// A ramp entry: the saved entry times g, in range (0 to 65535).
WORD ScaleGammaEntry(WORD saved, float g);
