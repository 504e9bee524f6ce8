#include "system/actor/libs/SkeletonTextureSetLib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/base/record_bytes.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/Texture.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/TextureFixture.h"

namespace
{
constexpr DWORD kNoTex = 0xFFFFFFFFu;

CSkeletonTextureSet SetWithIDs(DWORD mode)
{
    CSkeletonTextureSet set;
    set.SetSelectMode(mode);
    for (DWORD i = 0; i < 4; ++i) set.SetTextureIDByIndex(i, 100 + i);
    return set;
}

TEST(SkeletonTextureSet, SlotSelectionByMode)
{
    struct Case
    {
        DWORD mode, hair, face, plain, slotID;  // slotID none: not accepted
    };
    for (const Case& c : {Case{0, 5, 5, 0, 100}, Case{0, 0, 0, 1, kNoTex}, Case{1, 2, 9, 9, 102},
                          Case{1, 3, 0, 0, kNoTex}, Case{2, 0, 2, 0, 102}, Case{2, 2, 3, 0, kNoTex},
                          Case{3, 3, 0, 7, 103}, Case{3, 4, 0, 0, kNoTex}, Case{5, 1, 1, 0, 100}})
    {
        const CSkeletonTextureSet set = SetWithIDs(c.mode);
        EXPECT_EQ(set.GetTextureID(c.hair, c.face, c.plain), c.slotID)
            << c.mode << ": " << c.hair << " " << c.face << " " << c.plain;
        int valid = -1;
        set.IsUVOffsetEnable(c.hair, c.face, c.plain, &valid);
        EXPECT_EQ(valid, c.slotID != kNoTex ? 1 : 0);
        EXPECT_EQ(set.GetOriginOffset(c.hair, c.face, c.plain) != nullptr, c.slotID != kNoTex);
    }

    // Setters: refused in modes 1 to 3, answered 1 and ignored in the others.
    CSkeletonTextureSet plain = SetWithIDs(0);
    EXPECT_EQ(plain.SetTextureID(0, 0, 1, 7), 1);
    EXPECT_EQ(plain.GetTextureIDByIndex(0), 100u);
    EXPECT_EQ(plain.SetScaleFactor(9, 9, 0, 2.0f), 1);
    EXPECT_EQ(plain.GetScaleFactorByIndex(0), 2.0f);
    CSkeletonTextureSet face = SetWithIDs(2);
    EXPECT_EQ(face.SetTextureID(0, 3, 0, 7), 0);
    EXPECT_EQ(face.SetTextureID(0, 1, 0, 7), 1);
    EXPECT_EQ(face.GetTextureIDByIndex(1), 7u);
    const D3DXVECTOR4 offset(0.5f, 0.25f, 0, 0);
    EXPECT_EQ(face.SetUVOriginOffset(0, 1, 0, nullptr), 0);
    EXPECT_EQ(face.SetUVOriginOffset(0, 1, 0, &offset), 1);
    EXPECT_EQ(*face.GetUVOriginOffsetByIndex(1), offset);
    EXPECT_EQ(face.EnableUVOffset(0, 1, 0, 1), 1);
    EXPECT_EQ(face.IsUVOffsetEnable(0, 1, 0, nullptr), 1);
    EXPECT_EQ(face.GetScaleFactor(0, 3, 0), 1.0f);

    // Slots of the mode only.
    EXPECT_EQ(SetWithIDs(0).IsHaveTextureID(101), 0);
    EXPECT_EQ(SetWithIDs(1).IsHaveTextureID(102), 1);
    EXPECT_EQ(SetWithIDs(2).IsHaveTextureID(103), 0);
    EXPECT_EQ(SetWithIDs(3).IsHaveTextureID(103), 1);
    EXPECT_EQ(SetWithIDs(4).IsHaveTextureID(100), 0);

    // Out-of-range slots.
    int valid = -1;
    EXPECT_EQ(face.IsUVOffsetEnableByIndex(4, &valid), 0);
    EXPECT_EQ(valid, 0);
    EXPECT_EQ(face.SetTextureIDByIndex(4, 1), 0);
    EXPECT_EQ(face.GetTextureIDByIndex(4), kNoTex);
    EXPECT_EQ(face.GetScaleFactorByIndex(4), 1.0f);
    EXPECT_EQ(face.GetUVOriginOffsetByIndex(4), nullptr);
    EXPECT_EQ(face.GetTextureByIndex(4), nullptr);
}

kvtest::Bytes TextureSetFile(uint32_t version, uint32_t mode, uint32_t n)
{
    kvtest::Bytes b;
    b.u32(version).u32(mode).u32(n);
    for (uint32_t i = 0; i < n; ++i) b.u32(10 + i);
    if (version == 0) return b;
    for (uint32_t i = 0; i < n; ++i) b.f32(2.0f + static_cast<float>(i));
    for (uint32_t i = 0; i < n; ++i) b.f32(0.5f).f32(static_cast<float>(i)).f32(0).f32(1);
    for (uint32_t i = 0; i < n; ++i) b.i32(static_cast<int32_t>(i % 2));
    return b;
}

TEST(SkeletonTextureSet, FileIs124BytesAndReadsOverBothForms)
{
    kvtest::TempDir dir;
    CSkeletonTextureSet set = SetWithIDs(3);
    for (DWORD i = 0; i < 4; ++i)
    {
        set.SetScaleFactorByIndex(i, 2.0f + static_cast<float>(i));
        const D3DXVECTOR4 v(0.5f, static_cast<float>(i), 0, 1);
        set.SetUVOriginOffsetByIndex(i, &v);
        set.EnableUVOffsetByIndex(i, static_cast<int>(i % 2));
        set.SetTextureIDByIndex(i, 10 + i);
    }
    const std::string path = dir.File("set.sts");
    ASSERT_EQ(set.Save(path.c_str()), 1);
    const std::string bytes = dir.ReadFile("set.sts");
    ASSERT_EQ(bytes.size(), CSkeletonTextureSet::kFileSize);
    EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(bytes.begin(), bytes.end())), kvtest::Hex(TextureSetFile(1, 3, 4)));

    CSkeletonTextureSet back;
    ASSERT_EQ(back.Load(path.c_str()), 1);
    EXPECT_EQ(back.GetSelectMode(), 3u);
    EXPECT_EQ(back.GetTextureIDByIndex(3), 13u);
    EXPECT_EQ(back.GetScaleFactorByIndex(2), 4.0f);
    EXPECT_EQ(back.GetUVOriginOffsetByIndex(1)->y, 1.0f);
    EXPECT_EQ(back.IsUVOffsetEnableByIndex(3, nullptr), 1);
    EXPECT_EQ(back.Load(nullptr), 0);
    EXPECT_EQ(back.Load(dir.File("none.sts").c_str()), 0);
    EXPECT_EQ(back.Save(nullptr), 0);

    // Six slots: the last two entries of every list are read past.
    const kvtest::Bytes six = TextureSetFile(1, 1, 6);
    CSkeletonTextureSet wide;
    EXPECT_EQ(kvtest::Load(six.vec(), [&](CBXArchive& ar) { return wide.Load(ar); }).result, 1);
    EXPECT_EQ(wide.GetTextureIDByIndex(3), 13u);
    EXPECT_EQ(wide.GetScaleFactorByIndex(3), 5.0f);
    EXPECT_EQ(wide.GetUVOriginOffsetByIndex(3)->y, 3.0f);
    EXPECT_EQ(wide.IsUVOffsetEnableByIndex(3, nullptr), 1);
    CSkeletonTextureSet wideFile;
    ASSERT_EQ(wideFile.Load(dir.WriteFile("six.sts", std::string(six.vec().begin(), six.vec().end())).c_str()), 1);
    EXPECT_EQ(wideFile.IsUVOffsetEnableByIndex(1, nullptr), 1);
    EXPECT_EQ(wideFile.GetScaleFactorByIndex(0), 2.0f);

    // Version 0 has ids only.
    CSkeletonTextureSet old;
    old.SetScaleFactorByIndex(0, 9.0f);  // loading cleans up first
    EXPECT_EQ(kvtest::Load(TextureSetFile(0, 2, 4).vec(), [&](CBXArchive& ar) { return old.Load(ar); }).result, 1);
    EXPECT_EQ(old.GetTextureIDByIndex(2), 12u);
    EXPECT_EQ(old.GetScaleFactorByIndex(0), 1.0f);
}

TEST(SkeletonTextureSet, ShortFilesLoadWithReleasedValuesForWhatIsMissing)
{
    const kvtest::Bytes full = TextureSetFile(1, 2, 4);
    kvtest::TempDir dir;
    for (size_t n = 0; n <= full.vec().size(); ++n)
    {
        const std::vector<uint8_t> prefix(full.vec().begin(), full.vec().begin() + static_cast<long>(n));
        CSkeletonTextureSet set;
        EXPECT_EQ(kvtest::Load(prefix, [&](CBXArchive& ar) { return set.Load(ar); }).result, 1) << n;
        // Slot 3's switch is the last field: set only by the whole file.
        EXPECT_EQ(set.IsUVOffsetEnableByIndex(3, nullptr), n == full.vec().size() ? 1 : 0) << n;
        EXPECT_EQ(set.GetTextureIDByIndex(0), n >= 16 ? 10u : kNoTex) << n;
        EXPECT_EQ(set.GetScaleFactorByIndex(0), n >= 32 ? 2.0f : 1.0f) << n;
        CSkeletonTextureSet fromFile;
        EXPECT_EQ(fromFile.Load(dir.WriteFile("p.sts", std::string(prefix.begin(), prefix.end())).c_str()), 1);
        EXPECT_EQ(fromFile.GetTextureIDByIndex(0), set.GetTextureIDByIndex(0)) << n;
    }
    // A slot count far past the bytes.
    kvtest::Bytes huge;
    huge.u32(1).u32(0).u32(0xFFFFFFFFu).u32(7);
    CSkeletonTextureSet set;
    EXPECT_EQ(kvtest::Load(huge.vec(), [&](CBXArchive& ar) { return set.Load(ar); }).result, 1);
    EXPECT_EQ(set.GetTextureIDByIndex(0), 7u);
    EXPECT_EQ(set.GetTextureIDByIndex(1), kNoTex);
}

TEST(SkeletonTextureSet, CountedQueriesShareTheTextures)
{
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    ASSERT_TRUE(vfix::WriteTextureIndex(dir.Path()));
    CTextureMng textures;
    ASSERT_EQ(textures.Load(dir.File(vfix::kTextureIndexName).c_str(), 0, 1, 1, 1), S_OK);

    CSkeletonTextureSet set;
    set.SetTextureIDByIndex(0, vfix::kTextureID);
    CSkeletonTextureSetLib::SetSkeletonTextureMng(nullptr);
    EXPECT_EQ(set.Query(vantor.Device()), E_FAIL);
    EXPECT_EQ(set.GetRefCount(), 0u);
    CSkeletonTextureSetLib::SetSkeletonTextureMng(&textures);
    EXPECT_EQ(set.Query(nullptr), E_FAIL);

    ASSERT_EQ(set.Query(vantor.Device()), S_OK);
    CTexture* texture = set.GetTexture(0, 0, 0);
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture->GetD3DTexture(), nullptr);
    EXPECT_EQ(set.Query(nullptr), S_OK);  // a later query needs no device
    EXPECT_EQ(set.GetRefCount(), 2u);
    EXPECT_EQ(set.ReleaseEx(), S_OK);
    EXPECT_NE(textures.TryQueryTexture(vfix::kTextureID), nullptr);
    EXPECT_EQ(set.ReleaseEx(), S_OK);
    EXPECT_EQ(textures.TryQueryTexture(vfix::kTextureID), nullptr);
    EXPECT_EQ(set.GetTexture(0, 0, 0), nullptr);
    EXPECT_EQ(set.ReleaseEx(), S_OK);  // nothing left to give back
    CSkeletonTextureSetLib::SetSkeletonTextureMng(nullptr);
}

TEST(SkeletonTextureSetLib, LibraryQueriesAndFindsSetsByTexture)
{
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    ASSERT_TRUE(vfix::WriteTextureIndex(dir.Path()));
    CTextureMng textures;
    ASSERT_EQ(textures.Load(dir.File(vfix::kTextureIndexName).c_str(), 0, 1, 1, 1), S_OK);
    std::filesystem::create_directories(dir.File("Data"));
    const std::string idx = dir.File("Data/SkeletonTextureSet.idx");
    {
        std::filesystem::create_directories(dir.File("in"));
        CSkeletonTextureSetLib writer;
        ASSERT_EQ(writer.Create(idx.c_str(), "TextureSet", 1), S_OK);
        for (const char* name : {"a.sts", "b.sts"})
        {
            CSkeletonTextureSet set;
            set.SetTextureIDByIndex(0, name[0] == 'a' ? 50 : vfix::kTextureID);
            set.SetTextureIDByIndex(1, vfix::kTextureID);
            set.SetSelectMode(1);
            ASSERT_EQ(set.Save(dir.File(std::string("in/") + name).c_str()), 1);
            DWORD id = 0;
            ASSERT_EQ(writer.Import(dir.File(std::string("in/") + name).c_str(), &id), S_OK);
        }
    }
    CSkeletonTextureSetLib lib;
    EXPECT_EQ(CSkeletonTextureSetLib::GetSkeletonTextureSetLib(), &lib);
    EXPECT_EQ(lib.GetTextureSetIDByTextureID(vfix::kTextureID), kNoTex);  // not loaded
    ASSERT_EQ(lib.Load(idx.c_str(), 1, 1, 1, 0), S_OK);
    const DWORD first = lib.GetItemByIndex(0)->GetID();
    const DWORD second = lib.GetItemByIndex(1)->GetID();
    EXPECT_EQ(lib.GetTextureSetIDByTextureID(vfix::kTextureID), first);
    EXPECT_EQ(lib.GetTextureSetIDByTextureID(50), first);
    EXPECT_EQ(lib.GetTextureSetIDByTextureID(77), kNoTex);

    CSkeletonTextureSetLib::SetSkeletonTextureMng(&textures);
    EXPECT_EQ(lib.QueryTextureSet(vantor.Device(), 0xFFFFFF00u), nullptr);
    CSkeletonTextureSet* set = lib.QueryTextureSet(vantor.Device(), second);
    ASSERT_NE(set, nullptr);
    EXPECT_NE(set->GetTexture(0, 0, 0), nullptr);
    EXPECT_EQ(set->GetTexture(1, 0, 0), set->GetTexture(0, 0, 0));
    set->ReleaseEx();
    CSkeletonTextureSetLib::SetSkeletonTextureMng(nullptr);
    EXPECT_EQ(lib.QueryTextureSet(vantor.Device(), second), nullptr);
}
}  // namespace
