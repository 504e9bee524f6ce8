#include "tress/SkeletonAniSkin.h"

#include <type_traits>

#include "vantor/MeshDataMng.h"

static_assert(std::is_same_v<decltype(&TressEffectCallBackRender), Vantor::MeshRenderCallBack>);

SSkeletonAniSkin* GetSkeletonAniSkin()
{
    static SSkeletonAniSkin s_record;
    return &s_record;
}

LONG TressEffectCallBackRender(uintptr_t context, uintptr_t event, uintptr_t mesh, uintptr_t)
{
    if (event != Vantor::MESH_RENDER_EVENT_SUBSET || !context) return 0;
    auto* record = reinterpret_cast<SSkeletonAniSkin*>(context);
    record->m_pLastMesh = reinterpret_cast<const void*>(mesh);
    record->m_pLastAni = record->m_pAni;
    record->m_nLastKind = record->m_nKind;
    ++record->m_dwDrawCount;
    return 0;
}
