#pragma once
// CPlayerDataBase: the local player's own values as the server last reported them:
// experience, vital and combat values with their bases, attribute and skill points, money,
// the relive point and the weapon set. The "P" properties and the player init message write
// the fields as they arrive.

#include <cstdint>

#include "objects/playerdata/KVObjBaseAttrib.h"
#include "rules/records/CombatRecords.h"

// A value with a getter and a setter of the same name.
#define KV_PDB_VALUE(type, name, member) \
    type Get##name() const               \
    {                                    \
        return member;                   \
    }                                    \
    void Set##name(type v)               \
    {                                    \
        member = v;                      \
    }

class CPlayerDataBase : public SOtherPlayerAttrib
{
public:
    CPlayerDataBase();
    ~CPlayerDataBase() override;
    CPlayerDataBase(const CPlayerDataBase&) = delete;
    CPlayerDataBase& operator=(const CPlayerDataBase&) = delete;

    // Every value to 0 but: weapon set 1, relive scene -1, the seventh equipment change 1.0;
    // the wash values are kept.
    void Cleanup() override;

    static CPlayerDataBase* s_pPlayerDataBase;

    // The second leading value of the attributes also kept for other players (property 41).
    void SetPrestigeValue(int32_t v) { m_nOther[1] = v; }
    int32_t GetPrestigeValue() const { return m_nOther[1]; }

    KV_PDB_VALUE(uint64_t, Exp, m_qwExp)
    KV_PDB_VALUE(uint64_t, DebtExp, m_qwDebtExp)
    KV_PDB_VALUE(float, Stamina, m_fStamina)
    KV_PDB_VALUE(float, StaminaMax, m_fStaminaMax)
    KV_PDB_VALUE(float, StaminaMax0, m_fStaminaMax0)
    KV_PDB_VALUE(float, Hunger, m_fHunger)
    KV_PDB_VALUE(int32_t, Luck, m_nLuck)
    KV_PDB_VALUE(int32_t, Luck0, m_nLuck0)
    KV_PDB_VALUE(float, Patk, m_fPatk)
    KV_PDB_VALUE(float, Patk0, m_fPatk0)
    KV_PDB_VALUE(float, Pdef, m_fPdef)
    KV_PDB_VALUE(float, Pdef0, m_fPdef0)
    KV_PDB_VALUE(float, Matk, m_fMatk)
    KV_PDB_VALUE(float, Matk0, m_fMatk0)
    KV_PDB_VALUE(float, Mdef, m_fMdef)
    KV_PDB_VALUE(float, Mdef0, m_fMdef0)
    KV_PDB_VALUE(int32_t, RateHit, m_nRateHit)
    KV_PDB_VALUE(int32_t, RateHit0, m_nRateHit0)
    KV_PDB_VALUE(int32_t, RateDog, m_nRateDog)
    KV_PDB_VALUE(int32_t, RateDog0, m_nRateDog0)
    KV_PDB_VALUE(float, Amag, m_fAmag)
    KV_PDB_VALUE(float, Amag0, m_fAmag0)
    KV_PDB_VALUE(float, GbhCus, m_fGbhCus)
    KV_PDB_VALUE(float, GbhCus0, m_fGbhCus0)
    int32_t IsFightState() const { return m_nFightState; }
    int32_t IsFightState0() const { return m_nFightState0; }
    KV_PDB_VALUE(int32_t, RateStn, m_nRateStn)
    KV_PDB_VALUE(int32_t, RateStn0, m_nRateStn0)
    KV_PDB_VALUE(int32_t, RateFrz, m_nRateFrz)
    KV_PDB_VALUE(int32_t, RateFrz0, m_nRateFrz0)
    KV_PDB_VALUE(int32_t, RatePsn, m_nRatePsn)
    KV_PDB_VALUE(int32_t, RatePsn0, m_nRatePsn0)
    KV_PDB_VALUE(int32_t, AntiStn, m_nAntiStn)
    KV_PDB_VALUE(int32_t, AntiStn0, m_nAntiStn0)
    KV_PDB_VALUE(int32_t, AntiFrz, m_nAntiFrz)
    KV_PDB_VALUE(int32_t, AntiFrz0, m_nAntiFrz0)
    KV_PDB_VALUE(int32_t, AntiPsn, m_nAntiPsn)
    KV_PDB_VALUE(int32_t, AntiPsn0, m_nAntiPsn0)
    KV_PDB_VALUE(int32_t, IntensStn0, m_nIntensStn0)
    KV_PDB_VALUE(int32_t, IntensFrz0, m_nIntensFrz0)
    KV_PDB_VALUE(int32_t, IntensPsn0, m_nIntensPsn0)
    KV_PDB_VALUE(int32_t, Str, m_nStr)
    KV_PDB_VALUE(int32_t, Str0, m_nStr0)
    KV_PDB_VALUE(int32_t, Wisdom, m_nWisdom)
    KV_PDB_VALUE(int32_t, Wisdom0, m_nWisdom0)
    KV_PDB_VALUE(int32_t, Dex, m_nDex)
    KV_PDB_VALUE(int32_t, Dex0, m_nDex0)
    KV_PDB_VALUE(int32_t, Con, m_nCon)
    KV_PDB_VALUE(int32_t, Con0, m_nCon0)
    KV_PDB_VALUE(int32_t, StrWash, m_nStrWash)
    KV_PDB_VALUE(int32_t, WisdomWash, m_nWisdomWash)
    KV_PDB_VALUE(int32_t, DexWash, m_nDexWash)
    KV_PDB_VALUE(int32_t, ConWash, m_nConWash)
    KV_PDB_VALUE(int32_t, Sex, m_nSex)
    KV_PDB_VALUE(int32_t, Race, m_nRace)
    KV_PDB_VALUE(int32_t, Kind, m_nKind)
    KV_PDB_VALUE(uint32_t, AttribPoint, m_dwAttribPoint)
    KV_PDB_VALUE(uint32_t, SkillPoint, m_dwSkillPoint)
    KV_PDB_VALUE(uint32_t, SkillPointWash, m_dwSkillPointWash)
    int32_t IsCanWashSkillPoint() const { return m_nCanWashSkillPoint; }
    void SetCanWashSkillPoint(int32_t v) { m_nCanWashSkillPoint = v; }
    KV_PDB_VALUE(uint32_t, Money, m_dwMoney)
    KV_PDB_VALUE(uint32_t, DepotMoney, m_dwDepotMoney)
    KV_PDB_VALUE(uint32_t, MoneyPoint, m_dwMoneyPoint)
    KV_PDB_VALUE(uint32_t, MoneyScore, m_dwMoneyScore)
    KV_PDB_VALUE(uint32_t, Equip, m_dwEquip)
    KV_PDB_VALUE(uint32_t, ReliveSceneID, m_dwReliveSceneID)
    float GetReliveMuPosX() const { return m_fReliveX; }
    float GetReliveMuPosY() const { return m_fReliveZ; }
    void SetReliveMuPos(float x, float z)
    {
        m_fReliveX = x;
        m_fReliveZ = z;
    }
    int32_t IsRelivePtNew() const { return m_nRelivePtNew; }
    void SetRelevePtNew() { m_nRelivePtNew = 1; }
    void SetRelivePtOld() { m_nRelivePtNew = 0; }
    KV_PDB_VALUE(float, Attack, m_fAttack)
    KV_PDB_VALUE(float, Defense, m_fDefense)
    KV_PDB_VALUE(float, Power, m_fPower)
    SEquipNeedAttChange* GetEquipNeedAttChange() { return &m_EquipNeedAttChange; }
    const SEquipNeedAttChange* GetEquipNeedAttChange() const { return &m_EquipNeedAttChange; }
    // Copies all seven values; null changes nothing.
    void SetEquipNeedAttChange(const SEquipNeedAttChange* change);
    // Level + bonus - skill points, the bonus level / 5 + 4 at profession level 1; -1 without
    // a local player.
    int GetStudyAbility() const;

    // The fields, in order; the "P" properties copy into them as they arrive.
    uint64_t m_qwExp;
    uint64_t m_qwDebtExp;
    float m_fStamina;
    float m_fStaminaMax;
    float m_fStaminaMax0;
    float m_fHunger;
    int32_t m_nLuck;
    int32_t m_nLuck0;
    float m_fPatk;
    float m_fPatk0;
    float m_fPdef;
    float m_fPdef0;
    float m_fMatk;
    float m_fMatk0;
    float m_fMdef;
    float m_fMdef0;
    int32_t m_nRateHit;
    int32_t m_nRateHit0;
    int32_t m_nRateDog;
    int32_t m_nRateDog0;
    float m_fAmag;
    float m_fAmag0;
    float m_fGbhCus;
    float m_fGbhCus0;
    int32_t m_nFightState;
    int32_t m_nFightState0;
    int32_t m_nRateStn;
    int32_t m_nRateStn0;
    int32_t m_nRateFrz;
    int32_t m_nRateFrz0;
    int32_t m_nRatePsn;
    int32_t m_nRatePsn0;
    int32_t m_nAntiStn;
    int32_t m_nAntiStn0;
    int32_t m_nAntiFrz;
    int32_t m_nAntiFrz0;
    int32_t m_nAntiPsn;
    int32_t m_nAntiPsn0;
    int32_t m_nIntensStn0;
    int32_t m_nIntensFrz0;
    int32_t m_nIntensPsn0;
    int32_t m_nStr;
    int32_t m_nStr0;
    int32_t m_nWisdom;
    int32_t m_nWisdom0;
    int32_t m_nDex;
    int32_t m_nDex0;
    int32_t m_nCon;
    int32_t m_nCon0;
    int32_t m_nStrWash = 0;
    int32_t m_nWisdomWash = 0;
    int32_t m_nDexWash = 0;
    int32_t m_nConWash = 0;
    int32_t m_nSex;
    int32_t m_nRace;
    int32_t m_nKind;
    uint32_t m_dwAttribPoint;
    uint32_t m_dwSkillPoint;
    uint32_t m_dwSkillPointWash = 0;
    int32_t m_nCanWashSkillPoint = 0;
    uint32_t m_dwMoney;
    uint32_t m_dwDepotMoney;
    uint32_t m_dwMoneyPoint;
    uint32_t m_dwMoneyScore;
    uint32_t m_dwEquip;
    uint32_t m_dwReliveSceneID;
    float m_fReliveX;
    float m_fReliveZ;
    int32_t m_nRelivePtNew;
    float m_fAttack;
    float m_fDefense;
    float m_fPower;
    SEquipNeedAttChange m_EquipNeedAttChange;
};

#undef KV_PDB_VALUE
