#pragma once
// A module manager without modules whose state a test sets directly.

#include "system/core/ModuleMng.h"

namespace clienttest
{
class RoomStates : public CModuleMng
{
public:
    CModule* GetModule(ENUM_MODULE_STATE) override { return nullptr; }
    HRESULT Build() override { return S_OK; }
    void Enter(ENUM_MODULE_STATE state) { ChangeModuleState(state); }
};

// The time a test's CChangeRoomLoading reads, in game seconds.
inline float& RoomNow()
{
    static float now = 0.0f;
    return now;
}
inline float RoomClock()
{
    return RoomNow();
}
}  // namespace clienttest
