#include <gtest/gtest.h>

#include "../core/game_obj_test_env.h"
#include "objects/siege/SiegeBuildings.h"
#include "system/scene/GridObjFormLib.h"

namespace
{
// Eighteen one-unit forms: intact, deformed, destroyed ... and the directional ruins.
class WallFormLib
{
public:
    WallFormLib()
    {
        lib.New();
        for (uint32_t id = 1; id <= 18; ++id)
        {
            SGridObjForm form;
            form.m_dwID = id;
            form.AddTag(0, 0, 1, 0, 7, -1, 0.0f, 0.0f, 1, 1, -1);
            lib.AddForm(&form);
        }
    }
    CGridObjFormLib lib;
};

class TestWall : public CBldWall
{
public:
    TestWall()
    {
        SGridObjInit init;
        init.m_byNumFormIDs = 18;
        for (uint32_t i = 0; i < 18; ++i) init.m_dwFormIDs[i] = i + 1;
        SpecifyForms(&init);
    }
};

TEST(BldWall, DeformsOnceJustBelowThreeTenthsOfItsHP)
{
    objtest::World world;
    WallFormLib forms;
    TestWall wall;
    world.Place(&wall, 4.0f, 4.0f);
    wall.OnNewObjAttrib();
    wall.SetMaxHP(100.0f);
    struct Step
    {
        float hp;
        int state;
        int form;
    };
    const Step steps[] = {{30.0f, 0, 0}, {29.9f, 1, 1}, {20.0f, 1, 1}, {50.0f, 0, 0}};
    for (const Step& s : steps)
    {
        wall.SetHP(s.hp);
        wall.ModifyHP(0.0f);
        EXPECT_EQ(wall.GetGridObjState(), s.state) << s.hp;
        EXPECT_EQ(wall.GetCurrentFormIndex(), s.form) << s.hp;
    }
    wall.OnDeleteObjAttrib();
    g_CRTable.RemoveCmdReceiver(wall.GetCRID());
}

TEST(BldWall, RuinsFollowTheCollapseDirectionAndTheBurn)
{
    objtest::World world;
    WallFormLib forms;
    struct Case
    {
        int kind, dir, burnt, form;
    };
    const Case cases[] = {{1, 2, 0, 11}, {1, 2, 1, 17}, {2, 0, 0, 9}, {0, 2, 0, 2}, {0, 2, 1, 4}, {1, 40, 0, 0}};
    for (const Case& c : cases)
    {
        TestWall wall;
        world.Place(&wall, 4.0f, 4.0f);
        wall.SetWallKind(c.kind);
        wall.SetDestroyDir(c.dir);
        wall.SetBurnt(c.burnt);
        ASSERT_EQ(wall.Die(static_cast<ENUM_UNITDEATHMODE>(0), 3), S_OK);
        EXPECT_TRUE(wall.IsDead());
        EXPECT_EQ(wall.GetGridObjState(), 2);
        EXPECT_EQ(wall.GetCurrentFormIndex(), c.form) << c.kind << " " << c.dir << " " << c.burnt;
        wall.OutFromMap(&world.Map());
        g_CRTable.RemoveCmdReceiver(wall.GetCRID());
    }
}
}  // namespace
