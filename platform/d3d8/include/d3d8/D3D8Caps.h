#pragma once
// The device capability record, field for field in Direct3D 8's order.

#include "d3d8/D3D8Types.h"

enum D3DDEVTYPE : int32_t
{
    D3DDEVTYPE_HAL = 1,
    D3DDEVTYPE_REF = 2,
    D3DDEVTYPE_SW = 3,
};

struct _D3DCAPS8
{
    D3DDEVTYPE DeviceType;
    UINT AdapterOrdinal;
    DWORD Caps;
    DWORD Caps2;
    DWORD Caps3;
    DWORD PresentationIntervals;
    DWORD CursorCaps;
    DWORD DevCaps;
    DWORD PrimitiveMiscCaps;
    DWORD RasterCaps;
    DWORD ZCmpCaps;
    DWORD SrcBlendCaps;
    DWORD DestBlendCaps;
    DWORD AlphaCmpCaps;
    DWORD ShadeCaps;
    DWORD TextureCaps;
    DWORD TextureFilterCaps;
    DWORD CubeTextureFilterCaps;
    DWORD VolumeTextureFilterCaps;
    DWORD TextureAddressCaps;
    DWORD VolumeTextureAddressCaps;
    DWORD LineCaps;
    DWORD MaxTextureWidth;
    DWORD MaxTextureHeight;
    DWORD MaxVolumeExtent;
    DWORD MaxTextureRepeat;
    DWORD MaxTextureAspectRatio;
    DWORD MaxAnisotropy;
    float MaxVertexW;
    float GuardBandLeft;
    float GuardBandTop;
    float GuardBandRight;
    float GuardBandBottom;
    float ExtentsAdjust;
    DWORD StencilCaps;
    DWORD FVFCaps;
    DWORD TextureOpCaps;
    DWORD MaxTextureBlendStages;
    DWORD MaxSimultaneousTextures;
    DWORD VertexProcessingCaps;
    DWORD MaxActiveLights;
    DWORD MaxUserClipPlanes;
    DWORD MaxVertexBlendMatrices;
    DWORD MaxVertexBlendMatrixIndex;
    float MaxPointSize;
    DWORD MaxPrimitiveCount;
    DWORD MaxVertexIndex;
    DWORD MaxStreams;
    DWORD MaxStreamStride;
    DWORD VertexShaderVersion;
    DWORD MaxVertexShaderConst;
    DWORD PixelShaderVersion;
    float MaxPixelShaderValue;
};
using D3DCAPS8 = _D3DCAPS8;
static_assert(sizeof(D3DCAPS8) == 212);

// TextureOpCaps: bit (op - 1) for each texture operation.
// RasterCaps: range-based fog.
inline constexpr DWORD D3DPRASTERCAPS_FOGRANGE = 0x10000;

inline constexpr DWORD D3DTEXOPCAPS_DISABLE = 0x1;
inline constexpr DWORD D3DTEXOPCAPS_SELECTARG1 = 0x2;
inline constexpr DWORD D3DTEXOPCAPS_SELECTARG2 = 0x4;
inline constexpr DWORD D3DTEXOPCAPS_MODULATE = 0x8;
inline constexpr DWORD D3DTEXOPCAPS_MODULATE2X = 0x10;
inline constexpr DWORD D3DTEXOPCAPS_MODULATE4X = 0x20;
inline constexpr DWORD D3DTEXOPCAPS_ADD = 0x40;
inline constexpr DWORD D3DTEXOPCAPS_ADDSIGNED = 0x80;
inline constexpr DWORD D3DTEXOPCAPS_ADDSIGNED2X = 0x100;
inline constexpr DWORD D3DTEXOPCAPS_SUBTRACT = 0x200;
inline constexpr DWORD D3DTEXOPCAPS_ADDSMOOTH = 0x400;
inline constexpr DWORD D3DTEXOPCAPS_BLENDDIFFUSEALPHA = 0x800;
inline constexpr DWORD D3DTEXOPCAPS_BLENDTEXTUREALPHA = 0x1000;
inline constexpr DWORD D3DTEXOPCAPS_BLENDFACTORALPHA = 0x2000;
inline constexpr DWORD D3DTEXOPCAPS_BLENDCURRENTALPHA = 0x8000;
inline constexpr DWORD D3DTEXOPCAPS_DOTPRODUCT3 = 0x800000;
inline constexpr DWORD D3DTEXOPCAPS_MULTIPLYADD = 0x1000000;
inline constexpr DWORD D3DTEXOPCAPS_LERP = 0x2000000;

// AlphaCmpCaps and ZCmpCaps: bit (function - 1) for each comparison.
inline constexpr DWORD D3DPCMPCAPS_NEVER = 0x1;
inline constexpr DWORD D3DPCMPCAPS_LESS = 0x2;
inline constexpr DWORD D3DPCMPCAPS_EQUAL = 0x4;
inline constexpr DWORD D3DPCMPCAPS_LESSEQUAL = 0x8;
inline constexpr DWORD D3DPCMPCAPS_GREATER = 0x10;
inline constexpr DWORD D3DPCMPCAPS_NOTEQUAL = 0x20;
inline constexpr DWORD D3DPCMPCAPS_GREATEREQUAL = 0x40;
inline constexpr DWORD D3DPCMPCAPS_ALWAYS = 0x80;

// TextureAddressCaps.
inline constexpr DWORD D3DPTADDRESSCAPS_WRAP = 0x1;
inline constexpr DWORD D3DPTADDRESSCAPS_MIRROR = 0x2;
inline constexpr DWORD D3DPTADDRESSCAPS_CLAMP = 0x4;
inline constexpr DWORD D3DPTADDRESSCAPS_BORDER = 0x8;

inline constexpr DWORD D3DCAPS2_CANCALIBRATEGAMMA = 0x00100000;

// The capabilities the layer reports until a test replaces them (D3D8Test_SetCaps).
D3DCAPS8 D3D8DefaultCaps();
