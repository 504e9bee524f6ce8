// Promotion gifts, the sin value, the portrait ID and the study ability of a player.
#include <algorithm>

#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/PersonAttribs.h"
#include "rules/front/player/KVPlayer.h"

namespace
{
constexpr int kMaxGiftPairs = 10;
constexpr WORD kPortraitMessage = 1043;
}  // namespace

void CKVPlayer::InsertGift(int count, const int* pairs)
{
    if (!pairs || count < 1 || count > kMaxGiftPairs) return;
    for (int i = 0; i < count; ++i) m_GiftMap.emplace(pairs[2 * i + 1], pairs[2 * i]);
}

int CKVPlayer::IsHaveGift(int giftID, int& value) const
{
    const auto it = m_GiftMap.find(giftID);
    if (it == m_GiftMap.end()) return 0;
    value = it->second;
    return 1;
}

void CKVPlayer::DelOneGift(int giftID)
{
    m_GiftMap.erase(giftID);
}

void CKVPlayer::SinValue(int value)
{
    if (value > gFormulaParaSet.PersonMaxSinValue)
        m_nSinValue = gFormulaParaSet.DefaultSinValue;
    else
        m_nSinValue = std::max(value, 0);
}

int CKVPlayer::SetPlayerPortraitID()
{
    int32_t slot = -1;
    int words[1 + HOST_PARAM_ADDRESS_WORDS] = {ID()};
    SetHostParamAddress(words + 1, &slot);
    SendHostMessage(kPortraitMessage, words, 1 + HOST_PARAM_ADDRESS_WORDS);
    SetInt(PA_PORTRAIT, slot);
    return 1;
}

int CKVPlayer::GetStudyAbility() const
{
    const int level = GetInt(PA_LEVEL);
    const int bonus = GetInt(PA_PRO_LEVEL) == 1 ? level / 5 + 4 : 0;
    return std::max(level + bonus - GetInt(PA_FREE_SKILL_POINTS), 0);
}

int CKVPlayer::GMCmdGate(CGMCmdInfo&)
{
    return 0;
}
