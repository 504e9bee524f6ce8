#include "objects/world/Dust.h"

#include "brelix/BXArchive.h"
#include "system/command/CRIDTable.h"

CDust::CDust()
{
    m_nObjType = 2001;
}

CDust::~CDust() = default;

HRESULT CDust::Build()
{
    const HRESULT hr = CSurfaceObj::Build();
    if (FAILED(hr)) return hr;
    if (m_nObjType == 2001) return Init(nullptr);
    return hr;
}

void CDust::Serialize(CBXArchive& ar)
{
    CSurfaceObj::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << kRecordVersion << m_dwFollowedCRID;
        return;
    }
    uint32_t version = 0, followed = 0;
    ar >> version >> followed;
    m_dwFollowedCRID = followed;
}

HRESULT CDust::Init(SSceneObjInit* init)
{
    const HRESULT hr = CSurfaceObj::Init(init);
    const auto* dust = dynamic_cast<const SDustInit*>(init);
    m_dwFollowedCRID = dust ? dust->m_dwFollowedCRID : 0xFFFFFFFFu;
    return hr;
}

HRESULT CDust::FrameMove()
{
    const HRESULT hr = CSurfaceObj::FrameMove();
    if (hr == 1) return hr;
    const auto* followed = dynamic_cast<const CSceneObj*>(g_CRTable.GetSafeCmdReceiver(m_dwFollowedCRID));
    if (!followed || followed == this) return hr;
    const SBoundBox* box = followed->GetBoundBox();
    D3DXVECTOR3 at = *followed->GetPos();
    if (box && !box->IsEmpty()) at = box->GetCenter();
    SetPos(at.x, m_vPos.y, at.z, 1);
    return hr;
}
