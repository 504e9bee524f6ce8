#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/front/KVObject.h"
#include "rules/front/PrototypeTree.h"
#include "rules/front/WorldCreator.h"

namespace
{
CKVObject* CreateNothing()
{
    return nullptr;
}
void ReleaseObject(CKVObject*& object)
{
    delete object;
    object = nullptr;
}

class PrototypeTreeTest : public ::testing::Test
{
protected:
    void SetUp() override { PT_Begin(); }
    void TearDown() override { PT_End(); }

    // Registers the path with its first int as a tag.
    static int Add(const char* path, int tag)
    {
        return KV_createPrepareObject(CreateNothing, ReleaseObject, path, tag, -tag);
    }
    static int TagOf(const char* path)
    {
        const CPrepareObject* p = PT_Find(path);
        return p ? p->m_nFirst : 0;
    }
};

TEST_F(PrototypeTreeTest, IntermediateNodesCarryTheFirstRegistration)
{
    EXPECT_EQ(Add("A/B", 1), 1);
    EXPECT_EQ(Add("A/C", 2), 1);
    EXPECT_EQ(TagOf("A/C"), 2);
    EXPECT_EQ(TagOf("A/B"), 1);
    EXPECT_EQ(TagOf("A"), 1);
    const CPrepareObject* a = PT_Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->m_strName.c_str(), "A/B");
    EXPECT_EQ(a->m_nSecond, -1);
    EXPECT_EQ(a->m_pfnCreate, &CreateNothing);
    EXPECT_EQ(a->m_pfnRelease, &ReleaseObject);
    EXPECT_EQ(TagOf("A/D"), 0);
    EXPECT_EQ(TagOf("a/b"), 0);
    EXPECT_EQ(TagOf("A/B/C"), 0);
}

TEST_F(PrototypeTreeTest, ARepeatedPathAppendsASecondNode)
{
    Add("A/B", 1);
    Add("A/B", 2);
    EXPECT_EQ(TagOf("A/B"), 1);
    // Walk the root's children: only A.
    POSITION pos = nullptr;
    std::vector<int> tags;
    for (CPrepareObject* p = PT_First(nullptr, pos); p; p = PT_Next(nullptr, pos)) tags.push_back(p->m_nFirst);
    EXPECT_EQ(tags, std::vector<int>{1});
}

TEST_F(PrototypeTreeTest, FindReachesOnlyTheFirstSubtreeWhileTheWalkSeesTheRootsChildren)
{
    Add("A/B", 1);
    Add("X/Y", 2);
    Add("QuvOnline/主角/女侠", 3);
    EXPECT_EQ(PT_Find("X/Y"), nullptr);
    EXPECT_EQ(PT_Find("QuvOnline/主角/女侠"), nullptr);

    POSITION pos = nullptr;
    std::vector<int> tags;
    for (CPrepareObject* p = PT_First(nullptr, pos); p; p = PT_Next("", pos)) tags.push_back(p->m_nFirst);
    EXPECT_EQ(tags, (std::vector<int>{1, 2, 3}));

    // With a name: the prototype's full name, without regard to ASCII case.
    CPrepareObject* found = PT_First("x/y", pos);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_nFirst, 2);
    EXPECT_EQ(PT_Next("x/y", pos), nullptr);
    EXPECT_EQ(PT_First("X", pos), nullptr);
    pos = nullptr;
    EXPECT_EQ(PT_Next(nullptr, pos), nullptr);
}

TEST_F(PrototypeTreeTest, EmptyPathsAndAnEmptyTree)
{
    EXPECT_EQ(PT_Find("A"), nullptr);  // nothing registered
    EXPECT_EQ(Add("", 1), 0);
    EXPECT_EQ(Add("/A", 1), 0);
    POSITION pos = nullptr;
    EXPECT_EQ(PT_First(nullptr, pos), nullptr);
    EXPECT_EQ(Add("A/", 4), 1);
    EXPECT_EQ(TagOf("A"), 4);
    EXPECT_EQ(PT_Find(""), nullptr);
    EXPECT_EQ(PT_Find(nullptr), nullptr);
    PT_End();
    EXPECT_EQ(PT_Find("A"), nullptr);
    EXPECT_EQ(PT_First(nullptr, pos), nullptr);
}

TEST_F(PrototypeTreeTest, LongComponentsAreCut)
{
    const std::string longName(1500, 'n');
    Add((longName + "/B").c_str(), 1);
    EXPECT_EQ(TagOf((longName.substr(0, 1023) + "/B").c_str()), 1);
}

TEST(PrepareObject, ClearEmptiesEverything)
{
    CPrepareObject p(CreateNothing, ReleaseObject, "A/B", 3, 4);
    CPrepareObject copy = p;
    p.Clear();
    EXPECT_EQ(p.m_nFirst, 0);
    EXPECT_EQ(p.m_nSecond, 0);
    EXPECT_TRUE(p.m_strName.IsEmpty());
    EXPECT_EQ(p.m_pfnCreate, nullptr);
    EXPECT_EQ(p.m_pfnRelease, nullptr);
    EXPECT_EQ(copy.m_nSecond, 4);
    EXPECT_STREQ(copy.m_strName.c_str(), "A/B");
    EXPECT_EQ(gpKorvathWorldCreator, nullptr);
}
}  // namespace
