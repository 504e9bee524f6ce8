#pragma once
// The local player's test ground: a blank map in a scene, the controller with the player's
// soldier on it, other units placed by the test, and the system messages the controller
// queued read back.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/packs/ConnectPack.h"
#include "base/packs/PackHeader.h"
#include "client/modules/ChangeRoomLoading.h"
#include "client/player/CheckerEx.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/Soldier.h"
#include "objects/tests/core/game_obj_test_env.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysMessage.h"
#include "ui/core/UIWndBase.h"

namespace playertest
{
// A player character.
class TestSoldier : public CSoldier
{
public:
    explicit TestSoldier(int pk = 0) : pk(pk)
    {
        m_nObjType = 1150;
        SetPlayerObj(1);
    }
    int GetPKType() const override { return pk; }
    int IsMale() const override { return male; }
    // The unit's own relation rule, fixed by the test.
    int GetRelation(const CSceneObj*, int) const override { return relation; }
    int IsCanBeSelected() const override { return 1; }
    void Kill() { m_eBattleUnitLogic = BUL_DEATH; }
    void SetState(ENUM_BATTLEUNIT_STATE state) { m_nBattleUnitState = state; }
    int pk;
    int male = 1;
    int relation = 1;
};

// A unit of any type that is not a player.
class TestUnit : public CBattleUnit
{
public:
    explicit TestUnit(int16_t type = 1100) { m_nObjType = type; }
    int IsCanBeSelected() const override { return 1; }
    void Kill() { m_eBattleUnitLogic = BUL_DEATH; }
};

// The controller with its protected state opened for the tests.
class TestCheckerEx : public CCheckerEx
{
public:
    using CChecker::m_bAbsCmd;
    using CChecker::m_vPickedPoint;
    void SetModifiers(DWORD shift, DWORD ctrl, DWORD alt)
    {
        m_dwShift = shift;
        m_dwCtrl = ctrl;
        m_dwAlt = alt;
    }
    void SetGround(float x, float z) { m_vPickedPoint = D3DXVECTOR3(x, 0.0f, z); }
    int& AnalysedProduced() { return m_CmdSlots[1].nValue; }
    void SetKeyMoving(int on) { m_bKeyMoving = on; }
    void SetKeyMoveDir(const D3DXVECTOR3& dir) { m_vKeyMoveDir = dir; }
    void QueueSkill(const SDefaultCommand& cmd, float at)
    {
        m_QueuedSkill = cmd;
        m_fQueuedSkillTime = at;
    }
};

struct SentCmd
{
    WORD id;
    std::vector<uint32_t> words;  // the body: command id, executor, parameters
};

inline std::vector<SentCmd> DrainSent()
{
    std::vector<SentCmd> out;
    while (BYTE* raw = g_SysMsgQueue.GetPointer())
    {
        HPACK_CLIENT_HEADER header;
        std::memcpy(&header, raw, sizeof header);
        SentCmd sent{header.wPara[0], {}};
        const int body = header.wPackSize - HPACK_HEADER_SIZE;
        for (int at = 0; at + 4 <= body; at += 4)
        {
            uint32_t word = 0;
            std::memcpy(&word, raw + HPACK_HEADER_SIZE + at, 4);
            sent.words.push_back(word);
        }
        out.push_back(sent);
        DestroyHPack(reinterpret_cast<char*>(raw), 1);
    }
    return out;
}

inline float Param(const SentCmd& sent, int i)
{
    float v = 0.0f;
    std::memcpy(&v, &sent.words[2 + i], 4);
    return v;
}

class PlayerWorld : public ::testing::Test
{
protected:
    PlayerWorld()
    {
        DrainSent();
        // No room change left running by another suite (it would hold the frame steps), and the
        // mouse over no interface window (the commands would be the interface's).
        if (CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading()) loading->Stop(1);
        CUIWndBase::SetMouseOnWindow(0);
        CUIWndBase::SetScreenFocus(nullptr);
        m_world.Place(&m_player, 10.5f, 10.5f);
        m_checker.SetCurrentPlayerCRID(m_player.GetCRID());
        g_nAutoPathState = 0;
        g_byAutoPathAbort = 0;
        g_dwLastAutoPathClick = 0;
        // The local prediction of moves belongs to the command centre; sending is tested here.
        m_savedDopeOut = g_CfgMirvane.m_Game.g_MsgDopeOut;
        g_CfgMirvane.m_Game.g_MsgDopeOut = 0;
        m_savedUISounds[0] = g_CfgMirvane.m_Audio.dwPrevUISoundID;
        m_savedUISounds[1] = g_CfgMirvane.m_Audio.dwUISoundID;
    }
    ~PlayerWorld() override
    {
        g_CfgMirvane.m_Game.g_MsgDopeOut = m_savedDopeOut;
        // Sounds played here are not left for other suites.
        g_CfgMirvane.m_Audio.dwPrevUISoundID = m_savedUISounds[0];
        g_CfgMirvane.m_Audio.dwUISoundID = m_savedUISounds[1];
        DrainSent();
        g_nAutoPathState = 0;
    }

    // Blocks a map unit for every mover.
    void Block(int x, int z) { m_world.Map().GetMU(x, z)->SetPassFiat(0); }

    objtest::World m_world{8};  // 32 x 32 units
    TestSoldier m_player;
    TestCheckerEx m_checker;
    BOOL m_savedDopeOut = 1;
    DWORD m_savedUISounds[2] = {};
};
}  // namespace playertest
