#include "client/modules/LoginTicket.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "testing/bytes.h"

namespace
{
// Made with an independent AES implementation: the key token is the ticket key
// "0123456789abcdef" encoded with the launcher key "vapor_mint_crest"; the ticket holds three
// blocks encoded with the ticket key and 8 zero bytes, at 0, 24 and 48, and filler between.
constexpr const char* kTicketKeyToken = "25b22683c5d624c8b457aa28263f72cd";
const uint8_t kTicketLauncherKey[16] = {'v', 'a', 'p', 'o', 'r', '_', 'm', 'i', 'n', 't', '_', 'c', 'r', 'e', 's', 't'};

std::string TicketHex(const std::string& firstBlock)
{
    std::string hex = firstBlock + "ffffffffffffffff" + "0813d32d916bdd785ab787483c8b76fb" + "eeeeeeeeeeeeeeee" +
                      "2723bf4f0dea2e0953c01c178d0a04e6";
    hex.resize(256, '0');
    return hex;
}

std::string DigestOf(const SLoginBlock& block)
{
    return std::string(block.szDigest, strnlen(block.szDigest, sizeof(block.szDigest)));
}
}  // namespace

TEST(LoginTicket, UserNameTakesTheFirstTwoDigitsOfEachFourCharacters)
{
    const struct
    {
        const char* token;
        const char* name;
    } cases[] = {
        {"41zz42!!", "AB"},     // characters 3, 4, 7 and 8 do not count
        {"4a..4A..", "JJ"},     // either case
        {"g1xx", "\x01"},       // a character that is no digit counts 0
        {"414243", "A"},        // a last group shorter than four is dropped
        {"4100000042xx", "A"},  // a zero byte ends the name
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.name, DecodeLoginUserName(c.token)) << c.token;
    EXPECT_EQ("", DecodeLoginUserName(nullptr));
}

TEST(LoginTicket, DecodesTheTicketAndDigestsItsText)
{
    SLoginBlock block{};
    DecodeLoginTicket(block, kTicketKeyToken, TicketHex("8516ef432e4a3ed886cdabf2c21ad87a").c_str(),
                      kTicketLauncherKey);
    // The first block decodes to "TicketTextPart01"; the zero bytes after it end the text.
    EXPECT_EQ("04e74e205dcefb45af449c17c6c88ced", DigestOf(block));
    EXPECT_EQ(0, block.szDigest[32]);
    EXPECT_EQ(0, block.szDigest[33]);

    // A shorter text ends at its own zero; an upper-case ticket reads alike.
    std::string upper = TicketHex("3d0f4c3c4d9e56e67d88fd3a5808f0f3");
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    DecodeLoginTicket(block, kTicketKeyToken, upper.c_str(), kTicketLauncherKey);
    EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", DigestOf(block));  // "abc"
}

TEST(LoginTicket, HostileTokensAreReadWithinTheirBounds)
{
    SLoginBlock block{};
    const std::string longToken(5000, 'f');
    DecodeLoginTicket(block, longToken.c_str(), longToken.c_str(), kTicketLauncherKey);
    EXPECT_EQ(32u, strnlen(block.szDigest, sizeof(block.szDigest)));
    DecodeLoginTicket(block, nullptr, "1", kTicketLauncherKey);
    EXPECT_EQ(32u, strnlen(block.szDigest, sizeof(block.szDigest)));

    char field[8];
    CopyLoginToken(field, sizeof(field), longToken.c_str());
    EXPECT_EQ(std::string(8, 'f'), std::string(field, 8));
    CopyLoginToken(field, sizeof(field), "ab");
    EXPECT_EQ(kvtest::Hex(kvtest::Bytes().str("ab").fill(0, 6)), kvtest::Hex(field, 8));
}

TEST(LoginTicket, ErrorCodesMapToTheirTexts)
{
    const struct
    {
        int code;
        uint32_t text;
    } cases[] = {
        {20, 35332},   {1001, 35333}, {1016, 35348}, {1017, 5094},  {1018, 6556},  {1019, 35349}, {1026, 35356},
        {1027, 6555},  {1028, 35357}, {1034, 35363}, {1035, 15536}, {1036, 35364}, {1050, 35378}, {1051, 35532},
        {2001, 35379}, {1000, 0},     {1052, 0},     {1099, 0},     {21, 0},       {-95, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, LoginErrorTextId(c.code)) << c.code;
    // Without loaded texts text 7003 is empty: only the code's part shows.
    EXPECT_EQ(u"  Erro ID = 1099", LoginErrorText(1099));
    EXPECT_EQ(u"  Erro ID = -7", LoginErrorText(-7));
}

TEST(LoginTicket, StatusLineShowsTimeOutThenFailureThenWaiting)
{
    const struct
    {
        uint32_t sent;
        DWORD last;
        DWORD now;
        int failed;
        uint32_t text;
    } cases[] = {
        {0, 0, 90000, 0, LOGIN_TEXT_WAITING},     // nothing sent: no time-out
        {1, 1000, 61000, 0, LOGIN_TEXT_WAITING},  // exactly 60000 ms
        {1, 1000, 61001, 1, LOGIN_TEXT_TIMEOUT},      {1, 1000, 2000, 1, LOGIN_TEXT_FAILED},
        {1, 0xFFFFFF00u, 100, 0, LOGIN_TEXT_WAITING},  // across the tick's wrap
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, LoginStatusTextId(c.sent, c.last, c.now, c.failed)) << c.now;
}
