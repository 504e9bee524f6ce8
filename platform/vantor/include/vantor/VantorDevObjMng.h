#pragma once
// The host's device-object manager: the library calls it around the device's life.
//
// Order: ConfirmDevice and InitDeviceObjects when the device is built, then
// RestoreDeviceObjects; InvalidateDeviceObjects before and RestoreDeviceObjects after every
// reset (a lost device, a display-mode change) and InvalidateDeviceObjects at release.

#include "d3d8/D3D8.h"

class CVantorDevObjMng
{
public:
    virtual ~CVantorDevObjMng() = default;
    // Negative refuses the device configuration.
    virtual HRESULT ConfirmDevice(D3DCAPS8* caps, DWORD behaviour, D3DFORMAT format) = 0;
    virtual HRESULT InitDeviceObjects(IDirect3DDevice8* device) = 0;
    virtual HRESULT RestoreDeviceObjects() = 0;
    virtual HRESULT InvalidateDeviceObjects() = 0;
};
