#pragma once
// CDeviceData: the keeper of the client's Direct3D device objects. The 3D library calls it
// when the device is created, lost and reset.
//
// Only the device check and the screen transforms are here yet; the device objects join
// with their creation and restoration steps.

#include <cstdint>

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "vantor/VantorDevObjMng.h"
#include "win32/types.h"

struct SMirvaneSysGobals;

class CDeviceData : public CVantorDevObjMng
{
public:
    CDeviceData() = default;
    ~CDeviceData() override = default;
    CDeviceData(const CDeviceData&) = delete;
    CDeviceData& operator=(const CDeviceData&) = delete;

    // E_FAIL for a pure device (0x10) or without alpha textures; a vertex shader below 1.1
    // only with software vertex processing (0x20).
    HRESULT ConfirmDevice(D3DCAPS8* caps, DWORD behaviour, D3DFORMAT format) override;
    HRESULT InitDeviceObjects(IDirect3DDevice8* device) override;
    HRESULT RestoreDeviceObjects() override { return 0; }
    HRESULT InvalidateDeviceObjects() override { return 0; }

    IDirect3DDevice8* GetDevice() const { return m_pDevice; }

    // The members the system library's globals name (run mode and the global data's fields
    // are left to the caller).
    void FillSysGlobals(SMirvaneSysGobals& globals);

    // The look-at matrix from the origin along `dir` with `up`, scaled by `scale`, moved to
    // `pos`. Uses no field of the device data.
    static D3DXMATRIX* BuildWorldMatrix(D3DXMATRIX* out, const D3DXVECTOR3* pos, const D3DXVECTOR3* up,
                                        const D3DXVECTOR3* dir, float scale);
    // Saves the device's view and projection and sets a screen-sized orthographic view of the
    // configured resolution; EndOrtho2D puts the saved ones back.
    void BeginOrtho2D(IDirect3DDevice8* device);
    void EndOrtho2D(IDirect3DDevice8* device);

private:
    IDirect3DDevice8* m_pDevice = nullptr;
    D3DXMATRIX m_matSavedView{};
    D3DXMATRIX m_matSavedProj{};
};

// 1 when the device supports the configured texture format; copied into every texture
// configuration.
extern int32_t g_bTexFormatSupported;
