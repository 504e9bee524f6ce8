#pragma once
// The action-sequence expositor: turns an attack sequence (or a single action) into what
// happens over time while it plays. A logic clock drives movement, turning and bullets; a
// display clock drives what is seen and heard (sounds, trails, effects, the current action;
// nothing of it in the server run mode). The base walks the timelines and calls the virtual
// hooks; the battle units' expositor implements them.
//
// Each logic step applies the covered fraction of every move frame it overlaps, so that a
// whole run applies every move frame exactly once.

#include <cstdint>

#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CActionDataItem;
class CActionDataLib;
class CActionSegmentLib;
class CAttackSequence;
struct SActionSegment;
struct SActionSegmentInfo;
struct SAttackBullet;
struct SGraphicEffect;

class CASExpositorBase
{
public:
    // Explained kinds.
    static constexpr long kKindNone = -1;
    static constexpr long kKindSequence = 0;
    static constexpr long kKindAction = 2;

    CASExpositorBase() = default;
    CASExpositorBase(const CASExpositorBase&) = delete;
    CASExpositorBase& operator=(const CASExpositorBase&) = delete;

    // One step of the clock in use (bLogic: the logic clock, else the display clock).
    virtual void UpdateData(int bLogic);
    // The position test of a proposed step; the base accepts it as proposed.
    virtual int IsCanPosAdd(int, float, float, float*, float*) { return 1; }
    virtual HRESULT InsertTressEffect(const SGraphicEffect*, float) { return 0; }
    virtual HRESULT CreateAttackBullet(const SAttackBullet*, float) { return 0; }
    virtual HRESULT PlayActionSeqmentSound(int, int) { return 0; }
    virtual HRESULT PlaySoundA(DWORD, float) { return 0; }
    virtual HRESULT CreateTrail(const SActionSegmentInfo*, float) { return 0; }
    virtual ~CASExpositorBase() = default;
    virtual HRESULT Build(CActionSegmentLib* segments, CActionDataLib* actions);
    virtual void Release();
    virtual HRESULT Explain(CAttackSequence* sequence, int profession, int weaponState, float destX, float destZ,
                            float speedFactor);
    virtual HRESULT ExplainActionSegment() { return E_FAIL; }
    virtual HRESULT ExplainAction(CActionDataItem* action, float destX, float destZ, float);
    virtual void Reset();
    virtual HRESULT Run(float dt);
    // Replays the run from 0 to t in one step.
    virtual HRESULT SetRunTime(float t);
    virtual HRESULT SetCurrentFrame(DWORD) { return 0; }
    virtual HRESULT LogicFrame(float dt);
    virtual HRESULT FrameMove(float dt);

    // The info at a time of the explained sequence (null for a single action), with its
    // start time and index.
    const SActionSegmentInfo* GetActionSegmentInfo(float time, float* startTime, DWORD* index) const;
    // The action, frame and start time of the info after the one at `time`.
    HRESULT GetNextFrameInfo(float time, DWORD* nextActionID, DWORD* nextFrame, float* nextStartTime) const;
    // Only for a sequence whose attack data moves in mode 2.
    void SetDestPos(float x, float z);

    const D3DXVECTOR3* GetDisplacement() const { return &m_vStepDisplacement; }
    void SetDisplacement(const D3DXVECTOR3* v)
    {
        if (v) m_vStepDisplacement = *v;
    }
    void ResetDisplacement() { m_vStepDisplacement = D3DXVECTOR3(0, 0, 0); }
    // The owner applied the step: it leaves the balance and is zeroed.
    void PopDisplacement();
    const D3DXVECTOR3* GetDisplacementBalance() const { return &m_vBalance; }
    const D3DXVECTOR3* GetFullDisplacement() const { return &m_vFullDisplacement; }
    float GetDirection() const { return m_fDirection; }
    DWORD GetCurrentActionID() const { return m_dwCurrentAction; }
    float GetCurrentActionPosRef() const { return m_fCurrentActionPos; }
    int IsCurrentTimeCanStop() const { return m_bStopAllowed; }
    int IsRunning() const { return m_bRunning; }
    int IsBuilt() const { return m_bBuilt; }
    long GetKind() const { return m_nKind; }
    float GetTotal() const { return m_fTotal; }
    float GetLogicTime() const { return m_fLogicCur; }
    float GetDisplayTime() const { return m_fDisplayCur; }

protected:
    D3DXVECTOR3* CalcFullDisplacement(int profession, int weaponState);

private:
    void ClearRun();
    void WalkMoveFrames(const SActionSegment& segment, int moveMode, float start, float length);

    CActionSegmentLib* m_pSegmentLib = nullptr;
    CActionDataLib* m_pActionLib = nullptr;
    long m_nKind = kKindNone;
    void* m_pObject = nullptr;
    float m_fTotal = 0.0f;
    long m_nProfession = 0;
    long m_nWeaponState = 0;
    float m_fLogicPrev = 0.0f, m_fLogicCur = 0.0f;
    float m_fDisplayPrev = 0.0f, m_fDisplayCur = 0.0f;
    float m_fDestX = 0.0f, m_fDestZ = 0.0f;
    D3DXVECTOR3 m_vBalance{0, 0, 0};
    D3DXVECTOR3 m_vStepDisplacement{0, 0, 0};
    float m_fDirection = 0.0f;
    D3DXVECTOR3 m_vFullDisplacement{0, 0, 0};
    DWORD m_dwCurrentAction = 0xFFFFFFFFu;
    float m_fCurrentActionPos = 0.0f;
    int m_bStopAllowed = 0;
    int m_bRunning = 0;
    int m_bBuilt = 0;
};
