#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ui/render/EmptyeIDMng.h"
#include "ui/render/UIIconMng.h"
#include "ui/tests/render/ui_textures.h"

namespace
{
TEST(EmptyeIDMng, RangePopsFromTheTopThenZero)
{
    CEmptyeIDMng ids;
    EXPECT_EQ(ids.IsEmpty(), 1);
    EXPECT_EQ(ids.Pop(), 0u);
    ids.PushEmtpyID(5, 7);
    std::vector<DWORD> popped;
    for (int i = 0; i < 4; ++i) popped.push_back(ids.Pop());
    EXPECT_EQ(popped, (std::vector<DWORD>{7, 6, 5, 0}));
    // Later pushes overwrite the kept storage.
    ids.PushEmtpyID(9);
    ids.PushEmtpyID(2);
    EXPECT_EQ(ids.Pop(), 2u);
    EXPECT_EQ(ids.Pop(), 9u);
    ids.ClearAll();
    EXPECT_EQ(ids.IsEmpty(), 1);
    EXPECT_EQ(ids.Pop(), 0u);
}

// The icon manager over the UI textures; the library's instance comes back after each test.
class UIIconMngTest : public uitest::UITextures
{
protected:
    void SetUp() override
    {
        UITextures::SetUp();
        saved = CUIIconMng::s_pIconMng;
        icons = std::make_unique<CUIIconMng>();
    }
    void TearDown() override
    {
        icons.reset();
        CUIIconMng::s_pIconMng = saved;
        UITextures::TearDown();
    }
    DWORD Make(void* owner, int query = 0)
    {
        return icons->CreatePic(owner, uitest::kTex128, &mng, 4, 8, 16, 16, 128, 128, query);
    }
    int Users(DWORD texID) { return mng.TryQueryTexture(texID) ? 1 : 0; }

    CUIIconMng* saved = nullptr;
    std::unique_ptr<CUIIconMng> icons;
    int ownerA = 0, ownerB = 0;
};

TEST_F(UIIconMngTest, IdsComeFromTheTopOfEachGrowth)
{
    EXPECT_EQ(CUIIconMng::s_pIconMng, icons.get());
    EXPECT_EQ(Make(&ownerA), 64u);
    EXPECT_EQ(Make(&ownerA), 63u);
    EXPECT_EQ(icons->GetRecordCount(), 64u);
    for (int i = 0; i < 62; ++i) ASSERT_NE(Make(&ownerA), 0u);
    const struct
    {
        DWORD records;
        DWORD firstId;
    } growths[] = {{96, 96}, {144, 144}};
    DWORD expectedCount = 64;
    for (const auto& g : growths)
    {
        EXPECT_EQ(Make(&ownerA), g.firstId);
        EXPECT_EQ(icons->GetRecordCount(), g.records);
        for (DWORD i = expectedCount + 1; i < g.records; ++i) ASSERT_NE(Make(&ownerA), 0u);
        expectedCount = g.records;
    }
    // A deleted id is the next one handed out.
    DWORD id = 70;
    icons->DeletePic(&ownerA, id);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(Make(&ownerB), 70u);
}

TEST_F(UIIconMngTest, OwnersAreCheckedByEveryOperation)
{
    DWORD id = Make(&ownerA, 1);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(icons->IsValid(id), 1);
    EXPECT_EQ(icons->IsValid(id, &ownerA), 1);
    EXPECT_EQ(icons->IsValid(id, &ownerB), 0);
    EXPECT_EQ(icons->GetQueryCount(id), 1);
    icons->QueryPic(&ownerB, id);
    icons->ReleasePic(&ownerB, id);
    EXPECT_EQ(icons->GetQueryCount(id), 1);
    // A foreign delete clears only the caller's id.
    DWORD foreign = id;
    icons->DeletePic(&ownerB, foreign);
    EXPECT_EQ(foreign, 0u);
    EXPECT_EQ(icons->IsValid(id, &ownerA), 1);
    icons->QueryPic(&ownerA, id);
    EXPECT_EQ(icons->GetQueryCount(id), 2);
    icons->ReleasePic(&ownerA, id);
    EXPECT_EQ(icons->GetQueryCount(id), 1);
    EXPECT_EQ(Users(uitest::kTex128), 1);
    icons->DeletePic(&ownerA, id);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(Users(uitest::kTex128), 0);
    // Invalid ids answer with the null record.
    for (DWORD bad : {0u, 1u, 64u, 1000u})
    {
        EXPECT_EQ(icons->IsValid(bad), 0) << bad;
        EXPECT_EQ(icons->GetPicW(bad), 0u) << bad;
        EXPECT_EQ(icons->GetPicInfo(bad).bValid, 0u) << bad;
    }
}

TEST_F(UIIconMngTest, CreatePicSizes)
{
    const struct
    {
        DWORD tex;
        int width, height, texWidth, texHeight, query;
        DWORD expectW, expectH, expectTexW, expectTexH;
    } cases[] = {
        {uitest::kTex128, 16, 8, 128, 128, 0, 16, 8, 128, 128},
        {uitest::kTex128, -1, 8, -1, -1, 0, 128, 128, 128, 128},  // size read from the texture
        {uitest::kTex128, -1, -1, -1, -1, 1, 128, 128, 128, 128},
        {uitest::kTex8, 4, 4, -1, 8, 0, 4, 4, 8, 8},
        {9999, -1, -1, -1, -1, 1, 256, 256, 256, 256},  // no such texture
    };
    for (const auto& c : cases)
    {
        DWORD id = icons->CreatePic(&ownerA, c.tex, &mng, 0, 0, c.width, c.height, c.texWidth, c.texHeight, c.query);
        ASSERT_NE(id, 0u) << c.tex;
        const __PICTILE_INFO& tile = icons->GetPicInfo(id);
        EXPECT_EQ(tile.dwWidth, c.expectW) << c.tex;
        EXPECT_EQ(tile.dwHeight, c.expectH) << c.tex;
        EXPECT_EQ(tile.dwTexWidth, c.expectTexW) << c.tex;
        EXPECT_EQ(tile.dwTexHeight, c.expectTexH) << c.tex;
        icons->DeletePic(&ownerA, id);
    }
    // Without a query no reference is left behind.
    EXPECT_EQ(Users(uitest::kTex128), 0);
    EXPECT_EQ(Users(uitest::kTex8), 0);
    EXPECT_EQ(icons->CreatePic(&ownerA, 0xFFFFFFFFu, &mng, 0, 0, 1, 1, 8, 8, 0), 0u);
    EXPECT_EQ(icons->CreateItemIcon(&ownerA, 5, 1, 32, 32), 0u);
}

TEST_F(UIIconMngTest, CopyHoldsOneReferenceWithoutQuerying)
{
    DWORD id = Make(&ownerA, 1);
    DWORD copy = icons->CopyIconIns(&ownerB, id, 0);
    ASSERT_NE(copy, 0u);
    EXPECT_EQ(icons->IsValid(copy, &ownerB), 1);
    EXPECT_EQ(icons->GetQueryCount(copy), 1);
    EXPECT_EQ(icons->GetPicInfo(copy).pTexture, nullptr);
    EXPECT_EQ(icons->GetPicW(copy), 16u);
    EXPECT_EQ(icons->CopyIconIns(&ownerB, 0, 0), 0u);
    // The copy counts the original's reference and gives nothing back: the texture lives
    // until the original goes.
    icons->DeletePicAll(&ownerB);
    EXPECT_EQ(icons->IsValid(copy), 0);
    EXPECT_EQ(Users(uitest::kTex128), 1);
    icons->DeletePic(&ownerA, id);
    EXPECT_EQ(Users(uitest::kTex128), 0);
}

TEST_F(UIIconMngTest, DeletePicAllFreesOnlyTheOwnersRecords)
{
    std::vector<DWORD> mine, theirs;
    for (int i = 0; i < 5; ++i)
    {
        mine.push_back(Make(&ownerA));
        theirs.push_back(Make(&ownerB));
    }
    icons->DeletePicAll(&ownerA);
    for (DWORD id : mine) EXPECT_EQ(icons->IsValid(id), 0);
    for (DWORD id : theirs) EXPECT_EQ(icons->IsValid(id, &ownerB), 1);
    // Freed in id order, so the highest comes back first.
    EXPECT_EQ(Make(&ownerA), *std::max_element(mine.begin(), mine.end()));
}
}  // namespace
