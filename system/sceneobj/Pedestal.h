#pragma once
// Movement parameters of a moving object: two speeds, a turn speed (below 0: turns
// instantly) and the move-mode bits.

#include <cstdint>

class CArchive;
class CKVObject;

struct SPedestal
{
    static constexpr uint32_t kVersion = 0;

    float m_fSpeed0 = 2.0f;
    float m_fSpeed1 = 2.0f;
    float m_fTurnSpeed = -1.0f;
    uint8_t m_byMoveMode = 1;

    // Speed 0 for which 0, else speed 1.
    float GetSpeed(int which) const { return which == 0 ? m_fSpeed0 : m_fSpeed1; }
    int IsTurnInstantly() const { return m_fTurnSpeed < 0.0f ? 1 : 0; }
    // 1 << n for n from 0 to 3, else 0.
    void SetMoveModeByEnumMoveMode(int n) { m_byMoveMode = n >= 0 && n < 4 ? static_cast<uint8_t>(1u << n) : 0; }
    // Speeds from attributes 46 and 11, move mode from 45, turn speed from 47, through the
    // speed formulas. A null object changes nothing.
    void InitFromKvObject(CKVObject* object);
    // Version 0, speed 1, speed 0, turn speed, move mode; reading skips the version.
    void Serialize(CArchive& ar);
};
