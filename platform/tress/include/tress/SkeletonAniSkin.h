#pragma once
// The record through which a skeleton tells the effect library which animation and which
// kind of skin it is drawing, and the render callback that reads it.

#include <cstdint>

#include "win32/types.h"

namespace Vantor
{
class CSkeletonAni;
}

// Skin kinds: -1 none, 1 body, 2 shield hand, 3 weapon hand.
struct SSkeletonAniSkin
{
    Vantor::CSkeletonAni* m_pAni = nullptr;
    int m_nKind = -1;
    // Filled by TressEffectCallBackRender: the mesh last drawn, with the animation and kind
    // that were current then, and how many draws were seen.
    const void* m_pLastMesh = nullptr;
    Vantor::CSkeletonAni* m_pLastAni = nullptr;
    int m_nLastKind = -1;
    DWORD m_dwDrawCount = 0;
};

// The library's one record.
SSkeletonAniSkin* GetSkeletonAniSkin();

// Render callback of the 3D library's mesh-data manager (a Vantor::MeshRenderCallBack:
// context, event, mesh, device): for the subset event (Vantor::MESH_RENDER_EVENT_SUBSET) with
// a record as context, notes the mesh with the record's animation and kind. Always 0.
LONG TressEffectCallBackRender(uintptr_t context, uintptr_t event, uintptr_t mesh, uintptr_t device);
