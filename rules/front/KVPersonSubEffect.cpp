// The person's statuses and burning effects.

#include <algorithm>

#include "base/log/ErrorReport.h"
#include "rules/data/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVPerson.h"
#include "rules/front/KVPlayer.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kSubEffectSource = "KVPerson";
constexpr size_t kMaxFireballEffects = 11;
constexpr WORD kMsgStatusEnded = 13391;
constexpr int kPropStatuses = 117;
}  // namespace

void SSubeffectStatus::LogicFlag(float seconds, CKVPerson* person)
{
    if (m_Bits[0] == 0 && m_Bits[1] == 0) return;
    CKVPlayer* player = person && person->GetType() == KV_TYPE_PLAYER ? static_cast<CKVPlayer*>(person) : nullptr;
    bool anyEnded = false;
    const int count = static_cast<int>(std::min<size_t>(m_FlagTime.size(), FLAG_COUNT));
    for (int flag = 0; flag < count; ++flag)
    {
        if (!(m_FlagTime[static_cast<size_t>(flag)] > 0.0f)) continue;
        const float left = m_FlagTime[static_cast<size_t>(flag)] - seconds;
        if (left > 0.0f)
        {
            m_FlagTime[static_cast<size_t>(flag)] = left;
            continue;
        }
        SetFlag(flag, 0, 0, 0, 0.0f, 0, 0);
        anyEnded = true;
        if (player)
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kMsgStatusEnded,
                                               static_cast<WORD>(flag), 0, 0, nullptr, 0);
    }
    if (anyEnded && person) SendPropChangeMsg(kPropStatuses, person->GetActorCRID());
}

void CKVPerson::LogicStatusFlags(float seconds)
{
    m_SubEffectStatus.LogicFlag(seconds, this);
}

int CKVPerson::SetFireballEffect(int effectID)
{
    if (effectID == -1) return 0;
    if (m_FireballEffectList.size() >= kMaxFireballEffects)
    {
        OutputError(0xE0010000, kSubEffectSource, __LINE__,
                    "SetFireballEffect,角色身上的燃烧技能个数超过最大限<%d>，这是不正常的！", 10);
        return 0;
    }
    for (SFireballEffect& held : m_FireballEffectList)
    {
        if (held.dwEffectID == static_cast<uint32_t>(effectID))
        {
            ++held.byCount;
            return 1;
        }
    }
    m_FireballEffectList.push_back(SFireballEffect{static_cast<uint32_t>(effectID), 1});
    return 1;
}

int CKVPerson::ClearFireballEffect(int effectID)
{
    (void)effectID;
    return 1;
}

int CKVPerson::IsCanFireballHit() const
{
    if (m_FireballEffectList.empty()) return 0;
    const DWORD passed = GetTickCount() - m_dwFireballLastHitTime;
    return passed >= static_cast<DWORD>(gFormulaParaSet.FireballSkillTime) ? 1 : 0;
}

// The effects of carried items on the person come with the sub-effect list operations;
// until then an item brings none.
int CKVPerson::AddPersonItemEffect(CKVItem*, CKVItem*, int, int)
{
    return 0;
}

void CKVPerson::DelPersonItemEffect(CKVItem*) {}
