#pragma once
// CLadder: one ladder of a siege building. Up to ten battle units climb it, the head highest;
// each logic frame pushes every climber one step, and a paused head holds back those that
// have come too close below it.

#include <cstdint>

#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CBXArchive;
class CBattleUnit;

struct SLadderInit
{
    virtual ~SLadderInit() = default;
    int32_t m_nValue0 = 0;
    int32_t m_nValue1 = 0;
    int32_t m_nValue2 = 0;
};

class CLadder
{
public:
    static constexpr int kMaxClimbers = 10;
    static constexpr uint32_t kRecordVersion = 1;
    // How far the climber above must be for the one below to move on.
    static constexpr float kCongestHeight = 1.5f;

    CLadder() = default;
    virtual ~CLadder() = default;
    CLadder(const CLadder&) = delete;
    CLadder& operator=(const CLadder&) = delete;

    // Empty, no step, running.
    virtual HRESULT Build();
    virtual HRESULT Init(SLadderInit*) { return 0; }
    virtual HRESULT LogicFrame();
    // u32 version 1, u32 count and the CRIDs, the step (3 f32), i32 stop flag. A count above
    // ten keeps the first ten.
    virtual void Serialize(CBXArchive& ar);

    // 0xFFFFFFFF beyond the count.
    DWORD GetUnitByIndex(int i) const;
    int GetNumClimbers() const { return m_nNumClimbers; }
    // E_FAIL unless the CRID names a living battle unit and fewer than ten climb.
    HRESULT AttachClimbingUnit(DWORD crid);
    HRESULT DetachClimbingUnit(DWORD crid);
    // Whether a unit at height y must wait behind the climber at index.
    int IsCongest(float y, int index) const;
    void SetStep(const D3DXVECTOR3& step) { m_vStep = step; }
    const D3DXVECTOR3& GetStep() const { return m_vStep; }
    void StartLogic() { m_bStop = 0; }
    void StopLogic() { m_bStop = 1; }
    int IsStopped() const { return m_bStop; }

private:
    static CBattleUnit* UnitOf(DWORD crid);

    uint32_t m_dwClimbers[kMaxClimbers] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                           0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    int32_t m_nNumClimbers = 0;
    D3DXVECTOR3 m_vStep{0.0f, 0.0f, 0.0f};
    int32_t m_bStop = 0;
};
