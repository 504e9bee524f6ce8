#include "system/actor/SkMaterialSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "system/actor/SkMaterialData.h"
#include "system/actor/libs/SkeletonTextureSetLib.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/TextureMng.h"
#include "win32/carchive.h"
#include "win32/cfile.h"

namespace
{
// Bytes written over a CArchive into a file of the folder.
template <class F>
std::vector<uint8_t> StoreMaterialBytes(const kvtest::TempDir& dir, F&& serialize)
{
    const std::string path = dir.File("out.bin");
    {
        CFile file;
        EXPECT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        CArchive ar(&file, CArchive::store);
        serialize(ar);
        ar.Close();
    }
    const std::string s = dir.ReadFile("out.bin");
    return std::vector<uint8_t>(s.begin(), s.end());
}

// Runs `serialize` over a loading CArchive of the bytes; false after an end of file.
template <class F>
bool LoadMaterialBytes(const kvtest::TempDir& dir, const std::vector<uint8_t>& bytes, F&& serialize)
{
    const std::string path = dir.WriteFile("in.bin", std::string(bytes.begin(), bytes.end()));
    CFile file;
    EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
    try
    {
        CArchive ar(&file, CArchive::load);
        serialize(ar);
        ar.Close();
    }
    catch (const CArchiveException&)
    {
        return false;
    }
    return true;
}

kvtest::Bytes& PutMaterial(kvtest::Bytes& b)
{
    // diffuse, ambient, specular, emissive, power
    for (int c = 0; c < 4; ++c) b.f32(0.25f * static_cast<float>(c + 1)).f32(0.5f).f32(0.75f).f32(1.0f);
    return b.f32(8.0f);
}

CSkMaterialData SampleMaterial()
{
    CSkMaterialData m;
    m.SetTextureID(4);
    m.m_dwMaterialWord = 0x55;
    m.SetUVScaleFactor(2.0f);
    const D3DXVECTOR4 offset(0.5f, 0.25f, 0.0f, 1.0f);
    m.SetUVOriginOffset(&offset);
    m.EnableUVOffset(1);
    for (int c = 0; c < 4; ++c)
    {
        D3DCOLORVALUE& v = (&m.m_d3dMaterial.Diffuse)[c];
        v = {0.25f * static_cast<float>(c + 1), 0.5f, 0.75f, 1.0f};
    }
    m.m_d3dMaterial.Power = 8.0f;
    m.SetTextureSetID(9);
    return m;
}

TEST(SkMaterialSet, MaterialRecordOfVersion2AndOlderVersions)
{
    kvtest::TempDir dir;
    CSkMaterialData m = SampleMaterial();
    const auto bytes = StoreMaterialBytes(dir, [&](CArchive& ar) { m.Serialize(ar); });
    kvtest::Bytes want;
    want.u32(2).u32(4).u32(0x55).f32(2.0f).f32(0.5f).f32(0.25f).f32(0.0f).f32(1.0f).i32(1);
    PutMaterial(want).u32(9);
    ASSERT_EQ(bytes.size(), CSkMaterialData::kRecordSize);
    EXPECT_EQ(kvtest::Hex(bytes), kvtest::Hex(want));

    CSkMaterialData back;
    ASSERT_TRUE(LoadMaterialBytes(dir, bytes, [&](CArchive& ar) { back.Serialize(ar); }));
    EXPECT_EQ(StoreMaterialBytes(dir, [&](CArchive& ar) { back.Serialize(ar); }), bytes);

    // Version 1: no texture-set id; version 0: no scale, offset or switch either.
    kvtest::Bytes v1;
    v1.u32(1).u32(4).u32(0x55).f32(2.0f).f32(0.5f).f32(0.25f).f32(0.0f).f32(1.0f).i32(1);
    PutMaterial(v1);
    CSkMaterialData fromV1;
    ASSERT_TRUE(LoadMaterialBytes(dir, v1.vec(), [&](CArchive& ar) { fromV1.Serialize(ar); }));
    EXPECT_EQ(fromV1.GetTextureSetID(), 0xFFFFFFFFu);
    EXPECT_EQ(fromV1.GetUVScaleFactor(), 2.0f);
    EXPECT_EQ(fromV1.m_d3dMaterial.Power, 8.0f);
    kvtest::Bytes v0;
    v0.u32(0).u32(4).u32(0x55);
    PutMaterial(v0);
    CSkMaterialData fromV0;
    ASSERT_TRUE(LoadMaterialBytes(dir, v0.vec(), [&](CArchive& ar) { fromV0.Serialize(ar); }));
    EXPECT_EQ(fromV0.GetUVScaleFactor(), 1.0f);
    EXPECT_EQ(fromV0.IsUVOffsetEnable(), 0);
    EXPECT_EQ(fromV0.m_d3dMaterial.Emissive.r, 1.0f);
    EXPECT_EQ(fromV0.GetTextureID(), 4u);

    for (size_t n = 0; n < bytes.size(); ++n)
    {
        const std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(n));
        CSkMaterialData cut;
        EXPECT_FALSE(LoadMaterialBytes(dir, prefix, [&](CArchive& ar) { cut.Serialize(ar); })) << n;
    }
}

TEST(SkMaterialSet, NullEntriesStayInPlace)
{
    kvtest::TempDir dir;
    CSkMaterialSet set;
    EXPECT_EQ(set.AddMaterial(nullptr), 0);
    const CSkMaterialData m = SampleMaterial();
    ASSERT_EQ(set.AddMaterial(&m), 1);
    // An empty entry in the middle, as a stored set may hold.
    kvtest::Bytes stored;
    stored.u32(0).u32(3).i32(0);
    const auto one = StoreMaterialBytes(dir, [&](CArchive& ar) { set.GetMaterialData(0)->Serialize(ar); });
    stored.raw(one.data(), one.size()).i32(1).i32(0).raw(one.data(), one.size());

    CSkMaterialSet back;
    ASSERT_TRUE(LoadMaterialBytes(dir, stored.vec(), [&](CArchive& ar) { back.Serialize(ar); }));
    ASSERT_EQ(back.GetNumMaterial(), 3u);
    EXPECT_NE(back.GetMaterialData(0), nullptr);
    EXPECT_EQ(back.GetMaterialData(1), nullptr);
    ASSERT_NE(back.GetMaterialData(2), nullptr);
    EXPECT_EQ(back.GetMaterialData(2)->GetTextureSetID(), 9u);
    EXPECT_EQ(back.GetMaterialData(3), nullptr);
    EXPECT_EQ(back.GetMaterial(2), back.GetMaterialData(2));
    EXPECT_EQ(kvtest::Hex(StoreMaterialBytes(dir, [&](CArchive& ar) { back.Serialize(ar); })), kvtest::Hex(stored));

    // A copy turns the empty entry into a default material.
    const CSkMaterialSet copy(back);
    ASSERT_EQ(copy.GetNumMaterial(), 3u);
    ASSERT_NE(copy.GetMaterialData(1), nullptr);
    EXPECT_EQ(copy.GetMaterialData(1)->GetTextureID(), 0xFFFFFFFFu);
    EXPECT_NE(copy.GetMaterialData(2), back.GetMaterialData(2));

    // A count far past the bytes ends at the end of the file.
    kvtest::Bytes huge;
    huge.u32(0).u32(0x7FFFFFFFu).i32(1).i32(1);
    CSkMaterialSet cut;
    EXPECT_FALSE(LoadMaterialBytes(dir, huge.vec(), [&](CArchive& ar) { cut.Serialize(ar); }));
    EXPECT_EQ(cut.GetNumMaterial(), 2u);
}

TEST(SkMaterialSet, MaterialsQueryAndReleaseTheirTextureSets)
{
    kvtest::HeadlessVantor vantor;
    kvtest::TempDir dir;
    std::filesystem::create_directories(dir.File("in"));
    const std::string idx = dir.File("TextureSet.idx");
    DWORD setID = 0;
    {
        CSkeletonTextureSetLib writer;
        ASSERT_EQ(writer.Create(idx.c_str(), "TextureSet", 1), S_OK);
        CSkeletonTextureSet set;
        ASSERT_EQ(set.Save(dir.File("in/a.sts").c_str()), 1);
        ASSERT_EQ(writer.Import(dir.File("in/a.sts").c_str(), &setID), S_OK);
    }
    CSkMaterialData material;
    material.SetTextureSetID(setID);
    EXPECT_EQ(material.Query(vantor.Device()), E_FAIL);  // no library
    EXPECT_EQ(material.Release(), 0);

    CSkeletonTextureSetLib lib;
    ASSERT_EQ(lib.Load(idx.c_str(), 0, 1, 1, 0), S_OK);
    CTextureMng textures;
    CSkeletonTextureSetLib::SetSkeletonTextureMng(&textures);
    EXPECT_EQ(material.Query(vantor.Device()), S_OK);
    CSkeletonTextureSet* set = material.GetTextureSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetRefCount(), 1u);

    // A copy shares the set and adds a reference to it.
    CSkMaterialSet materials;
    ASSERT_EQ(materials.AddMaterial(&material), 1);
    EXPECT_EQ(materials.GetMaterialData(0)->GetTextureSet(), set);
    EXPECT_EQ(set->GetRefCount(), 2u);
    EXPECT_EQ(materials.Release(), S_OK);
    EXPECT_EQ(set->GetRefCount(), 1u);
    EXPECT_EQ(material.Release(), S_OK);
    EXPECT_EQ(set->GetRefCount(), 0u);

    CSkMaterialData missing;
    missing.SetTextureSetID(setID + 100);
    EXPECT_EQ(missing.Query(vantor.Device()), E_FAIL);
    EXPECT_EQ(missing.GetTextureSet(), nullptr);
    CSkMaterialSet empty;
    EXPECT_EQ(empty.Query(vantor.Device()), 0);
    CSkeletonTextureSetLib::SetSkeletonTextureMng(nullptr);
}
}  // namespace
