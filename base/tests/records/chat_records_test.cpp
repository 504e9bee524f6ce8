#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/records/ChatLine.h"
#include "base/records/ChatPackConvert.h"
#include "base/records/ChatRoomRecords.h"
#include "testing/base/record_bytes.h"
#include "testing/game_server_answers.h"

namespace
{
kvtest::Bytes& Units(kvtest::Bytes& b, std::u16string_view text, bool terminated = true)
{
    for (char16_t c : text) b.u16(c);
    if (terminated) b.u16(0);
    return b;
}

// The text of a packed line's field, copied out by its bytes.
std::u16string TextOf(const void* field, size_t bytes)
{
    std::u16string text(bytes / 2, u'\0');
    std::memcpy(text.data(), field, bytes);
    return text.substr(0, text.find(u'\0'));
}

template <class T>
std::vector<uint8_t> StoreLine(T& line, int* result = nullptr)
{
    return kvtest::Store([&](CBXArchive& ar) { return line.Serialize(ar); }, result);
}

template <class T>
kvtest::SLoadResult LoadLine(const kvtest::Bytes& bytes, T& line)
{
    return kvtest::Load(bytes.vec(), [&](CBXArchive& ar) { return line.Serialize(ar); });
}
}  // namespace

TEST(ChatCtoSInfo, BodyCarriesTheUsedTextsAndAttachments)
{
    const uint8_t data[4] = {1, 2, 3, 4};
    struct SCase
    {
        WORD channel;
        const char16_t* name;
        const char16_t* text;
        const char16_t* gate;
        bool pack;
        kvtest::Bytes bytes;
    };
    std::vector<SCase> cases;
    {
        kvtest::Bytes b;
        b.u16(6).u16(8).u16(6).u32(0x01020304).u32(0x0A0B0C0D);
        Units(b, u"Ab");
        Units(b, u"Hi!");
        b.u16(1).u16(4).u32(100).raw(data, 4);
        b.u32(0x55).i32(-3).u8(9).u16(4);
        Units(b, u"G").u16(0x4444).u16(0x5555);
        cases.push_back({6, u"Ab", u"Hi!", u"G", true, b});
    }
    {
        kvtest::Bytes b;  // no target off channel 6, no name, an empty text
        b.u16(1).u16(2).u16(0).u32(0x01020304).u16(0).u16(0).u32(0x55).i32(-3).u8(9).u16(0).u16(0x4444).u16(0x5555);
        cases.push_back({1, nullptr, u"", nullptr, false, b});
    }
    for (const SCase& c : cases)
    {
        auto line = std::make_unique<SChatCtoSInfo>();
        line->wChannel = c.channel;
        line->dwParam = 0x01020304;
        line->dwTarget = 0x0A0B0C0D;
        line->SetChatName(c.name);
        line->SetChatText(c.text);
        line->SetGateName(c.gate);
        if (c.pack)
        {
            ASSERT_EQ(line->AddAccessoryPack(100, data, 4), 1);
        }
        line->dwValue1 = 0x55;
        line->nValue2 = -3;
        line->byValue3 = 9;
        line->wValue4 = 0x4444;
        line->wValue5 = 0x5555;
        int result = 0;
        EXPECT_EQ(kvtest::Hex(StoreLine(*line, &result)), kvtest::Hex(c.bytes)) << c.channel;
        EXPECT_EQ(result, 1);

        auto loaded = std::make_unique<SChatCtoSInfo>();
        const kvtest::SLoadResult res = LoadLine(c.bytes, *loaded);
        EXPECT_EQ(res.result, 1);
        EXPECT_EQ(res.consumed, static_cast<int64_t>(c.bytes.size()));
        EXPECT_EQ(loaded->dwTarget, c.channel == 6 ? 0x0A0B0C0Du : 0xFFFFFFFFu);
        EXPECT_EQ(TextOf(loaded->wszChatName, sizeof(loaded->wszChatName)), c.name ? c.name : u"");
        EXPECT_EQ(TextOf(loaded->wszChatText, sizeof(loaded->wszChatText)), c.text);
        EXPECT_EQ(TextOf(loaded->wszGateName, sizeof(loaded->wszGateName)), c.gate ? c.gate : u"");
        EXPECT_EQ(loaded->wPackNum, c.pack ? 1 : 0);
        EXPECT_EQ(DWORD(loaded->Packs[0].dwType), c.pack ? 100u : 0xFFFFFFFFu);
        EXPECT_EQ(loaded->wValue5, 0x5555);
    }
}

TEST(ChatCtoSInfo, HostileLengthsAreRefusedOrCut)
{
    auto head = [](WORD textLen, WORD nameLen)
    {
        kvtest::Bytes b;
        b.u16(1).u16(textLen).u16(nameLen).u32(0);
        return b;
    };
    auto tail = [](kvtest::Bytes b, WORD gateLen)
    {
        b.u32(0).i32(0).u8(0).u16(gateLen).u16(0x4444).u16(0x5555);
        return b;
    };
    const struct
    {
        const char* name;
        kvtest::Bytes bytes;
        int result;
        std::function<void(const SChatCtoSInfo&)> check;
    } cases[] = {
        {"text over 480", head(481, 0), 0, [](const SChatCtoSInfo& l) { EXPECT_EQ(l.wTextLen, 0); }},
        {"name over 40", head(2, 41), 0, [](const SChatCtoSInfo& l) { EXPECT_EQ(l.wNameLen, 0); }},
        {"21 attachments", head(0, 0).u16(21), 0, [](const SChatCtoSInfo& l) { EXPECT_EQ(l.wPackNum, 0); }},
        {"attachment over 4096", head(0, 0).u16(2).u16(1).u32(5).u8(0xAB).u16(4097), 0,
         [](const SChatCtoSInfo& l)
         {
             EXPECT_EQ(l.wPackNum, 1) << "the attachments read before it stay";
             EXPECT_EQ(l.Packs[0].byData[0], 0xAB);
         }},
        {"gate name of 41 reads as 0", tail(head(0, 0).u16(0), 41), 1,
         [](const SChatCtoSInfo& l)
         {
             EXPECT_EQ(l.wGateNameLen, 0);
             EXPECT_EQ(l.wValue4, 0x4444) << "no name bytes consumed";
         }},
        {"a name without its terminator",
         [&]
         {
             kvtest::Bytes b;
             b.u16(1).u16(0).u16(40).u32(0).fill('x', 40).u16(0);
             return tail(b, 0);
         }(),
         1, [](const SChatCtoSInfo& l) { EXPECT_EQ(l.wszChatName[19], 0); }},
    };
    for (const auto& c : cases)
    {
        auto line = std::make_unique<SChatCtoSInfo>();
        EXPECT_EQ(LoadLine(c.bytes, *line).result, c.result) << c.name;
        c.check(*line);
    }

    // A writer keeps the same limits, and a gate name length over 40 carries no bytes.
    auto line = std::make_unique<SChatCtoSInfo>();
    line->wGateNameLen = 300;
    std::vector<uint8_t> bytes = StoreLine(*line);
    EXPECT_EQ(bytes.size(), 10u + 2 + 9 + 2 + 4);
    line->wPackNum = 21;
    int result = 1;
    StoreLine(*line, &result);
    EXPECT_EQ(result, 0);
}

TEST(ChatCtoSInfo, SettersCutAndCount)
{
    auto line = std::make_unique<SChatCtoSInfo>();
    const std::u16string longText(300, u'w');
    const struct
    {
        std::function<void()> set;
        std::function<WORD()> len;
        std::function<std::u16string()> text;
        WORD expectedLen;
        size_t expectedUnits;
    } cases[] = {
        {[&] { line->SetChatText(longText.c_str()); }, [&] { return line->wTextLen; },
         [&] { return TextOf(line->wszChatText, sizeof(line->wszChatText)); }, 480, 239},
        {[&] { line->SetChatText(nullptr); }, [&] { return line->wTextLen; },
         [&] { return TextOf(line->wszChatText, sizeof(line->wszChatText)); }, 0, 0},
        {[&] { line->SetChatName(u""); }, [&] { return line->wNameLen; },
         [&] { return TextOf(line->wszChatName, sizeof(line->wszChatName)); }, 2, 0},
        {[&] { line->SetChatName(longText.c_str()); }, [&] { return line->wNameLen; },
         [&] { return TextOf(line->wszChatName, sizeof(line->wszChatName)); }, 40, 19},
        {[&] { line->SetChatName(nullptr); }, [&] { return line->wNameLen; },
         [&] { return TextOf(line->wszChatName, sizeof(line->wszChatName)); }, 0, 0},
        {[&] { line->SetGateName(u""); }, [&] { return line->wGateNameLen; },
         [&] { return TextOf(line->wszGateName, sizeof(line->wszGateName)); }, 0, 0},
        {[&] { line->SetGateName(longText.c_str()); }, [&] { return line->wGateNameLen; },
         [&] { return TextOf(line->wszGateName, sizeof(line->wszGateName)); }, 40, 19},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        cases[i].set();
        EXPECT_EQ(cases[i].len(), cases[i].expectedLen) << i;
        EXPECT_EQ(cases[i].text().size(), cases[i].expectedUnits) << i;
    }
}

TEST(ChatLines, AttachmentsStopAtTwentyAndCheckLengths)
{
    auto line = std::make_unique<SChatStoCInfo>();
    std::vector<uint8_t> data(4097, 0x5A);
    EXPECT_EQ(line->AddAccessoryPack(1, data.data(), 0), 0);
    EXPECT_EQ(line->AddAccessoryPack(1, data.data(), 4097), 0);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(line->AddAccessoryPack(200, data.data(), 4096 - i), 1);
    EXPECT_EQ(line->AddAccessoryPack(200, data.data(), 1), 0);
    EXPECT_EQ(line->wPackNum, 20);
    EXPECT_EQ(line->Packs[19].GetWholePackLen(), 4077 + 6);

    const uint8_t other[2] = {7, 8};
    EXPECT_EQ(line->ChangeAccessoryPack(-1, 201, other, 2), 0);
    EXPECT_EQ(line->ChangeAccessoryPack(20, 201, other, 2), 0);
    EXPECT_EQ(line->ChangeAccessoryPack(3, 201, other, 0), 0);
    EXPECT_EQ(line->ChangeAccessoryPack(3, 201, other, 2), 1);
    EXPECT_EQ(line->Packs[3].wLen, 2);
    EXPECT_EQ(DWORD(line->Packs[3].dwType), 201u);
    EXPECT_EQ(line->Packs[3].byData[1], 8);

    auto fresh = std::make_unique<SChatCtoSInfo>();
    EXPECT_EQ(fresh->ChangeAccessoryPack(0, 1, other, 2), 0) << "no attachment yet";
}

TEST(ChatStoCInfo, BodyFollowsTheChannelAndTheResult)
{
    auto tail = [](kvtest::Bytes& b) { b.u32(0x55).i32(-3).u8(9).u16(0).u16(0).u16(0); };
    struct SCase
    {
        const char* name;
        std::function<void(SChatStoCInfo&)> fill;
        kvtest::Bytes bytes;
    };
    std::vector<SCase> cases;
    auto common = [](SChatStoCInfo& l, WORD channel)
    {
        l.wChannel = channel;
        l.dwValue1 = 0x55;
        l.nValue2 = -3;
        l.byValue3 = 9;
        l.dwChannel5Param = 0x5555;
        l.llChannel6Param = 0x0606060606LL;
        l.dwChannel11Param = 0x1111;
        l.dwSenderID1 = 0xA1, l.dwSenderID2 = 0xA2;
        l.dwName2ID = 0xB2;
    };
    cases.push_back({"refused",
                     [&](SChatStoCInfo& l)
                     {
                         common(l, 5);
                         l.wResult = 3;
                     },
                     kvtest::Bytes().u16(5).u16(3)});
    {
        kvtest::Bytes b;
        b.u16(11).u16(0).u32(0x1111).u16(4);
        Units(b, u"O");
        tail(b);
        cases.push_back({"channel 11",
                         [&](SChatStoCInfo& l)
                         {
                             common(l, 11);
                             l.wTextLen = 4, l.wszText[0] = u'O';
                             l.wNameLen = 6, l.wszName[0] = u'N';  // no names on channel 11
                         },
                         b});
    }
    {
        kvtest::Bytes b;
        b.u16(5).u16(0).u16(4).u16(6).u16(4).u32(0x5555).u32(0xA1).u32(0xA2);
        Units(b, u"Nn").u32(0xB2);
        Units(b, u"M");
        Units(b, u"T");
        b.u16(0);
        tail(b);
        cases.push_back({"channel 5 with both names",
                         [&](SChatStoCInfo& l)
                         {
                             common(l, 5);
                             l.wTextLen = 4, l.wszText[0] = u'T';
                             l.wNameLen = 6, l.wszName[0] = u'N', l.wszName[1] = u'n';
                             l.wName2Len = 4, l.wszName2[0] = u'M';
                         },
                         b});
    }
    {
        kvtest::Bytes b;
        b.u16(6).u16(0).u16(0).u16(0).u16(0).i64(0x0606060606LL).u16(1).u16(1).u32(7).u8(0xEE);
        tail(b);
        cases.push_back({"channel 6 with an attachment",
                         [&](SChatStoCInfo& l)
                         {
                             common(l, 6);
                             const uint8_t data = 0xEE;
                             l.AddAccessoryPack(7, &data, 1);
                         },
                         b});
    }
    for (const SCase& c : cases)
    {
        auto line = std::make_unique<SChatStoCInfo>();
        c.fill(*line);
        EXPECT_EQ(kvtest::Hex(StoreLine(*line)), kvtest::Hex(c.bytes)) << c.name;
        auto loaded = std::make_unique<SChatStoCInfo>();
        const kvtest::SLoadResult res = LoadLine(c.bytes, *loaded);
        EXPECT_EQ(res.result, 1) << c.name;
        EXPECT_EQ(res.consumed, static_cast<int64_t>(c.bytes.size())) << c.name;
        EXPECT_EQ(kvtest::Hex(StoreLine(*loaded)), kvtest::Hex(c.bytes)) << c.name;
    }

    const kvtest::Bytes hostile[] = {
        kvtest::Bytes().u16(11).u16(0).u32(0).u16(481),
        kvtest::Bytes().u16(1).u16(0).u16(0).u16(0).u16(41),
        kvtest::Bytes().u16(1).u16(0).u16(0).u16(0).u16(0).u16(21),
    };
    for (const kvtest::Bytes& b : hostile)
    {
        auto line = std::make_unique<SChatStoCInfo>();
        EXPECT_EQ(LoadLine(b, *line).result, 0) << kvtest::Hex(b);
        EXPECT_EQ(line->wTextLen + line->wName2Len + line->wPackNum, 0);
    }
}

TEST(ChatPackConvert, FormsClientLinesAndReadsServerLines)
{
    uint8_t dest[400];
    int len = 0;
    ASSERT_EQ(FormChatToPack(dest, &len, 1, u"Hi", u"unused", u"Me"), 1);
    kvtest::Bytes b;
    b.u16(1).u16(6).u16(6).u32(0xFFFFFFFF);
    Units(b, u"Me");
    Units(b, u"Hi");
    b.u16(0).u32(0).i32(-1).u8(0).u16(0).u16(0).u16(0);
    EXPECT_EQ(kvtest::Hex(dest, static_cast<size_t>(len)), kvtest::Hex(b));
    const std::u16string longText(239, u'z');
    len = -5;
    EXPECT_EQ(FormChatToPack(dest, &len, 1, longText.c_str(), nullptr, u"Me"), 0) << "over 400 bytes";
    EXPECT_EQ(len, -5);

    kvtest::Bytes line;
    line.u16(5).u16(0).u16(6).u16(4).u16(0).u32(0x5555).u32(0xA1).u32(0xA2);
    Units(line, u"N");
    Units(line, u"Yo");
    line.u16(0).u32(0).i32(0).u8(0).u16(0).u16(0).u16(0);
    WORD channel = 0, textLen = 0, nameLen = 0;
    DWORD sender = 0;
    char16_t text[240] = {}, name[20] = {};
    ASSERT_EQ(
        FormPackToChat(line.data(), static_cast<int>(line.size()), &channel, text, &textLen, name, &nameLen, &sender),
        1);
    EXPECT_EQ(channel, 5);
    EXPECT_EQ(std::u16string(text), u"Yo");
    EXPECT_EQ(textLen, 6);
    EXPECT_EQ(std::u16string(name), u"N");
    EXPECT_EQ(nameLen, 4);
    EXPECT_EQ(sender, 0xA2u);
    EXPECT_EQ(FormPackToChat(line.data(), static_cast<int>(line.size()) - 1, &channel, text, &textLen, name, &nameLen,
                             &sender),
              0)
        << "short";
    const kvtest::Bytes refused = kvtest::Bytes().u16(11).u16(0).u32(0).u16(481);
    EXPECT_EQ(FormPackToChat(refused.data(), static_cast<int>(refused.size()), nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr),
              0);
}

// The loopback game server reads the text of a line the client forms and answers with a
// server line that the client reads back, on the same channel.
TEST(ChatPackConvert, TheTestServerEchoesAClientLine)
{
    for (const WORD channel : {WORD{1}, WORD{5}, WORD{6}})
    {
        uint8_t line[400];
        int len = 0;
        ASSERT_EQ(FormChatToPack(line, &len, channel, u"hello \u4F60\u597D", nullptr, channel == 1 ? nullptr : u"Tom"),
                  1);
        const std::vector<uint8_t> pack =
            kvtest::GamePack(4223, 0xFFFF, 0xFFFF, 0xFFFF, std::vector<uint8_t>(line, line + len));
        std::u16string text;
        uint16_t read = 0;
        ASSERT_TRUE(kvtest::ReadChatLineText(pack, &text, &read)) << channel;
        EXPECT_EQ(text, u"hello \u4F60\u597D");
        EXPECT_EQ(read, channel);
        std::vector<uint8_t> cut(pack.begin(), pack.end() - (len - 10));
        EXPECT_FALSE(kvtest::ReadChatLineText(cut, &text)) << "the text runs past the pack";

        const std::vector<uint8_t> answer = kvtest::ServerChatPack(channel, u"Peer0", text);
        ASSERT_GE(answer.size(), 10u);
        EXPECT_EQ(answer[2] | answer[3] << 8, 13311);
        WORD answerChannel = 0, textLen = 0, nameLen = 0;
        DWORD sender = 0;
        char16_t answerText[240] = {}, name[20] = {};
        ASSERT_EQ(FormPackToChat(answer.data() + 10, static_cast<int>(answer.size()) - 10, &answerChannel, answerText,
                                 &textLen, name, &nameLen, &sender),
                  1)
            << channel;
        EXPECT_EQ(answerChannel, channel);
        EXPECT_EQ(std::u16string(answerText), text);
        EXPECT_EQ(std::u16string(name), u"Peer0");
    }
}

TEST(ChatRoomRecords, BodiesStartWithTheFormatByte)
{
    SJoinChatRoom_R join;
    join.dwRoomID = 7;
    std::u16string(u"Ann").copy(join.wszName, 3);

    SCTOSChatRoomCreateInfo create;
    create.wszRoomName[0] = u'R';
    create.wszText[0] = u'T';

    SSimpleChatRoomInfo simple;
    simple.dwRoomID = 0x0102;
    simple.byValue = 4;
    simple.wszName[0] = u'S';

    SFullChatRoomInfo full;
    full.wszName2[0] = u'Z';
    for (int i = 0; i < 16; ++i) full.byData[i] = static_cast<uint8_t>(0xF0 + i);
    for (char16_t& c : full.wszText) c = u'q';  // fills all 128 units

    kvtest::Bytes fullBody;
    fullBody.u8(0).u32(0xFFFFFFFF).i32(-1).u8(2).u8(0).u16(1).u16(0).u8(1).u16(0).u8(1).u16(0).u8(0);
    for (int i = 0; i < 16; ++i) fullBody.u8(static_cast<uint8_t>(0xF0 + i));
    fullBody.u8(2).u16(u'Z').u16(0).u8(128);
    Units(fullBody, std::u16string(127, u'q'));

    kvtest::Bytes joinBody, createBody, simpleBody;
    joinBody.u8(0).i32(7).u8(4);
    Units(joinBody, u"Ann").u8(1).u16(0);
    createBody.u8(0).i32(2).i32(-1).u16(1).fill(0, 16).u8(2);
    Units(createBody, u"R").u8(2);
    Units(createBody, u"T");
    simpleBody.u8(0).u32(0x0102).i32(-1).u8(2).u8(4).u16(1).u16(0).u8(1).u16(0).u8(2);
    Units(simpleBody, u"S");

    const struct
    {
        const char* name;
        CSendInfoBase* record;
        std::function<CSendInfoBase*()> fresh;
        kvtest::Bytes body;
    } cases[] = {
        {"join", &join, [] { return new SJoinChatRoom_R; }, joinBody},
        {"create", &create, [] { return new SCTOSChatRoomCreateInfo; }, createBody},
        {"simple", &simple, [] { return new SSimpleChatRoomInfo; }, simpleBody},
        {"full", &full, [] { return new SFullChatRoomInfo; }, fullBody},
    };
    for (const auto& c : cases)
    {
        const kvtest::Bytes saved = kvtest::Saved(c.body);
        std::vector<uint8_t> buffer(1024);
        const int n = c.record->SaveToBuffer(buffer.data(), static_cast<unsigned>(buffer.size()));
        ASSERT_EQ(n, static_cast<int>(saved.size())) << c.name;
        buffer.resize(static_cast<size_t>(n));
        EXPECT_EQ(kvtest::Hex(buffer), kvtest::Hex(saved)) << c.name;
        std::unique_ptr<CSendInfoBase> loaded(c.fresh());
        EXPECT_EQ(loaded->LoadFromBuffer(saved.data(), static_cast<unsigned>(saved.size())), n) << c.name;
    }
    SFullChatRoomInfo loaded;
    const kvtest::Bytes saved = kvtest::Saved(fullBody);
    ASSERT_GT(loaded.LoadFromBuffer(saved.data(), static_cast<unsigned>(saved.size())), 0);
    EXPECT_EQ(loaded.byData[15], 0xFF);
    EXPECT_EQ(loaded.wszText[127], 0);
    EXPECT_EQ(loaded.wszText[126], u'q');
    EXPECT_EQ(loaded.wszName2[19], 0);

    create.Clear();
    EXPECT_EQ(create.wFlag, 0) << "Clear sets the flag to 0, the constructor to 1";
}
