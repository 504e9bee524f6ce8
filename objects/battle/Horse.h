#pragma once
// CHorse: a rider-less horse on the map (type 1400), a plain moving object. While it stands it
// now and then plays an idle animation or wanders a step; it tells a human unit where to stand
// to mount it.

#include <cstdint>

#include "objects/core/DynamicObj.h"

class CHorse : public CDynamicObj
{
public:
    static constexpr uint32_t kRecordVersion = 1;

    CHorse() { m_nObjType = 1400; }
    ~CHorse() override = default;
    CHorse(const CHorse&) = delete;
    CHorse& operator=(const CHorse&) = delete;

    // Copies the colour (and the kept value) from a horse record, else the colour is 0.
    HRESULT Init(SSceneObjInit* init) override;
    // The moving object's record, then a version word (1); nothing else is kept.
    void Serialize(CBXArchive& ar) override;
    // The moving object's step; a standing horse then may play an idle animation (one draw in
    // eleven) or wander up to 4 away (one in eleven).
    HRESULT LogicFrame() override;

    // Where a rider stands to mount from one flank (side 0 or not 0), 0.88 from the centre,
    // and the heading it then faces.
    void GetCanRideMePos(int side, D3DXVECTOR3* pos, float* dir) const;
    DWORD GetHorseColor() const { return m_dwColor; }

protected:
    float m_fHorseValue = 0.0f;
    uint32_t m_dwColor = 0;
};
