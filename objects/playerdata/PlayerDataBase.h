#pragma once
// CPlayerDataBase: the local player's own values. Only the values that the moving objects' and
// the battle units' properties set are here yet; the player data's own code completes the class.

#include <cstdint>

class CPlayerDataBase
{
public:
    CPlayerDataBase() = default;
    virtual ~CPlayerDataBase() = default;
    CPlayerDataBase(const CPlayerDataBase&) = delete;
    CPlayerDataBase& operator=(const CPlayerDataBase&) = delete;

    void SetStamina(float v) { m_fStamina = v; }
    void SetStaminaMax(float v) { m_fStaminaMax = v; }
    void SetStaminaMax0(float v) { m_fStaminaMax0 = v; }
    void SetHunger(float v) { m_fHunger = v; }
    float GetStamina() const { return m_fStamina; }
    float GetStaminaMax() const { return m_fStaminaMax; }
    float GetStaminaMax0() const { return m_fStaminaMax0; }
    float GetHunger() const { return m_fHunger; }
    // Combat values of the battle units' properties ("prestige": the second leading value of
    // the attributes also kept for other players).
    void SetPrestigeValue(int32_t v) { m_nPrestigeValue = v; }
    int32_t GetPrestigeValue() const { return m_nPrestigeValue; }
    void SetLuck(int32_t v) { m_nLuck = v; }
    int32_t GetLuck() const { return m_nLuck; }
    void SetLuck0(int32_t v) { m_nLuck0 = v; }
    int32_t GetLuck0() const { return m_nLuck0; }
    void SetPatk(float v) { m_fPatk = v; }
    float GetPatk() const { return m_fPatk; }
    void SetPatk0(float v) { m_fPatk0 = v; }
    float GetPatk0() const { return m_fPatk0; }
    void SetPdef(float v) { m_fPdef = v; }
    float GetPdef() const { return m_fPdef; }
    void SetPdef0(float v) { m_fPdef0 = v; }
    float GetPdef0() const { return m_fPdef0; }
    void SetMatk(float v) { m_fMatk = v; }
    float GetMatk() const { return m_fMatk; }
    void SetMatk0(float v) { m_fMatk0 = v; }
    float GetMatk0() const { return m_fMatk0; }
    void SetMdef(float v) { m_fMdef = v; }
    float GetMdef() const { return m_fMdef; }
    void SetMdef0(float v) { m_fMdef0 = v; }
    float GetMdef0() const { return m_fMdef0; }
    void SetRateHit(int32_t v) { m_nRateHit = v; }
    int32_t GetRateHit() const { return m_nRateHit; }
    void SetRateHit0(int32_t v) { m_nRateHit0 = v; }
    int32_t GetRateHit0() const { return m_nRateHit0; }
    void SetRateDog(int32_t v) { m_nRateDog = v; }
    int32_t GetRateDog() const { return m_nRateDog; }
    void SetRateDog0(int32_t v) { m_nRateDog0 = v; }
    int32_t GetRateDog0() const { return m_nRateDog0; }
    void SetAmag(float v) { m_fAmag = v; }
    float GetAmag() const { return m_fAmag; }
    void SetAmag0(float v) { m_fAmag0 = v; }
    float GetAmag0() const { return m_fAmag0; }
    void SetGbhCus(float v) { m_fGbhCus = v; }
    float GetGbhCus() const { return m_fGbhCus; }
    void SetGbhCus0(float v) { m_fGbhCus0 = v; }
    float GetGbhCus0() const { return m_fGbhCus0; }
    void SetRateStn(int32_t v) { m_nRateStn = v; }
    int32_t GetRateStn() const { return m_nRateStn; }
    void SetRateStn0(int32_t v) { m_nRateStn0 = v; }
    int32_t GetRateStn0() const { return m_nRateStn0; }
    void SetRateFrz(int32_t v) { m_nRateFrz = v; }
    int32_t GetRateFrz() const { return m_nRateFrz; }
    void SetRateFrz0(int32_t v) { m_nRateFrz0 = v; }
    int32_t GetRateFrz0() const { return m_nRateFrz0; }
    void SetRatePsn(int32_t v) { m_nRatePsn = v; }
    int32_t GetRatePsn() const { return m_nRatePsn; }
    void SetRatePsn0(int32_t v) { m_nRatePsn0 = v; }
    int32_t GetRatePsn0() const { return m_nRatePsn0; }
    void SetAntiStn(int32_t v) { m_nAntiStn = v; }
    int32_t GetAntiStn() const { return m_nAntiStn; }
    void SetAntiStn0(int32_t v) { m_nAntiStn0 = v; }
    int32_t GetAntiStn0() const { return m_nAntiStn0; }
    void SetAntiFrz(int32_t v) { m_nAntiFrz = v; }
    int32_t GetAntiFrz() const { return m_nAntiFrz; }
    void SetAntiFrz0(int32_t v) { m_nAntiFrz0 = v; }
    int32_t GetAntiFrz0() const { return m_nAntiFrz0; }
    void SetAntiPsn(int32_t v) { m_nAntiPsn = v; }
    int32_t GetAntiPsn() const { return m_nAntiPsn; }
    void SetAntiPsn0(int32_t v) { m_nAntiPsn0 = v; }
    int32_t GetAntiPsn0() const { return m_nAntiPsn0; }
    void SetIntensStn0(int32_t v) { m_nIntensStn0 = v; }
    int32_t GetIntensStn0() const { return m_nIntensStn0; }
    void SetIntensFrz0(int32_t v) { m_nIntensFrz0 = v; }
    int32_t GetIntensFrz0() const { return m_nIntensFrz0; }
    void SetIntensPsn0(int32_t v) { m_nIntensPsn0 = v; }
    int32_t GetIntensPsn0() const { return m_nIntensPsn0; }
    void SetAttack(float v) { m_fAttack = v; }
    float GetAttack() const { return m_fAttack; }
    void SetDefense(float v) { m_fDefense = v; }
    float GetDefense() const { return m_fDefense; }
    void SetPower(float v) { m_fPower = v; }
    float GetPower() const { return m_fPower; }

protected:
    float m_fStamina = 0.0f;
    float m_fStaminaMax = 0.0f;
    float m_fStaminaMax0 = 0.0f;
    float m_fHunger = 0.0f;
    int32_t m_nPrestigeValue = 0;
    int32_t m_nLuck = 0;
    int32_t m_nLuck0 = 0;
    float m_fPatk = 0.0f;
    float m_fPatk0 = 0.0f;
    float m_fPdef = 0.0f;
    float m_fPdef0 = 0.0f;
    float m_fMatk = 0.0f;
    float m_fMatk0 = 0.0f;
    float m_fMdef = 0.0f;
    float m_fMdef0 = 0.0f;
    int32_t m_nRateHit = 0;
    int32_t m_nRateHit0 = 0;
    int32_t m_nRateDog = 0;
    int32_t m_nRateDog0 = 0;
    float m_fAmag = 0.0f;
    float m_fAmag0 = 0.0f;
    float m_fGbhCus = 0.0f;
    float m_fGbhCus0 = 0.0f;
    int32_t m_nRateStn = 0;
    int32_t m_nRateStn0 = 0;
    int32_t m_nRateFrz = 0;
    int32_t m_nRateFrz0 = 0;
    int32_t m_nRatePsn = 0;
    int32_t m_nRatePsn0 = 0;
    int32_t m_nAntiStn = 0;
    int32_t m_nAntiStn0 = 0;
    int32_t m_nAntiFrz = 0;
    int32_t m_nAntiFrz0 = 0;
    int32_t m_nAntiPsn = 0;
    int32_t m_nAntiPsn0 = 0;
    int32_t m_nIntensStn0 = 0;
    int32_t m_nIntensFrz0 = 0;
    int32_t m_nIntensPsn0 = 0;
    float m_fAttack = 0.0f;
    float m_fDefense = 0.0f;
    float m_fPower = 0.0f;
};
