#include "ui/core/UIResourceFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "testing/temp_dir.h"
#include "testing/ui_layout_writer.h"
#include "ui/render/UIDriver_DX8.h"
#include "win32/cfile.h"

namespace
{
class UIResourceFileTest : public ::testing::Test
{
protected:
    // Parses the writer's file (with the size field and tile count changed when asked).
    int Parse(const kvtest::LayoutWriter& writer, int64_t sizeDelta = 0, int64_t tileCount = -1)
    {
        CFile file;
        const std::string path = writer.Write(dir.File("UIResource.dat"), sizeDelta, tileCount);
        EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        return layouts.ParseUIResourceFile(file);
    }
    static kvtest::LayoutDialog Dialog(const std::string& name, int controls, uint32_t cls = 1)
    {
        kvtest::LayoutDialog d;
        d.name = name;
        for (int i = 0; i < controls; ++i) d.ctrls.push_back({cls, 10, 10, 0, 0, i, i, "c" + std::to_string(i)});
        return d;
    }

    kvtest::TempDir dir;
    CUIDriver driver;  // unbuilt: its tile table only
    CUIResourceFile layouts;
};

TEST_F(UIResourceFileTest, RecordsAreReadAndLayoutsFoundWithoutRegardToCase)
{
    kvtest::LayoutWriter writer;
    writer.AddTile(70, 1, 2, 30, 40);
    writer.AddClass(1, {11, 12, 13, 14});
    writer.AddClass(16, {1, 2, 3, 4, 5, 6, 7, 8});
    kvtest::LayoutDialog main = Dialog("MainMenu", 2);
    main.width = 300;
    main.height = 200;
    main.x = -5;
    main.y = 7;
    main.ctrls[1] = {2, 40, 50, 9, 583, 60, 70, "Close"};
    writer.AddDialog(Dialog("Empty", 0));
    writer.AddDialog(main);
    ASSERT_EQ(Parse(writer), 1);
    EXPECT_EQ(layouts.IsLoaded(), 1);
    EXPECT_EQ(layouts.GetClassCount(), 2u);
    EXPECT_EQ(layouts.GetCtrlClass(2).dwKind, 16u);
    DWORD init[8];
    std::memcpy(init, layouts.GetCtrlClass(2).byInitData, sizeof init);
    EXPECT_EQ(init[7], 8u);
    EXPECT_EQ(layouts.GetCtrlClass(0).dwKind, 0u);  // the empty class
    EXPECT_EQ(layouts.GetCtrlClass(3).dwKind, 0u);

    const int at = layouts.FindUILayoutByName("MAINMENU");
    ASSERT_EQ(at, 1);
    const SUIDialogLayout& d = layouts.GetDialog(at);
    EXPECT_EQ(d.head.dwCtrlCount, 2u);
    EXPECT_EQ(d.head.dwWidth, 300u);
    EXPECT_EQ(d.head.nX, -5);
    EXPECT_EQ(d.head.nY, 7);
    EXPECT_EQ(d.pCtrls[1].dwClass, 2u);
    EXPECT_EQ(d.pCtrls[1].nMouseID, 9);
    EXPECT_EQ(d.pCtrls[1].nKeenVoice, 583);
    EXPECT_EQ(d.pCtrls[1].nX, 60);
    EXPECT_STREQ(d.pCtrls[1].szName, "Close");
    EXPECT_EQ(layouts.FindUILayoutByName("mainmenu"), 1);
    // A layout without controls has lost its name: it cannot be found.
    EXPECT_EQ(layouts.FindUILayoutByName("Empty"), -1);
    EXPECT_EQ(layouts.GetDialog(-1).head.dwCtrlCount, 0u);

    // The tiles went to the driver's slots from 1.
    const __PICTILE_INFO* tile = driver.FastGetPicInfo(1);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->dwTexID, 70u);
    EXPECT_EQ(tile->dwWidth, 30u);
    EXPECT_EQ(driver.GetCurPos(), 1u);
}

TEST_F(UIResourceFileTest, TilesAreReadOnceAndLayoutsAgainAfterARelease)
{
    kvtest::LayoutWriter first;
    first.AddTile(70, 0, 0, 8, 8);
    first.AddClass(1);
    first.AddDialog(Dialog("One", 1));
    ASSERT_EQ(Parse(first), 1);

    kvtest::LayoutWriter second;
    second.AddTile(19, 0, 0, 16, 16);
    second.AddClass(1);
    second.AddDialog(Dialog("Two", 3));
    layouts.Release();
    EXPECT_EQ(layouts.IsLoaded(), 0);
    EXPECT_EQ(layouts.GetDialogCount(), 0u);
    ASSERT_EQ(Parse(second), 1);
    EXPECT_EQ(driver.FastGetPicInfo(1)->dwTexID, 70u);  // the first parse's tile stays
    EXPECT_EQ(layouts.FindUILayoutByName("One"), -1);
    EXPECT_EQ(layouts.FindUILayoutByName("two"), 0);
    EXPECT_EQ(layouts.GetDialog(0).head.dwCtrlCount, 3u);
}

TEST_F(UIResourceFileTest, BrokenFilesLoadNothing)
{
    struct Case
    {
        const char* what;
        int64_t sizeDelta;
        int64_t tileCount;
        int64_t ctrlCountField;
    };
    const Case cases[] = {
        {"size one byte long", 1, -1, -1},           {"size one byte short", -1, -1, -1},
        {"tile count past the end", 0, 50, -1},      {"tile count above 4200", 0, 4201, -1},
        {"controls past the end", 0, -1, 200},       {"512 controls", 0, -1, 512},
        {"a huge control count", 0, -1, 0xFFFFFFFF},
    };
    for (const Case& c : cases)
    {
        kvtest::LayoutWriter writer;
        writer.AddTile(70, 0, 0, 8, 8);
        writer.AddClass(1);
        kvtest::LayoutDialog d = Dialog("Dlg", 2);
        d.countField = c.ctrlCountField;
        writer.AddDialog(d);
        layouts.Release();
        EXPECT_EQ(Parse(writer, c.sizeDelta, c.tileCount), 0) << c.what;
        EXPECT_EQ(layouts.IsLoaded(), 1) << c.what;  // no second try until released
        EXPECT_EQ(layouts.GetDialogCount(), 0u) << c.what;
        EXPECT_EQ(layouts.FindUILayoutByName("Dlg"), -1) << c.what;
    }
    // A file shorter than its header.
    CFile file;
    ASSERT_TRUE(file.Open(dir.WriteFile("short.dat", std::string(12, '\0')).c_str(), CFile::modeRead));
    EXPECT_EQ(layouts.ParseUIResourceFile(file), 0);
}

TEST_F(UIResourceFileTest, NamesFillTheirThirtyTwoBytesAndTheFirstOfEqualNamesIsFound)
{
    const std::string full(32, 'N');
    kvtest::LayoutWriter writer;
    writer.AddClass(1);
    writer.AddDialog(Dialog("twin", 1));
    kvtest::LayoutDialog d = Dialog(full, 1);
    d.ctrls[0].name = std::string(32, 'c');
    writer.AddDialog(d);
    writer.AddDialog(Dialog("TWIN", 2));
    writer.AddDialog(Dialog("Twin", 3));
    ASSERT_EQ(Parse(writer), 1);
    EXPECT_EQ(layouts.FindUILayoutByName(full.c_str()), 1);
    EXPECT_STREQ(layouts.GetDialog(1).szName, full.c_str());
    EXPECT_EQ(layouts.FindUILayoutByName("tWiN"), 0);
}
}  // namespace
