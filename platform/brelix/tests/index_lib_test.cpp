#include "brelix/IndexLib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/bytes.h"
#include "testing/temp_dir.h"

namespace
{
struct TestItem : SIdxLibItem
{
    std::string got;
    int reads = 0;
    void OnInitFromFileInMemory(const void* data, DWORD size) override
    {
        ++reads;
        if (!data || !size) return;
        got.assign(static_cast<const char*>(data), size);
        m_bLoaded = 1;
    }
};

class TestLib : public CIndexLib
{
public:
    ~TestLib() override { CleanUp(); }
    HRESULT OnNewItem(SIdxLibItem*& item) override
    {
        item = new TestItem;
        return S_OK;
    }
    void OnDeleteItem(SIdxLibItem*& item) override
    {
        delete static_cast<TestItem*>(item);
        item = nullptr;
    }
    TestItem* Item(DWORD id) const { return static_cast<TestItem*>(GetItem(id)); }
};

// Index file of a stream library with the given items (ID, name, stored bytes).
kvtest::Bytes Image(const std::vector<std::tuple<uint32_t, std::string, std::string>>& items,
                    const std::string& sub = "Sub", uint32_t next = 9)
{
    kvtest::Bytes b;
    b.str("BXIL").u32(1).u32(1).u32(next).u32(static_cast<uint32_t>(sub.size())).str(sub);
    b.u32(static_cast<uint32_t>(items.size()));
    for (const auto& [id, name, data] : items)
        b.u32(id).u32(static_cast<uint32_t>(name.size())).str(name).u32(static_cast<uint32_t>(data.size())).str(data);
    return b;
}

std::string AsText(const kvtest::Bytes& b)
{
    return std::string(b.vec().begin(), b.vec().end());
}
}  // namespace

TEST(IndexLib, StreamLibraryRoundTripAndLookups)
{
    kvtest::TempDir dir;
    std::string path = dir.File("Scene.idx");
    {
        TestLib lib;
        ASSERT_EQ(lib.Create(path.c_str(), "Scene", 1), S_OK);
        DWORD id = 0;
        ASSERT_EQ(lib.Import(dir.WriteFile("in/a.bin", "alpha").c_str(), &id), S_OK);
        EXPECT_EQ(id, 1u);
        ASSERT_EQ(lib.Import(dir.WriteFile("in/场景.bin", std::string("b\0eta", 5)).c_str(), &id, 7), S_OK);
        EXPECT_EQ(id, 7u);
        EXPECT_EQ(lib.Import(dir.WriteFile("in2/A.BIN", "dup").c_str(), &id), E_FAIL);  // name taken
        ASSERT_EQ(lib.Import(dir.WriteFile("in/c.bin", "").c_str(), &id), S_OK);
        EXPECT_EQ(id, 8u);
    }
    // The file is exactly the documented layout.
    EXPECT_EQ(dir.ReadFile("Scene.idx"),
              AsText(Image({{1, "a.bin", "alpha"}, {7, "场景.bin", std::string("b\0eta", 5)}, {8, "c.bin", ""}},
                           "Scene", 9)));

    for (int cache : {0, 1})
    {
        SCOPED_TRACE(cache);
        TestLib lib;
        ASSERT_EQ(lib.Load(path.c_str(), 0, 1, 1, cache), S_OK);
        ASSERT_EQ(lib.GetNumItems(), 3u);
        EXPECT_TRUE(lib.IsStreamLib());
        EXPECT_GE(lib.GetIndexFormID(2), lib.GetNumItems());
        EXPECT_EQ(lib.GetItem(2), nullptr);
        EXPECT_EQ(lib.GetIndexFormID(7), 1u);
        EXPECT_STREQ(lib.GetItemName(7), "场景.bin");
        EXPECT_EQ(lib.GetItemName(5), nullptr);
        EXPECT_EQ(lib.GetItemTable()[2], lib.GetItem(8));
        EXPECT_EQ(lib.Item(7)->GetDataSize(), 5u);

        EXPECT_FALSE(lib.IsItemFileLoaded(7));
        EXPECT_EQ(lib.LoadItemFile(7), S_OK);
        EXPECT_EQ(lib.Item(7)->got, std::string("b\0eta", 5));
        EXPECT_LT(lib.LoadItemFile(8), 0);  // no bytes, no own file
        EXPECT_LT(lib.LoadItemFile(3), 0);

        DWORD size = 0;
        void* buf = lib.GetItemDataBuffer(1, &size);
        ASSERT_NE(buf, nullptr);
        EXPECT_EQ(std::string(static_cast<char*>(buf), size), "alpha");
        lib.ReturnItemDataBuffer(buf);
        EXPECT_EQ(lib.PrepareReadDataFromFile(), S_OK);

        EXPECT_EQ(lib.FindIndexByItemName("A.BIN"), 0u);
        EXPECT_EQ(lib.FindFistIndexByItemNameEx("A.BIN", 0, 0), CIndexLib::NONE);
        EXPECT_EQ(lib.FindFistIndexByItemNameEx("A.BIN", 0, 1), 0u);
        EXPECT_EQ(lib.FindFistIndexByItemNameEx("", 0, 2), 0u);
        EXPECT_EQ(lib.FindNextIndexByItemNameEx(), 1u);
        EXPECT_EQ(lib.FindNextIndexByItemNameEx(), 2u);
        EXPECT_EQ(lib.FindNextIndexByItemNameEx(), CIndexLib::NONE);

        char pathBuf[512];
        EXPECT_EQ(lib.GetFilePathname(1, pathBuf, sizeof(pathBuf)), S_OK);
        EXPECT_EQ(std::string(pathBuf), dir.Path() + "/Scene\\a.bin");
        EXPECT_EQ(lib.GetFilePathname(1, pathBuf, 4), E_FAIL);
        EXPECT_STREQ(pathBuf, "");
    }

    // Load all at once; a removal leaves a null slot until the next load.
    TestLib lib;
    ASSERT_EQ(lib.Load(path.c_str(), 1, 1, 1, 0), S_OK);
    EXPECT_EQ(lib.Item(1)->got, "alpha");
    EXPECT_EQ(lib.Remove(1, 0), S_OK);
    EXPECT_EQ(lib.GetItemByIndex(0), nullptr);
    EXPECT_EQ(lib.GetNumItems(), 3u);
    EXPECT_EQ(lib.ChangeItemName(7, "d.bin"), S_OK);
    ASSERT_EQ(lib.Reload(), S_OK);
    EXPECT_EQ(lib.GetNumItems(), 2u);
    EXPECT_EQ(lib.Item(7)->got, std::string("b\0eta", 5));
    EXPECT_STREQ(lib.GetItemName(7), "d.bin");
}

TEST(IndexLib, ItemsWithoutStoredBytesReadTheirOwnFiles)
{
    kvtest::TempDir dir;
    std::string path = dir.File("Music.idx");
    {
        TestLib lib;
        ASSERT_EQ(lib.Create(path.c_str(), "Music", 0), S_OK);
        DWORD id;
        ASSERT_EQ(lib.Import(dir.WriteFile("src/song.ogg", "notes").c_str(), &id, 0), S_OK);
        ASSERT_EQ(lib.Import(dir.WriteFile("src/gone.ogg", "x").c_str(), &id, 1), S_OK);
    }
    EXPECT_EQ(dir.ReadFile("Music/song.ogg"), "notes");  // copied under the item path
    ASSERT_TRUE(std::remove(dir.File("Music/gone.ogg").c_str()) == 0);

    TestLib lib;
    ASSERT_EQ(lib.Load(path.c_str(), 0, 1, 0, 1), S_OK);
    EXPECT_FALSE(lib.IsStreamLib());
    EXPECT_EQ(lib.LoadItemFile(0), S_OK);
    EXPECT_EQ(lib.Item(0)->got, "notes");
    EXPECT_LT(lib.LoadItemFile(1), 0);
    EXPECT_FALSE(lib.IsItemFileLoaded(1));
    dir.WriteFile("Music/gone.ogg", "back");
    EXPECT_EQ(lib.LoadItemFile(1), S_OK);  // tried again on the next call
    EXPECT_EQ(lib.Item(1)->got, "back");
    EXPECT_STREQ(lib.GetItemPath(), (dir.Path() + "/Music\\").c_str());
}

TEST(IndexLib, MalformedFilesAreRefusedWithoutCrashing)
{
    kvtest::TempDir dir;
    const std::string good = AsText(Image({{1, "a", "xyz"}, {2, "b", ""}}));
    std::vector<std::pair<const char*, std::string>> cases;
    for (size_t n = 0; n < good.size(); ++n) cases.emplace_back("truncated", good.substr(0, n));
    cases.emplace_back("trailing byte", good + "!");
    cases.emplace_back("bad magic", "BXIM" + good.substr(4));
    cases.emplace_back("huge count", AsText(kvtest::Bytes().str("BXIL").u32(1).u32(1).u32(1).u32(0).u32(0x7FFFFFFF)));
    cases.emplace_back("huge sub-folder",
                       AsText(kvtest::Bytes().str("BXIL").u32(1).u32(1).u32(1).u32(0xFFFFFFF0).u32(0)));
    cases.emplace_back("escaping sub-folder", AsText(Image({{1, "a", ""}}, "x\\..\\..")));
    cases.emplace_back("empty name", AsText(Image({{1, "", ""}})));
    cases.emplace_back("name with folder", AsText(Image({{1, "..\\a", ""}})));
    cases.emplace_back("long name", AsText(Image({{1, std::string(128, 'n'), ""}})));
    cases.emplace_back("ID none", AsText(Image({{0xFFFFFFFF, "a", ""}})));
    cases.emplace_back("data past the end", AsText(kvtest::Bytes()
                                                       .str("BXIL")
                                                       .u32(1)
                                                       .u32(1)
                                                       .u32(1)
                                                       .u32(0)
                                                       .u32(1)
                                                       .u32(1)
                                                       .u32(1)
                                                       .str("a")
                                                       .u32(0x10000000)
                                                       .str("abc")));
    cases.emplace_back("duplicate ID", AsText(Image({{4, "a", ""}, {4, "b", ""}})));
    for (const auto& [what, bytes] : cases)
    {
        SCOPED_TRACE(std::string(what) + " " + std::to_string(bytes.size()));
        TestLib lib;
        EXPECT_LT(lib.Load(dir.WriteFile("bad.idx", bytes).c_str(), 1, 1, 1, 0), 0);
        EXPECT_EQ(lib.GetNumItems(), 0u);
        EXPECT_FALSE(lib.IsLoaded());
    }

    TestLib lenient;  // without the duplicate check the later item is left out
    ASSERT_EQ(lenient.Load(dir.WriteFile("dup.idx", AsText(Image({{4, "a", ""}, {4, "b", ""}}))).c_str(), 0, 0, 1, 0),
              S_OK);
    EXPECT_EQ(lenient.GetNumItems(), 1u);
    EXPECT_STREQ(lenient.GetItemName(4), "a");
    EXPECT_LT(lenient.Load(dir.File("missing.idx").c_str(), 0, 1, 1, 1), 0);
}
