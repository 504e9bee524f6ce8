#pragma once
// CRefugee: a human (type 1154) that walks between random points of its travel area and idles
// there. CHumanNPC: a refugee with a brain (type 1156) that obeys only move commands and can
// hold still for a while.

#include <cstdint>

#include "objects/battle/Human.h"

enum ENUM_REFUGEE_STATUS : int32_t
{
    REFUGEE_STATUS_WALKING = 1,
    REFUGEE_STATUS_IDLING = 2,
    REFUGEE_STATUS_HOLDING = 3,
};

class CRefugee : public CHuman
{
public:
    static constexpr uint32_t kRecordVersion = 1;
    static constexpr float kArriveDistSq = 9.0f;
    static constexpr float kIdleTime = 3.0f;

    CRefugee() { m_nObjType = 1154; }
    ~CRefugee() override = default;
    CRefugee(const CRefugee&) = delete;
    CRefugee& operator=(const CRefugee&) = delete;

    // The human's record, then version 1, the target, the status and the idle timer.
    void Serialize(CBXArchive& ar) override;
    // The battle unit's attributes, then "AreaID".
    int SaveAttribs(const char* file) override;
    int LoadAttribs(const char* file) override;
    HRESULT LogicFrame() override;
    ENUM_JAMPUSH_LEVEL GetJampushLevel() const override { return static_cast<ENUM_JAMPUSH_LEVEL>(0); }

    ENUM_REFUGEE_STATUS GetRefugeeStatus() const { return m_eRefugeeStatus; }
    void SetRefugeeStatus(ENUM_REFUGEE_STATUS status) { m_eRefugeeStatus = status; }
    int GetAreaID() const { return m_nAreaID; }
    void SetAreaID(int id) { m_nAreaID = id; }
    float GetTargetX() const { return m_fTargetX; }
    float GetTargetY() const { return m_fTargetY; }
    void SetTarget(float x, float y)
    {
        m_fTargetX = x;
        m_fTargetY = y;
    }
    float GetIdleTimer() const { return m_fIdleTimer; }

    // A random point of the travel area becomes the target when the scene has the area; then a
    // move to the target in every case.
    void GotoNextPoint(int unused);

protected:
    // One idle step at the target: a random idle animation or a short random walk.
    void IdleStep();

    int32_t m_nAreaID = 0;
    float m_fTargetX = 0.0f;
    float m_fTargetY = 0.0f;
    ENUM_REFUGEE_STATUS m_eRefugeeStatus = REFUGEE_STATUS_WALKING;
    float m_fIdleTimer = 0.0f;
};

class CHumanNPC : public CRefugee
{
public:
    static constexpr DWORD kCmdMove = 112;

    CHumanNPC() { m_nObjType = 1156; }
    ~CHumanNPC() override = default;
    CHumanNPC(const CHumanNPC&) = delete;
    CHumanNPC& operator=(const CHumanNPC&) = delete;

    // Only a living unit's move command goes through; 0 always.
    HRESULT ReceiveCmd(SGameCommand& cmd) override;
    HRESULT Build() override { return CBattleUnit::Build(); }
    // The refugee's record, then version 1 and the hold timer.
    void Serialize(CBXArchive& ar) override;
    HRESULT LogicFrame() override;
    // The battle unit's handler, then the brain.
    void OnKvObjectAttached() override;

    float GetHoldTimer() const { return m_fHoldTimer; }
    void SetHoldTimer(float seconds) { m_fHoldTimer = seconds; }

protected:
    float m_fHoldTimer = 0.0f;
};
