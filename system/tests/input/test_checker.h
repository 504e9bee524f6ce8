#pragma once
// A checker for the tests: no loading screen unless one is set, the relation it is told, and
// the (none, none) selection notices and the messages it sent counted.

#include "system/input/Checker.h"

namespace systest
{
class TestChecker : public CChecker
{
public:
    HRESULT StartChangeRoomLoading() override { return S_OK; }
    HRESULT StopChangeRoomLoading() override { return S_OK; }
    int IsChangeRoomLoading() override { return loading; }
    int GetRelation(CSceneObj*) override { return relation; }
    HRESULT OnPlayerAttackOther(DWORD a, DWORD b) override
    {
        if (a == kNone && b == kNone) ++attackNotices;
        return S_OK;
    }
    int IsMustDopeOutCmd(SDefaultCommand*) override { return dopeOut; }

    int loading = 0;
    int relation = 0;
    int attackNotices = 0;
    int dopeOut = 0;
};
}  // namespace systest
