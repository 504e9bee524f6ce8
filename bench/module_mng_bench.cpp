// One step of the module manager on a frozen clock: with no frame due, and with a logic
// frame due into an empty module, against the clock step and an empty message-pool refresh
// that every step makes.
#include <benchmark/benchmark.h>

#include "base/time/GameClock.h"
#include "brelix/MsgPool.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "win32/clock.h"

namespace
{
class EmptyModule : public CModule
{
public:
    HRESULT Release() override { return S_OK; }
    HRESULT Build() override { return S_OK; }
    ENUM_MODULE_STATE GetState() override { return MODULE_GAME; }
};

class BenchModuleMng : public CModuleMng
{
public:
    CModule* GetModule(ENUM_MODULE_STATE state) override { return state == MODULE_GAME ? &m_Game : nullptr; }

private:
    EmptyModule m_Game;
};

// A manager in game with an active window: logic 20 a second, display 1 a second.
struct InGame
{
    InGame()
    {
        plat::FreezeClock();
        BX_InitGlbMsgPool();
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        g_CfgMirvane.m_Game.g_LogicFpsLimited = 20.0f;
        g_CfgMirvane.m_Game.g_DisplayFpsLimited = 1.0f;
        g_CfgMirvane.m_Game.g_LimitFpsInDevVer = 1;
        g_bGameActive = 1;
        g_bGameMinimized = 0;
        mng.SetModuleState(MODULE_GAME);
        mng.Run();
        plat::AdvanceClock(2000);
        mng.Run();
        mng.Run();
    }
    ~InGame()
    {
        BX_ReleaseGlbMsgPool();
        plat::ResetClock();
    }
    BenchModuleMng mng;
};
}  // namespace

static void BM_ModuleMngRunNothingDue(benchmark::State& state)
{
    InGame game;
    for (auto _ : state) benchmark::DoNotOptimize(game.mng.Run());
}
BENCHMARK(BM_ModuleMngRunNothingDue);

// A logic limit below 1 makes a logic frame due at every step of the frozen clock.
static void BM_ModuleMngRunLogicFrameDue(benchmark::State& state)
{
    InGame game;
    g_CfgMirvane.m_Game.g_LogicFpsLimited = 0.5f;
    for (auto _ : state) benchmark::DoNotOptimize(game.mng.Run());
}
BENCHMARK(BM_ModuleMngRunLogicFrameDue);

// Baseline: one clock step and one refresh of an empty message pool.
static void BM_ModuleMngBaseline(benchmark::State& state)
{
    plat::FreezeClock();
    BX_InitGlbMsgPool();
    CGameClock clock;
    clock.StartAppClock(1);
    for (auto _ : state)
    {
        clock.Run();
        gpMsgPool->Refresh();
        benchmark::ClobberMemory();
    }
    BX_ReleaseGlbMsgPool();
    plat::ResetClock();
}
BENCHMARK(BM_ModuleMngBaseline);
