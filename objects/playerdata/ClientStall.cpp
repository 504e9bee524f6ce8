#include "objects/playerdata/ClientStall.h"

#include "objects/battle/2DBillboardMngBase.h"
#include "objects/battle/BattleUnit.h"
#include "objects/playerdata/ClientStallMng.h"
#include "objects/playerdata/PlayerDataStruct.h"
#include "rules/records/RuleHelpers.h"
#include "system/command/CRIDTable.h"
#include "system/scene/StallMng.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
CSceneObj* StallOwnerObj(int32_t owner)
{
    if (owner < 0) return nullptr;
    return dynamic_cast<CSceneObj*>(g_CRTable.GetCmdReceiver(static_cast<DWORD>(owner)));
}
}  // namespace

CClientStall::CClientStall()
{
    CStallMng::SetGetStallOwnerFunc(&CClientStallMng::GetStallOwner);
}

void CClientStall::LogicFrame(float frameTime)
{
    if (m_fRemainTime <= 0.0f) return;
    m_fRemainTime -= frameTime;
    if (m_fRemainTime < 0.0f) m_fRemainTime = 0.0f;
}

void CClientStall::UpdateTime()
{
    const float now = GetClockAppTime();
    if (m_fLastUpdateTime >= 0.0f && m_fRemainTime > 0.0f)
    {
        m_fRemainTime -= now - m_fLastUpdateTime;
        if (m_fRemainTime < 0.0f) m_fRemainTime = 0.0f;
    }
    m_fLastUpdateTime = now;
}

void CClientStall::SetTime(float seconds)
{
    m_fRemainTime = seconds;
    m_fLastUpdateTime = -1.0f;
    UpdateTime();
}

const char16_t* CClientStall::GetOwnerName() const
{
    const CSceneObj* obj = StallOwnerObj(m_nOwner);
    return obj ? obj->GetNameText() : nullptr;
}

int32_t CClientStall::RefreshBillboardIndex()
{
    const auto* unit = dynamic_cast<const CBattleUnit*>(StallOwnerObj(m_nOwner));
    if (!unit) return -1;
    m_nBillboard = unit->GetInfoBillboardIndex();
    return m_nBillboard;
}

void CClientStall::SetOwner(int32_t owner)
{
    if (m_nOwner >= 0 && StallOwnerObj(m_nOwner))
    {
        const int32_t index = RefreshBillboardIndex();
        C2DBillboardMngBase* plates = C2DBillboardMngBase::GetInstance();
        if (index >= 0 && plates) plates->SetBillboardStallName(index, nullptr);
    }
    m_nOwner = owner;
}

void CClientStall::SetNameAndBrief(const char16_t* sign, const char16_t* brief)
{
    if (sign) PDCopyWideText(m_szSign, SIGN_LEN, sign);
    if (brief) PDCopyWideText(m_szBrief, BRIEF_LEN, brief);
    if (!StallOwnerObj(m_nOwner)) return;
    const int32_t index = RefreshBillboardIndex();
    C2DBillboardMngBase* plates = C2DBillboardMngBase::GetInstance();
    if (index >= 0 && plates) plates->SetBillboardStallName(index, m_szSign);
}
