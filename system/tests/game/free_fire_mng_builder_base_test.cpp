#include <gtest/gtest.h>

#include "system/game/FreeFireMngBase.h"
#include "system/game/FreeFireMngBuilderBase.h"

namespace
{
class CountingFireMng : public CFreeFireMngBase
{
public:
    explicit CountingFireMng(int* deaths) : m_pDeaths(deaths) {}
    ~CountingFireMng() override { ++*m_pDeaths; }
    int* m_pDeaths;
};

class CountingFireMngBuilder : public CFreeFireMngBuilderBase
{
public:
    CFreeFireMngBase* CreateFreeFireMng() override { return new CountingFireMng(&deaths); }
    int deaths = 0;
};

TEST(FreeFireMngBuilderBase, TheLastBuilderIsTheOnlyOneAndDestroysWhatItMade)
{
    CFreeFireMngBuilderBase* const before = CFreeFireMngBuilderBase::GetFFMBuilder();
    {
        CFreeFireMngBuilderBase plain;
        EXPECT_EQ(CFreeFireMngBuilderBase::GetFFMBuilder(), &plain);
        EXPECT_EQ(plain.CreateFreeFireMng(), nullptr);
        plain.DestoryFreeFireMng(nullptr);
        {
            CountingFireMngBuilder builder;
            EXPECT_EQ(CFreeFireMngBuilderBase::GetFFMBuilder(), &builder);
            CFreeFireMngBase* mng = builder.CreateFreeFireMng();
            ASSERT_NE(mng, nullptr);
            EXPECT_EQ(mng->Build(), 0);
            EXPECT_EQ(mng->LogicFrame(0.0f), 0);
            EXPECT_EQ(mng->GetScene(), nullptr);
            builder.DestoryFreeFireMng(mng);
            EXPECT_EQ(builder.deaths, 1);
        }
        EXPECT_EQ(CFreeFireMngBuilderBase::GetFFMBuilder(), nullptr);
    }
    CFreeFireMngBuilderBase::m_pOnlyOne = before;
}
}  // namespace
