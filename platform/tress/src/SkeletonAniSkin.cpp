#include "tress/SkeletonAniSkin.h"

SSkeletonAniSkin* GetSkeletonAniSkin()
{
    static SSkeletonAniSkin s_record;
    return &s_record;
}

LONG TressEffectCallBackRender(uintptr_t context, uintptr_t event, uintptr_t mesh, uintptr_t)
{
    if (event != TRESS_RENDER_EVENT_DRAW || !context) return 0;
    auto* record = reinterpret_cast<SSkeletonAniSkin*>(context);
    record->m_pLastMesh = reinterpret_cast<const void*>(mesh);
    record->m_pLastAni = record->m_pAni;
    record->m_nLastKind = record->m_nKind;
    ++record->m_dwDrawCount;
    return 0;
}
