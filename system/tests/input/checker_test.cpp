#include "system/input/Checker.h"

#include <gtest/gtest.h>

#include "../sceneobj/test_scene_obj.h"

namespace
{
TEST(Checker, TheCurrentPlayerIsLookedUpByItsCRIDEachTime)
{
    systest::SceneRunModeScope mode(CODE_WORKMODE_CLIENT);
    CChecker checker;
    EXPECT_EQ(CChecker::GetChecker(), &checker);
    EXPECT_EQ(checker.GetCurrentPlayerCRID(), 0xFFFFFFFFu);
    EXPECT_EQ(checker.GetCurrentPlayer(), nullptr);
    {
        systest::TestSceneObj player(1153);
        ASSERT_NE(g_CRTable.AddCmdReceiver_TypeClient_GenID(&player), 0xFFFFFFFFu);
        checker.SetCurrentPlayerCRID(player.GetCRID());
        EXPECT_EQ(checker.GetCurrentPlayer(), &player);
        CRTable_Unregister(&player);
        EXPECT_EQ(checker.GetCurrentPlayer(), nullptr);  // the CRID names no object now
    }
    EXPECT_NE(checker.GetCurrentPlayerCRID(), 0xFFFFFFFFu);
}
}  // namespace
