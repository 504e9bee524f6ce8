#pragma once
// Motion numbers of the character animations and their names, for players, NPCs, function NPCs
// and ghost NPCs. Each kind has a name table and a second table that nothing fills. A name or
// number a table does not hold gives -1 or null.
// Kept as part of the game-object library's interface: nothing in the program calls it; only
// its tests reach it.

#include "brelix/ValueExpositor.h"

class CMotionExpositor
{
public:
    CMotionExpositor();
    ~CMotionExpositor();
    CMotionExpositor(const CMotionExpositor&) = delete;
    CMotionExpositor& operator=(const CMotionExpositor&) = delete;

    int GetPlayerMotionByName(const char* name) const { return m_Player.GetValueByName(name); }
    int GetNPCMotionByName(const char* name) const { return m_NPC.GetValueByName(name); }
    int GetFuncNPCMotionByName(const char* name) const { return m_FuncNPC.GetValueByName(name); }
    int GetGhostNPCMotionByName(const char* name) const { return m_GhostNPC.GetValueByName(name); }

    const char* GetNameByPlayerMotion(int motion) const { return m_Player.GetNameByValue(motion); }
    const char* GetNameByNPCMotion(int motion) const { return m_NPC.GetNameByValue(motion); }
    const char* GetNameByFuncNPCMotion(int motion) const { return m_FuncNPC.GetNameByValue(motion); }
    const char* GetNameByGhostNPCMotion(int motion) const { return m_GhostNPC.GetNameByValue(motion); }

    const char* GetNameByPlayerMotionC(int motion) const { return m_PlayerC.GetNameByValue(motion); }
    const char* GetNameByNPCMotionC(int motion) const { return m_NPCC.GetNameByValue(motion); }
    const char* GetNameByFuncNPCMotionC(int motion) const { return m_FuncNPCC.GetNameByValue(motion); }
    const char* GetNameByGhostNPCMotionC(int motion) const { return m_GhostNPCC.GetNameByValue(motion); }

    int GetNumPlayerMotions() const { return m_Player.GetNumPairs(); }

private:
    CValueExpositor m_Player;
    CValueExpositor m_PlayerC;
    CValueExpositor m_NPC;
    CValueExpositor m_NPCC;
    CValueExpositor m_FuncNPC;
    CValueExpositor m_FuncNPCC;
    CValueExpositor m_GhostNPC;
    CValueExpositor m_GhostNPCC;
};

extern CMotionExpositor gMotionExpositor;
