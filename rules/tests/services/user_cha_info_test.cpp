// The user's character record: bounded file names, setters and the whole copy.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "rules/services/UserChaInfo.h"

TEST(UserChaInfo, BoundedFileNamesAndWholeCopy)
{
    CUserChaInfo info;
    EXPECT_EQ(info.GetListIndex(), -1);
    EXPECT_EQ(info.m_nSlotNet, -1);
    EXPECT_EQ(info.m_dwIDGlobal, 0xFFFFFFFFu);
    EXPECT_STREQ(info.GetSaveFileNameA(), "");

    const std::string longName(600, 'a');
    info.SetSaveFileName(longName.c_str());
    EXPECT_EQ(std::string(info.GetSaveFileNameA()), longName.substr(0, 519));
    EXPECT_STREQ(info.GetSaveFriendListFileName(), "");  // the neighbour is untouched
    info.SetSaveFriendListFileName(std::string(600, 'b').c_str());
    EXPECT_EQ(std::string(info.GetSaveFriendListFileName()), std::string(519, 'b'));
    EXPECT_EQ(std::string(info.GetSaveFileNameA()), longName.substr(0, 519));
    EXPECT_EQ(info.m_wszName[0], 0);

    info.SetOnlineTime(42);
    info.SetNew(1);
    CUserChaInfo copy;
    copy = info;
    EXPECT_EQ(std::memcmp(&copy, &info, sizeof(info)), 0);
    copy.Clear();
    EXPECT_EQ(copy.GetOnlineTime(), 42);
    EXPECT_EQ(copy.IsNew(), 0);
    EXPECT_STREQ(copy.GetSaveFileNameA(), "");
}

TEST(UserChaInfo, SettersCutToTheirFieldsAndIgnoreBadNetworkIds)
{
    CUserChaInfo u;
    u.SetIDNet(10000);
    for (int bad : {10001, -1, -5}) u.SetIDNet(bad);
    EXPECT_EQ(u.IDNet(), 10000);
    u.SetIDNet(0);
    EXPECT_EQ(u.IDNet(), 0);

    u.SetName(u"abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(std::u16string(u.GetName()), u"abcdefghijklmnopqrs");
    u.SetAlias(-42);
    EXPECT_STREQ(u.GetAlias(), "-42");
    const std::string longText(300, 'x');
    u.SetAlias(longText.c_str());
    EXPECT_EQ(std::string(u.GetAlias()).size(), 63u);
    u.SetStartRoom(longText.c_str());
    EXPECT_EQ(std::string(u.StartRoom()).size(), 127u);
    u.SetSaveTime(longText.c_str());
    char small[5];
    u.GetSaveTime(small, sizeof(small));
    EXPECT_STREQ(small, "xxxx");
    u.SetInitString("3");
    char init[16];
    u.GetInitString(init, sizeof(init));
    EXPECT_STREQ(init, "3");

    u.SetOnlineTime(77);
    u.SetRights(3);
    u.Clear();
    EXPECT_EQ(u.GetOnlineTime(), 77);
    EXPECT_EQ(u.Rights(), 0);
    EXPECT_EQ(u.IDNet(), -1);
    EXPECT_EQ(u.IDGloble(), 0xFFFFFFFFu);
}
