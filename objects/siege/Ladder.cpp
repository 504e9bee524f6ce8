#include "objects/siege/Ladder.h"

#include <algorithm>

#include "brelix/BXArchive.h"
#include "objects/battle/Human.h"
#include "system/command/CRIDTable.h"

CBattleUnit* CLadder::UnitOf(DWORD crid)
{
    return dynamic_cast<CBattleUnit*>(g_CRTable.GetSafeCmdReceiver(crid));
}

HRESULT CLadder::Build()
{
    std::fill(std::begin(m_dwClimbers), std::end(m_dwClimbers), 0xFFFFFFFFu);
    m_nNumClimbers = 0;
    m_vStep = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    m_bStop = 0;
    return 0;
}

DWORD CLadder::GetUnitByIndex(int i) const
{
    return i >= 0 && i < m_nNumClimbers ? m_dwClimbers[i] : 0xFFFFFFFFu;
}

HRESULT CLadder::AttachClimbingUnit(DWORD crid)
{
    CBattleUnit* unit = UnitOf(crid);
    if (!unit || !unit->IsLiving() || m_nNumClimbers >= kMaxClimbers) return E_FAIL;
    m_dwClimbers[m_nNumClimbers++] = crid;
    return S_OK;
}

HRESULT CLadder::DetachClimbingUnit(DWORD crid)
{
    int at = -1;
    for (int i = 0; i < m_nNumClimbers && at < 0; ++i)
        if (m_dwClimbers[i] == crid) at = i;
    if (at < 0) return E_FAIL;
    if (at == 0)
    {
        auto* head = dynamic_cast<CHuman*>(UnitOf(crid));
        if (head && head->HumanAction_Climbing_IsPaused())
            for (int i = 1; i < m_nNumClimbers; ++i)
                if (auto* human = dynamic_cast<CHuman*>(UnitOf(m_dwClimbers[i]))) human->HumanAction_Climbing_Pause(0);
    }
    std::copy(m_dwClimbers + at + 1, m_dwClimbers + m_nNumClimbers, m_dwClimbers + at);
    m_dwClimbers[--m_nNumClimbers] = 0xFFFFFFFFu;
    return S_OK;
}

int CLadder::IsCongest(float y, int index) const
{
    if (m_nNumClimbers > kMaxClimbers - 1 || index >= m_nNumClimbers) return 1;
    // No climber above (the head itself, or an index below the list).
    if (index < 0) return 0;
    const CBattleUnit* above = UnitOf(m_dwClimbers[index]);
    return above && above->GetPos()->y >= y + kCongestHeight ? 0 : 1;
}

HRESULT CLadder::LogicFrame()
{
    if (m_nNumClimbers == 0 || m_bStop) return 0;
    bool blocked = false;
    for (int i = 0; i < m_nNumClimbers; ++i)
    {
        CBattleUnit* unit = UnitOf(m_dwClimbers[i]);
        if (!unit) return E_FAIL;
        auto* human = dynamic_cast<CHuman*>(unit);
        if (i == 0 && human && human->HumanAction_Climbing_IsPaused())
        {
            blocked = true;
            continue;
        }
        if (blocked && IsCongest(unit->GetPos()->y, i - 1))
        {
            if (human) human->HumanAction_Climbing_Pause(1);
            continue;
        }
        if (human) human->HumanAction_Climbing_Pause(0);
        if (!unit->IsLiving()) continue;
        const D3DXVECTOR3 next = *unit->GetPos() + m_vStep;
        unit->PushTo_NoBound(&next, 1, 0);
    }
    return 0;
}

void CLadder::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kRecordVersion << static_cast<uint32_t>(m_nNumClimbers);
        for (int i = 0; i < m_nNumClimbers; ++i) ar << m_dwClimbers[i];
        ar << m_vStep.x << m_vStep.y << m_vStep.z << m_bStop;
        return;
    }
    // Read aside: a record cut short leaves the ladder as it was.
    uint32_t version = 0, count = 0;
    ar >> version >> count;
    uint32_t climbers[kMaxClimbers];
    std::fill(std::begin(climbers), std::end(climbers), 0xFFFFFFFFu);
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t crid = 0;
        ar >> crid;
        if (i < static_cast<uint32_t>(kMaxClimbers)) climbers[i] = crid;
    }
    D3DXVECTOR3 step;
    int32_t stop = 0;
    ar >> step.x >> step.y >> step.z >> stop;
    std::copy(std::begin(climbers), std::end(climbers), m_dwClimbers);
    m_nNumClimbers = static_cast<int32_t>(std::min<uint32_t>(count, kMaxClimbers));
    m_vStep = step;
    m_bStop = stop;
}
