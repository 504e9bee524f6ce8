#include "base/types/KnownCast.h"

#include <gtest/gtest.h>

namespace
{
struct Root
{
    virtual ~Root() = default;
    int root = 0;
};
struct Left : Root
{
    int left = 1;
};
struct Right : Root
{
    int right = 2;
};
struct LeftLeaf : Left
{
};
// Root twice: once below Left, once below Right.
struct Both : Left, Right
{
};

// The kept answers agree with dynamic_cast whatever the order the objects come in, also for
// an object holding the base twice, where the answer depends on which of its bases is cast.
TEST(KnownCastTest, AgreesWithDynamicCastAcrossTypesAndBases)
{
    Root root;
    Left left;
    Right right;
    LeftLeaf leaf;
    Both both;
    Root* const objects[] = {&root,  &left, &right, &leaf, static_cast<Left*>(&both), static_cast<Right*>(&both),
                             nullptr};
    for (int pass = 0; pass < 3; ++pass)
        for (Root* a : objects)
            for (Root* b : {objects[6], objects[5], objects[4], objects[3], objects[2], objects[1], objects[0]})
                for (Root* r : {a, b, a})
                {
                    EXPECT_EQ(KnownCast<Left>(r), dynamic_cast<Left*>(r));
                    EXPECT_EQ(KnownCast<Right>(r), dynamic_cast<Right*>(r));
                    EXPECT_EQ(KnownCast<LeftLeaf>(r), dynamic_cast<LeftLeaf*>(r));
                    const Root* c = r;
                    EXPECT_EQ(KnownCast<const Left>(c), dynamic_cast<const Left*>(c));
                }
}
}  // namespace
