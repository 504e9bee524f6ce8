#pragma once
// CNPC: the base of the units the game server owns and moves (monsters, function NPCs, item
// boxes and their like). It adds a travel area, the scene area the unit wanders in. Only what
// the item box needs is here so far; the NPCs' own code completes it.

#include <cstdint>

#include "objects/battle/BattleUnit.h"

class CNPC : public CBattleUnit
{
public:
    CNPC() = default;
    ~CNPC() override = default;
    CNPC(const CNPC&) = delete;
    CNPC& operator=(const CNPC&) = delete;

    // The battle unit's record, then a u32 version (0 written, ignored when read) and the
    // travel area id.
    void Serialize(CBXArchive& ar) override;
    HRESULT Init(SSceneObjInit* init) override { return CBattleUnit::Init(init); }
    int GetCRType() const override { return 0; }
    // Stores the area; the parameter is not read here. 0.
    virtual HRESULT SwitchTravelAreaTo(int area, DWORD /*param*/)
    {
        m_nTravelAreaID = area;
        return 0;
    }

    int GetTravelAreaID() const { return m_nTravelAreaID; }
    void SetTravelAreaID(int id) { m_nTravelAreaID = id; }
    int IsHaveTravelAreaID() const { return m_nTravelAreaID >= 0 ? 1 : 0; }

protected:
    int32_t m_nTravelAreaID = -1;
};
