#pragma once
// One water of a scene: a flat surface at one altitude whose look comes from an item of the
// water library, with its animated surface and reflection textures.

#include <cstdint>

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "system/env/WaterLib.h"
#include "win32/types.h"

class CBXArchive;
class CTexture;
namespace Vantor
{
class CShaderWater;
}

// The creation record of one water in the map file: 17 bytes.
struct SGameWaterInit
{
    uint8_t m_byWaterID = 0;
    float m_fAltitude = 100.0f;
    int32_t m_lMode = 0;
    DWORD m_dwWaterLibID = 255;

    static constexpr DWORD kRecordSize = 17;

    void CleanUp()
    {
        m_dwWaterLibID = 255;
        m_fAltitude = 0.0f;
        m_lMode = 0;
    }
    // Version 0, id, library id, altitude, mode; a read mode is folded into 0..3.
    void Serialize(CBXArchive& ar);
};

class CGameWater
{
public:
    static constexpr DWORD kErrorCode = 0xE0010000u;

    CGameWater() = default;
    virtual ~CGameWater();
    // The arrays are owned: a copy would free them twice.
    CGameWater(const CGameWater&) = delete;
    CGameWater& operator=(const CGameWater&) = delete;

    HRESULT Build(const SGameWaterInit* init);
    void Release();
    // Advances at most one frame once the frame interval has passed since the last change.
    void UpdateFrame(float time);
    // The shader water's frame update; 0 without one.
    HRESULT FrameShaderWater(float time, const D3DXVECTOR3& a, const D3DXVECTOR3& b);
    // The render state for the render-state manager: 13 plain, 14 transparent, 15 reflecting,
    // 16 both.
    int GetRSState() const;

    IDirect3DBaseTexture8* GetCurrentD3DTexture() const;
    IDirect3DBaseTexture8* GetCurrentReflectionD3DTexture() const;
    CTexture* GetTexture(DWORD i) const { return m_ppTextures ? m_ppTextures[i] : nullptr; }
    CTexture* GetReflection(DWORD i) const { return m_ppReflections ? m_ppReflections[i] : nullptr; }
    void SetTexture(DWORD i, CTexture* t)
    {
        if (m_ppTextures) m_ppTextures[i] = t;
    }
    void SetReflection(DWORD i, CTexture* t)
    {
        if (m_ppReflections) m_ppReflections[i] = t;
    }
    DWORD GetNumTextures() const { return m_dwNumTextures; }
    DWORD GetCurFrame() const { return m_dwCurFrame; }
    float GetFrameInterval() const { return m_fFrameInterval; }
    int IsHaveTextures() const { return m_ppTextures ? 1 : 0; }
    int IsHaveReflectionTex() const { return m_ppReflections ? 1 : 0; }
    int IsBuilt() const { return m_bBuilt; }

    uint8_t GetID() const { return m_byID; }
    float GetAltitude() const { return m_fAltitude; }
    int32_t GetMode() const { return m_lMode; }
    Vantor::CShaderWater* GetShaderWater() const { return m_pShaderWater; }
    const SWaterLibItem* GetWaterAttrib() const { return m_pWaterAttrib; }
    // The library item's id, -1 without an item.
    DWORD GetWaterLibID() const { return m_pWaterAttrib ? m_pWaterAttrib->GetID() : 0xFFFFFFFFu; }
    int IsWaving() const { return m_pWaterAttrib && m_pWaterAttrib->IsWaterWave() ? 1 : 0; }
    int IsTransparent() const { return m_pWaterAttrib && m_pWaterAttrib->IsWaterTransparent() ? 1 : 0; }
    int IsReflection() const { return m_pWaterAttrib && m_pWaterAttrib->IsWaterReflection() ? 1 : 0; }

private:
    HRESULT BuildTextures();

    int m_bBuilt = 0;
    uint8_t m_byID = 0;
    float m_fAltitude = 100.0f;
    int32_t m_lMode = 0;
    const SWaterLibItem* m_pWaterAttrib = nullptr;
    CTexture** m_ppTextures = nullptr;
    CTexture** m_ppReflections = nullptr;
    DWORD m_dwNumTextures = 0;
    DWORD m_dwCurFrame = 0;
    float m_fFrameInterval = 0.0f;
    float m_fLastFrameTime = 0.0f;
    // Made only when the scene manager offers a water cube environment.
    Vantor::CShaderWater* m_pShaderWater = nullptr;
};
