#pragma once
// Test ground of the brains: server-mode units on a blank map that record the commands they
// are given, with rules persons from a test rules world.

#include <memory>
#include <vector>

#include "objects/battle/Monster.h"
#include "objects/tests/core/game_obj_test_env.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/command/GameCommand.h"
#include "system/scene/travel/TravelArea.h"
#include "system/scene/travel/TravelAreaMng.h"

namespace braintest
{
struct SRecordedCmd
{
    DWORD id;
    DWORD param[8];
    float Float(int i) const
    {
        float f;
        static_assert(sizeof(f) == sizeof(DWORD));
        __builtin_memcpy(&f, &param[i], sizeof(f));
        return f;
    }
};

// Records commands 112 and 202 and answers them with a set result; an accepted attack
// starts the use logic on its target, as the real attack does.
template <class Base>
class RecordingUnit : public Base
{
public:
    explicit RecordingUnit(int16_t type) { this->m_nObjType = type; }
    ~RecordingUnit() override = default;
    HRESULT ReceiveCmd(SGameCommand& cmd) override
    {
        SRecordedCmd rec{cmd.m_dwCmdID, {}};
        for (int i = 0; i < 8; ++i) rec.param[i] = cmd.m_dwParam[i];
        cmds.push_back(rec);
        const HRESULT hr = cmd.m_dwCmdID == 202 ? attackResult : moveResult;
        if (hr >= 0 && cmd.m_dwCmdID == 202)
        {
            this->GetAttackPara().m_dwTargetCRID = cmd.m_dwParam[0];
            this->m_eBattleUnitLogic = BUL_USEKVITEM;
        }
        return hr;
    }
    CPointerArray* SearchEnemy(float, float) override { return seen.GetNumber() > 0 ? &seen : nullptr; }
    int IsCanDoAttack() const override { return canAttack; }
    void SetLogic(ENUM_BATTLEUNIT_LOGIC logic) { this->m_eBattleUnitLogic = logic; }
    void SetDynState(int state) { this->m_nDynamicState = state; }
    void MakeLawman() { this->SetDynFlag(13, 1); }
    void SetSight(float range) { this->m_fVisualRange = range; }
    void SetAntiNationRange(float range) { this->m_fAntiNationRange = range; }
    void See(std::initializer_list<CSceneObj*> units)
    {
        if (!seen.IsBuilt()) seen.Build(8, 1, 8, 0, 0);
        seen.RemoveAllPointer();
        for (CSceneObj* u : units) seen.InsertPointerGrow(u, 1);
    }
    int CountCmds(DWORD id) const
    {
        int n = 0;
        for (const SRecordedCmd& c : cmds) n += c.id == id ? 1 : 0;
        return n;
    }

    std::vector<SRecordedCmd> cmds;
    HRESULT moveResult = 0;
    HRESULT attackResult = 0;
    int canAttack = 1;
    CPointerArray seen;
};

using TestNPC = RecordingUnit<CFuncNPC>;
using TestMonster = RecordingUnit<CMonster>;

// Keeps the formula parameters for one test and sets the ones the brains draw from to fixed
// values: no rest, no turning back, normal return fire.
class ParamScope
{
public:
    ParamScope() : m_saved(gFormulaParaSet)
    {
        gFormulaParaSet.BemusementPropDefault = 0;
        gFormulaParaSet.NpcTurnBackPropDefault = 0;
        gFormulaParaSet.NPCReturnFireSimply = 0;
        gFormulaParaSet.AIIgnoreHighLevelEnemy = -1;
        gFormulaParaSet.KVF_NPC_Calc_ReturnFireProbability = {50, 50, 50, 50, 3};
        gFormulaParaSet.KVF_NPC_Dice_ReturnFire.C1 = 0;
        gFormulaParaSet.UpdateChaRange = 100.0f;
    }
    ~ParamScope() { gFormulaParaSet = m_saved; }
    ParamScope(const ParamScope&) = delete;
    ParamScope& operator=(const ParamScope&) = delete;

private:
    SFormulaParameter m_saved;
};

// A travel area of the given points in the world's scene.
inline STravelArea* AddRoute(objtest::World& world, int id, const std::vector<VANTORPOINT2>& points, int loop,
                             ENUM_TRAVELAREA_TYPE type = TRAVELAREA_TYPE_POINT)
{
    if (!world.Scene().GetTravelAreaMng()) world.Scene().SetTravelAreaMng(std::make_unique<CTravelAreaMng>());
    CTravelAreaMng* mng = world.Scene().GetTravelAreaMng();
    STravelArea* area = mng->GetTravelAreaByIndex(mng->CreateTravelArea(id));
    area->SetType(type);
    area->SetCycleEnable(loop);
    for (const VANTORPOINT2& p : points) area->AppendTravelPoint(p.x, p.z);
    return area;
}
}  // namespace braintest
