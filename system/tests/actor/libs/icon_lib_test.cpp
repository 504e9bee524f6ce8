#include "system/actor/libs/IconLib.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
TEST(IconLib, RecordLayoutAndPixelRectangle)
{
    SIcon icon;
    icon.Set(32, 64, 32, 32, 1.0f / 256, 1.0f / 256);
    EXPECT_EQ(icon.GetU(), 0.125f);
    EXPECT_EQ(icon.GetV(), 0.25f);
    EXPECT_EQ(icon.GetW(), 0.125f);
    EXPECT_EQ(icon.GetH(), 0.125f);
    icon.SetTextureID(7);
    const auto bytes = kvtest::Store([&](CBXArchive& ar) { return icon.Serialize(ar, 1); });
    kvtest::Bytes want;
    want.u32(0).u32(7).f32(0.125f).f32(0.25f).f32(0.125f).f32(0.125f);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(want));

    // The version is read and not tested.
    kvtest::Bytes other;
    other.u32(99).u32(3).f32(0.5f).f32(0.0f).f32(0.25f).f32(1.0f);
    SIcon back;
    EXPECT_EQ(kvtest::Load(other.vec(), [&](CBXArchive& ar) { return back.Serialize(ar, 0); }).result, S_OK);
    EXPECT_EQ(back.GetTextureID(), 3u);
    EXPECT_EQ(back.GetU(), 0.5f);
    EXPECT_EQ(back.GetH(), 1.0f);

    // Every prefix is refused.
    for (size_t n = 0; n < bytes.size(); ++n)
    {
        std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_EQ(kvtest::Load(prefix, [&](CBXArchive& ar) { return back.Serialize(ar, 0); }).result, -2) << n;
    }
}

TEST(IconLib, ItemsReadOnFirstUseAndShortFilesStayUnloaded)
{
    kvtest::TempDir dir;
    std::filesystem::create_directories(dir.File("Data"));
    const std::string idx = dir.File("Data/Icon.idx");
    {
        CIconLib writer;
        ASSERT_EQ(writer.Create(idx.c_str(), "Icon", 1), S_OK);
        kvtest::Bytes good;
        good.u32(0).u32(12).f32(0.25f).f32(0.5f).f32(0.125f).f32(0.0625f);
        const std::string goodPath = dir.WriteFile("in/good.icon", std::string(good.vec().begin(), good.vec().end()));
        const std::string shortPath = dir.WriteFile("in/short.icon", std::string(10, '\x01'));
        DWORD id = 0;
        ASSERT_EQ(writer.Import(goodPath.c_str(), &id), S_OK);
        ASSERT_EQ(writer.Import(shortPath.c_str(), &id), S_OK);
    }
    CIconLib first;
    CIconLib second;
    EXPECT_EQ(CIconLib::GetIconLib(), &first);
    ASSERT_EQ(first.Load(idx.c_str(), 0, 1, 1, 0), S_OK);
    ASSERT_EQ(first.GetNumItems(), 2u);
    const DWORD goodID = first.GetItemByIndex(0)->GetID();
    const DWORD shortID = first.GetItemByIndex(1)->GetID();

    SIcon* unread = first.GetIcon(goodID);
    ASSERT_NE(unread, nullptr);
    EXPECT_EQ(unread->IsLoaded(), 0);
    SIcon* icon = first.GetSafeIcon(goodID);
    ASSERT_EQ(icon, unread);
    EXPECT_EQ(icon->IsLoaded(), 1);
    EXPECT_EQ(icon->GetTextureID(), 12u);
    EXPECT_EQ(icon->GetV(), 0.5f);
    EXPECT_EQ(first.GetSafeIconByIndex(0), icon);

    SIcon* broken = first.GetSafeIcon(shortID);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->IsLoaded(), 0);
    EXPECT_EQ(broken->GetTextureID(), 0xFFFFFFFFu);
    EXPECT_EQ(first.LoadItemFile(shortID), E_FAIL);

    EXPECT_EQ(first.GetSafeIcon(0xFFFFFF00u), nullptr);
    EXPECT_EQ(first.GetIconByIndex(5), nullptr);
}

TEST(IconLib, ItemWritesItsRecordIntoTheFolder)
{
    kvtest::TempDir dir;
    SIcon icon;
    std::snprintf(icon.m_szFileName, sizeof(icon.m_szFileName), "%s", "a.icon");
    icon.SetTextureID(5);
    icon.Set(0.5f, 0.25f, 1.0f, 2.0f);
    const std::string folder = dir.Path() + "/";
    icon.OnUpdateToFile(folder.c_str());
    const std::string bytes = dir.ReadFile("a.icon");
    ASSERT_EQ(bytes.size(), SIcon::kRecordSize);
    SIcon back;
    back.OnInitFromFileInMemory(bytes.data(), static_cast<DWORD>(bytes.size()));
    EXPECT_EQ(back.IsLoaded(), 1);
    EXPECT_EQ(back.GetTextureID(), 5u);
    EXPECT_EQ(back.GetH(), 2.0f);
}
}  // namespace
