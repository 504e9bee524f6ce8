#pragma once
// CClientStall: one player stall as the client knows it: its sign and description, its
// owner's unit and how long it still stays open. The owner's name plate shows the sign.

#include <cstdint>

#include "win32/types.h"

class CClientStall
{
public:
    static constexpr int SIGN_LEN = 32;
    static constexpr int BRIEF_LEN = 120;

    // Also installs the stall table's owner lookup in the scene library's stall manager.
    CClientStall();

    // Counts the remaining time down by a frame's time, not below 0.
    void LogicFrame(float frameTime);
    // Counts the remaining time down by the game-clock time since the last update.
    void UpdateTime();
    void SetTime(float seconds);
    float GetTime() const { return m_fRemainTime; }

    // The owner unit's name; null when the unit does not exist.
    const char16_t* GetOwnerName() const;
    int32_t GetOwner() const { return m_nOwner; }
    // Takes the sign off the present owner's plate, then stores the new owner.
    void SetOwner(int32_t owner);
    // Copies the non-null texts (bounded, terminated) and shows the sign on the owner's plate.
    void SetNameAndBrief(const char16_t* sign, const char16_t* brief);
    const char16_t* GetName() const { return m_szSign; }
    const char16_t* GetBrief() const { return m_szBrief; }
    int32_t GetBillboardIndex() const { return m_nBillboard; }

private:
    // The owner's name-plate index, refreshed from its unit; -1 without one.
    int32_t RefreshBillboardIndex();

    char16_t m_szSign[SIGN_LEN] = {};
    char16_t m_szBrief[BRIEF_LEN] = {};
    float m_fRemainTime = 0.0f;
    int32_t m_nOwner = -1;
    int32_t m_nBillboard = -1;
    float m_fLastUpdateTime = -1.0f;
};
