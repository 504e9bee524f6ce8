#include "system/actor/SkinSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "skin_set_files.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/ActorSkin.h"
#include "system/actor/SkMaterialData.h"
#include "system/actor/SkMaterialSet.h"
#include "system/actor/libs/SkeletonTextureSetLib.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/temp_dir.h"
#include "testing/vantor/headless_vantor.h"
#include "vantor/SkinMesh.h"
#include "vantor/TextureMng.h"
#include "vantor_fixtures/MsdFixture.h"
#include "vantor_fixtures/TextureFixture.h"
#include "win32/carchive.h"
#include "win32/cfile.h"

using systest::PutSampleList;
using systest::SampleList;
using systest::SampleOutLine;
using systest::SkinSetFiles;

namespace
{
constexpr const char* kSkinCountMismatch = "load skinset file failed, dwNumSkin != m_dwNumSkin; filename = <";

std::string SkinSetReadFile(const std::string& path)
{
    std::string s;
    if (FILE* f = std::fopen(path.c_str(), "rb"))
    {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
        std::fclose(f);
    }
    return s;
}
}  // namespace

TEST(SkinSet, OutLineListRecordKeepsEveryValue)
{
    kvtest::TempDir dir;
    const SFrameOutLineList list = SampleList();
    const std::string path = dir.File("list.bin");
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        CArchive ar(&file, CArchive::store);
        const_cast<SFrameOutLineList&>(list).Serialize(ar);
        ar.Close();
    }
    kvtest::Bytes want;
    PutSampleList(want);
    const std::string got = dir.ReadFile("list.bin");
    EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(got.begin(), got.end())), kvtest::Hex(want));

    for (size_t n = 0; n <= got.size(); ++n)
    {
        const std::string cut = dir.WriteFile("cut.bin", got.substr(0, n));
        CFile file;
        ASSERT_TRUE(file.Open(cut.c_str(), CFile::modeRead | CFile::typeBinary));
        SFrameOutLineList back;
        bool ended = false;
        try
        {
            CArchive ar(&file, CArchive::load);
            back.Serialize(ar);
        }
        catch (const CArchiveException&)
        {
            ended = true;
        }
        if (n < got.size())
        {
            EXPECT_TRUE(ended) << n;
            continue;
        }
        ASSERT_FALSE(ended);
        EXPECT_EQ(std::memcmp(back.m_key, "tr1\0", 4), 0);
        ASSERT_EQ(back.GetCount(), 2u);
        for (DWORD i = 0; i < 2; ++i)
        {
            const SFrameOutLine expected = SampleOutLine(i + 1);
            EXPECT_EQ(std::memcmp(back.GetFrameOutLine(i), &expected, sizeof(expected)), 0) << i;
        }
        EXPECT_EQ(back.GetFrameOutLine(2), nullptr);
        back.RemoveOutLine(5);
        back.RemoveOutLine(0);
        ASSERT_EQ(back.GetCount(), 1u);
        EXPECT_EQ(back.GetFrameOutLine(0)->m_dwFrame, 210u);
    }
}

TEST(SkinSet, FileVersionsAndSkinCountMismatch)
{
    kvtest::ErrorLogCapture log;
    SkinSetFiles files;
    struct Case
    {
        uint32_t version;
        uint32_t stored;
        DWORD effect;
        DWORD lists;
        bool mismatch;
    };
    const Case cases[] = {
        {1, 1, 0xFFFFFFFFu, 0, false}, {2, 1, 77, 0, false}, {3, 1, 77, 1, false},
        {3, 0, 77, 1, true},           {3, 2, 77, 1, true},
    };
    for (const Case& c : cases)
    {
        const std::string path = files.Write("a.sks", c.version, c.stored);
        const size_t before = log.Texts().size();
        CSkinSet set;
        ASSERT_EQ(set.Serialize(path.c_str(), 0), S_OK) << c.version << " " << c.stored;
        ASSERT_EQ(set.GetNumSkin(), 1u);
        EXPECT_EQ(set.GetSkin(0)->GetParentSkinSet(), &set);
        EXPECT_STREQ(set.GetSkin(0)->GetName(), vfix::kMsdSkinName);
        EXPECT_EQ(set.GetMsdFileID(), files.msdID);
        EXPECT_EQ(set.GetTressEffectID(), c.effect);
        EXPECT_EQ(set.GetFrameOutLineListCount(), c.lists);
        ASSERT_NE(set.GetMaterialSet(0), nullptr);
        // Stored or made by default, one material per subset of the mesh.
        EXPECT_EQ(set.GetMaterialSet(0)->GetNumMaterial(), 2u);
        EXPECT_EQ(set.GetMaterialSet(1), nullptr);
        const std::vector<std::string> texts = log.Texts();
        const bool reported =
            std::any_of(texts.begin() + static_cast<long>(before), texts.end(),
                        [](const std::string& t) { return t.find(kSkinCountMismatch) != std::string::npos; });
        EXPECT_EQ(reported, c.mismatch) << c.version << " " << c.stored;
        if (c.version == 3 && c.stored == 1)
        {
            ASSERT_EQ(set.Serialize(files.dir.File("back.sks").c_str(), 1), S_OK);
            EXPECT_EQ(files.dir.ReadFile("back.sks"), std::string(files.bytes.begin(), files.bytes.end()));
            const SFrameOutLineList* list = set.GetFrameOutLineList(0);
            ASSERT_NE(list, nullptr);
            const SFrameOutLine second = SampleOutLine(2);
            EXPECT_EQ(std::memcmp(list->GetFrameOutLine(1), &second, sizeof(second)), 0);
        }
    }

    // Every prefix is refused, the set left cleaned up.
    const std::vector<uint8_t> whole = files.bytes;
    ASSERT_EQ(whole.size(), SkinSetReadFile(files.dir.File("in/a.sks")).size());
    for (size_t n = 0; n < whole.size(); ++n)
    {
        const std::string cut =
            files.dir.WriteFile("in/cut.sks", std::string(whole.begin(), whole.begin() + static_cast<long>(n)));
        CSkinSet set;
        EXPECT_EQ(set.Serialize(cut.c_str(), 0), E_FAIL) << n;
        EXPECT_EQ(set.GetNumSkin(), 0u) << n;
        EXPECT_EQ(set.GetFrameOutLineListCount(), 0u) << n;
    }
    // A mesh file id the library lacks, a missing file, a null name.
    CSkinSet set;
    EXPECT_EQ(set.Serialize(files.Write("b.sks", 3, 1, 4242).c_str(), 0), E_FAIL);
    const std::vector<std::string> texts = log.Texts();
    EXPECT_NE(texts.back().find("load Msd file failed; filename = <"), std::string::npos) << texts.back();
    EXPECT_EQ(set.Serialize(files.dir.File("none.sks").c_str(), 0), E_FAIL);
    EXPECT_EQ(set.Serialize(nullptr, 0), E_FAIL);
}

TEST(SkinSet, QueriesGiveCopiesSharingTheTemplatesMeshes)
{
    kvtest::HeadlessVantor vantor;
    SkinSetFiles files;
    const std::string idx = files.dir.File("SkinSet.idx");
    DWORD id = 0;
    {
        CSkinSetMng writer;
        ASSERT_EQ(writer.Create(idx.c_str(), "SkinSet", 0), S_OK);
        ASSERT_EQ(writer.Import(files.Write("body.sks", 3, 1).c_str(), &id), S_OK);
    }
    CSkinSetMng mng;
    EXPECT_EQ(CSkinSetMng::GetSkinSetMng(), &mng);
    ASSERT_EQ(mng.Load(idx.c_str(), 0, 1), S_OK);
    EXPECT_EQ(mng.IsMultiThreaded(), 0);
    EXPECT_EQ(mng.TryActorLib(), 1);

    CSkinSet* a = nullptr;
    CSkinSet* b = nullptr;
    CSkinSet* none = reinterpret_cast<CSkinSet*>(&files);
    EXPECT_EQ(mng.QuerySkinSet(vantor.Device(), id + 100, none), E_FAIL);
    EXPECT_EQ(none, reinterpret_cast<CSkinSet*>(&files));
    ASSERT_EQ(mng.QuerySkinSet(vantor.Device(), id, a), S_OK);
    ASSERT_EQ(mng.QuerySkinSet(vantor.Device(), id, b), S_OK);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    CSkinSet* tmpl = mng.GetSkinSet(id);
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->GetRef(), 2u);
    EXPECT_EQ(a->GetRef(), 1u);
    EXPECT_EQ(a->GetID(), id);
    ASSERT_EQ(a->GetNumSkin(), 1u);
    CActorSkin* tskin = tmpl->GetSkin(0);
    EXPECT_EQ(a->GetSkin(0)->GetMesh(), tskin->GetMesh());
    EXPECT_EQ(b->GetSkin(0)->GetMesh(), tskin->GetMesh());
    EXPECT_EQ(tskin->GetMesh()->GetOwner(), tskin);
    EXPECT_EQ(tskin->GetMesh()->GetMeshID(), tskin->GetID());
    EXPECT_EQ(a->GetSkin(0)->GetID(), tskin->GetID());
    EXPECT_EQ(a->GetSkin(0)->GetSkMaterialSet(), tmpl->GetMaterialSet(0));
    EXPECT_NE(a->GetMaterialSet(0), tmpl->GetMaterialSet(0));
    EXPECT_EQ(a->GetMaterialSet(0)->GetNumMaterial(), 2u);
    EXPECT_EQ(a->GetFrameOutLineListCount(), 1u);
    EXPECT_NE(a->GetFrameOutLineList(0), tmpl->GetFrameOutLineList(0));
    EXPECT_EQ(a->GetTressEffectID(), 77u);
    EXPECT_EQ(a->GetSkinIndexBySkinPtr(a->GetSkin(0)), 0u);
    EXPECT_EQ(a->GetSkinIndexBySkinPtr(b->GetSkin(0)), CSkinSet::kNone);
    EXPECT_EQ(a->GetSkinIndexBySkinPtr(nullptr), CSkinSet::kNone);

    EXPECT_EQ(mng.EnableSkinSet(id, 0), S_OK);
    EXPECT_EQ(tskin->IsVisible(), 0);
    EXPECT_EQ(mng.EnableSkinSet(id + 100, 0), E_FAIL);

    CSkinSet* nothing = nullptr;
    EXPECT_EQ(mng.ReleaseSkinSet(nothing), E_FAIL);
    CSkinSet* itself = tmpl;
    EXPECT_EQ(mng.ReleaseSkinSet(itself), E_FAIL);
    EXPECT_EQ(itself, tmpl);
    EXPECT_EQ(tmpl->GetRef(), 2u);
    EXPECT_EQ(mng.ReleaseSkinSet(a), S_OK);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(tmpl->GetRef(), 1u);
    EXPECT_EQ(tmpl->GetNumSkin(), 1u);
    EXPECT_EQ(b->GetSkin(0)->GetMesh(), tmpl->GetSkin(0)->GetMesh());
    EXPECT_EQ(mng.ReleaseSkinSet(b), S_OK);
    EXPECT_EQ(tmpl->GetRef(), 0u);
    EXPECT_EQ(tmpl->GetNumSkin(), 0u);
    EXPECT_EQ(tmpl->GetMsdFileID(), CSkinSet::kNone);
    EXPECT_EQ(tmpl->GetFrameOutLineListCount(), 0u);
}

TEST(SkinSet, LockSerialisesQueriesAcrossThreads)
{
    kvtest::HeadlessVantor vantor;
    SkinSetFiles files;
    const std::string idx = files.dir.File("SkinSet.idx");
    DWORD id = 0;
    {
        CSkinSetMng writer;
        ASSERT_EQ(writer.Create(idx.c_str(), "SkinSet", 0), S_OK);
        ASSERT_EQ(writer.Import(files.Write("body.sks", 3, 1).c_str(), &id), S_OK);
    }
    const int mode = g_SysGobals.nRunMode;
    const BOOL multi = g_CfgMirvane.m_Game.MultiThreadLoadAttackPlayer;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    g_CfgMirvane.m_Game.MultiThreadLoadAttackPlayer = 1;
    {
        CSkinSetMng mng;
        ASSERT_EQ(mng.Load(idx.c_str(), 0, 1), S_OK);
        EXPECT_EQ(mng.IsMultiThreaded(), 1);
        CSkinSet* held = nullptr;
        ASSERT_EQ(mng.QuerySkinSet(vantor.Device(), id, held), S_OK);
        auto worker = [&]
        {
            for (int i = 0; i < 40; ++i)
            {
                CSkinSet* copy = nullptr;
                if (SUCCEEDED(mng.QuerySkinSet(vantor.Device(), id, copy))) mng.ReleaseSkinSet(copy);
            }
        };
        std::thread t1(worker), t2(worker);
        t1.join();
        t2.join();
        EXPECT_EQ(mng.GetSkinSet(id)->GetRef(), 1u);
        mng.LockActorLib();
        std::thread other([&] { EXPECT_EQ(mng.TryActorLib(), 0); });
        other.join();
        mng.UnlockActorLib();
        EXPECT_EQ(mng.ReleaseSkinSet(held), S_OK);
        EXPECT_EQ(mng.GetSkinSet(id)->GetNumSkin(), 0u);
    }
    g_SysGobals.nRunMode = mode;
    g_CfgMirvane.m_Game.MultiThreadLoadAttackPlayer = multi;
}

// A set made from a mesh file copies each subset's material and finds its texture in the
// skeleton texture manager: by the subset's id when the manager has it, else by the texture's
// file name; the texture set is the first that holds that texture.
TEST(SkinSet, MadeFromAMeshFileTheTexturesAreFoundByIdOrByName)
{
    kvtest::TempDir dir;
    const std::string msd = vfix::WriteMsd(dir.Path());
    ASSERT_FALSE(msd.empty());
    // Two texture managers: the fixture's (id 1) and one holding the same file as id 5.
    std::filesystem::create_directory(dir.File("byID"));
    ASSERT_TRUE(vfix::WriteTextureIndex(dir.File("byID")));
    ASSERT_TRUE(vfix::WriteFixtureFile(dir.Path(), vfix::kTextureName, vfix::TexturePng()));
    {
        CTextureMng writer;
        ASSERT_EQ(writer.Create(dir.File("Named.idx").c_str(), "Named", 1), S_OK);
        DWORD id = 0;
        ASSERT_EQ(writer.Import(dir.File(vfix::kTextureName).c_str(), &id, 5), S_OK);
        ASSERT_EQ(id, 5u);
    }
    // Texture sets 1, 2 and 3 holding textures 9, 1 and 5.
    const std::string setIndex = dir.File("TextureSet.idx");
    {
        CSkeletonTextureSetLib writer;
        ASSERT_EQ(writer.Create(setIndex.c_str(), "TextureSet", 1), S_OK);
        const std::vector<std::vector<DWORD>> sets = {{9}, {1}, {5}};
        for (size_t i = 0; i < sets.size(); ++i)
        {
            CSkeletonTextureSet set;
            for (DWORD slot = 0; slot < 4; ++slot)
                set.SetTextureIDByIndex(slot, slot < sets[i].size() ? sets[i][slot] : CSkinSet::kNone);
            const std::string file = dir.File("set" + std::to_string(i) + ".sts");
            ASSERT_EQ(set.Save(file.c_str()), 1);
            DWORD id = 0;
            ASSERT_EQ(writer.Import(file.c_str(), &id, static_cast<DWORD>(i + 1)), S_OK);
        }
    }
    CSkeletonTextureSetLib sets;
    ASSERT_EQ(sets.Load(setIndex.c_str(), 1, 1, 1, 0), S_OK);

    struct Case
    {
        std::string index;
        DWORD texture, set;
    } const cases[] = {{dir.File("byID/" + std::string(vfix::kTextureIndexName)), 1, 2}, {dir.File("Named.idx"), 5, 3}};
    for (const Case& c : cases)
    {
        CTextureMng textures;
        ASSERT_EQ(textures.Load(c.index.c_str(), 0, 1, 1, 1), S_OK) << c.index;
        CSkeletonTextureSetLib::SetSkeletonTextureMng(&textures);
        CSkinSet set;
        EXPECT_EQ(set.CreateFromMsd(msd.c_str()), S_OK);
        CSkeletonTextureSetLib::SetSkeletonTextureMng(nullptr);
        const CSkMaterialSet* materials = set.GetMaterialSet(0);
        ASSERT_NE(materials, nullptr);
        const CSkMaterialData* first = materials->GetMaterialData(0);
        const CSkMaterialData* second = materials->GetMaterialData(1);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->m_dwMaterialWord, 0x100u);
        EXPECT_EQ(second->m_dwMaterialWord, 0x101u);
        EXPECT_EQ(first->GetTextureID(), c.texture) << c.index;
        EXPECT_EQ(first->GetTextureSetID(), c.set) << c.index;
        EXPECT_EQ(second->GetTextureID(), CSkinSet::kNone);
        EXPECT_EQ(second->GetTextureSetID(), CSkinSet::kNone);
    }
}
