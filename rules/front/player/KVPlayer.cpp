#include "rules/front/player/KVPlayer.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/front/person/PersonAttribs.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/KVFunc_Write.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/records/RuleHelpers.h"
#include "win32/clock.h"

BYTE CKVPlayer::m_AttrTypeTable[CKVPlayer::ATTR_COUNT] = {};

void CKVPlayer::SetRights(int rights, int notice)
{
    static constexpr const char* kRightsNames[RIGHTS_COUNT] = {"来访者", "普通用户", "高级用户", "半仙", "见习巫师",
                                                               "巫师",   "领主",     "大神",     "主宰", "系统管理员"};
    if (rights < 0 || rights >= RIGHTS_COUNT) return;
    m_nRights = rights;
    if (notice) WriteEx(IDNet(), "您现在的等级为： <%d><%s>", rights, kRightsNames[rights]);
    CKVSubEffectNewMng::SendPropChangeMsg(PN_RIGHTS, GetActorCRID());
}

void CKVPlayer::OnChangeTaskValue(CKVObject**, int*, int) {}
bool CKVPlayer::IsCanUseStimulateItem(DWORD excelID)
{
    if (m_nStimulationState || excelID < 440572 || excelID > 440819) return false;
    if (excelID == 440572 || excelID == 440580) return true;
    if (excelID != 440582 && excelID != 440819) return false;
    const int64_t now = static_cast<int64_t>(plat::Time());
    if (m_tStimulateItemUseTime && now - m_tStimulateItemUseTime < sFormulaParamenter_ASZLimitByTime)
    {
        ShowRollMsg(this, 38718, MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0xFFFFFFFFu);
        return false;
    }
    m_tStimulateItemUseTime = now;
    return true;
}

void CKVPlayer::OnPlayerTimer(DWORD) {}
void CKVPlayer::OnGhostOnMe(int, DWORD, ENUM_GHOST_ON_ME_TYPE) {}
int CKVPlayer::OnForgeEvent(int, DWORD*, int&, ENUM_COMPOUND_LGC_TYPE&, DWORD*, int&)
{
    return 1;
}
int CKVPlayer::OnAfterForgeSucceed(int)
{
    return 1;
}
void CKVPlayer::OnUserDelTask(DWORD, DWORD) {}
void CKVPlayer::OnAfterItemTaskGetItem(int, int, DWORD, int, int) {}
void CKVPlayer::GetMissionPlaceholderValue(int, int, int&, int*, int*) {}
void CKVPlayer::OnNewPlayerInit() {}
void CKVPlayer::OnFirstMove(DWORD, DWORD*, DWORD) {}
int CKVPlayer::IsCanChangeRoomLgc(DWORD, DWORD)
{
    return 1;
}
void CKVPlayer::OnLevelUp(int) {}
int CKVPlayer::OnUseKVItemForPackItem(int)
{
    return 0;
}
int CKVPlayer::IsCanUsePackItemOfLGC(int)
{
    return 1;
}
int CKVPlayer::HallmarkOfTycoonCompound(int)
{
    return 0;
}
int CKVPlayer::TycoonCompoundOfSusOdds(int)
{
    return 0;
}
void CKVPlayer::OnDoEnterGame() {}
int CKVPlayer::IsCanBirthSceneHitLGC()
{
    return 0;
}
void CKVPlayer::OnSoldierSoulLevelUp() {}

int CKVPlayer::GetPrestigeValue() const
{
    return RoundToInt(m_dPrestige);
}

void CKVPlayer::SetReinforce(float value, ENUM_REINFORCE kind)
{
    if (kind == REINFORCE_KIND_1 || kind == REINFORCE_KIND_2) m_fReinforce[kind - 1] = value;
}

float CKVPlayer::GetReinforce(ENUM_REINFORCE kind) const
{
    return kind == REINFORCE_KIND_1 || kind == REINFORCE_KIND_2 ? m_fReinforce[kind - 1] : 0.0f;
}

DWORD CKVPlayer::GetLevelTime(int level) const
{
    if (level < 0 || static_cast<size_t>(level) >= m_LevelTime.size()) return 0;
    return static_cast<DWORD>(m_LevelTime[static_cast<size_t>(level)]);
}

void CKVPlayer::SetMonicker(const char16_t* title)
{
    std::fill(std::begin(m_wszMonicker), std::end(m_wszMonicker), u'\0');
    for (int i = 0; title && i < 8 && title[i]; ++i) m_wszMonicker[i] = title[i];
}
