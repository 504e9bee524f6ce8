#pragma once
// The brain of function NPCs and the base of the monster, soldier and hireling brains. It
// adds the choice of the next place to walk to.

#include "ai/BrainUnit.h"

class CFuncNPC;

class CBrainNPCUnit : public CBrainUnit
{
public:
    enum GET_NEXT_DEST_TYPE
    {
        GNDT_NORMAL = 0,
        GNDT_BLOCKED = 1,
        GNDT_RETURN = 2,
    };

    CBrainNPCUnit(CCommandReceiver* pBody, int bActived, float fIQ) : CBrainUnit(pBody, bActived, fIQ) {}
    ~CBrainNPCUnit() override = default;
    CBrainNPCUnit(const CBrainNPCUnit&) = delete;
    CBrainNPCUnit& operator=(const CBrainNPCUnit&) = delete;

    HRESULT OnInitThinkProgress() override;
    CAIPossibility OnThinkProgressing(int kind) override;
    CAIPossibility OnEventProgressing(SAIEvent* pEvent) override;
    // Writes the next destination: 0, or E_FAIL with x and z untouched when there is none.
    virtual HRESULT GetNextTravelDest(float& x, float& z, GET_NEXT_DEST_TYPE type);

    // The unit as a function NPC; null for a body of another kind (a soldier).
    CFuncNPC* GetUnit() const;
};
