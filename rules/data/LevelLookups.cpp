#include "rules/data/LevelLookups.h"

#include <algorithm>
#include <vector>

#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/items/KVItem.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/CombatRecords.h"

int64_t g_PlayerLevelExp[KV_MAX_LEVEL];
int32_t g_PlayerLevelMinTime[KV_MAX_LEVEL];
int64_t g_SummonLevelExp[KV_MAX_LEVEL];

namespace
{
SSkillStateAttrib s_SkillStates[KV_SKILL_STATE_COUNT];
SNPCEffectPro s_NPCEffects[KV_NPC_EFFECT_COUNT];
ENUM_RAND_ACTIVITY_TYPE s_RandActivity = RAND_ACTIVITY_NONE;
int32_t s_nSavedRewardTaskLimit = 0;

int LevelOf(const int64_t (&curve)[KV_MAX_LEVEL], int64_t exp)
{
    int level = 0;
    while (level < KV_MAX_LEVEL && curve[level] <= exp) ++level;
    return level;
}

int64_t ExpOf(const int64_t (&curve)[KV_MAX_LEVEL], int level)
{
    return curve[std::clamp(level, 1, KV_MAX_LEVEL) - 1];
}

template <class Row>
int32_t Field(const Row* rows, DWORD count, DWORD index, int field, int* found)
{
    const bool inside = index < count && field >= 0 && field < Row::COL_COUNT;
    if (found) *found = inside ? 1 : 0;
    return inside ? rows[index].nCol[field] : -1;
}

// The values are worked in 64 bits and kept as their low 32 bits, as the 32-bit original
// wrapped, so that no configured value overflows a signed int.
int32_t Low32(int64_t v)
{
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

// Every player of this server above the halved talisman limit is brought within it and
// sent its first bag page again.
void AdjustPlayersToTalismanLimit()
{
    // The adjustment may switch talismans: walk a copy of the IDs.
    std::vector<int> ids;
    for (POSITION pos = gPlayerList.GetHeadPosition(); pos;) ids.push_back(gPlayerList.GetNext(pos));
    for (int id : ids)
    {
        CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(id);
        if (!player || player->GetActiveTalismanItemCount() <= gFormulaParaSet.MaxWorkingAmuletNumber) continue;
        player->AdjustActiveTalismanCount();
        if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->SendUpdateItemInfoMsg(player, 1, -1, -1, 1);
    }
}

void Apply(ENUM_RAND_ACTIVITY_TYPE state)
{
    formula_sections::SStimulation& stimulation = gFormulaParaSet.KVF_Attrib_Stimulation;
    switch (state)
    {
        case RAND_ACTIVITY_STIMULATION_TIME:
            stimulation.StimulationMaxEndureTime =
                Low32(int64_t{stimulation.StimulationMaxEndureTime} + (stimulation.StimulationMaxEndureTime >> 1));
            break;
        case RAND_ACTIVITY_AMULET_COUNT:
            gFormulaParaSet.MaxWorkingAmuletNumber = Low32(int64_t{gFormulaParaSet.MaxWorkingAmuletNumber} * 2);
            break;
        case RAND_ACTIVITY_REWARD_TASK:
            s_nSavedRewardTaskLimit = gFormulaParaSet.CanGetPrivateRewardTaskMaxNumberDuringOneDay;
            gFormulaParaSet.CanGetPrivateRewardTaskMaxNumberDuringOneDay = -1;
            break;
        case RAND_ACTIVITY_RELIVE_TIME:
            gFormulaParaSet.PlayerReliveTime *= 0.33333334f;
            break;
        default:
            break;
    }
}

void Undo(ENUM_RAND_ACTIVITY_TYPE state)
{
    formula_sections::SStimulation& stimulation = gFormulaParaSet.KVF_Attrib_Stimulation;
    switch (state)
    {
        case RAND_ACTIVITY_STIMULATION_TIME:
            stimulation.StimulationMaxEndureTime = Low32(int64_t{stimulation.StimulationMaxEndureTime} * 2 / 3);
            break;
        case RAND_ACTIVITY_AMULET_COUNT:
            gFormulaParaSet.MaxWorkingAmuletNumber =
                static_cast<int32_t>(static_cast<uint32_t>(gFormulaParaSet.MaxWorkingAmuletNumber) >> 1);
            AdjustPlayersToTalismanLimit();
            break;
        case RAND_ACTIVITY_REWARD_TASK:
            gFormulaParaSet.CanGetPrivateRewardTaskMaxNumberDuringOneDay = s_nSavedRewardTaskLimit;
            break;
        case RAND_ACTIVITY_RELIVE_TIME:
            gFormulaParaSet.PlayerReliveTime *= 3.0f;
            break;
        default:
            break;
    }
}
}  // namespace

int KVD_GetPersonLevel(int64_t exp)
{
    return LevelOf(g_PlayerLevelExp, exp);
}

int KVD_GetSummonLevel(int64_t exp)
{
    return LevelOf(g_SummonLevelExp, exp);
}

int KVD_GetPersonLevelEx(int64_t exp, int kind)
{
    return kind == 1 ? KVD_GetPersonLevel(exp) : KVD_GetSummonLevel(exp);
}

int64_t KVD_GetExpByLevel(int level)
{
    return ExpOf(g_PlayerLevelExp, level);
}

int64_t KVD_GetSummonExpByLevel(int level)
{
    return ExpOf(g_SummonLevelExp, level);
}

int64_t KVD_GetExpByLevelEx(int level, int kind)
{
    return kind == 1 ? KVD_GetExpByLevel(level) : KVD_GetSummonExpByLevel(level);
}

int GetStateListIntAttrib(DWORD state, int field, int* found)
{
    return Field(s_SkillStates, KV_SKILL_STATE_COUNT, state, field, found);
}

DWORD GetStateListDWordAttrib(DWORD state, int field, int* found)
{
    return static_cast<DWORD>(Field(s_SkillStates, KV_SKILL_STATE_COUNT, state, field, found));
}

int GetNPCEffectIntPro(DWORD effect, int field, int* found)
{
    return Field(s_NPCEffects, KV_NPC_EFFECT_COUNT, effect, field, found);
}

DWORD GetNPCEffectDwordPro(DWORD effect, int field, int* found)
{
    return static_cast<DWORD>(Field(s_NPCEffects, KV_NPC_EFFECT_COUNT, effect, field, found));
}

SSkillStateAttrib* GetSkillStateAttribList(DWORD* count)
{
    if (count) *count = KV_SKILL_STATE_COUNT;
    return s_SkillStates;
}

SNPCEffectPro* GetNPCEffectProList(DWORD* count)
{
    if (count) *count = KV_NPC_EFFECT_COUNT;
    return s_NPCEffects;
}

ENUM_RAND_ACTIVITY_TYPE GetRandActivityState()
{
    return s_RandActivity;
}

ENUM_RAND_ACTIVITY_TYPE OptRandActivity(ENUM_RAND_ACTIVITY_TYPE state)
{
    if (state == s_RandActivity) return state;
    const ENUM_RAND_ACTIVITY_TYPE old = s_RandActivity;
    Undo(old);
    s_RandActivity = state;
    Apply(state);
    return old;
}

int KVD_CalcItemObjMoney(const CKVItem* item, float rate, ENUM_ITEMVALUECALCTYPE calcType)
{
    if (!item) return 1;
    return KVD_CalcItemMoney(static_cast<DWORD>(item->GetInt(3)), static_cast<DWORD>(item->GetInt(66)),
                             item->GetContain(), item->GetInt(25), item->GetWearMax(), item->GetInt(73), rate,
                             calcType);
}
