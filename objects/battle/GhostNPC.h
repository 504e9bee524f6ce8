#pragma once
// CGhostNPC: an ambient NPC of the client (type 1153), placed by the map file. It never
// talks to the server and cannot be attacked; its own small AI walks it along a travel area
// of its scene or to random places near where it was born, rests between walks, and a shy one
// flees from units that come near. It is drawn and animated only while the formula switch
// of ghost NPCs is on; it thinks either way.

#include <cstdint>

#include "objects/battle/NPC.h"
#include "vantor/Plane.h"

class CTravelAreaMng;
struct STravelArea;

class CGhostNPC : public CNPC
{
public:
    static constexpr uint32_t kRecordVersion = 1;
    static constexpr float kDecisionPeriod = 4.0f;
    static constexpr float kWanderStepMin = 1.0f;
    static constexpr float kWanderStepMax = 4.0f;  // also the longest escape
    static constexpr float kDefaultRange = 4.0f;
    static constexpr int kSearchTries = 16;
    static constexpr float kThreatRadius = 6.0f;
    static constexpr float kMapBorderMargin = 0.5f;
    static constexpr int kReverseChance = 20;  // percent

    CGhostNPC() { m_nObjType = 1153; }
    ~CGhostNPC() override = default;
    CGhostNPC(const CGhostNPC&) = delete;
    CGhostNPC& operator=(const CGhostNPC&) = delete;

    // The battle unit's build; exactly type 1153 then runs the NPC's Init without a record.
    HRESULT Build() override;
    void Release() override { CBattleUnit::Release(); }
    // The NPC's record, then version 1: the timers, the travel direction and point, the
    // escaping flag, the target and the range. Loading takes the loaded position as the birth
    // position; a version 0 record keeps the default range.
    void Serialize(CBXArchive& ar) override;
    // The NPC's Init; a record of another kind makes the current position the target.
    HRESULT Init(SSceneObjInit* init) override;
    // "TravelAreaID" and "Range" of section "Attrib".
    int SaveAttribs(const char* file) override;
    int LoadAttribs(const char* file) override;
    // The battle unit's client logic, then the ghost's think step every decision period.
    HRESULT ClientLogic() override;
    int IsCanBeAttacked() const override { return 0; }
    // The actor attributes' pedestal (its own without attributes).
    SPedestal* GetPedestal() override;
    HRESULT FrameMove() override;
    HRESULT Render(IDirect3DDevice8* device) override;
    // Moving: 1 running, 0 walking. Otherwise 2, or after half the shortest rest a random
    // idle variant 3 to 7 now and then.
    uint8_t CalcMeshIndex(ENUM_BATTLEUNIT_STATE state) override;
    int GetCRType() const override { return 2; }
    // Stores the area, stops a walk, draws a rest and starts at the given point (a random one
    // when it is past the area's end). 0.
    HRESULT SwitchTravelAreaTo(int area, DWORD point) override;

    int IsShy() const;
    float GetMinBemusementTime() const;
    float GetMaxBemusementTime() const;
    int IsNeedReturn() const { return m_fRange > 0.0f ? 1 : 0; }
    const VANTORPOINT2& GetBirthPos() const { return m_BirthPos; }
    void SetBirthPos(float x, float z) { m_BirthPos = VANTORPOINT2(x, z); }
    float GetRange() const { return m_fRange; }
    void SetRange(float range) { m_fRange = range; }
    float GetDecisionTimer() const { return m_fDecisionTimer; }
    void SetDecisionTimer(float t) { m_fDecisionTimer = t; }
    float GetRestCountdown() const { return m_fRestCountdown; }
    void SetRestCountdown(float t) { m_fRestCountdown = t; }
    float GetTravelDirection() const { return m_fTravelDirection; }
    DWORD GetTravelPointIndex() const { return m_dwTravelPointIndex; }
    const VANTORPOINT2& GetTargetPos() const { return m_TargetPos; }
    int IsEscaping() const { return m_bEscaping; }

    // The first unit within the threat radius, around the ghost or ahead of it, that is
    // neither the ghost nor of its type; null for none.
    CSceneObj* SearchUnit(int ahead);
    // A place away along the heading: the move's result, 1 when none was found.
    HRESULT FindAPosToEscape(float heading);
    // A random reachable place near the ghost (or back towards its birth position): whether
    // one was ordered.
    bool FindRandomDest();

protected:
    // The scene's travel areas (a client scene's own NPC areas when it has them); null.
    virtual CTravelAreaMng* GetTravelAreaMngOfScene() const;

private:
    // The travel area of the NPC's id in the scene's manager; null without one.
    STravelArea* FindTravelArea() const;
    // The range used by the searches: at most the largest wander step.
    float SearchRange() const { return m_fRange < kWanderStepMax ? m_fRange : kWanderStepMax; }
    // Clips into the map 0.5 inside its border; whether the unit there lets the ghost pass.
    bool ClipAndCheckPassable(float& x, float& z) const;
    bool IsFarFromBirth(float x, float z, float limit) const;
    HRESULT MoveToPoint(const STravelArea* area);
    // Command 112 to the target, given to the ghost itself.
    HRESULT OrderMove();

    float m_fDecisionTimer = -1.0f;
    float m_fRestCountdown = -1.0f;
    float m_fTravelDirection = 1.0f;
    uint32_t m_dwTravelPointIndex = 0;
    VANTORPOINT2 m_TargetPos{};
    int32_t m_bEscaping = 0;
    VANTORPOINT2 m_BirthPos{};
    float m_fRange = kDefaultRange;
};
