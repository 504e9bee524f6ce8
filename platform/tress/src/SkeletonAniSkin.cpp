#include "tress/SkeletonAniSkin.h"

SSkeletonAniSkin* GetSkeletonAniSkin()
{
    static SSkeletonAniSkin s_record;
    return &s_record;
}

HRESULT TressEffectCallBackRender(void* pContext, DWORD dwEvent, const void* pMesh, void*)
{
    if (dwEvent != TRESS_RENDER_EVENT_DRAW || !pContext) return 0;
    auto* record = static_cast<SSkeletonAniSkin*>(pContext);
    record->m_pLastMesh = pMesh;
    record->m_pLastAni = record->m_pAni;
    record->m_nLastKind = record->m_nKind;
    ++record->m_dwDrawCount;
    return 0;
}
