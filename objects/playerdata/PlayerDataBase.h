#pragma once
// CPlayerDataBase: the local player's own values. Only the stamina and hunger values that the
// moving objects' properties set are here yet; the player data's own code completes the class.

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

protected:
    float m_fStamina = 0.0f;
    float m_fStaminaMax = 0.0f;
    float m_fStaminaMax0 = 0.0f;
    float m_fHunger = 0.0f;
};
