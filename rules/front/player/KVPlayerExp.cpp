// The player's experience gain: the guard, occupation, bonus-day, title and stimulation
// factors, the hirelings' share and the sin of kills with the vengeful spirit it brings;
// the off-line hours' experience, the nation-battle shares and the birth-scene switch.
#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "quillet/TextRes.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/SubEffectRecords.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_FightFormula.h"
#include "rules/functions/KVFunc_Kill.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/functions/StructCreatePara.h"
#include "rules/functions/items/KVFunc_ItemFormula.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/TeamMng.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kExpSource = "KVPlayerExp.cpp";
constexpr WORD kMsgSpiritText = 13372;
constexpr DWORD kSpiritTextID = 7090;
constexpr int kSpiritTextMax = 509;
constexpr int kPropExp = 4;
constexpr int kPropBirthSceneHit = 161;
constexpr int kOfflineEffectKind = 164;
constexpr const char* kSpiritPrototype = "QuvOnline/场景/游戏世界/特殊NPC/随便";

bool ExpTypeIn(ENUM_PERSON_GET_EXP_TYPE type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), static_cast<int>(type)) != types.end();
}

// The gain times a factor in single precision, as the factors are kept.
int64_t ScaleExp(int64_t gain, float factor)
{
    return TruncToInt64(static_cast<double>(static_cast<float>(gain) * factor));
}

// The local minute of the day.
int MinuteOfDay()
{
    std::tm now{};
    if (!plat::LocalTime(plat::Time(), &now)) return 0;
    return now.tm_hour * 60 + now.tm_min;
}
}  // namespace

int64_t CKVPlayer::DoGetExp(int64_t gain, ENUM_PERSON_GET_EXP_TYPE type, const StructDoGetExpPara& para, int levelUp,
                            int force)
{
    if (ExpTypeIn(type, {0, 1, 2, 3, 4, 8}))
    {
        if (GetInt(210) == 1)
            gain /= 2;
        else if (GetInt(210) == 2)
            gain = 0;
    }
    if (ExpTypeIn(type, {0, 1, 2, 3}))
    {
        if (GetInt(211) == 0)
            gain = ScaleExp(gain, sFormulaParamenter_NORMAL_EXP);
        else if (GetInt(211) == 1)
            gain = ScaleExp(gain, sFormulaParamenter_ZHUANZHI_EXP);
    }
    StructDoGetExpPara copy = para;
    const SWeeklyBonusDay& bonus = gFormulaParaSet.m_WeeklyBonusDay;
    if (GetInt(135) == bonus.m_nCountry && static_cast<unsigned>(GetInt(3)) >= static_cast<unsigned>(bonus.m_nMinLevel))
    {
        const int kind = GetWeeklyBonusDayKind(static_cast<DWORD>(GetInt(1)));
        if (kind == 1)
            copy.fFactor *= bonus.m_fBonusDayMultiple;
        else if (kind == 2)
            copy.fFactor *= bonus.m_fNextDayMultiple;
    }
    CKVPerson* killed = nullptr;
    if (type == PERSON_GET_EXP_KILL || type == PERSON_GET_EXP_TEAM_KILL)
        killed = CKVOperatorMng::GetPersonByCRID(para.nSourceID);
    if (type == PERSON_GET_EXP_KILL && GetRandActivityState() == 9 && killed && killed->GetInt(134) != 0) gain *= 2;
    if (ExpTypeIn(type, {0, 2}) && GetInt(1) == 170)
    {
        const int praise = GetMainPraiseIndex();
        if (praise == 52)
            copy.fFactor *= 1.5f;
        else if (praise == 53)
            copy.fFactor *= 2.0f;
        else if (praise == 54)
            copy.fFactor *= 3.0f;
    }
    if (m_nStimulationState == 2)
    {
        const float step = gFormulaParaSet.m_StimulationKillStep.GetValueA(static_cast<DWORD>(GetInt(188)));
        gain = ScaleExp(gain, 1.0f + step);
    }
    const int64_t result = CKVPerson::DoGetExp(gain, type, copy, levelUp, force);
    if (ExpTypeIn(type, {0, 1, 5}))
    {
        const std::vector<SHirelingInfo> hirelings = m_HirelingList;
        const int64_t share = ScaleExp(gain, sFormulaParamenter_HC_HireExpPara);
        for (const SHirelingInfo& info : hirelings)
            if (CKVPerson* hireling = CKVOperatorMng::GetPersonByCRID(static_cast<int>(info.dwCRID)))
                hireling->DoGetExp(share, type, copy, levelUp, force);
    }
    if (ExpTypeIn(type, {0, 1}) && killed && killed->CanBurstResentfulSpirit())
    {
        int value = static_cast<int>(static_cast<uint64_t>(result));
        if (GetRandActivityState() == 9) value = static_cast<int>(static_cast<unsigned>(value) * 2u);
        const int minute = MinuteOfDay();
        if (minute >= gFormulaParaSet.m_nSpiritBegin && minute < gFormulaParaSet.m_nSpiritEnd &&
            gFormulaParaSet.m_fSpiritDec != 1.0f)
            value = TruncToInt32(static_cast<double>(value) * gFormulaParaSet.m_fSpiritDec);
        if (type == PERSON_GET_EXP_KILL)
        {
            SinValue(static_cast<int>(static_cast<unsigned>(m_nSinValue) -
                                      static_cast<unsigned>(KVF_Attrib_ReducePlayerSinValue(value, 1))));
        }
        else
        {
            const CTeam* team = CTeamMng::m_pTeamMng ? CTeamMng::m_pTeamMng->GetTeamByMember(this) : nullptr;
            if (!team)
            {
                OutputError(0xE0010000, kExpSource, __LINE__,
                            "怨气值计算失败：原本认为(GlobalID:%d)是同队的队员杀死怪物的， "
                            "结果通过自己试图获得队伍的时候失败",
                            IDGlobal());
                return result;
            }
            const int members = static_cast<int>(team->GetMemberList().GetCount());
            SinValue(static_cast<int>(static_cast<unsigned>(m_nSinValue) -
                                      static_cast<unsigned>(KVF_Attrib_ReducePlayerSinValue(value, members))));
        }
        if (m_nSinValue <= 0) DoSinBurst(killed);
    }
    return result;
}

void CKVPlayer::DoSinBurst(CKVPerson* killed)
{
    const int level = GetInt(3);
    int coeff = TruncToInt32(KVF_Fight_Calc_PKExpCoeff(level));
    if (coeff <= 0)
    {
        OutputError(0xE0010000, kExpSource, __LINE__, "杀人经验值(%d)很奇怪啊", coeff);
        coeff = 100000;
    }
    int reset = KVF_Attrib_PlayerSinValueReset(coeff, 1);
    if (reset <= 0)
    {
        OutputError(0xE0010000, kExpSource, __LINE__, "冤气值(%d)计算有问题", reset);
        reset = 10000000;
    }
    SinValue(reset);
    if (!killed) return;
    const int row = g_NpcTable.FindLn(0, killed->GetInt(0));
    if (row < 0) return;
    int spiritBase = -1;
    g_NpcTable.Get(row, 96, spiritBase, -1);
    if (spiritBase < 0) return;
    const int spirit = spiritBase + (level - 1) / 10;
    if (g_NpcTable.FindLn(0, spirit) < 0) return;
    float x = 0.0f;
    float y = 0.0f;
    if (!CKVOperatorMng::GetPersonPos(killed->GetActorCRID(), x, y))
    {
        OutputError(0xE0010000, kExpSource, __LINE__, "试图得到被杀死怪物的坐标的时候失败, 具体就不多说了");
        return;
    }
    const StructCreatePara create{1, spirit};
    CKVObject* object =
        SetObjectInRoomEx(static_cast<DWORD>(GetInt(1)), kSpiritPrototype, x, y, 0.0f, 0.0f, -1, &create);
    if (!object) return;
    if (object->GetType() == KV_TYPE_PERSON)
    {
        NeedPersonKill(static_cast<CKVPerson*>(object), 0, nullptr, gFormulaParaSet.ResentfulSpiritMaxTime * 1000);
        const char16_t* text = Quillet_GetStringW(kSpiritTextID);
        std::u16string body = text ? text : u"";
        if (body.size() > kSpiritTextMax) body.resize(kSpiritTextMax);
        const int32_t count = static_cast<int32_t>(body.size()) + 1;
        std::vector<uint8_t> data(4 + 2 * static_cast<size_t>(count), 0);
        std::memcpy(data.data(), &count, 4);
        std::memcpy(data.data() + 4, body.data(), 2 * body.size());
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgSpiritText, 17, 5, 0xFFFF, data.data(),
                                           static_cast<WORD>(data.size()));
    }
    else
    {
        OutputError(0xE0010000, kExpSource, __LINE__, "怨灵的LGC中指定的不是NPC");
        FreeObject(object);
    }
}

void CKVPlayer::ProcessOfflineExp()
{
    for (int skill : {sFormulaParamenter_SSK_Rider, sFormulaParamenter_SSK_CompetitionTeamVip})
        AddStaticSkill(SStaticSkillState(skill, 0), nullptr);
    if (GetInt(209) != -1 || !IsCanUseOfflineItem()) return;
    const int64_t now = static_cast<int64_t>(plat::Time());
    const int64_t last = GetLastSaveFileTime() ? GetLastSaveFileTime() : now;
    const int64_t elapsed = now > last ? now - last : 0;
    const int seconds = static_cast<int>(std::min<int64_t>(elapsed / 3600, INT32_MAX / 3600) * 3600);
    double exp = KVF_Item_OffLineExp(static_cast<unsigned>(GetInt(3)), seconds);
    if (exp > 0.0)
    {
        bool used = false;
        float left = static_cast<float>(seconds);
        std::vector<ENUM_UI_PANEL> panels;
        GetItemPanelArray(-1, panels, 0);
        CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
        for (int panel : panels)
        {
            if (left <= 0.0f) break;
            CAutoPanel items = GetItemPanel(panel);
            if (static_cast<CKVChildren*>(items) == nullptr) continue;
            std::vector<int> ids;
            for (POSITION pos = items->GetHeadPosChild(); pos;) ids.push_back(items->GetNextChild(pos));
            for (int id : ids)
            {
                if (left <= 0.0f) break;
                CKVItem* item = CKVOperatorMng::GetItemByID(id);
                if (!item || !(item->GetInt(107) & 2)) continue;
                const SKVSubEffect* effect = nullptr;
                for (int slot = 0; slot < 32 && !effect; ++slot)
                {
                    const SKVSubEffect* held = item->GetItemEffect(slot);
                    if (held && held->nEffectType == kOfflineEffectKind) effect = held;
                }
                if (!effect) continue;
                const float use = std::min(left, static_cast<float>(item->GetInt(25)));
                exp *= 1.0 + (static_cast<double>(effect->fValue) - 1.0) * use / left;
                if (mng) mng->ReduceEquipWear(this, item, TruncToInt32(use), item->GetInt(108), 1);
                left -= use;
                used = true;
            }
        }
        if (used || GetInt(3) >= 50)
        {
            const StructDoGetExpPara offline{1.0f, seconds, 0};
            DoGetExp(TruncToInt64(exp), PERSON_GET_EXP_OFFLINE, offline, 1, 0);
        }
        SendPropChangeMsg(kPropExp, GetActorCRID());
    }
    if (m_pExtension) m_pExtension->dwFlags &= ~SPlayerExtension::FLAG_NO_OFFLINE_ITEMS;
}

void CKVPlayer::CaltPreFromNationBattle(CKVObject* killer)
{
    const int scene = GetInt(1);
    if ((scene != 170 && scene != 277) || GetHitPersonHPList().empty()) return;
    for (std::vector<int32_t>& list : m_NationBattle) list.clear();
    std::vector<CKVObject*> attackers;
    for (const SHitPersonHPData& record : GetHitPersonHPList())
    {
        if (record.byKind != SHitPersonHPData::KIND_PLAYER) continue;
        CKVPlayer* attacker = CKVOperatorMng::GetPlayerByGlobalID(static_cast<int>(record.dwID));
        if (!attacker || attacker->IsHaveKill()) continue;
        const float rate = GetHitPersonHPDataRate(attacker);
        const int64_t exp = KVF_Fight_Calc_Exp(attacker->GetInt(3), GetInt(3), GetFloat(33), rate);
        m_NationBattle[0].push_back(attacker->ID());
        m_NationBattle[1].push_back(static_cast<int32_t>(exp));
        attackers.push_back(attacker);
    }
    OnDeadGetExp(killer, attackers.data(), m_NationBattle[1].data(), static_cast<int>(attackers.size()), nullptr);
}

void CKVPlayer::CheckBirthSceneCanHit()
{
    if (GetInt(3) > gFormulaParaSet.MaxBattlePlayerLevelInBirthScene &&
        IsNewPlayerBirthScene(static_cast<DWORD>(GetInt(1))))
        m_bBirthSceneCanHit = IsCanBirthSceneHitLGC();
    else
        m_bBirthSceneCanHit = 1;
    SendPropChangeMsg(kPropBirthSceneHit, GetActorCRID());
}
