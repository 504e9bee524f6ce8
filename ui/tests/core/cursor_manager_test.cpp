#include "ui/core/CursorManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brelix/IndexLib.h"
#include "system/core/PathMng.h"
#include "testing/temp_dir.h"
#include "win32/module.h"
#include "win32ui/cursor.h"

namespace
{
void PutLE(std::string& s, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

// A 2 x 2 cursor file of 32-bit pixels, all opaque red, hot spot (1, 0).
std::string RedCursorFile()
{
    std::string dib;
    PutLE(dib, 40, 4), PutLE(dib, 2, 4), PutLE(dib, 4, 4), PutLE(dib, 1, 2), PutLE(dib, 32, 2);
    for (int i = 0; i < 6; ++i) PutLE(dib, 0, 4);
    for (int i = 0; i < 4; ++i) PutLE(dib, 0xFFFF0000u, 4);
    for (int i = 0; i < 2; ++i) PutLE(dib, 0, 4);  // AND rows: all shown
    std::string s;
    PutLE(s, 0, 2), PutLE(s, 2, 2), PutLE(s, 1, 2);
    s.push_back(2), s.push_back(2), s.push_back(0), s.push_back(0);
    PutLE(s, 1, 2), PutLE(s, 0, 2), PutLE(s, uint32_t(dib.size()), 4), PutLE(s, 22, 4);
    return s + dib;
}

// "Cursor.idx" naming a good file for cursor 0 (item 16) and a broken one for cursor 1
// (item 19); no other item.
class CursorManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        saved = g_PathMng;
        g_PathMng.Init((dir.Path() + "/game/").c_str(), nullptr);
        const std::string gfx = g_PathMng.GetGfxPath();
        CIndexLib lib;
        ASSERT_EQ(lib.Create((gfx + "Cursor.idx").c_str(), "cursor", 0), S_OK);
        DWORD id = 0;
        ASSERT_EQ(lib.Import(dir.WriteFile("src/red.cur", RedCursorFile()).c_str(), &id, 16), S_OK);
        ASSERT_EQ(lib.Import(dir.WriteFile("src/bad.cur", "not a cursor").c_str(), &id, 19), S_OK);
        ASSERT_EQ(lib.Save(), S_OK);
        plat::CursorTest_Reset();
    }
    void TearDown() override
    {
        plat::CursorTest_Refuse(false);
        plat::CursorTest_Reset();
        g_PathMng = saved;
    }

    kvtest::TempDir dir;
    CPathMng saved;
};

TEST_F(CursorManagerTest, BuildLoadsTheSetWithTheArrowForMissingOrBadFiles)
{
    CCursorManager cursors;
    ASSERT_EQ(cursors.Build(nullptr, nullptr), S_OK);
    plat::CursorImage image;
    ASSERT_TRUE(plat::CursorImageOf(cursors.GetCursorHandle(0), &image));
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.hotX, 1);
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    EXPECT_EQ(cursors.GetCursorHandle(1), arrow);
    EXPECT_EQ(cursors.GetCursorHandle(33), arrow);
    EXPECT_EQ(cursors.GetCurrentCursorID(), 0);
    EXPECT_EQ(GetCursor(), cursors.GetCursorHandle(0));
    EXPECT_EQ(CCursorManager::GetCursorItemID(25), 31);
    EXPECT_EQ(CCursorManager::GetCursorItemID(34), 16);

    // Out of range shows cursor 0; an unchanged id is not set again; a reset is.
    cursors.SetCurrentCursor(static_cast<ENUM_CURSOR_ID>(1));
    EXPECT_EQ(cursors.GetCurrentCursorID(), 1);
    cursors.SetCurrentCursor(static_cast<ENUM_CURSOR_ID>(40));
    EXPECT_EQ(cursors.GetCurrentCursorID(), 0);
    EXPECT_EQ(GetCursor(), cursors.GetCursorHandle(0));
    SetCursor(nullptr);
    cursors.SetCurrentCursor(static_cast<ENUM_CURSOR_ID>(0));
    EXPECT_EQ(GetCursor(), nullptr);
    cursors.ResetCurrentCursor(static_cast<ENUM_CURSOR_ID>(0));
    EXPECT_EQ(GetCursor(), cursors.GetCursorHandle(0));

    cursors.Release();
    EXPECT_EQ(cursors.GetCurrentCursorID(), -1);
    EXPECT_EQ(cursors.Render(nullptr), 1);
}

TEST_F(CursorManagerTest, ItemCursorsFromPixels)
{
    CCursorManager cursors;
    ASSERT_EQ(cursors.Build(nullptr, nullptr), S_OK);
    DWORD clear[4] = {0x7FFF0000u, 0, 0x00FFFFFFu, 0x10000000u};
    EXPECT_EQ(cursors.CreateItemCursor(2, 2, 0, 0, clear), nullptr);
    EXPECT_EQ(cursors.CreateItemCursor(0, 2, 0, 0, clear), nullptr);
    DWORD pixels[4] = {0x80123456u, 0x7F00FF00u, 0, 0xFFABCDEFu};
    plat::VersionTest_Use9x(true);
    EXPECT_EQ(cursors.CreateItemCursor(2, 2, 0, 0, pixels), nullptr);
    plat::VersionTest_Use9x(false);
    HICON item = cursors.CreateItemCursor(2, 2, 1, 1, pixels);
    ASSERT_NE(item, nullptr);
    plat::CursorImage image;
    ASSERT_TRUE(plat::CursorImageOf(item, &image));
    ASSERT_EQ(image.pixels.size(), 4u);
    EXPECT_EQ(image.pixels[0] & 0x00FFFFFFu, 0x123456u);
    EXPECT_EQ(image.pixels[1] >> 24, 0u);
    EXPECT_EQ(image.pixels[3] & 0x00FFFFFFu, 0xABCDEFu);
    EXPECT_EQ(image.hotX, 1);

    cursors.SetItemCursor(item);
    EXPECT_EQ(GetCursor(), item);
    cursors.SetCurrentCursor(static_cast<ENUM_CURSOR_ID>(2));  // ignored under an item
    EXPECT_EQ(GetCursor(), item);
    cursors.SetItemCursor(nullptr);
    EXPECT_EQ(GetCursor(), cursors.GetCursorHandle(0));

    // A cursor the system refuses is destroyed; the game cursor stays.
    HICON refused = cursors.CreateItemCursor(2, 2, 0, 0, pixels);
    plat::CursorTest_Refuse(true);
    cursors.SetItemCursor(refused);
    plat::CursorTest_Refuse(false);
    EXPECT_EQ(cursors.GetItemCursor(), nullptr);
    EXPECT_FALSE(plat::CursorImageOf(refused, &image));
}

TEST_F(CursorManagerTest, ShowCounterNestsHideAndShow)
{
    CCursorManager cursors;
    cursors.Show(0);
    cursors.Show(0);
    EXPECT_EQ(cursors.GetShowCount(), 0);
    EXPECT_EQ(cursors.IsShown(), 0);
    cursors.Show(1);
    EXPECT_EQ(cursors.GetShowCount(), 1);
}
}  // namespace
