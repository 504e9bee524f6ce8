#pragma once
// The two lower bases of the player data: SKVObjBaseAttrib (identity values, the skill-state
// mask and getters that read the local player's scene object) and SOtherPlayerAttrib (values
// kept for other players too).

#include <cstdint>

#include "win32/types.h"

struct SKVObjBaseAttrib
{
    SKVObjBaseAttrib() { SKVObjBaseAttrib::Cleanup(); }
    SKVObjBaseAttrib(const SKVObjBaseAttrib& other) = default;
    SKVObjBaseAttrib& operator=(const SKVObjBaseAttrib& other) = default;
    virtual ~SKVObjBaseAttrib() = default;

    virtual void Cleanup();

    int32_t GetPro() const { return m_nPro; }
    void SetPro(int32_t v) { m_nPro = v; }
    uint64_t GetSkillStateMask() const { return m_qwSkillState; }
    void SetSkillStateMask(uint64_t v) { m_qwSkillState = v; }
    // 0 for a state above 63, else that bit of the mask.
    int IsHaveSkillState(DWORD state) const;

    // Live values of the local player's scene object; -1 without a checker or a player.
    int GetLevel() const;
    int GetNationID() const;
    int GetCountry() const { return GetNationID(); }
    int GetNameID() const;
    int GetPortraitID() const;
    float GetMaxHP() const;
    float GetMaxHP0() const;
    float GetHP() const;
    float GetMP() const;
    float GetMaxMP() const;
    float GetMaxMP0() const;
    int GetFactionID() const;
    int GetGlobleID() const;

    int32_t m_nValue0;
    int32_t m_nPro;
    int32_t m_nValue1[3];
    uint64_t m_qwSkillState;
};

struct SOtherPlayerAttrib : public SKVObjBaseAttrib
{
    static constexpr int BLOCK_SIZE = 68;

    SOtherPlayerAttrib() { SOtherPlayerAttrib::Cleanup(); }
    SOtherPlayerAttrib(const SOtherPlayerAttrib& other) = default;
    SOtherPlayerAttrib& operator=(const SOtherPlayerAttrib& other) = default;
    ~SOtherPlayerAttrib() override = default;

    void Cleanup() override;

    int32_t m_nOther[2];
    int32_t m_nOtherZero[2];
    uint8_t m_byBlock[BLOCK_SIZE];
};
