#pragma once
// The hireling's task AI and its five tasks: move, follow the hirer, attack, search for
// enemies and end the hireling some time after its hirer is gone. Clock ticks are
// GetTickCount64 milliseconds, compared by unsigned differences.

#include <cstdint>

#include "ai/TaskAI.h"
#include "win32/types.h"

class CHireling;

enum EHirelingTaskType
{
    HTT_MOVE = 0,
    HTT_FOLLOW = 1,
    HTT_ATTACK = 2,
    HTT_SEARCH_ENEMY = 3,
    HTT_SUICIDE = 4,
};

class CHirelingAI : public tai::CTaskAI
{
public:
    static constexpr uint64_t kFollowInterval = 1000;
    static constexpr uint64_t kSuicideTimeout = 600000;

    CHirelingAI() = default;
    ~CHirelingAI() override = default;

    // A suicide task once the hirer is gone, else a follow task; a search task in attack mode 0.
    void OnIdle() override;

    void AttachHireling(CHireling* hireling) { m_pHireling = hireling; }
    CHireling* GetHireling() const { return m_pHireling; }
    void SetFollowHirer(bool follow) { m_bFollowHirer = follow; }
    bool GetFollowHirer() const { return m_bFollowHirer; }
    int GetAttackMode() const { return m_nAttackMode; }
    void SetAttackMode(int mode) { m_nAttackMode = mode; }

protected:
    CHireling* m_pHireling = nullptr;
    bool m_bFollowHirer = true;
    bool m_bSpare = false;
    int m_nAttackMode = 1;
};

// The base of the hireling's tasks: their unit is the owning AI's hireling.
class CHirelingTask : public tai::CTaskBase
{
public:
    using tai::CTaskBase::CTaskBase;

protected:
    CHirelingAI* GetAI() const;
    CHireling* GetHireling() const;
    // Command 112 to (x, z); true when the unit accepts it.
    bool OrderMove(float x, float z) const;
};

class CHirelingTask_Move : public CHirelingTask
{
public:
    CHirelingTask_Move() : CHirelingTask(HTT_MOVE, 1) {}
    bool Execute() override;
    void Update() override;
    bool IsSame(const tai::CTaskBase* other) const override;

    void SetDestX(float x) { m_fDestX = x; }
    void SetDestZ(float z) { m_fDestZ = z; }
    float GetDestX() const { return m_fDestX; }
    float GetDestZ() const { return m_fDestZ; }

protected:
    float m_fDestX = 0.0f;
    float m_fDestZ = 0.0f;
};

class CHirelingTask_Follow : public CHirelingTask
{
public:
    CHirelingTask_Follow() : CHirelingTask(HTT_FOLLOW, kFlagPersistent) {}
    bool Execute() override;
    void Update() override;
    bool IsSame(const tai::CTaskBase* other) const override;

    void SetHirerCRID(DWORD crid) { m_dwHirerCRID = crid; }
    DWORD GetHirerCRID() const { return m_dwHirerCRID; }
    void SetInterval(uint64_t ticks) { m_qwInterval = ticks; }

protected:
    DWORD m_dwHirerCRID = 0xFFFFFFFFu;
    float m_fHirerX = -1.0f;
    float m_fHirerZ = -1.0f;
    uint64_t m_qwLastOrder = 0;
    uint64_t m_qwInterval = CHirelingAI::kFollowInterval;
};

class CHirelingTask_Attack : public CHirelingTask
{
public:
    CHirelingTask_Attack() : CHirelingTask(HTT_ATTACK, 1) {}
    bool Execute() override;
    void Update() override;
    bool IsSame(const tai::CTaskBase* other) const override;

    void SetDestCRID(DWORD crid) { m_dwDestCRID = crid; }
    DWORD GetDestCRID() const { return m_dwDestCRID; }

protected:
    DWORD m_dwDestCRID = 0xFFFFFFFFu;
};

class CHirelingTask_SearchEnemy : public CHirelingTask
{
public:
    CHirelingTask_SearchEnemy() : CHirelingTask(HTT_SEARCH_ENEMY, 1) {}
    bool Execute() override;
    void Update() override;
    bool IsSame(const tai::CTaskBase* other) const override;
};

class CHirelingTask_Suicide : public CHirelingTask
{
public:
    CHirelingTask_Suicide() : CHirelingTask(HTT_SUICIDE, kFlagPersistent) {}
    bool Execute() override;
    void Update() override;
    bool IsSame(const tai::CTaskBase* other) const override;

    void SetTimeout(uint64_t ticks) { m_qwTimeout = ticks; }

protected:
    uint64_t m_qwStart = 0;
    uint64_t m_qwTimeout = CHirelingAI::kSuicideTimeout;
    // The kill is queued once: a second one would repeat the death handling.
    bool m_bKillQueued = false;
};
