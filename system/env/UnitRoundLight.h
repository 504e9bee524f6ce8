#pragma once
// A round spot of light on the ground around one unit: a light texture seen from above
// through an orthographic projection that follows the unit.
// Kept as part of the system library's interface: nothing in the program calls it; only its
// tests reach it.

#include <cstdint>

#include "brelix/PointerArray.h"
#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CScene;

class CUnitRoundLight
{
public:
    static constexpr DWORD kNoUnit = 0xFFFFFFFFu;
    static constexpr DWORD kLightTextureID = 49;
    static constexpr float kEyeHeight = 20.0f;

    CUnitRoundLight() = default;

    HRESULT Build(IDirect3DDevice8* device, CScene* scene)
    {
        m_pDevice = device;
        m_pScene = scene;
        return S_OK;
    }
    void Release() { m_dwUnitCRID = kNoUnit; }

    // The light texture; null while the texture manager does not hold it.
    IDirect3DTexture8* GetTexture() const;
    // The texture transform for texture coordinates made from camera-space positions.
    void GetMatrix(D3DXMATRIX* out) const;
    // Follows the unit of the CRID: eye a quarter of the size towards -x and -z of it at
    // height 20.0, looking down; nothing changes for 0xFFFFFFFF or a CRID without receiver.
    void UpdateLight(DWORD crid);

    float GetSize() const { return m_fSize; }
    void SetSize(float size) { m_fSize = size; }
    DWORD GetUnitCRID() const { return m_dwUnitCRID; }
    const D3DXVECTOR3& GetPosition() const { return m_vPos; }
    const D3DXMATRIX& GetTextureMatrix() const { return m_matTexture; }
    const D3DXMATRIX& GetView() const { return m_matView; }
    const D3DXMATRIX& GetProjection() const { return m_matProj; }

private:
    float m_fSize = 16.0f;
    DWORD m_dwUnitCRID = kNoUnit;
    DWORD m_dwTextureID = kLightTextureID;
    D3DXVECTOR3 m_vPos{0.0f, 0.0f, 0.0f};
    D3DXMATRIX m_matTexture{};
    D3DXMATRIX m_matProj{};
    D3DXMATRIX m_matView{};
    IDirect3DDevice8* m_pDevice = nullptr;
    CScene* m_pScene = nullptr;
};

// Per-unit light lists: records that hold their lists and do no work of their own.
struct SUnitLightInfo
{
    uint32_t m_dwID = 0;
    CPointerArray m_arrLights;

    SUnitLightInfo() = default;
    SUnitLightInfo(const SUnitLightInfo&) = delete;
    SUnitLightInfo& operator=(const SUnitLightInfo&) = delete;
    void Clear() {}
};

class CUnitLightMng
{
public:
    CUnitLightMng() = default;
    CUnitLightMng(const CUnitLightMng&) = delete;
    CUnitLightMng& operator=(const CUnitLightMng&) = delete;

    // Changes nothing; 1.
    int UpdateUnitLight(D3DLIGHT8*, unsigned long) { return 1; }
    CPointerArray& GetList() { return m_arrInfos; }

private:
    CPointerArray m_arrInfos;
};
