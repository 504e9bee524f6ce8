#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "base/time/ProfileManager.h"
#include "base/time/ProfileNode.h"
#include "base/time/ProfileSample.h"
#include "brelix/BXMemoryFile.h"
#include "testing/temp_dir.h"
#include "win32/clock.h"

namespace
{
class ProfilerTest : public ::testing::Test
{
protected:
    void SetUp() override { CProfileManager::Reset(); }

    plat::TestClock m_clock;
};

TEST_F(ProfilerTest, RecursiveSampleStaysInOneNodeAndTimesOneSpan)
{
    static const char16_t kName[] = u"Recurse";
    CProfileManager::StartProfile(kName);
    CProfileNode* node = CProfileManager::m_pCurrentNode;
    m_clock.Advance(10);
    CProfileManager::StartProfile(kName);
    EXPECT_EQ(CProfileManager::m_pCurrentNode, node);
    m_clock.Advance(20);
    CProfileManager::StopProfile();
    EXPECT_EQ(CProfileManager::m_pCurrentNode, node);
    m_clock.Advance(5);
    CProfileManager::StopProfile();
    EXPECT_EQ(CProfileManager::m_pCurrentNode, CProfileManager::GetRootNode());

    EXPECT_EQ(node->GetParent(), CProfileManager::GetRootNode());
    EXPECT_EQ(node->GetTotalCalls(), 2);
    EXPECT_NEAR(node->GetTotalTime(), 0.035f, 1e-6);
    EXPECT_NEAR(node->GetPeakValue(), 0.035f, 1e-6);

    // An unbalanced stop leaves the root current.
    CProfileManager::StopProfile();
    EXPECT_EQ(CProfileManager::m_pCurrentNode, CProfileManager::GetRootNode());
}

TEST_F(ProfilerTest, NestedSamplesKeepCallsTotalsAndPeaks)
{
    static const char16_t kOuter[] = u"Outer";
    static const char16_t kInner[] = u"Inner";
    for (const uint64_t ms : {10, 30})
    {
        CProfileSample outer(kOuter);
        m_clock.Advance(ms);
        CProfileSample inner(kInner);
        m_clock.Advance(1);
    }
    CProfileNode* outer = CProfileManager::GetRootNode()->GetSubNode(kOuter);
    CProfileNode* inner = outer->GetSubNode(kInner);
    EXPECT_EQ(outer->GetTotalCalls(), 2);
    EXPECT_NEAR(outer->GetTotalTime(), 0.042f, 1e-6);
    EXPECT_NEAR(outer->GetPeakValue(), 0.031f, 1e-6);
    EXPECT_EQ(inner->GetTotalCalls(), 2);
    EXPECT_NEAR(inner->GetTotalTime(), 0.002f, 1e-6);
    EXPECT_EQ(inner->GetParent(), outer);

    CProfileManager::IncrementFrameCounter();
    CProfileManager::IncrementFrameCounter();
    EXPECT_EQ(CProfileManager::GetFrameCountSinceReset(), 2);
    m_clock.Advance(250);
    EXPECT_NEAR(CProfileManager::GetTimeSinceReset(), 0.292f, 1e-6);

    CProfileManager::Reset();
    EXPECT_EQ(CProfileManager::GetFrameCountSinceReset(), 0);
    EXPECT_EQ(CProfileManager::GetTimeSinceReset(), 0.0f);
    for (CProfileNode* n : {outer, inner})
    {
        EXPECT_EQ(n->GetTotalCalls(), 0);
        EXPECT_EQ(n->GetTotalTime(), 0.0f);
        EXPECT_EQ(n->GetPeakValue(), 0.0f);
    }
}

TEST(ProfileNode, ChildrenMatchByPointerNewestFirst)
{
    static const char16_t kFirst[] = u"Same";
    static const char16_t kSecond[] = u"Same";
    static const char16_t kThird[] = u"Other";
    CProfileNode top(u"Top", nullptr);
    CProfileNode* first = top.GetSubNode(kFirst);
    CProfileNode* second = top.GetSubNode(kSecond);
    CProfileNode* third = top.GetSubNode(kThird);
    EXPECT_NE(first, second);
    EXPECT_EQ(top.GetSubNode(kFirst), first);

    const CProfileNode* const expected[] = {third, second, first, nullptr, nullptr};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(top.GetSubNode(i), expected[i]) << i;
    EXPECT_EQ(top.GetSubNode(-1), nullptr);
    EXPECT_EQ(top.GetChild(), third);
    EXPECT_EQ(third->GetSibling(), second);
}

TEST_F(ProfilerTest, SharesOfTheParent)
{
    static const char16_t kWork[] = u"Work";
    static const char16_t kPart[] = u"Part";
    {
        CProfileSample work(kWork);
        m_clock.Advance(75);
        CProfileSample part(kPart);
        m_clock.Advance(25);
    }
    m_clock.Advance(300);
    CProfileNode* work = CProfileManager::GetRootNode()->GetSubNode(kWork);
    CProfileNode* part = work->GetSubNode(kPart);

    CProfileManager::StatInfo(1);
    EXPECT_NEAR(CProfileManager::GetRootNode()->GetTotalTime(), 0.4f, 1e-6);
    EXPECT_NEAR(work->GetPercentInParent(), 0.25f, 1e-6);
    EXPECT_NEAR(part->GetPercentInParent(), 0.25f, 1e-6);

    // Without bit 0 the root's time is renewed and the shares are left alone.
    {
        CProfileSample again(kWork);
        m_clock.Advance(100);
    }
    CProfileManager::StatInfo(0);
    EXPECT_NEAR(CProfileManager::GetRootNode()->GetTotalTime(), 0.5f, 1e-6);
    EXPECT_NEAR(work->GetPercentInParent(), 0.25f, 1e-6);
}

TEST(ProfileNode, ReportTablesDepthFirst)
{
    plat::TestClock clock;
    CProfileNode top(u"Top", nullptr);
    CProfileNode* x = top.GetSubNode(u"x");
    CProfileNode* y = top.GetSubNode(u"y");
    CProfileNode* z = y->GetSubNode(u"绘制");

    top.Call();
    x->Call();
    clock.Advance(500);
    x->Return();
    y->Call();
    clock.Advance(200);
    y->Return();
    y->Call();
    z->Call();
    clock.Advance(100);
    z->Return();
    y->Return();
    clock.Advance(200);
    top.Return();
    top.StatInfo(1);

    CBXMemoryFile file;
    ASSERT_EQ(file.Create(256, 256), S_OK);
    EXPECT_EQ(top.SaveData(&file), 1);
    const std::string sep = "-------------------------------------------------------------------------\r\n";
    const std::string expected = "-1\tTop\t0.000\t1.00\t1\t1.00\r\n" + sep +
                                 "0\ty\t0.300\t0.30\t2\t0.20\r\n"
                                 "1\tx\t0.500\t0.50\t1\t0.50\r\n"
                                 "\r\n"
                                 "-1\ty\t0.300\t0.30\t2\t0.20\r\n" +
                                 sep +
                                 "0\t绘制\t0.333\t0.10\t1\t0.10\r\n"
                                 "\r\n";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.GetBuffer()), static_cast<size_t>(file.GetLength())),
              expected);

    // A node without children writes nothing.
    CBXMemoryFile empty;
    ASSERT_EQ(empty.Create(16, 16), S_OK);
    EXPECT_EQ(x->SaveData(&empty), 1);
    EXPECT_EQ(empty.GetLength(), 0);
}

// Runs the test body inside a temporary working folder.
class ProfileReportFileTest : public ProfilerTest
{
protected:
    void SetUp() override
    {
        ProfilerTest::SetUp();
        char cwd[4096];
        ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
        m_oldCwd = cwd;
        ASSERT_EQ(::chdir(m_dir.Path().c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(::chdir(m_oldCwd.c_str()), 0); }

    kvtest::TempDir m_dir;
    std::string m_oldCwd;
};

TEST_F(ProfileReportFileTest, WritesUnderTheDriveFolder)
{
    static const char16_t kStep[] = u"Step";
    {
        CProfileSample step(kStep);
        m_clock.Advance(10);
    }
    EXPECT_EQ(CProfileManager::SaveData(nullptr), 1);
    const std::string text = m_dir.ReadFile("drive_c/MirvaneProfile.txt");
    const std::string head = "索引号\t名称\t时间比\t总时间(秒)\t总调用次数\t峰值(秒)\r\n-1\tRoot\t";
    EXPECT_EQ(text.substr(0, head.size()), head);
}

TEST_F(ProfileReportFileTest, FailsWhenTheFileCannotBeMade)
{
    m_dir.WriteFile("drive_c", "not a folder");
    EXPECT_EQ(CProfileManager::SaveData(nullptr), 0);
}
}  // namespace
