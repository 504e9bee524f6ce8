#include "system/scene/SectionLib.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace
{
TEST(SectionLib, ItemsByIndexOrderAndChildSections)
{
    kvtest::TempDir root;
    CSectionLib lib;
    ASSERT_EQ(lib.Create((root.Path() + "/Section.idx").c_str(), "Section", 0), S_OK);
    DWORD first = 0, second = 0, third = 0;
    ASSERT_EQ(lib.CreateSectionItem(first, "one"), S_OK);
    ASSERT_EQ(lib.CreateSectionItem(second, "two"), S_OK);
    ASSERT_EQ(lib.CreateSectionItem(third, "three"), S_OK);
    DWORD dup = 0;
    EXPECT_EQ(lib.CreateSectionItem(dup, "two"), E_FAIL);
    for (DWORD id : {first, second})
    {
        SSectionItem* item = lib.GetSectionItem(id);
        ASSERT_NE(item, nullptr);
        item->AddScene(9);
        *item->GetSectionUnitByIndex(0) = SSectionUnit{9, 1, id * 100.0f, 0.0f, 8.0f, 8.0f};
    }
    float sx = 0, sy = 0, x = 0, z = 0;
    DWORD section = 0, scene = 0;
    ASSERT_EQ(lib.GetSectionPosFromScene(DWORD{9}, 1.0f, 1.0f, sx, sy, section), 1);
    EXPECT_EQ(section, first);
    EXPECT_EQ(sx, first * 100.0f + 1.0f);
    EXPECT_EQ(lib.GetSectionIDFromSceneID(9, section), 1);
    EXPECT_EQ(section, first);
    EXPECT_EQ(lib.GetSectionIDFromSceneID(8, section), 0);
    EXPECT_EQ(lib.GetScenePosFromSection(second, second * 100.0f + 2.0f, 3.0f, x, z, scene), 1);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(scene, 9u);
    EXPECT_EQ(lib.GetSectionPosFromScene(DWORD{0}, 1.0f, 1.0f, second, sx, sy), 1);

    EXPECT_EQ(lib.SetSectionChildSection(999, second, 1, 1), -1);
    EXPECT_EQ(lib.SetSectionChildSection(first, 999, 1, 1), -2);
    EXPECT_EQ(lib.SetSectionChildSection(first, second, 1, 1), 0);
    EXPECT_EQ(lib.GetSectionItem(second)->GetParentID(), first);
    EXPECT_EQ(lib.SetSectionChildSection(third, second, 1, 1), -4);
    EXPECT_EQ(lib.UpdateChildSection(first, second, 5, 6), 0);
    EXPECT_EQ(lib.GetSectionItem(first)->GetChildPointUnitByID(second)->x, 5.0f);
    EXPECT_EQ(lib.UpdateChildSection(third, second, 5, 6), -3);
    EXPECT_EQ(lib.RemoveChildSection(third, second), -3);
    EXPECT_EQ(lib.RemoveChildSection(first, second), 0);
    EXPECT_EQ(lib.GetSectionItem(second)->IsSubSection(), 0);

    // Saved items read back through a fresh library.
    lib.GetSectionItem(first)->OnUpdateToFile(lib.GetItemPath());
    CSectionLib again;
    ASSERT_EQ(again.Load((root.Path() + "/Section.idx").c_str(), 0, 1, 1, 1), S_OK);
    ASSERT_NE(again.GetSectionItem(first), nullptr);
    EXPECT_EQ(again.GetSectionItem(first)->GetUnitCount(), 1u);
    EXPECT_EQ(again.GetSectionItem(third)->GetUnitCount(), 0u);
    EXPECT_EQ(GetSectionLib(), g_pSectionLib);
}
}  // namespace
