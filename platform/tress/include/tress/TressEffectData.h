#pragma once
// CTressEffectData: one effect file read into memory (layout in platform/tress/README.md):
// its duration, the textures and meshes it needs and its keys.
//
// Billboards, meshes and trails show between their start and end times; sound, shake and
// ground keys happen once, at their start time. Times are seconds from the effect's start.

#include <vector>

#include "d3d8/D3DXMath.h"
#include "win32/types.h"

inline constexpr DWORD TRESS_NO_SLOT = 0xFFFFFFFFu;  // a key without a texture

// Flag of billboards and meshes: the height comes from the last ground key's answer.
inline constexpr DWORD TRESS_KEY_ON_GROUND = 1;

// Blend modes of billboards and trails.
inline constexpr DWORD TRESS_BLEND_ALPHA = 0;
inline constexpr DWORD TRESS_BLEND_ADD = 1;

struct STressBillboardKey
{
    float fStart, fEnd;
    DWORD dwTexSlot;  // index into the texture list, or TRESS_NO_SLOT
    D3DXVECTOR3 vOffset;
    float fSizeStart, fSizeEnd;  // half the side, at the start and at the end
    D3DCOLOR colStart, colEnd;
    DWORD dwBlend;
    DWORD dwFlags;
};

struct STressMeshKey
{
    float fStart, fEnd;
    DWORD dwMeshSlot;  // index into the mesh list
    D3DXVECTOR3 vOffset;
    float fScale;
    D3DCOLOR colTint;
    DWORD dwFlags;
};

struct STressSoundKey
{
    float fTime;
    DWORD dwSoundID;
    int32_t nParam;
};

struct STressShakeKey
{
    float fTime;
    float fValue[4];
};

struct STressGroundKey
{
    float fTime;
    float fX, fZ;  // effect space
    int32_t nParamA, nParamB;
};

struct STressTrailKey
{
    float fStart, fEnd;
    DWORD dwTexSlot;  // or TRESS_NO_SLOT
    D3DCOLOR colTint;
    float fLife;  // seconds a sampled section stays visible
    DWORD dwBlend;
};

class CTressEffectData
{
public:
    static constexpr DWORD MAGIC = 0x5846564Bu;  // "KVFX"
    static constexpr DWORD VERSION = 1;
    static constexpr DWORD MAX_RESOURCES = 256;
    static constexpr DWORD MAX_KEYS = 4096;
    static constexpr float MIN_DURATION = 0.001f;
    static constexpr float MAX_DURATION = 3600.0f;

    // Reads a whole effect file. S_OK; E_FAIL for a malformed, truncated or oversized one,
    // which leaves the data empty.
    HRESULT LoadFromMemory(const void* data, DWORD size);
    void Clear();

    float m_fDuration = 0.0f;
    std::vector<DWORD> m_arrTextureID;
    std::vector<DWORD> m_arrMeshID;
    std::vector<STressBillboardKey> m_arrBillboard;
    std::vector<STressMeshKey> m_arrMesh;
    std::vector<STressSoundKey> m_arrSound;
    std::vector<STressShakeKey> m_arrShake;
    std::vector<STressGroundKey> m_arrGround;
    std::vector<STressTrailKey> m_arrTrail;
};
