#pragma once
// CHuman: the battle unit with a human body. Only the class is here yet; the human unit's
// own code completes it.

#include "objects/battle/BattleUnit.h"

class CHuman : public CBattleUnit
{
public:
    CHuman() = default;
    ~CHuman() override;
    CHuman(const CHuman&) = delete;
    CHuman& operator=(const CHuman&) = delete;

    // --- header rules: human state 0 default, 1 climbing, 2 falling, 4 arising, 5 mounting,
    // 6 dismounting
    int GetHumanState() const { return m_nHumanState; }
    int IsDefaultHumanState() const { return m_nHumanState == 0 ? 1 : 0; }
    int IsClimbing() const { return m_nHumanState == 1 ? 1 : 0; }
    int IsFalling() const { return m_nHumanState == 2 ? 1 : 0; }
    int IsArising() const { return m_nHumanState == 4 ? 1 : 0; }
    int IsMounting() const { return m_nHumanState == 5 ? 1 : 0; }
    int IsDismounting() const { return m_nHumanState == 6 ? 1 : 0; }
    int HumanAction_Climbing_IsPaused() const { return m_bClimbingPaused; }
    // Climbing a ladder: start (climbing state, not paused), pause or go on, stop.
    void HumanAction_Climbing_Start(int, int)
    {
        m_nHumanState = 1;
        m_bClimbingPaused = 0;
    }
    void HumanAction_Climbing_Pause(int on) { m_bClimbingPaused = on ? 1 : 0; }
    void HumanAction_Climbing_Stop()
    {
        if (m_nHumanState == 1) m_nHumanState = 0;
        m_bClimbingPaused = 0;
    }
    int IsCanDoAttackHumanState() const
    {
        return m_nHumanState == 0 || (m_nHumanState == 1 && HumanAction_Climbing_IsPaused()) ? 1 : 0;
    }
    int IsCanBeAttacked() const override
    {
        return m_nHumanState != 2 && m_nHumanState != 4 && CBattleUnit::IsCanBeAttacked() ? 1 : 0;
    }

protected:
    int32_t m_nHumanState = 0;
    int32_t m_bClimbingPaused = 0;
};
