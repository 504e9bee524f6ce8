#include <gtest/gtest.h>

#include <string>

#include "brelix/IndexLib.h"
#include "system/core/SysGlobals.h"
#include "system/game/PortraitMng.h"
#include "testing/temp_dir.h"
#include "vantor/TextureMng.h"
#include "win32/host_path.h"

namespace
{
TEST(PortraitMng, TextureManagerByIdAndTheRunTimeLibrary)
{
    CPortraitMng mng;
    EXPECT_EQ(mng.ImportToRuntimeLib("x.tga", 1), E_FAIL);  // not built
    EXPECT_EQ(mng.Build(), 0);
    EXPECT_TRUE(mng.IsBuilt());
    ASSERT_NE(mng.GetRuntimeTexMng(), nullptr);

    CTextureMng system;
    CTextureMng* const saved = g_SysGobals.pPortraitTexMng;
    g_SysGobals.pPortraitTexMng = &system;
    const struct
    {
        DWORD id, index;
        CTextureMng* manager;
    } cases[] = {{0, 0, &system},
                 {9999, 9999, &system},
                 {10000, 0, mng.GetRuntimeTexMng()},
                 {10007, 7, mng.GetRuntimeTexMng()},
                 {0xFFFFFFFFu, 0xFFFFFFFFu - 10000, mng.GetRuntimeTexMng()}};
    for (const auto& c : cases)
    {
        DWORD index = 1;
        CTextureMng* manager = nullptr;
        mng.GetTextureMngByID(index, manager, c.id);
        EXPECT_EQ(index, c.index) << c.id;
        EXPECT_EQ(manager, c.manager) << c.id;
    }
    g_SysGobals.pPortraitTexMng = saved;

    kvtest::TempDir dir;
    const std::string picture = dir.WriteFile("in/face.tga", "picture bytes");
    ASSERT_EQ(mng.GetRuntimeTexMng()->Create(dir.File("runtime.idx").c_str(), "", 1), S_OK);
    EXPECT_EQ(mng.ImportToRuntimeLib(picture.c_str(), 3), S_OK);
    EXPECT_EQ(mng.GetRuntimeTexMng()->GetIndexFormID(3), 0u);
    EXPECT_EQ(mng.ImportToRuntimeLib(picture.c_str(), 4), E_FAIL);  // the name is taken
    mng.Release();
    EXPECT_EQ(mng.GetRuntimeTexMng()->GetIndexFormID(3), CIndexLib::NONE);
}

TEST(PortraitMng, ImportsIntoTheCallersLibrary)
{
    kvtest::TempDir dir;
    CIndexLib lib;
    ASSERT_EQ(lib.Create(dir.File("portrait.idx").c_str(), "Portrait", 0), S_OK);
    CPortraitMng mng;
    EXPECT_EQ(mng.Import(dir.File("missing.jpg").c_str(), &lib), 0u);
    EXPECT_EQ(mng.Import(dir.WriteFile("in/bad:name.jpg", "x").c_str(), &lib), 0u);
    EXPECT_EQ(mng.Import("x.jpg", nullptr), 0u);

    const DWORD first = mng.Import(dir.WriteFile("in/me.jpg", "jpeg one").c_str(), &lib);
    const DWORD second = mng.Import(dir.WriteFile("in/you.jpg", "jpeg two").c_str(), &lib);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(mng.GetPortraitIndex(second, &lib), 1u);

    char path[CPortraitMng::FILE_PATH_SIZE];
    ASSERT_EQ(mng.GetPortiaitFile(path, first, &lib), S_OK);
    EXPECT_EQ(kvtest::ReadWholeFile(plat::HostPath(path)), "jpeg one");
    ASSERT_EQ(mng.GetPortiaitFileByIndex(path, 1, &lib), S_OK);
    EXPECT_EQ(kvtest::ReadWholeFile(plat::HostPath(path)), "jpeg two");
    EXPECT_EQ(mng.GetPortiaitFile(path, 999, &lib), E_FAIL);
    EXPECT_STREQ(path, "");

    EXPECT_EQ(mng.Remove(first, &lib), S_OK);
    EXPECT_EQ(mng.GetPortraitIndex(first, &lib), CIndexLib::NONE);
    EXPECT_EQ(mng.RemoveAllPortrait(&lib), S_OK);
    EXPECT_EQ(mng.GetPortraitIndex(second, &lib), CIndexLib::NONE);
    EXPECT_FALSE(dir.Exists("Portrait/you.jpg"));
}
}  // namespace
