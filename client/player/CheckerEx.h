#pragma once
// CCheckerEx: the local player controller. Only the room change is here yet: it runs the
// room-change loading screen for the checker.

#include "system/input/Checker.h"
#include "win32/types.h"

class CCheckerEx : public CChecker
{
public:
    // Seconds the loading screen waits at most for a new scene.
    static constexpr float kChangeRoomTimeout = 180.0f;

    // 1 when a room change runs already, E_FAIL without the loading controller, else 0
    // after starting it.
    HRESULT OnStartChangeRoom();
    // Stops a running loading (after its grace time); in the loading state, moves on to the
    // game (0). Otherwise 0 when a loading was stopped, else E_FAIL.
    HRESULT OnEndChangeRoom();
    // True in the loading state or while the room-change loading runs.
    int IsChangingRoom();

    HRESULT StartChangeRoomLoading() override { return OnStartChangeRoom(); }
    HRESULT StopChangeRoomLoading() override { return OnEndChangeRoom(); }
    int IsChangeRoomLoading() override { return IsChangingRoom(); }
};
