#include "system/actor/BaseBrain.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/time/GameClock.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
class TestBrain : public CBaseBrain
{
public:
    TestBrain() : CBaseBrain(nullptr, 1, 3.0f) {}
    HRESULT OnInitThinkProgress() override
    {
        AddThinkProgress(1, 0.0f, 1);
        AddThinkProgress(2, 2.0f, 1);
        return 0;
    }
    CAIPossibility OnThinkProgressing(int kind) override
    {
        thoughts.push_back(kind);
        return CAIPossibility(2.0f);
    }
    int IfNeedDestory() override { return destroyAfterThought; }
    void DestorySelf() override { ++destroyed; }

    std::vector<int> thoughts;
    int destroyAfterThought = 0;
    int destroyed = 0;
};

class TestBuilder : public CBrainBuilder
{
public:
    HRESULT NewBrain(CBaseBrain*& pBrain, CCommandReceiver*, int kind, float) override
    {
        if (kind < 0) return E_FAIL;
        pBrain = new TestBrain;
        return S_OK;
    }
    void DeleteBrain(CBaseBrain* pBrain) override { delete pBrain; }
};

struct RunningClock
{
    RunningClock()
    {
        plat::FreezeClock();
        clock.StartAppClock(1);
        clock.Run();
    }
    ~RunningClock() { plat::ResetClock(); }
    void AdvanceTo(float seconds)
    {
        plat::AdvanceClock(static_cast<uint64_t>((seconds - clock.GetAppTime()) * 1000.0f + 0.5f));
        clock.Run();
    }
    CGameClock clock;
};

TEST(BaseBrain, ThinksAtIntervalsWithARandomFirstPhase)
{
    RunningClock time;
    ASSERT_EQ(CGameClock::GetClock(), &time.clock);
    time.AdvanceTo(10.0f);
    msvc_srand(7);
    TestBuilder builder;
    ASSERT_EQ(CBrainBuilder::GetBrainBuilder(), &builder);
    CBaseBrain* base = nullptr;
    ASSERT_EQ(builder.CreateBrain(base, nullptr, 1, 3.0f), 0);
    auto* brain = static_cast<TestBrain*>(base);
    ASSERT_EQ(brain->GetNumThinkProgresses(), 2u);
    const float phase = brain->GetThinkProgressByIndex(1)->m_fLastThinkTime;
    EXPECT_GE(phase, 10.0f);
    EXPECT_LE(phase, 12.0f);

    brain->ThinkInLogicFrame();
    EXPECT_EQ(brain->thoughts, std::vector<int>({1}));
    time.AdvanceTo(phase + 1.9f);
    brain->ThinkInLogicFrame();
    EXPECT_EQ(brain->thoughts, std::vector<int>({1, 1}));
    time.AdvanceTo(phase + 2.1f);
    brain->ThinkInLogicFrame();
    EXPECT_EQ(brain->thoughts, std::vector<int>({1, 1, 1, 2}));

    EXPECT_EQ(brain->ActiveThinkProgress(9, 0), E_FAIL);
    EXPECT_EQ(brain->ActiveThinkProgressByIndex(5, 0), E_FAIL);
    EXPECT_EQ(brain->ActiveThinkProgress(1, 0), S_OK);
    EXPECT_EQ(brain->IsThinkProgressActived(1), 0);
    EXPECT_EQ(brain->IsThinkProgressActivedByIndex(1), 1);
    EXPECT_EQ(brain->IsThinkProgressActivedByIndex(9), 0);
    brain->ActiveThinkProgress(1, 1);

    // Destruction asked during the first thought ends the frame.
    brain->destroyAfterThought = 1;
    time.AdvanceTo(phase + 10.0f);
    brain->ThinkInLogicFrame();
    EXPECT_EQ(brain->thoughts, std::vector<int>({1, 1, 1, 2, 1}));
    EXPECT_EQ(brain->destroyed, 1);

    brain->SetActived(0);
    EXPECT_EQ(brain->IsActived(), 0);
    EXPECT_EQ(brain->IsThinkProgressActived(2), 0);
    builder.DestoryBrain(base);
    builder.DestoryBrain(nullptr);

    CBaseBrain* none = reinterpret_cast<CBaseBrain*>(&builder);
    EXPECT_EQ(builder.CreateBrain(none, nullptr, -1, 1.0f), E_FAIL);
    EXPECT_EQ(none, nullptr);
    {
        TestBuilder later;
        EXPECT_EQ(CBrainBuilder::GetBrainBuilder(), &builder);
    }
    EXPECT_EQ(CBrainBuilder::GetBrainBuilder(), &builder);
}
}  // namespace
