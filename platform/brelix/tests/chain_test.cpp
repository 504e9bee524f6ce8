#include "brelix/Chain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Node : CHAINITEM
{
    Node(int v, std::vector<int>* deleted = nullptr) : value(v), log(deleted) {}
    ~Node() override
    {
        if (log) log->push_back(value);
    }
    int value;
    std::vector<int>* log;
};

std::vector<int> Values(const CHAINHEADER& chain)
{
    std::vector<int> out;
    for (CHAINITEM* p = chain.GetFirst(); p; p = p->GetNext()) out.push_back(static_cast<Node*>(p)->value);
    std::vector<int> back;
    for (CHAINITEM* p = chain.GetLast(); p; p = p->GetPrev()) back.insert(back.begin(), static_cast<Node*>(p)->value);
    EXPECT_EQ(out, back);  // both directions agree
    EXPECT_EQ(static_cast<int32_t>(out.size()), chain.GetCount());
    return out;
}

TEST(Chain, AddInsertAndInsertBeforeCurrentKeepTheOrder)
{
    CHAINHEADER chain;
    chain.InsertBeforeCurrent(new Node(3));  // no current: at the end
    chain.Add(new Node(4));
    chain.Insert(new Node(1));
    ASSERT_EQ(Values(chain), (std::vector<int>{1, 3, 4}));
    CHAINITEM* three = chain.MoveTo(1);
    ASSERT_NE(three, nullptr);
    chain.InsertBeforeCurrent(new Node(2));
    EXPECT_EQ(chain.GetCurrent(), three);
    EXPECT_EQ(Values(chain), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(chain.Get(three), 2);
    EXPECT_EQ(chain.MoveTo(4), nullptr);
    EXPECT_EQ(chain.GetCurrent(), nullptr);
    EXPECT_EQ(chain.MoveTo(-1), nullptr);
    EXPECT_EQ(chain.Add(three), nullptr);  // already in a chain
    EXPECT_EQ(chain.Add(nullptr), nullptr);
}

TEST(Chain, RemoveDeletesTheCurrentAndTheNextBecomesCurrent)
{
    std::vector<int> deleted;
    {
        CHAINHEADER chain;
        for (int v : {1, 2, 3, 4}) chain.Add(new Node(v, &deleted));
        chain.MoveTo(1);
        ASSERT_TRUE(chain.Remove());
        EXPECT_EQ(static_cast<Node*>(chain.GetCurrent())->value, 3);
        chain.MoveTo(2);
        ASSERT_TRUE(chain.Remove());  // the last: no current after it
        EXPECT_EQ(chain.GetCurrent(), nullptr);
        EXPECT_FALSE(chain.Remove());
        EXPECT_EQ(Values(chain), (std::vector<int>{1, 3}));

        Node outside(9);
        EXPECT_EQ(chain.Get(&outside), -1);
        EXPECT_FALSE(chain.Detach(&outside));
        auto* own = new Node(5, &deleted);
        chain.Add(own);
        delete own;  // an item destroyed in the chain leaves it
        EXPECT_EQ(Values(chain), (std::vector<int>{1, 3}));
        chain.RemoveAll();
        EXPECT_EQ(chain.GetFirst(), nullptr);
        EXPECT_EQ(chain.GetCount(), 0);
        chain.Add(new Node(6, &deleted));
    }  // the header deletes what it still holds
    EXPECT_EQ(deleted, (std::vector<int>{2, 4, 5, 1, 3, 6}));
}
}  // namespace
