#pragma once
// CHireling: the hired fighter (type 1102) that follows and fights for a player. A function NPC
// with a master that handles attack commands and picks its meshes as monsters do, and wears a
// fixed client effect.

#include <cstdint>

#include "objects/battle/NPC.h"

class CHireling : public CFuncNPC
{
public:
    static constexpr DWORD kClientEffectID = 2568;

    CHireling() { m_nObjType = 1102; }
    ~CHireling() override = default;
    CHireling(const CHireling&) = delete;
    CHireling& operator=(const CHireling&) = delete;

    HRESULT ReceiveCmd(SGameCommand& cmd) override { return ReceiveMonsterCmd(cmd); }
    // The client first attaches the hireling's effect; then the battle unit's init.
    HRESULT Init(SSceneObjInit* init) override;
    int IsCanBeAttacked() const override { return CBattleUnit::IsCanBeAttacked(); }
    // The function NPC's record; the attack speed is 1.0 afterwards whatever it carried.
    int SetInitData(DWORD excelID, const void* buffer, DWORD length) override;
    using CFuncNPC::SetInitData;
    uint8_t CalcMeshIndex(ENUM_BATTLEUNIT_STATE state) override { return MonsterMeshIndex(state); }

    DWORD GetMasterCRID() const { return m_dwMasterCRID; }
    void SetMasterCRID(DWORD crid) { m_dwMasterCRID = crid; }

protected:
    uint32_t m_dwMasterCRID = 0xFFFFFFFFu;
};
