#include "ui/text/UIHyperlinkMng.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "testing/base/error_log_capture.h"
#include "ui/text/HyperlinkMsg.h"

namespace
{
std::u16string LinkStr(const CUIEditString& s)
{
    return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength()));
}

class UIHyperlinkMngTest : public ::testing::Test
{
protected:
    std::unique_ptr<CUIHyperlinkMng> mng = std::make_unique<CUIHyperlinkMng>();
};

TEST_F(UIHyperlinkMngTest, CreatesDeletesAndReusesTheLowestFreeSlot)
{
    EXPECT_EQ(CUIHyperlinkMng::GetUIHyperlinkMng(), mng.get());
    for (uint32_t i = 1; i <= 600; ++i) ASSERT_EQ(mng->CreateHyperlink(), i);
    uint32_t id = 500;
    mng->DelHyperlink(id);
    EXPECT_EQ(id, 0u);
    uint32_t id2 = 20;
    mng->DelHyperlink(id2);
    EXPECT_EQ(mng->CreateHyperlink(), 20u);  // lowest free, not the one after 600
    EXPECT_EQ(mng->CreateHyperlink(), 500u);
    EXPECT_EQ(mng->CreateHyperlink(), 601u);
    EXPECT_EQ(mng->GetUsedNumb(), 601);
    uint32_t freeId = 700;
    mng->DelHyperlink(freeId);  // a free slot only clears the id
    EXPECT_EQ(freeId, 0u);
    EXPECT_EQ(mng->GetUsedNumb(), 601);
}

TEST_F(UIHyperlinkMngTest, AFullTableGivesZeroAndLogsEachTime)
{
    kvtest::ErrorLogCapture capture;
    for (int i = 0; i < kUIHyperlinkCount; ++i) ASSERT_NE(mng->CreateHyperlink(), 0u);
    EXPECT_EQ(mng->CreateHyperlink(), 0u);
    EXPECT_EQ(mng->CreateHyperlink(), 0u);
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], ::testing::HasSubstr("竟然超过了可申请的超级链接数，肯定有bug!"));
    EXPECT_THAT(lines[0], ::testing::HasSubstr("UIHyperlinkMng"));
    EXPECT_THAT(lines[0], ::testing::HasSubstr("38"));
}

TEST_F(UIHyperlinkMngTest, FormatsFourDigitsAndScansCodesInOrder)
{
    EXPECT_EQ(LinkStr(mng->FormatHyperlink(7, u"Sword")), u"&<0007Sword&>");
    EXPECT_EQ(LinkStr(mng->FormatHyperlink(1028, u"x")), u"&<1028x&>");

    CUIEditString s(u"say &<0012Sword&> and &<0345Shield&>!");
    int pos = 0;
    uint32_t id = 0;
    CUIEditString text;
    ASSERT_EQ(CUIHyperlinkMng::ScanfNextHyperlink(s, pos, id, text), 1);
    EXPECT_EQ(id, 12u);
    EXPECT_EQ(LinkStr(text), u"Sword");
    pos += text.GetLength();
    ASSERT_EQ(CUIHyperlinkMng::ScanfNextHyperlink(s, pos, id, text), 1);
    EXPECT_EQ(id, 345u);
    EXPECT_EQ(LinkStr(text), u"Shield");
    pos += text.GetLength();
    EXPECT_EQ(CUIHyperlinkMng::ScanfNextHyperlink(s, pos, id, text), 0);
    EXPECT_EQ(id, 0u);
}

TEST_F(UIHyperlinkMngTest, EscapedHeadsAndEndsAreNotLinkCodes)
{
    struct Case
    {
        const char16_t* text;
        int isCode;
    } cases[] = {
        {u"&<0001abc&>", 1},  {u"&&<0001abc&>", 0},  // the "&" is escaped
        {u"&<0001abc&&>", 0},                        // the end is escaped
        {u"&<0001&>", 0},                            // fewer than eight characters after the head's position
        {u"&<0001a&>", 1},    {u"&<0001abcdef", 0},  // no end
    };
    for (const Case& c : cases)
    {
        CUIEditString s(c.text);
        int pos = 0;
        uint32_t id = 0;
        CUIEditString text;
        EXPECT_EQ(CUIHyperlinkMng::ScanfNextHyperlink(s, pos, id, text), c.isCode) << LinkStr(s).size();
    }
}

TEST_F(UIHyperlinkMngTest, CopyGivesCodesLinksOfTheirOwnOrZero)
{
    const uint32_t a = mng->CreateHyperlink();  // 1
    mng->SetHyperlinkType(a, 3);
    mng->SetHyperlinkData(a, 77);
    CUIEditString s;
    CUIHyperlinkMng::AddFormatHyperlink(s, a, u"item");
    CUIHyperlinkMng::AddFormatHyperlink(s, 900, u"gone");  // not a used slot
    mng->ScanfAndCopyHyperlink(s);
    EXPECT_EQ(LinkStr(s), u"&<0002item&>&<0000gone&>");
    EXPECT_EQ(mng->GetHyperlinkType(2), 3);
    EXPECT_EQ(mng->GetHyperlinkData(2), 77u);

    // Bounded form: the third valid code finds the array full.
    CUIEditString t;
    for (int i = 0; i < 3; ++i) CUIHyperlinkMng::AddFormatHyperlink(t, a, u"x");
    uint32_t ids[2] = {};
    int count = -1;
    mng->ScanfAndCopyHyperlink(t, ids, count, 2);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ids[0], 3u);
    EXPECT_EQ(ids[1], 4u);
    EXPECT_EQ(LinkStr(t), u"&<0003x&>&<0004x&>&<0000x&>");

    mng->ScanfAndDelHyperlink(t);
    EXPECT_EQ(mng->IsValid(3), 0);
    EXPECT_EQ(mng->IsValid(4), 0);
    EXPECT_EQ(LinkStr(t), u"&<0003x&>&<0004x&>&<0000x&>");  // the text is not changed
}

TEST_F(UIHyperlinkMngTest, CopyStringTakesAtMost64LinksAndDropsThePreviousCopy)
{
    const uint32_t a = mng->CreateHyperlink();
    CUIEditString s;
    for (int i = 0; i < 70; ++i) CUIHyperlinkMng::AddFormatHyperlink(s, a, u"ab");
    mng->SetCopyString(s);
    EXPECT_EQ(mng->GetUsedNumb(), 65);
    const std::u16string copy = LinkStr(mng->GetCopyString());
    EXPECT_EQ(copy.substr(0, 10), u"&<0002ab&>");
    EXPECT_EQ(copy.substr(63 * 10, 10), u"&<0065ab&>");
    for (int i = 64; i < 70; ++i) EXPECT_EQ(copy.substr(static_cast<size_t>(i) * 10, 10), u"&<0001ab&>") << i;

    mng->SetCopyString(CUIEditString(u"plain"));
    EXPECT_EQ(mng->GetUsedNumb(), 1);
    EXPECT_EQ(LinkStr(mng->GetCopyString()), u"plain");
}

TEST_F(UIHyperlinkMngTest, SlotAccessorsAnswerInvalidIds)
{
    const uint32_t a = mng->CreateHyperlink();
    for (uint32_t bad : {0u, 2u, 1029u, 0xFFFFFFFFu})
    {
        EXPECT_EQ(mng->IsValid(bad), 0) << bad;
        EXPECT_EQ(mng->GetHyperlinkDesc(bad), nullptr) << bad;
        EXPECT_EQ(mng->GetHyperlinkType(bad), -1) << bad;
        EXPECT_EQ(mng->GetHyperlinkData(bad), 0xFFFFFFFFu) << bad;
        EXPECT_EQ(mng->GetLinkData(bad), nullptr) << bad;
        EXPECT_EQ(mng->GetHyperlinkTxtID(bad), 0xFFFFFFFFu) << bad;
        EXPECT_EQ(mng->GetHyperlinkWindow(bad), 0xFFFFFFFFu) << bad;
        mng->SetHyperlinkTxtID(bad, 5);
    }
    // Type 0 with its eight bytes: window and text id.
    const UIHyperLinkData data{41, 42};
    mng->GetHyperlinkDesc(a)->SetPlusData(&data, 0);
    EXPECT_NE(mng->GetLinkData(a), nullptr);
    EXPECT_EQ(mng->GetHyperlinkWindow(a), 41u);
    EXPECT_EQ(mng->GetHyperlinkTxtID(a), 42u);
    mng->SetHyperlinkWindow(a, 9);
    mng->SetHyperlinkTxtID(a, 10);
    EXPECT_EQ(mng->GetHyperlinkWindow(a), 9u);
    EXPECT_EQ(mng->GetHyperlinkTxtID(a), 10u);

    // Type 1 has 522 bytes: the window belongs to type 0 only.
    mng->SetHyperlinkType(a, 1);
    EXPECT_EQ(mng->GetLinkData(a), nullptr);  // eight bytes do not fit type 1
    mng->SetHyperlinkWindow(a, 3);
    EXPECT_EQ(mng->GetHyperlinkWindow(a), 0xFFFFFFFFu);
    // A link without fitting data reads the zeroed default block, which setters never write.
    mng->SetHyperlinkTxtID(a, 99);
    EXPECT_EQ(mng->GetHyperlinkTxtID(a), 0u);
    const uint8_t zero[8] = {};
    EXPECT_EQ(std::memcmp(mng->GetSafeLinkData(a), zero, sizeof zero), 0);
}

TEST(UIHyperlinkDesc, PlusDataSizesByType)
{
    UIHyperlinkDesc d;
    const int sizes[] = {8, 522, 522, 62, 4, -1, 8, 16, -1};
    for (int type = 0; type <= 8; ++type)
    {
        if (sizes[type] < 0) continue;
        std::vector<uint8_t> bytes(static_cast<size_t>(sizes[type]), 0xAB);
        d.SetPlusData(bytes.data(), type);
        d.nType = type;
        EXPECT_EQ(d.GetMemSizeByType(type), sizes[type]) << type;
        EXPECT_EQ(d.IsValid(), 1) << type;
        EXPECT_NE(d.GetPlusData(), nullptr) << type;
    }
    EXPECT_EQ(d.GetMemSizeByType(9), 0);

    // Types of any length take a text up to its terminator, at most 261 characters, and
    // never read past it.
    auto shortText = std::make_unique<char16_t[]>(4);
    std::copy_n(u"a@b", 4, shortText.get());
    d.SetPlusData(shortText.get(), 5);
    d.nType = 5;
    EXPECT_EQ(d.strPlusData.GetLength(), 3);
    EXPECT_EQ(d.GetMemSizeByType(5), 6);
    std::u16string longText(300, u'x');
    d.SetPlusData(longText.c_str(), 8);
    EXPECT_EQ(d.strPlusData.GetLength(), 261);

    d.SetIPStr(CUIEditString(u"ab"));
    EXPECT_EQ(d.nType, 4);
    EXPECT_EQ(d.IsValid(), 1);
    d.SetIPStr(CUIEditString(u"abc"));
    EXPECT_EQ(d.IsValid(), 0);  // six bytes are not an address
    EXPECT_EQ(d.GetPlusData(), nullptr);

    d.rcLink[0] = 10;
    d.rcLink[1] = 20;
    d.rcLink[2] = 30;
    d.rcLink[3] = 40;
    EXPECT_TRUE(d.IsMouseOn(10, 20));
    EXPECT_FALSE(d.IsMouseOn(30, 20));
    EXPECT_FALSE(d.IsMouseOn(10, 40));
    d.ClearUp();
    EXPECT_EQ(d.bUsed, 1);
    EXPECT_EQ(d.dwData, 0xFFFFFFFFu);
    EXPECT_EQ(d.Right(), 0);
}

struct CLinkAnswerer
{
    int Answer(uint32_t id, CHyperlinkRenderAttrib& a)
    {
        a.m_dwColor = 0xFF000000u + id;
        return 1;
    }
};

TEST(HyperlinkMsg, CallsTheBoundMemberOrAnswersZero)
{
    CLinkAnswerer target;
    CHyperlinkMsg<CLinkAnswerer> msg(&target, &CLinkAnswerer::Answer);
    CHyperlinkRenderAttrib a;
    EXPECT_EQ(msg.GetRenderAttrib(5, a), 1);
    EXPECT_EQ(a.m_dwColor, 0xFF000005u);
    CHyperlinkMsg<CLinkAnswerer> unbound(nullptr, &CLinkAnswerer::Answer);
    EXPECT_EQ(unbound.GetRenderAttrib(5, a), 0);
    CHyperlinkMsgBase base;
    EXPECT_EQ(base.GetRenderAttrib(5, a), 0);
}
}  // namespace
