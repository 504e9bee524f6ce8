#include "system/scene/GridObjFormLib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
SGridObjForm MakeLibForm(uint32_t id, uint32_t tress = 0)
{
    SGridObjForm form;
    form.m_dwID = id;
    form.m_strName = "form" + std::to_string(id);
    form.m_dwTRESSID[0] = tress;
    form.m_dwTRESSID[1] = tress + 1;
    form.AddTag(0, 0, 4, 0, 7, -1, 0.0f, 0.0f, 1, 1, -1);
    return form;
}

DWORD AddLibForm(CGridObjFormLib& lib, uint32_t id, uint32_t tress = 0)
{
    const SGridObjForm form = MakeLibForm(id, tress);
    return lib.AddForm(&form);
}

std::string WriteLibFile(const kvtest::TempDir& dir, const char* name, const kvtest::Bytes& b)
{
    return dir.WriteFile(name, std::string(reinterpret_cast<const char*>(b.data()), b.size()));
}

// A version 9 form record with no tags and no boxes.
void AppendV9Form(kvtest::Bytes& b, uint32_t id)
{
    b.u32(id).fill(0, 64).u32(id * 10).u32(0).u32(0).u32(0);
}

// A legacy tag record of form version 7 (w and h present, u16 flag, u32 custom flags).
void AppendLegacyTag(kvtest::Bytes& b, uint16_t x, uint16_t y, uint16_t w, uint16_t h)
{
    b.u16(x).u16(y).u16(w).u16(h).u16(4).u8(7).u8(6).u32(MUTAG_CF_DOOR).i32(-1).f32(0).f32(0).i32(-1);
}
}  // namespace

TEST(GridObjFormLib, SaveAndLoadFindFormsByID)
{
    kvtest::TempDir dir;
    const std::string path = dir.File("GOForm.gfl");
    CGridObjFormLib lib;
    EXPECT_EQ(CGridObjFormLib::GetGridObjFormLib(), &lib);
    EXPECT_EQ(lib.Save(path.c_str()), E_FAIL);
    ASSERT_EQ(lib.New(), S_OK);
    EXPECT_EQ(lib.GenSafeID(), 0u);
    DWORD index = 0;
    for (uint32_t id : {0u, 1u, 5u}) EXPECT_EQ(AddLibForm(lib, id, 100 + id), index++);
    EXPECT_EQ(lib.IsModified(), 1);
    ASSERT_EQ(lib.Save(path.c_str()), S_OK);
    EXPECT_EQ(lib.IsModified(), 0);

    const std::string bytes = dir.ReadFile("GOForm.gfl");
    const std::string& text = lib.GetHeader().m_strDescription;
    kvtest::Bytes head;
    head.u16(10).u16(static_cast<uint16_t>(text.size())).str(text).u32(3).u32(5);
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(kvtest::Hex(bytes.data(), head.size()), kvtest::Hex(head));
    EXPECT_EQ(text.size(), 79u);

    CGridObjFormLib back;
    ASSERT_EQ(back.Load(path.c_str()), S_OK);
    EXPECT_EQ(back.IsBuilt(), 1);
    ASSERT_NE(back.GetForm(5), nullptr);
    EXPECT_EQ(back.GetForm(5)->m_strName, "form5");
    EXPECT_EQ(back.GetForm(3), nullptr);
    EXPECT_EQ(back.GetForm(6), nullptr);
    EXPECT_EQ(back.GetIndexFromID(5), 2u);
    EXPECT_EQ(back.GetIndexFromID(40), CGridObjFormLib::kNoIndex);
    EXPECT_EQ(back.FindFormByTRESSID(106, 1), back.GetForm(5));
    EXPECT_EQ(back.FindFormByTRESSID(106, 0), nullptr);
    EXPECT_EQ(back.GetForm(1)->GetNumTags(), 1u);
    EXPECT_EQ(back.GenSafeID(), 6u);
    EXPECT_EQ(back.GetFormByIndex(3), nullptr);
}

TEST(GridObjFormLib, EditsKeepTheIDTableCurrent)
{
    CGridObjFormLib lib;
    EXPECT_EQ(AddLibForm(lib, 1), CGridObjFormLib::kNoIndex);
    ASSERT_EQ(lib.New(), S_OK);
    EXPECT_EQ(lib.AddForm(nullptr), CGridObjFormLib::kNoIndex);
    ASSERT_EQ(AddLibForm(lib, 0), 0u);
    ASSERT_EQ(AddLibForm(lib, 7), 1u);
    ASSERT_EQ(AddLibForm(lib, 3), 2u);
    EXPECT_EQ(AddLibForm(lib, 7), CGridObjFormLib::kNoIndex);
    EXPECT_EQ(lib.GetNumForms(), 3u);
    EXPECT_EQ(lib.GenSafeID(), 8u);
    ASSERT_NE(lib.GetForm(7), nullptr);
    EXPECT_EQ(lib.GetForm(7)->m_dwID, 7u);

    // Removing a form moves the later ones down; lookups follow them.
    EXPECT_EQ(lib.RemoveFormByIndex(3), 0);
    EXPECT_EQ(lib.RemoveForm(7), 1);
    EXPECT_EQ(lib.GetForm(7), nullptr);
    ASSERT_NE(lib.GetForm(3), nullptr);
    EXPECT_EQ(lib.GetForm(3)->m_dwID, 3u);
    EXPECT_EQ(lib.GetIndexFromID(3), 1u);
    EXPECT_EQ(lib.RemoveForm(9), 0);
    EXPECT_EQ(lib.GetHeader().m_dwNumForms, 2u);
    lib.RemoveAllForm();
    EXPECT_EQ(lib.GetNumForms(), 0u);
    EXPECT_EQ(lib.GetForm(0), nullptr);

    // An ID whose table would wrap or not fit is refused.
    EXPECT_EQ(AddLibForm(lib, 0xFFFFFFF0u), CGridObjFormLib::kNoIndex);
    EXPECT_EQ(lib.GetNumForms(), 0u);
    lib.CleanUp();
    EXPECT_EQ(lib.IsBuilt(), 0);
    EXPECT_EQ(lib.RemoveForm(0), 0);
}

TEST(GridObjFormLib, OlderHeaders)
{
    kvtest::TempDir dir;
    // Version 7: no largest ID, taken from the forms.
    kvtest::Bytes v7;
    v7.u16(7).u16(0).u16(1).u16(0).str("old").fill(0, 253).u32(2).fill(0, 1024);
    for (uint32_t id : {2u, 9u}) v7.u16(0).u32(id).fill(0, 64).u32(id * 10).u32(0).u32(0).u32(0);
    CGridObjFormLib lib;
    ASSERT_EQ(lib.Load(WriteLibFile(dir, "v7.gfl", v7).c_str()), S_OK);
    EXPECT_EQ(lib.GetHeader().m_dwMaxID, 9u);
    EXPECT_EQ(lib.GetHeader().m_wVersion, 7);
    EXPECT_EQ(lib.GetHeader().m_strDescription, "old");
    ASSERT_NE(lib.GetForm(9), nullptr);
    EXPECT_EQ(lib.GetForm(9)->GetTRESSID(0), 90u);

    // Version 9: a u8 description length, no type.
    kvtest::Bytes v9;
    v9.u16(9).u8(2).str("ok").u32(1).u32(4);
    AppendV9Form(v9, 4);
    ASSERT_EQ(lib.Load(WriteLibFile(dir, "v9.gfl", v9).c_str()), S_OK);
    EXPECT_EQ(lib.GetForm(4)->GetTRESSID(0), 40u);
    EXPECT_EQ(lib.GetHeader().m_strDescription, "ok");

    // Version 8 of type 2 fails and leaves the library not built.
    kvtest::Bytes v8;
    v8.u16(8).u16(0).u16(2).u16(0).fill(0, 256).u32(0).u32(0).fill(0, 1024);
    EXPECT_EQ(lib.Load(WriteLibFile(dir, "v8.gfl", v8).c_str()), E_FAIL);
    EXPECT_EQ(lib.IsBuilt(), 0);
    EXPECT_EQ(lib.GetForm(4), nullptr);
}

TEST(GridObjFormLib, HostileFilesAreRefused)
{
    kvtest::TempDir dir;
    CGridObjFormLib lib;
    ASSERT_EQ(lib.New(), S_OK);
    AddLibForm(lib, 2);
    EXPECT_EQ(lib.Load(dir.File("missing.gfl").c_str()), static_cast<HRESULT>(0x80070002u));
    EXPECT_EQ(lib.IsBuilt(), 0);
    EXPECT_EQ(lib.GetNumForms(), 1u);

    struct Case
    {
        const char* name;
        kvtest::Bytes bytes;
        HRESULT want;
    };
    kvtest::Bytes wraps, hugeTable, manyForms, truncated, longText;
    wraps.u16(10).u16(0).u32(0).u32(0xFFFFFFE0u);
    hugeTable.u16(10).u16(0).u32(0).u32(0x7FFFFFFFu);
    manyForms.u16(10).u16(0).u32(0x10000000u).u32(3).fill(0, 60);
    truncated.u16(10).u16(0).u32(1).u32(3).u32(3).u16(0).u32(1).u32(2).u32(0).u32(2).fill(0, 30);
    longText.u16(10).u16(0xFFFF).str("abc");
    kvtest::Bytes legacyWraps;
    legacyWraps.u32(65535).u16(1).u16(0).fill(0, 256).u32(0).u32(0xFFFFFFFFu);
    for (const Case& c : std::vector<Case>{{"wraps", wraps, E_FAIL},
                                           {"huge", hugeTable, E_OUTOFMEMORY},
                                           {"forms", manyForms, E_FAIL},
                                           {"truncated", truncated, E_FAIL},
                                           {"text", longText, E_FAIL},
                                           {"legacy", legacyWraps, E_FAIL}})
    {
        EXPECT_EQ(lib.Load(WriteLibFile(dir, c.name, c.bytes).c_str()), c.want) << c.name;
        EXPECT_EQ(lib.IsBuilt(), 0) << c.name;
        EXPECT_EQ(lib.GetNumForms(), 1u) << c.name;
    }
}

TEST(GridObjFormLib, SaveReportsAFailedWrite)
{
    kvtest::TempDir dir;
    CGridObjFormLib lib;
    ASSERT_EQ(lib.New(), S_OK);
    AddLibForm(lib, 1);
    EXPECT_TRUE(FAILED(lib.Save(dir.File("no/such/folder/GOForm.gfl").c_str())));
    EXPECT_EQ(lib.IsModified(), 1);
}

TEST(GridObjFormLib, LegacyFilesConvert)
{
    kvtest::TempDir dir;
    kvtest::Bytes b;
    b.u32(65535).u16(1).u16(0).str("legacy forms").fill(0, 244).u32(2).u32(6);
    // Form version 7: two tags with the same rectangle (the second dropped), a box.
    b.u32(7).i32(6).str("gate").fill(0, 60).u32(70).u32(71).i32(3);
    AppendLegacyTag(b, 0, 0, 2, 1);
    AppendLegacyTag(b, 0, 0, 2, 1);
    AppendLegacyTag(b, 0, 1, 0, 0);
    b.u32(1).f32(0).f32(0).f32(0).f32(1).f32(1).f32(1);
    // Form version 2: the ignored i32, resource pairs, coded flag and custom flags, no w or h.
    b.u32(2).i32(1).i32(0).str("wall").fill(0, 60).u32(0xFFFFFFFFu).u32(12).u32(13).u32(14).i32(1);
    b.u16(3).u16(4).u8(2).u8(0).u8(3).u8(3).i32(1).f32(1.0f).f32(2.0f);
    b.u32(0);

    CGridObjFormLib lib;
    ASSERT_EQ(lib.Load(WriteLibFile(dir, "legacy.gfl", b).c_str()), S_OK);
    EXPECT_EQ(lib.GetHeader().m_strDescription, "legacy forms");
    ASSERT_EQ(lib.GetNumForms(), 2u);
    const SGridObjForm* gate = lib.GetForm(6);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->m_strName, "gate");
    ASSERT_EQ(gate->GetNumTags(), 2u);
    EXPECT_EQ(gate->GetTag(1UL)->w, 1);
    EXPECT_EQ(gate->GetTag(0UL)->groundType, 6);
    EXPECT_EQ(gate->GetTag(0UL)->IsDoor(), 1);
    EXPECT_EQ(gate->m_Boxes.size(), 1u);

    const SGridObjForm* wall = lib.GetForm(1);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetTRESSID(0), 12u);
    EXPECT_EQ(wall->GetTRESSID(1), 13u);
    ASSERT_EQ(wall->GetNumTags(), 1u);
    const SMapUnitTAG& tag = *wall->GetTag(0UL);
    EXPECT_EQ(tag.x, 3);
    EXPECT_EQ(tag.flag, 12);
    EXPECT_EQ(tag.pass, 3);
    EXPECT_EQ(tag.groundType, 5);
    EXPECT_EQ(tag.customFlags, 1u << 2);
    EXPECT_EQ(tag.slopeDir, 1);
    EXPECT_EQ(tag.fallValue, -1);
    EXPECT_FLOAT_EQ(tag.topAltitude, 2.0f);

    // A legacy header of another type is refused.
    kvtest::Bytes other;
    other.u32(65535).u16(2).u16(0).fill(0, 256).u32(0).u32(0);
    EXPECT_EQ(lib.Load(WriteLibFile(dir, "other.gfl", other).c_str()), E_FAIL);
}

// What a loaded library saves loads back as saved: a form above the header's largest ID (not
// found by ID) becomes the largest ID and is found after the reload; a legacy file's empty
// description stays empty. A form whose ID no table can hold is refused, since the file
// saved with it as the largest ID would not load.
TEST(GridObjFormLib, SavedLibrariesLoadBackAsSaved)
{
    kvtest::TempDir dir;
    kvtest::Bytes above;
    above.u16(9).u8(0).u32(2).u32(3);
    AppendV9Form(above, 2);
    AppendV9Form(above, 40);
    kvtest::Bytes legacy;
    legacy.u32(65535).u16(1).u16(0).u8(0).str("left after the end").fill(0, 237).u32(1).u32(6);
    legacy.u32(7).i32(6).str("gate").fill(0, 60).u32(70).u32(71).i32(0).u32(0);
    for (const kvtest::Bytes* file : {&above, &legacy})
    {
        CGridObjFormLib lib;
        ASSERT_EQ(lib.Load(WriteLibFile(dir, "in.gfl", *file).c_str()), S_OK);
        EXPECT_EQ(lib.GetHeader().m_strDescription, "");
        ASSERT_EQ(lib.Save(dir.File("first.gfl").c_str()), S_OK);
        CGridObjFormLib back;
        ASSERT_EQ(back.Load(dir.File("first.gfl").c_str()), S_OK);
        EXPECT_EQ(back.GetHeader().m_strDescription, "");
        EXPECT_EQ(back.GetNumForms(), lib.GetNumForms());
        ASSERT_EQ(back.Save(dir.File("second.gfl").c_str()), S_OK);
        const std::string first = dir.ReadFile("first.gfl"), second = dir.ReadFile("second.gfl");
        EXPECT_EQ(kvtest::Hex(second.data(), second.size()), kvtest::Hex(first.data(), first.size()));
        if (file == &above)
        {
            EXPECT_EQ(lib.GetForm(40), nullptr);
            EXPECT_EQ(back.GetHeader().m_dwMaxID, 40u);
            ASSERT_NE(back.GetForm(40), nullptr);
        }
    }

    kvtest::Bytes beyond;
    beyond.u16(9).u8(0).u32(2).u32(3);
    AppendV9Form(beyond, 2);
    AppendV9Form(beyond, CGridObjFormLib::kMaxIDTableEntries - 31);
    kvtest::Bytes legacyBeyond;
    legacyBeyond.u32(65535).u16(1).u16(0).fill(0, 256).u32(1).u32(6);
    legacyBeyond.u32(7).i32(-1).str("far").fill(0, 61).u32(70).u32(71).i32(0).u32(0);
    CGridObjFormLib lib;
    EXPECT_EQ(lib.Load(WriteLibFile(dir, "beyond.gfl", beyond).c_str()), E_OUTOFMEMORY);
    EXPECT_EQ(lib.IsBuilt(), 0);
    EXPECT_EQ(lib.Load(WriteLibFile(dir, "legacy-beyond.gfl", legacyBeyond).c_str()), E_FAIL);
    EXPECT_EQ(lib.IsBuilt(), 0);

    // Saving refuses such an ID as loading does: no file is written.
    ASSERT_EQ(lib.New(), S_OK);
    ASSERT_EQ(AddLibForm(lib, 3), 0u);
    lib.GetFormByIndex(0)->m_dwID = CGridObjFormLib::kMaxIDTableEntries - 31;
    EXPECT_EQ(lib.Save(dir.File("refused.gfl").c_str()), E_OUTOFMEMORY);
    EXPECT_FALSE(dir.Exists("refused.gfl"));
}
