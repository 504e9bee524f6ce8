#include "system/command/SceneObjPtrMng.h"

#include <gtest/gtest.h>

#include "../sceneobj/test_scene_obj.h"
#include "testing/base/error_log_capture.h"

namespace
{
using systest::SceneRunModeScope;
using systest::TestSceneObj;

class SceneObjPtrMngTest : public testing::Test
{
protected:
    SceneRunModeScope mode{CODE_WORKMODE_CLIENT};
    TestSceneObj a{2000};
    TestSceneObj b{2000};
    void SetUp() override
    {
        ASSERT_NE(g_CRTable.AddCmdReceiver_TypeClient_GenID(&a), 0xFFFFFFFFu);
        ASSERT_NE(g_CRTable.AddCmdReceiver_TypeClient_GenID(&b), 0xFFFFFFFFu);
    }
    CSceneObjPtrMng mng;
};

TEST_F(SceneObjPtrMngTest, ImmediateInsertKeepsTheFirstValue)
{
    EXPECT_FALSE(mng.Insert(1, nullptr));
    EXPECT_TRUE(mng.Insert(a.GetCRID(), &a));
    EXPECT_FALSE(mng.Insert(a.GetCRID(), &b));
    EXPECT_EQ(mng.GetMap().at(a.GetCRID()), &a);
    EXPECT_TRUE(mng.Remove(a.GetCRID()));
    EXPECT_FALSE(mng.Remove(a.GetCRID()));
}

TEST_F(SceneObjPtrMngTest, NestedDeferralAppliesTheQueueInOrderAtTheEnd)
{
    mng.Insert(b.GetCRID(), &b);
    mng.EnableImmediate(0);
    mng.EnableImmediate(0);
    EXPECT_TRUE(mng.Insert(a.GetCRID(), &a));
    EXPECT_TRUE(mng.Remove(a.GetCRID()));
    EXPECT_TRUE(mng.Remove(b.GetCRID()));
    EXPECT_EQ(mng.GetMap().at(b.GetCRID()), nullptr);  // walkers skip it at once
    EXPECT_TRUE(mng.Insert(b.GetCRID(), &b));
    mng.EnableImmediate(1);
    EXPECT_FALSE(mng.IsImmediate());
    EXPECT_EQ(mng.GetNumPending(), 4u);
    mng.EnableImmediate(1);
    EXPECT_TRUE(mng.IsImmediate());
    EXPECT_EQ(mng.GetNumPending(), 0u);
    EXPECT_EQ(mng.GetMap().count(a.GetCRID()), 0u);  // insert, then remove
    ASSERT_EQ(mng.GetMap().count(b.GetCRID()), 1u);  // remove, then insert
    EXPECT_EQ(mng.GetMap().at(b.GetCRID()), &b);
}

TEST_F(SceneObjPtrMngTest, AQueuedInsertOfAnUnregisteredCRIDIsReportedAndDropped)
{
    kvtest::ErrorLogCapture capture;
    mng.EnableImmediate(0);
    mng.Insert(0x1000123u, &a);
    mng.EnableImmediate(1);
    EXPECT_TRUE(mng.GetMap().empty());
    const std::vector<std::string> texts = capture.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0],
              "Error： CSceneObjPtrMng::GetNextAssoc()：存入对象到map表时，由CRID=16777507读取到的对象为NULL");
}
}  // namespace
