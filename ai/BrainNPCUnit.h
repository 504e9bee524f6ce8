#pragma once
// The brain of function NPCs and the base of the monster, soldier and hireling brains. It
// walks the unit along its travel route or to random points around its home point, resting
// between moves, and keeps the return timer the monster brain runs home with.

#include <cstdint>

#include "ai/BrainUnit.h"
#include "vantor/Plane.h"

class CFuncNPC;
class CNPC;
struct STravelArea;

class CBrainNPCUnit : public CBrainUnit
{
public:
    enum GET_NEXT_DEST_TYPE
    {
        GNDT_NORMAL = 0,
        GNDT_BLOCKED = 1,
        GNDT_RETURN = 2,
    };

    // The unit walks (not runs); the think interval is the rules attribute 111 (2.5 without).
    CBrainNPCUnit(CCommandReceiver* pBody, int bActived, float fIQ);
    ~CBrainNPCUnit() override = default;
    CBrainNPCUnit(const CBrainNPCUnit&) = delete;
    CBrainNPCUnit& operator=(const CBrainNPCUnit&) = delete;

    // Think progress 0 at the think interval.
    HRESULT OnInitThinkProgress() override;
    CAIPossibility OnThinkProgressing(int kind) override;
    // Kind 4: the travel area is resolved again, starting from the given point. Kind 6: the
    // home point is where the unit stands.
    CAIPossibility OnEventProgressing(SAIEvent* pEvent) override;
    // Writes the next destination: 0, or E_FAIL with x and z untouched when there is none.
    virtual HRESULT GetNextTravelDest(float& x, float& z, GET_NEXT_DEST_TYPE type);

    // One step along the route or to a random point: orders a move (command 112) once the
    // unit stands idle and its rest is over. Forced: the destination is one after a fight.
    CAIPossibility ThinkProgressing_FollowTravelPoint(int bForced);
    // Turns the unit round on its route by the rules attribute 123: 1 when it turned.
    int DiceTurnBack();
    // A new rest time from the rules attribute 124.
    void CalcBemusementTime();

    void PassReturnTimer(float seconds)
    {
        if (m_fReturnTimer > 0.0f) m_fReturnTimer -= seconds;
    }
    void SetReturnTimer(float seconds) { m_fReturnTimer = seconds; }
    int IsInReturnTime() const { return m_fReturnTimer > 0.0f ? 1 : 0; }
    float GetReturnTimer() const { return m_fReturnTimer; }
    int IsInBemusementTime() const { return m_fBemusementTime > 0.0f ? 1 : 0; }
    float GetBemusementTime() const { return m_fBemusementTime; }
    void StopBemusement() { m_fBemusementTime = -1.0f; }
    // The unit's post: the next destination on a point route, else the home point.
    const VANTORPOINT2& GetHoldPos() const;
    const VANTORPOINT2& GetNextDest() const { return m_NextDest; }
    const VANTORPOINT2& GetHomePos() const { return m_HomePos; }
    int IsHoldPos() const { return m_bHoldPos; }
    int IsRandTravel() const { return m_bRandTravel; }
    float GetThinkInterval() const { return m_fThinkInterval; }
    DWORD GetTravelPointIndex() const { return m_dwTravelPointIndex; }
    int IsForward() const { return m_bForward; }
    STravelArea* GetTravelArea() const { return m_pTravelArea; }
    // A travel area is resolved and it is a plain route of points.
    int IsOnPointRoute() const;

    // The unit as a function NPC; null for a body of another kind (a soldier).
    CFuncNPC* GetUnit() const;

protected:
    // The unit as an NPC (for the travel area id and the run switch); null for other kinds.
    CNPC* GetNPC() const;
    // The rules attribute 111 of the unit, 2.5 without a unit or rules object.
    float ReadThinkInterval() const;
    // Resolves the unit's travel area (step 4 of the route step).
    void ResolveTravelArea();
    HRESULT GetNextRouteDest(float& x, float& z);
    HRESULT GetNextRandDest(float& x, float& z, GET_NEXT_DEST_TYPE type);

    float m_fThinkInterval = 2.5f;
    VANTORPOINT2 m_NextDest;
    float m_fReturnTimer = -1.0f;
    float m_fBemusementTime = -1.0f;
    uint32_t m_dwTravelPointIndex = 0xFFFFFFFFu;
    uint8_t m_bForward = 1;
    uint8_t m_bHoldPos = 0;
    uint8_t m_bRandTravel = 1;
    uint8_t m_byMoveFailCount = 0;
    STravelArea* m_pTravelArea = nullptr;  // not owned
    VANTORPOINT2 m_HomePos;
};
