#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rules/front/KVMsgItem.h"
#include "rules/records/CommandToGSInfoBody.h"
#include "rules/records/OptCommand.h"
#include "rules/records/ReloadCfg.h"
#include "testing/bytes.h"

namespace
{
using kvtest::Bytes;
using kvtest::Hex;

TEST(CommandToGSInfoBody, ConstructionAndIDs)
{
    SCommandToGSInfoBody body;
    EXPECT_EQ(Hex(&body, sizeof(body)), Hex(Bytes().i32(-1).i32(8).i32(-1).fill(0, 450).vec()));
    EXPECT_EQ(body.GetSendLen(), 12);
    EXPECT_EQ(body.GetUserBufLen(), 0);

    struct Case
    {
        int id, valid;
    };
    for (const Case& c : {Case{4001, 1}, Case{4999, 1}, Case{7001, 1}, Case{7003, 1}, Case{4000, 0}, Case{5000, 0},
                          Case{7000, 0}, Case{7004, 0}, Case{-1, 0}})
        EXPECT_EQ(IsGSCommandID(c.id), c.valid) << c.id;
}

TEST(CommandToGSInfoBody, FillUserBuf)
{
    std::vector<uint8_t> data(451, 0x5A);
    struct Case
    {
        int size, length;
    };
    for (const Case& c : {Case{450, 458}, Case{1, 9}, Case{451, 8}, Case{0, 8}, Case{-3, 8}})
    {
        SCommandToGSInfoBody body;
        body.FillUserBuf(data.data(), c.size);
        EXPECT_EQ(+body.nLength, c.length) << c.size;
        EXPECT_EQ(body.byUserBuf[0], c.length > 8 ? 0x5A : 0) << c.size;
    }
    SCommandToGSInfoBody body;
    body.FillUserBuf(data.data(), 450);
    EXPECT_EQ(body.GetSendLen(), 462);
    body.FillUserBuf(nullptr, 5);
    EXPECT_EQ(+body.nLength, 8);
}

TEST(CommandToGSInfoBody, FillWholeBuf)
{
    struct Case
    {
        int32_t word0, length, commandID;
        size_t userBytes;
        int32_t expectLength, expectCommand;
        bool copied;
    };
    const Case cases[] = {
        {5, 16, 4500, 8, 16, 4500, true},     // length agrees with the size
        {5, 16, 5000, 8, 8, -1, false},       // invalid command id keeps the old one
        {5, 20, 4500, 8, 8, 4500, false},     // length disagrees
        {5, 4, 4500, 8, 8, 4500, false},      // length below 8
        {5, 459, 4500, 451, 8, 4500, false},  // agreeing but beyond the user buffer
        {5, 458, 7003, 450, 458, 7003, true},
    };
    for (const Case& c : cases)
    {
        Bytes in;
        in.i32(c.word0).i32(c.length).i32(c.commandID).fill(0x33, c.userBytes);
        SCommandToGSInfoBody body;
        body.FillWholeBuf(in.data(), static_cast<uint32_t>(in.size()));
        EXPECT_EQ(+body.nWord0, c.word0);
        EXPECT_EQ(+body.nLength, c.expectLength) << c.length << " " << c.commandID;
        EXPECT_EQ(+body.nCommandID, c.expectCommand);
        EXPECT_EQ(body.byUserBuf[0], c.copied ? 0x33 : 0);
    }
    // Null or 12 bytes and fewer: nothing.
    Bytes head;
    head.i32(1).i32(8).i32(4500);
    SCommandToGSInfoBody body;
    body.FillWholeBuf(head.data(), 12);
    body.FillWholeBuf(nullptr, 100);
    EXPECT_EQ(+body.nWord0, -1);
    EXPECT_EQ(+body.nCommandID, -1);
}

TEST(ReloadCfg, SizeAndCopies)
{
    SReloadCfg empty;
    EXPECT_EQ(Hex(&empty, 12), Hex(Bytes().i32(-1).i32(-1).i32(0).vec()));
    EXPECT_EQ(empty.size(), 12);

    SReloadCfg cfg;
    cfg.nFirst = 3;
    cfg.SetText("hello");
    EXPECT_EQ(cfg.size(), 17);
    cfg.szText[6] = 'X';  // behind the terminator: not part of the 18 bytes copied

    const SReloadCfg copy(cfg);
    EXPECT_EQ(+copy.nFirst, 3);
    EXPECT_STREQ(copy.GetText(), "hello");
    EXPECT_EQ(copy.szText[6], 0);

    SReloadCfg assigned;
    std::memset(assigned.szText, 'Q', sizeof(assigned.szText));
    assigned = cfg;
    EXPECT_STREQ(assigned.GetText(), "hello");
    EXPECT_EQ(assigned.szText[6], 'Q');
    EXPECT_EQ(Hex(&assigned, 18), Hex(&cfg, 18));

    const std::string longText(500, 'a');
    cfg.SetText(longText.c_str());
    EXPECT_EQ(+cfg.nLength, 437);
    EXPECT_EQ(cfg.size(), 449);
    EXPECT_EQ(std::strlen(cfg.GetText()), 437u);

    // A length word beyond the field never copies past it.
    SReloadCfg bad;
    bad.nLength = 100000;
    const SReloadCfg badCopy(bad);
    EXPECT_EQ(+badCopy.nLength, 437);
    SReloadCfg badAssigned;
    badAssigned = bad;
    EXPECT_EQ(+badAssigned.nLength, 437);
}

// A message body with its header.
struct Body
{
    CKVMsgItem item;
    COptCommand* Header()
    {
        COptCommand* h = item.GetOptMsgHeader();
        *h = COptCommand();
        h->SetBufPointer();
        return h;
    }
};

TEST(OptCommand, HeaderLayout)
{
    COptCommand header;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&header);
    EXPECT_EQ(Hex(bytes, 4), Hex(Bytes().u8('$').u16(0xFFFF).u8(0).vec()));
    EXPECT_EQ(header.GetBufPointer(), nullptr);

    Body body;
    COptCommand* h = body.Header();
    EXPECT_EQ(h->GetBufPointer(), body.item.m_szBody + 20);
    COptCommand copy;
    copy = *h;
    EXPECT_EQ(copy.GetBufPointer(), body.item.m_szBody + 20);  // the pointer is copied, not the buffer
    EXPECT_EQ(copy.OwnBuffer(), nullptr);
}

TEST(OptCommand, SetAndGetParameters)
{
    Body body;
    COptCommand* h = body.Header();
    const int values[] = {7, -1, 0x01020304};
    EXPECT_EQ(OPT_setIntParams(h, values, 3, "abc"), S_OK);
    EXPECT_EQ(h->m_byCount, 3);
    EXPECT_EQ(Hex(body.item.m_szBody + 20, 16), Hex(Bytes().i32(7).i32(-1).i32(0x01020304).str("abc").u8(0).vec()));

    int out[5] = {};
    EXPECT_EQ(OPT_getIntParams(h, out, 2), 2);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], -1);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(OPT_getIntParams(h, out, 5), 3);
    EXPECT_EQ(OPT_getIntParams(h, out, 0), 0);
    EXPECT_EQ(OPT_getIntParams(h, nullptr, 2), 0);

    char text[8];
    EXPECT_EQ(OPT_getStrParam(h, text, sizeof(text)), S_OK);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(OPT_getStrParam(h, text, 3), S_OK);
    EXPECT_STREQ(text, "ab");
    EXPECT_EQ(OPT_getStrParam(h, nullptr, 3), E_FAIL);
    EXPECT_EQ(OPT_getStrParam(nullptr, text, 3), E_FAIL);

    // Text only.
    EXPECT_EQ(OPT_setIntParams(h, nullptr, 9, "zz"), S_OK);
    EXPECT_EQ(h->m_byCount, 0);
    EXPECT_EQ(OPT_getStrParam(h, text, sizeof(text)), S_OK);
    EXPECT_STREQ(text, "zz");
}

TEST(OptCommand, RefusalsWriteNothing)
{
    Body body;
    COptCommand* h = body.Header();
    std::vector<int> values(300, 1);
    const std::string fits(1004 - 4 * 250 - 1, 't');
    const std::string tooLong = fits + "t";
    struct Case
    {
        const int* values;
        int count;
        const char* text;
        HRESULT result;
    };
    const Case cases[] = {
        {values.data(), 0, "x", E_FAIL},
        {values.data(), -1, nullptr, E_FAIL},
        {nullptr, 0, nullptr, S_FALSE},
        {values.data(), 300, nullptr, E_FAIL},  // cut to 255, still beyond the 1004 bytes
        {values.data(), 250, nullptr, S_OK},
        {values.data(), 251, "", E_FAIL},  // 1004 bytes of ints leave no room for the terminator
        {values.data(), 250, fits.c_str(), S_OK},
        {values.data(), 250, tooLong.c_str(), E_FAIL},
    };
    for (const Case& c : cases)
    {
        std::memset(body.item.m_szBody + 20, 0x7E, 1004);
        h->m_byCount = 0xEE;
        EXPECT_EQ(OPT_setIntParams(h, c.values, c.count, c.text), c.result) << c.count;
        if (c.result != S_OK)
        {
            EXPECT_EQ(h->m_byCount, 0xEE);
            EXPECT_EQ(static_cast<uint8_t>(body.item.m_szBody[20]), 0x7E);
        }
    }
    EXPECT_EQ(OPT_setIntParams(nullptr, values.data(), 1, nullptr), E_FAIL);

    COptCommand loose;  // no buffer
    EXPECT_EQ(OPT_setIntParams(&loose, values.data(), 1, nullptr), E_FAIL);
    int out[1];
    EXPECT_EQ(OPT_getIntParams(&loose, out, 1), 0);
    char text[4];
    EXPECT_EQ(OPT_getStrParam(&loose, text, 4), E_FAIL);
}

TEST(OptCommand, ReadsStayInsideTheBody)
{
    Body body;
    COptCommand* h = body.Header();
    std::memset(body.item.m_szBody + 20, 'k', 1004);  // no terminator anywhere
    h->m_byCount = 255;
    std::vector<int> out(255, 0);
    EXPECT_EQ(OPT_getIntParams(h, out.data(), 255), 251);
    char text[16];
    EXPECT_EQ(OPT_getStrParam(h, text, sizeof(text)), S_OK);
    EXPECT_STREQ(text, "");
    h->m_byCount = 250;
    EXPECT_EQ(OPT_getStrParam(h, text, sizeof(text)), S_OK);
    EXPECT_STREQ(text, "kkkk");
}
}  // namespace
