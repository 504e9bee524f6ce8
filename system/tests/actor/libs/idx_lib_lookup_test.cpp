#include "system/actor/libs/IdxLibLookup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "testing/temp_dir.h"

namespace
{
struct LookupItem : SIdxLibItem
{
    int reads = 0;
    std::string text;
    void OnInitFromFileInMemory(const void* data, DWORD size) override
    {
        ++reads;
        ReadIdxLibItemFromMemory(*this, data, size,
                                 [this, size](CBXArchive& ar)
                                 {
                                     text.resize(size);
                                     ar.Read(text.data(), size);
                                 });
    }
};

class LookupLib : public CIndexLib
{
public:
    ~LookupLib() override { CleanUp(); }
    HRESULT OnNewItem(SIdxLibItem*& item) override
    {
        item = new LookupItem;
        return S_OK;
    }
    void OnDeleteItem(SIdxLibItem*& item) override
    {
        delete static_cast<LookupItem*>(item);
        item = nullptr;
    }
};

// A library of items in their own files: "a.bin" (id 1) and "b.bin" (id 2), loaded without
// reading any item.
struct LookupFixture
{
    kvtest::TempDir dir;
    LookupLib lib;
    LookupItem missing;

    LookupFixture()
    {
        const std::string idx = dir.File("Lookup.idx");
        {
            LookupLib writer;
            writer.Create(idx.c_str(), "Items", 0);
            DWORD id = 0;
            writer.Import(dir.WriteFile("in/a.bin", "alpha").c_str(), &id);
            writer.Import(dir.WriteFile("in/b.bin", "beta").c_str(), &id);
        }
        lib.Load(idx.c_str(), 0, 1, 0, 0);
    }
    void RemoveItemFile(const char* name) { std::remove(dir.File(std::string("Items/") + name).c_str()); }
};
}  // namespace

TEST(IdxLibLookup, UnsafeLookupsNeverReadAndMissingItemsGiveTheMissingValue)
{
    LookupFixture f;
    ASSERT_EQ(f.lib.GetNumItems(), 2u);
    LookupItem* a = IdxLibGetItem(f.lib, 1, &f.missing);
    ASSERT_NE(a, &f.missing);
    EXPECT_EQ(a->reads, 0);
    EXPECT_EQ(IdxLibGetItemByIndex(f.lib, 1, &f.missing)->GetID(), 2u);
    for (DWORD id : {0u, 3u, 0xFFFFFFFFu}) EXPECT_EQ(IdxLibGetItem(f.lib, id, &f.missing), &f.missing) << id;
    EXPECT_EQ(IdxLibGetItemByIndex(f.lib, 2, &f.missing), &f.missing);
    EXPECT_EQ(IdxLibGetSafeItem(f.lib, 9, static_cast<LookupItem*>(nullptr)), nullptr);

    LookupLib unloaded;
    EXPECT_EQ(IdxLibGetItemByIndex(unloaded, 0, &f.missing), &f.missing);
    EXPECT_EQ(IdxLibGetSafeItemByIndex(unloaded, 0, &f.missing), &f.missing);
}

TEST(IdxLibLookup, SafeLookupsReadOnceAndTryAgainAfterAFailedRead)
{
    LookupFixture f;
    LookupItem* a = IdxLibGetSafeItem(f.lib, 1, &f.missing);
    ASSERT_NE(a, &f.missing);
    EXPECT_EQ(a->text, "alpha");
    EXPECT_TRUE(a->IsLoaded());
    EXPECT_EQ(IdxLibGetSafeItem(f.lib, 1, &f.missing), a);
    EXPECT_EQ(a->reads, 1);

    // b's file is gone: the plain form gives the unread item, the checked form null; both
    // try again, and once the file is back the same item is read.
    f.RemoveItemFile("b.bin");
    LookupItem* b = IdxLibGetSafeItemByIndex(f.lib, 1, &f.missing);
    ASSERT_NE(b, &f.missing);
    EXPECT_FALSE(b->IsLoaded());
    EXPECT_EQ(IdxLibGetSafeItem(f.lib, 2, &f.missing, EIdxLibRead::Checked), nullptr);
    EXPECT_EQ(IdxLibGetSafeItemByIndex(f.lib, 1, &f.missing, EIdxLibRead::Checked), nullptr);
    f.dir.WriteFile("Items/b.bin", "beta");
    EXPECT_EQ(IdxLibGetSafeItem(f.lib, 2, &f.missing, EIdxLibRead::Checked), b);
    EXPECT_EQ(b->text, "beta");
}

TEST(IdxLibLookup, ReadingFromMemoryNeedsDataAndASize)
{
    LookupItem item;
    const char bytes[] = "xy";
    item.OnInitFromFileInMemory(nullptr, 2);
    item.OnInitFromFileInMemory(bytes, 0);
    EXPECT_FALSE(item.IsLoaded());
    EXPECT_TRUE(item.text.empty());
    item.OnInitFromFileInMemory(bytes, 2);
    EXPECT_TRUE(item.IsLoaded());
    EXPECT_EQ(item.text, "xy");
}
