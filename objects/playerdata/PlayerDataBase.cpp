#include "objects/playerdata/PlayerDataBase.h"

#include "objects/battle/Soldier.h"
#include "system/input/Checker.h"

CPlayerDataBase* CPlayerDataBase::s_pPlayerDataBase = nullptr;

CPlayerDataBase::CPlayerDataBase()
{
    if (!s_pPlayerDataBase) s_pPlayerDataBase = this;
    for (int32_t& value : m_EquipNeedAttChange.nValue) value = 0;
    m_EquipNeedAttChange.fFactor = 1.0f;
    CPlayerDataBase::Cleanup();
}

CPlayerDataBase::~CPlayerDataBase()
{
    // A pointer to a destroyed object is never left behind.
    if (s_pPlayerDataBase == this) s_pPlayerDataBase = nullptr;
}

void CPlayerDataBase::Cleanup()
{
    SOtherPlayerAttrib::Cleanup();
    m_qwExp = m_qwDebtExp = 0;
    m_fStamina = m_fStaminaMax = m_fStaminaMax0 = m_fHunger = 0.0f;
    m_nLuck = m_nLuck0 = 0;
    m_fPatk = m_fPatk0 = m_fPdef = m_fPdef0 = m_fMatk = m_fMatk0 = m_fMdef = m_fMdef0 = 0.0f;
    m_nRateHit = m_nRateHit0 = m_nRateDog = m_nRateDog0 = 0;
    m_fAmag = m_fAmag0 = m_fGbhCus = m_fGbhCus0 = 0.0f;
    m_nFightState = m_nFightState0 = 0;
    m_nRateStn = m_nRateStn0 = m_nRateFrz = m_nRateFrz0 = m_nRatePsn = m_nRatePsn0 = 0;
    m_nAntiStn = m_nAntiStn0 = m_nAntiFrz = m_nAntiFrz0 = m_nAntiPsn = m_nAntiPsn0 = 0;
    m_nIntensStn0 = m_nIntensFrz0 = m_nIntensPsn0 = 0;
    m_nStr = m_nStr0 = m_nWisdom = m_nWisdom0 = m_nDex = m_nDex0 = m_nCon = m_nCon0 = 0;
    m_nSex = m_nRace = m_nKind = 0;
    m_dwAttribPoint = m_dwSkillPoint = 0;
    m_nCanWashSkillPoint = 0;
    m_dwMoney = m_dwDepotMoney = m_dwMoneyPoint = m_dwMoneyScore = 0;
    m_dwEquip = 1;
    m_dwReliveSceneID = 0xFFFFFFFFu;
    m_fReliveX = m_fReliveZ = 0.0f;
    m_nRelivePtNew = 0;
    m_fAttack = m_fDefense = m_fPower = 0.0f;
    for (int32_t& value : m_EquipNeedAttChange.nValue) value = 0;
    m_EquipNeedAttChange.fFactor = 1.0f;
}

void CPlayerDataBase::SetEquipNeedAttChange(const SEquipNeedAttChange* change)
{
    if (change) m_EquipNeedAttChange = *change;
}

int CPlayerDataBase::GetStudyAbility() const
{
    CChecker* checker = CChecker::GetChecker();
    CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    if (!player) return -1;
    const int level = static_cast<int>(player->GetLevel());
    const auto* soldier = dynamic_cast<const CSoldier*>(player);
    const int bonus = soldier && soldier->GetProLevel() == 1 ? level / 5 + 4 : 0;
    return static_cast<int>(static_cast<int64_t>(level) + bonus - static_cast<int64_t>(m_dwSkillPoint));
}
