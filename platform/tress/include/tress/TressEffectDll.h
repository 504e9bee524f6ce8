#pragma once
// The effect library's process-wide start: the host hands over the eye's matrices, the mesh
// and texture managers the effects draw with, and its effect and trail libraries. Effect
// resources are then held by ID, counted per holder.

#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CMeshAniMng;
class CTextureMng;
class CTrailResLib;
class CTressEffectLib;

// Seven fields, in this order; pointers are pointer-wide.
struct STressEffectInit
{
    DWORD dwReserved = 0;
    const D3DXMATRIX* pMatFaceMe = nullptr;    // the eye's face-me world matrix
    const D3DXMATRIX* pMatVertical = nullptr;  // the eye's vertical world matrix
    CMeshAniMng* pMeshMng = nullptr;
    CTressEffectLib* pEffectLib = nullptr;
    CTrailResLib* pTrailLib = nullptr;
    CTextureMng* pTextureMng = nullptr;
};

// Keeps the block and gives the effect library its mesh and texture managers. E_INVALIDARG
// (nothing changed) for no block or no effect library. A second start replaces the first
// (the resources held are given back first).
HRESULT InitTressEffectDll(const STressEffectInit* init);
// Gives back every resource held and forgets the block.
void UnInitTressEffectDll();
// The block of the last start; null before it or after UnInitTressEffectDll.
const STressEffectInit* TressEffect_GetInit();

// One more holder of the effect of an ID, read on the first. E_FAIL before the start or for
// an unknown ID or a malformed effect.
HRESULT TressEffect_QueryEffect3dResByID(DWORD id);
// One holder less; at 0 the effect is released in its library. S_FALSE when it has none.
HRESULT TressEffect_ReleaseEffect3dResByID(DWORD id);
// How many holders the effect of an ID has.
DWORD TressEffect_GetEffect3dResRefCount(DWORD id);
