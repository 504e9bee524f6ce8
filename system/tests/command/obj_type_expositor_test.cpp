#include "system/command/ObjTypeExpositor.h"

#include <gtest/gtest.h>

#include <string>

#include "system/command/CRIDTable.h"

namespace
{
TEST(ObjTypeExpositor, NamesTheObjectTypesInOrder)
{
    ASSERT_EQ(gObjTypeExpositor.GetNumPairs(), 47);
    EXPECT_EQ(gObjTypeExpositor.GetValueAt(0), 1100);
    EXPECT_EQ(std::string(gObjTypeExpositor.GetNameAt(22)), "FIRE");
    EXPECT_EQ(std::string(gObjTypeExpositor.GetNameAt(23)), "BIRD");
    EXPECT_EQ(gObjTypeExpositor.GetValueAt(46), 3001);

    EXPECT_EQ(gObjTypeExpositor.GetObjTypeByName("HORSE"), 1400);
    EXPECT_EQ(std::string(gObjTypeExpositor.GetNameByObjType(1400)), "HORSE");
    EXPECT_EQ(gObjTypeExpositor.GetObjTypeByName("ITEM"), 2012);
    EXPECT_EQ(gObjTypeExpositor.GetObjTypeByName("ITEMBOX"), 1158);
    EXPECT_EQ(gObjTypeExpositor.GetObjTypeByName("BLDHOUSE"), 0);
    EXPECT_EQ(gObjTypeExpositor.GetObjTypeByName("NOTHING"), -1);
    EXPECT_EQ(gObjTypeExpositor.GetNameByObjType(1), nullptr);
    EXPECT_EQ(gObjTypeExpositor.GetNameByObjType(2008), nullptr);

    // Every named type has the receiver type its family gives.
    int kv = 0, client = 0;
    for (int i = 0; i < gObjTypeExpositor.GetNumPairs(); ++i)
    {
        const ENUM_CMDRECEIVER_TYPE t = GetCRTypeByObjType(gObjTypeExpositor.GetValueAt(i));
        kv += t == CRUNIT_TYPE_KV;
        client += t == CRUNIT_TYPE_CLIENT;
    }
    EXPECT_EQ(kv, 9);
    EXPECT_EQ(client, 19);
}
}  // namespace
