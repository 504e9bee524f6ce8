// The hireling's brain: its one think progress, the attach on the first step, the task AI on
// the next ones, and no answer to events.
#include "ai/BrainHireling.h"

#include <gtest/gtest.h>

#include "ai/GameBrainBuilder.h"
#include "ai/HirelingAI.h"
#include "objects/battle/Hireling.h"
#include "system/command/CRIDTable.h"
#include "system/core/SysGlobals.h"

namespace
{
class BrainTestFuncNPC : public CFuncNPC
{
};
}  // namespace

TEST(BrainHireling, ThinksEveryFrameAttachesTheHirelingFirstThenRunsItsTasks)
{
    const int32_t savedMode = g_SysGobals.nRunMode;
    g_SysGobals.nRunMode = CODE_WORKMODE_SERVER;
    g_CRTable.Release();
    g_CRTable.BuildInServer();
    {
        CHireling hireling;
        g_CRTable.AddCmdReceiver_TypeGS_GenID(&hireling, 0);
        CGameBrainBuilder builder;
        CBaseBrain* base = nullptr;
        ASSERT_EQ(builder.CreateBrain(base, &hireling, 1, 100.0f), S_OK);
        auto* brain = dynamic_cast<CBrainHireling*>(base);
        ASSERT_NE(brain, nullptr);
        ASSERT_EQ(brain->GetNumThinkProgresses(), 1u);
        const SThinkProgress* progress = brain->GetThinkProgressByIndex(0);
        EXPECT_EQ(progress->m_nKind, 0);
        EXPECT_TRUE(progress->IsDealWithEveryLogicFrame());
        EXPECT_EQ(progress->m_bActived, 1);

        CHirelingAI* ai = brain->GetAI();
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(ai->GetHireling(), nullptr);
        ai->SetFollowHirer(false);
        EXPECT_EQ(static_cast<float>(brain->OnThinkProgressing(0)), -2.0f);
        EXPECT_EQ(ai->GetHireling(), &hireling);
        EXPECT_TRUE(ai->GetFollowHirer());
        EXPECT_EQ(ai->FindTask(HTT_SUICIDE), nullptr);  // the first step only attaches
        EXPECT_EQ(static_cast<float>(brain->OnThinkProgressing(0)), -2.0f);
        EXPECT_NE(ai->FindTask(HTT_SUICIDE), nullptr);  // no rules object: no hirer

        for (int kind : {0, 1, 4, 5, 6})
        {
            SAIEvent event(kind);
            EXPECT_EQ(static_cast<float>(brain->OnEventProgressing(&event)), -2.0f) << kind;
        }
        builder.DeleteBrain(base);

        // A body that is no hireling is never attached.
        BrainTestFuncNPC npc;
        CBrainHireling other(&npc, 1, 100.0f);
        other.OnThinkProgressing(0);
        EXPECT_EQ(other.GetAI()->GetHireling(), nullptr);
    }
    g_CRTable.Release();
    g_SysGobals.nRunMode = savedMode;
}
