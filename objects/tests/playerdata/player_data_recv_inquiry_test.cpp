#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/playerdata/PlayerData.h"
#include "testing/bytes.h"

namespace
{
std::vector<std::string> g_inquiryMsgs;

int RecordInquiryMsg(int msg, int p1, int p2, int p3, const void*, int length, const void*)
{
    g_inquiryMsgs.push_back(std::to_string(msg) + " " + std::to_string(p1) + " " + std::to_string(p2) + " " +
                            std::to_string(p3) + " " + std::to_string(length));
    return 7;
}
}  // namespace

TEST(PlayerDataRecvInquiry, OptionsAreReadWithinTheirLengths)
{
    CPlayerData data;
    const kvtest::Bytes header = kvtest::Bytes().u16(u'H').u16(u'i').u16(u'!');
    EXPECT_EQ(data.ReceiveAddInquiryHeaderMsg(header.data(), 4, 3), S_OK);  // two characters there
    EXPECT_EQ(std::u16string(data.GetInquiry().GetInquiryHeader()), u"Hi");
    EXPECT_EQ(data.ReceiveAddInquiryHeaderMsg(nullptr, 0, 5), S_OK);
    EXPECT_EQ(std::u16string(data.GetInquiry().GetInquiryHeader()), u"");

    // CRID, NPC name, option name, the option's wide text.
    const kvtest::Bytes option = kvtest::Bytes().u32(0x300).str("Smith").str("buy").u16(u'o').u16(u'k');
    const int size = static_cast<int>(option.size());
    EXPECT_EQ(data.ReceiveAddInquiryMsg(option.data(), size - 1, 5, 3, 2), E_FAIL);
    EXPECT_EQ(data.ReceiveAddInquiryMsg(option.data(), size, 5, 3, 3), E_FAIL);
    EXPECT_EQ(data.ReceiveAddInquiryMsg(option.data(), size, 5, 0x7FFFFFFF, 2), E_FAIL);
    EXPECT_EQ(data.ReceiveAddInquiryMsg(option.data(), size, -1, 3, 2), E_FAIL);
    EXPECT_EQ(data.GetInquiry().GetNumInquiry(), 0u);

    EXPECT_EQ(data.ReceiveAddInquiryMsg(option.data(), size, 5, 3, 2), S_OK);
    EXPECT_EQ(data.GetInquiry().GetNpcCRID(), 0x300u);
    EXPECT_STREQ(data.GetInquiry().GetNpcName(), "Smith");
    ASSERT_EQ(data.GetInquiry().GetNumInquiry(), 1u);
    EXPECT_STREQ(data.GetInquiry().GetInquiryName(0), "buy");
    EXPECT_EQ(std::u16string(data.GetInquiry().GetInquiry(0)), u"ok");

    const kvtest::Bytes byId = kvtest::Bytes().u32(0x300).str("Smith").str("sell").u32(4410);
    EXPECT_EQ(data.ReceiveAddInquiryMsg(byId.data(), static_cast<int>(byId.size()), 5, 4, -1), S_OK);
    EXPECT_EQ(data.GetInquiry().GetInquiryTextID(1), 4410u);
}

TEST(PlayerDataRecvInquiry, DialogMessagesReachTheProgram)
{
    CPlayerData data;
    EXPECT_EQ(data.ReceiveShowInquiryDlgMsg(3, "ab", 2), 0);
    EXPECT_EQ(data.ReceiveEndInquiryMsg(), 1);
    g_inquiryMsgs.clear();
    data.SetMsgCallBackFunc(RecordInquiryMsg);
    EXPECT_EQ(data.ReceiveShowInquiryDlgMsg(3, "ab", 2), 7);
    EXPECT_EQ(data.ReceiveEndInquiryMsg(), 7);
    EXPECT_EQ(g_inquiryMsgs, (std::vector<std::string>{"13019 3 0 0 2", "13017 65535 65535 65535 0"}));
}
