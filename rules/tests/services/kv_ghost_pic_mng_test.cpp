// The picture questions: the ini and picture reading with their error codes, the cutting of
// the cells and the random questions.
#include "rules/services/KVGhostPicMng.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rules/front/KVStartup.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/rand_seed.h"
#include "testing/temp_dir.h"
#include "testing/tga_bytes.h"

namespace
{
using testing::HasSubstr;

struct GhostIni
{
    int number = 1;
    std::vector<std::string> pics = {"a.tga"};
    int width = 2;
    int height = 2;
    int topics = 2;
    int kinds = 2;
    int mosaic = 0;

    std::string Text() const
    {
        std::string s = "[FileName]\r\nNumber=" + std::to_string(number) + "\r\n";
        for (size_t i = 0; i < pics.size(); ++i) s += "Pic" + std::to_string(i + 1) + "=" + pics[i] + "\r\n";
        s += "[GhostSys]\r\nWidth=" + std::to_string(width) + "\r\nHeight=" + std::to_string(height) +
             "\r\nTopicNum=" + std::to_string(topics) + "\r\nKindNum=" + std::to_string(kinds) +
             "\r\nMosaicPointRate=" + std::to_string(mosaic) + "\r\n";
        return s;
    }
};

class GhostPicMngTest : public testing::Test
{
protected:
    GhostPicMngTest() : m_mng(std::make_unique<CKVGhostPicMng>()) {}
    // Any manager's end clears the pointer: the library's manager is put back.
    ~GhostPicMngTest() override
    {
        m_mng.reset();
        CKVGhostPicMng::m_pKVGhostPicMng = &g_KVGhostPicMng;
    }

    std::string Root() const { return m_dir.Path() + "/"; }
    void WriteIni(const GhostIni& ini) const { m_dir.WriteFile("GhostPic/GhostPic.ini", ini.Text()); }
    void WritePic(const std::string& name, const std::string& bytes) const
    {
        m_dir.WriteFile("GhostPic/" + name, bytes);
    }
    // Writes the ini and loads: InitGhostPic's result.
    int Load(const GhostIni& ini)
    {
        WriteIni(ini);
        EXPECT_EQ(m_mng->SetGhostPath(Root().c_str()), 1);
        return m_mng->InitGhostPic();
    }
    // The (question, topic, kind) of a cell pointer; {-1, -1, -1} when it is none of them.
    std::vector<int> Where(const char* cell) const
    {
        for (int q = 0; q < m_mng->GetQuestionCount(); ++q)
            for (int t = 0; t < m_mng->GetTopicNum(); ++t)
                for (int k = 0; k < m_mng->GetKindNum(); ++k)
                    if (reinterpret_cast<const uint8_t*>(cell) == m_mng->GetCell(q, t, k)) return {q, t, k};
        return {-1, -1, -1};
    }
    // Whether the cell holds the picture's pixels from (left, top) on, top row first.
    ::testing::AssertionResult CellIs(int q, int t, int k, int left, int top) const
    {
        const uint8_t* cell = m_mng->GetCell(q, t, k);
        if (!cell) return ::testing::AssertionFailure() << "no cell " << q << "," << t << "," << k;
        const int w = m_mng->GetWidth();
        for (int y = 0; y < m_mng->GetHeight(); ++y)
            for (int x = 0; x < w; ++x)
            {
                uint32_t pixel = 0;
                std::memcpy(&pixel, cell + (y * w + x) * 4, 4);
                if (pixel != kvtest::TgaPixel(left + x, top + y))
                    return ::testing::AssertionFailure() << "cell " << q << "," << t << "," << k << " at " << x << ","
                                                         << y << " holds " << std::hex << pixel;
            }
        return ::testing::AssertionSuccess();
    }

    kvtest::TempDir m_dir;
    kvtest::ErrorLogCapture m_log;
    std::unique_ptr<CKVGhostPicMng> m_mng;
};

TEST_F(GhostPicMngTest, PathNeedsARootOfAtMost500Characters)
{
    EXPECT_EQ(m_mng->SetGhostPath(nullptr), 0);
    EXPECT_EQ(m_mng->SetGhostPath(std::string(501, 'r').c_str()), 0);
    // Without a path the ini is not read.
    EXPECT_EQ(m_mng->InitGhostPic(), 0);
    EXPECT_EQ(m_mng->SetGhostPath(std::string(500, 'r').c_str()), 1);
    EXPECT_EQ(m_mng->InitGhostPic(), 0);  // no such folder
    EXPECT_THAT(m_log.Texts(), testing::ElementsAre(HasSubstr("读取灵魂系统配置文件GhostPic.ini错误！错误号：<-1>"),
                                                    HasSubstr("读取灵魂系统配置文件GhostPic.ini错误！错误号：<-2>")));

    // The start-up hands its root to the library's manager.
    CKVGhostPicMng::m_pKVGhostPicMng = m_mng.get();
    WritePic("a.tga", kvtest::TgaBytes({4, 4}));
    WriteIni(GhostIni{});
    KV_SetGhostResPath(Root().c_str());
    EXPECT_EQ(m_mng->InitGhostPic(), 1);
    EXPECT_EQ(m_mng->GetQuestionCount(), 1);
}

TEST_F(GhostPicMngTest, IniFaultsHaveTheirCodes)
{
    WritePic("a.tga", kvtest::TgaBytes({4, 4}));
    struct Case
    {
        const char* what;
        GhostIni ini;
        int code;
    };
    const GhostIni good;
    auto with = [&good](auto change)
    {
        GhostIni ini = good;
        change(ini);
        return ini;
    };
    const Case cases[] = {
        {"no pictures", with([](GhostIni& i) { i.number = 0; }), -3},
        {"no width", with([](GhostIni& i) { i.width = 0; }), -4},
        {"negative height", with([](GhostIni& i) { i.height = -1; }), -4},
        {"no topics", with([](GhostIni& i) { i.topics = 0; }), -5},
        {"no kinds", with([](GhostIni& i) { i.kinds = -3; }), -5},
        {"one topic", with([](GhostIni& i) { i.topics = 1; }), -6},
        {"one kind", with([](GhostIni& i) { i.kinds = 1; }), -6},
    };
    for (const Case& c : cases)
    {
        ASSERT_EQ(Load(good), 1) << c.what;
        EXPECT_EQ(Load(c.ini), 0) << c.what;
        EXPECT_EQ(m_mng->IsHaveInit(), 0) << c.what;
        EXPECT_THAT(m_log.Texts(), testing::Contains(HasSubstr("读取灵魂系统配置文件GhostPic.ini错误！错误号：<" +
                                                               std::to_string(c.code) + ">")))
            << c.what;
    }
    m_dir.WriteFile("GhostPic/GhostPic.ini", "");
    EXPECT_EQ(m_mng->InitGhostPic(), 0);
    EXPECT_THAT(m_log.Texts().back(), HasSubstr("错误号：<-3>"));
}

TEST_F(GhostPicMngTest, CountsAndSizesAreCut)
{
    // 25 pictures named, 20 read (the 21st does not exist); a 1 x 1 picture yields nothing.
    WritePic("one.tga", kvtest::TgaBytes({1, 1}));
    GhostIni ini;
    ini.number = 25;
    ini.pics.assign(20, "one.tga");
    ini.pics.push_back("missing.tga");
    ini.width = 65;
    ini.height = 100;
    ini.topics = 12;
    ini.kinds = 11;
    ini.mosaic = 7;
    EXPECT_EQ(Load(ini), 1);
    EXPECT_EQ(m_mng->IsHaveInit(), 1);
    EXPECT_FALSE(m_mng->IsLoadBufferHeld());
    EXPECT_EQ(m_mng->GetWidth(), 64);
    EXPECT_EQ(m_mng->GetHeight(), 64);
    EXPECT_EQ(m_mng->GetTopicNum(), 10);
    EXPECT_EQ(m_mng->GetKindNum(), 10);
    EXPECT_EQ(m_mng->GetMosaicPointRate(), 7);
    // Loaded without a question: nothing is handed out.
    EXPECT_EQ(m_mng->GetQuestionCount(), 0);
    int w = 0, h = 0, bytes = 0, topics = 0, pos = -1;
    char* answer = nullptr;
    char* pics[10] = {};
    EXPECT_EQ(m_mng->GetRandGhostQuInfo(w, h, bytes, answer, topics, pics, pos), 0);
    EXPECT_EQ(answer, nullptr);
}

TEST_F(GhostPicMngTest, PictureFaultsNameThePictureAndTheFault)
{
    // Cells of 2 x 2, blocks of 4 x 4; the first picture holds 2 questions.
    WritePic("a.tga", kvtest::TgaBytes({8, 4}));
    std::string truncated = kvtest::TgaBytes({4, 4});
    truncated.pop_back();
    struct Case
    {
        const char* what;
        const char* name;  // the second picture's name; empty: none written
        std::string bytes;
        int code;
    };
    // A header alone, for pictures too large to write.
    auto header = [](uint16_t w, uint16_t h)
    {
        std::string bytes = kvtest::TgaBytes({0, 0});
        bytes[12] = static_cast<char>(w & 0xFF);
        bytes[13] = static_cast<char>(w >> 8);
        bytes[14] = static_cast<char>(h & 0xFF);
        bytes[15] = static_cast<char>(h >> 8);
        return bytes;
    };
    const Case cases[] = {
        {"empty name", "", "", -1001},
        {"missing file", "gone.tga", "", -1002},
        {"compressed", "b.tga", kvtest::TgaBytes({4, 4, 32, 10}), -1003},
        {"24 bits", "b.tga", kvtest::TgaBytes({4, 4, 24}), -1004},
        {"above 16 MB", "b.tga", header(2049, 2048), -1005},
        {"widest", "b.tga", header(65535, 65535), -1005},
        {"16 MB, header only", "b.tga", header(2048, 2048), -1006},
        {"one byte short", "b.tga", truncated, -1006},
        {"short header", "b.tga", std::string("\0\0\2", 3), -1006},
        {"ID field missing", "b.tga", kvtest::TgaBytes({0, 0, 32, 2, "xyz"}).substr(0, 19), -1006},
    };
    for (const Case& c : cases)
    {
        if (!c.bytes.empty()) WritePic(c.name, c.bytes);
        GhostIni ini;
        ini.number = 2;
        ini.pics = {"a.tga", c.name};
        EXPECT_EQ(Load(ini), 0) << c.what;
        EXPECT_EQ(m_mng->IsHaveInit(), 0) << c.what;
        EXPECT_FALSE(m_mng->IsLoadBufferHeld()) << c.what;
        // The first picture's cells were cut and stay.
        EXPECT_EQ(m_mng->GetQuestionCount(), 2) << c.what;
        EXPECT_TRUE(CellIs(1, 1, 1, 6, 2)) << c.what;
        EXPECT_THAT(m_log.Texts().back(),
                    HasSubstr("读取灵魂系统图片文件错误！错误号：<" + std::to_string(c.code) + ">"))
            << c.what;
    }
    // A fault in the first picture: -1 to -6.
    GhostIni ini;
    ini.pics = {"gone.tga"};
    EXPECT_EQ(Load(ini), 0);
    EXPECT_THAT(m_log.Texts().back(), HasSubstr("错误号：<-2>"));
    int w = 0, h = 0, bytes = 0, topics = 0, pos = -1;
    char* answer = nullptr;
    char* pics[2] = {};
    EXPECT_EQ(m_mng->GetRandGhostQuInfo(w, h, bytes, answer, topics, pics, pos), 0);
    EXPECT_THAT(m_log.Texts().back(), HasSubstr("灵魂系统没有初始化！"));
}

TEST_F(GhostPicMngTest, BlocksAreCutColumnByColumnTopRowFirst)
{
    // Topics 4 across, kinds 3 down, cells of 32 x 32: a 256 x 192 picture holds 2 x 2
    // questions; the second picture (with an ID field, edges left over) one more.
    WritePic("a.tga", kvtest::TgaBytes({256, 192}));
    WritePic("b.tga", kvtest::TgaBytes({130, 100, 32, 2, "id!"}));
    GhostIni ini;
    ini.number = 2;
    ini.pics = {"a.tga", "b.tga"};
    ini.width = ini.height = 32;
    ini.topics = 4;
    ini.kinds = 3;
    ASSERT_EQ(Load(ini), 1);
    EXPECT_EQ(m_mng->GetQuestionCount(), 5);
    for (int q = 0; q < 4; ++q)
    {
        const int a = q / 2, b = q % 2;  // block column, block row
        for (int t = 0; t < 4; ++t)
            for (int k = 0; k < 3; ++k) EXPECT_TRUE(CellIs(q, t, k, (4 * a + t) * 32, (3 * b + k) * 32));
    }
    for (int t = 0; t < 4; ++t)
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(CellIs(4, t, k, t * 32, k * 32));
    EXPECT_EQ(m_mng->GetCell(5, 0, 0), nullptr);
    EXPECT_EQ(m_mng->GetCell(0, 4, 0), nullptr);
}

TEST_F(GhostPicMngTest, QuestionsBeyondAHundredAreLeftOut)
{
    // Blocks of 2 x 2 pixels: 11 block columns of 10 give 110 questions.
    WritePic("a.tga", kvtest::TgaBytes({22, 20}));
    GhostIni ini;
    ini.width = ini.height = 1;
    ASSERT_EQ(Load(ini), 1);
    EXPECT_EQ(m_mng->GetQuestionCount(), 100);
    EXPECT_TRUE(CellIs(99, 1, 1, 19, 19));
    EXPECT_EQ(m_mng->GetCell(100, 0, 0), nullptr);
    EXPECT_THAT(m_log.Texts(), testing::ElementsAre(HasSubstr("灵魂系统图片题目超过100道，多出的10道题目被舍弃！")));
}

TEST_F(GhostPicMngTest, AnswerSharesTheTopicOfItsPositionInAnotherKind)
{
    int w = 0, h = 0, bytes = 0, topics = 0, pos = -1;
    char* answer = nullptr;
    char* pics[3] = {};
    EXPECT_EQ(m_mng->GetRandGhostQuInfo(w, h, bytes, answer, topics, pics, pos), 0);
    EXPECT_THAT(m_log.Texts(), testing::ElementsAre(HasSubstr("灵魂系统没有初始化！")));

    // Topics 3, kinds 2, cells of 2 x 1: blocks of 6 x 2, a 12 x 4 picture gives 4 questions.
    WritePic("a.tga", kvtest::TgaBytes({12, 4}));
    GhostIni ini;
    ini.width = 2;
    ini.height = 1;
    ini.topics = 3;
    ASSERT_EQ(Load(ini), 1);
    EXPECT_EQ(m_mng->GetRandGhostQuInfo(w, h, bytes, answer, topics, nullptr, pos), 0);

    std::set<int> firstTopics;
    std::set<int> answerPositions;
    for (int round = 0; round < 200; ++round)
    {
        ASSERT_EQ(m_mng->GetRandGhostQuInfo(w, h, bytes, answer, topics, pics, pos), 1);
        EXPECT_EQ(w, 2);
        EXPECT_EQ(h, 1);
        EXPECT_EQ(bytes, 8);
        EXPECT_EQ(topics, 3);
        ASSERT_GE(pos, 0);
        ASSERT_LT(pos, 3);
        std::set<int> shownTopics;
        const std::vector<int> first = Where(pics[0]);
        for (char* pic : pics)
        {
            const std::vector<int> at = Where(pic);
            EXPECT_EQ(at[0], first[0]);  // one question
            shownTopics.insert(at[1]);
        }
        EXPECT_EQ(shownTopics, (std::set<int>{0, 1, 2}));
        const std::vector<int> shown = Where(pics[pos]);
        const std::vector<int> answered = Where(answer);
        EXPECT_EQ(answered[0], shown[0]);
        EXPECT_EQ(answered[1], shown[1]);
        EXPECT_NE(answered[2], shown[2]);
        firstTopics.insert(first[1]);
        answerPositions.insert(pos);
    }
    // The topic order is shuffled and the answer lands anywhere.
    EXPECT_EQ(firstTopics.size(), 3u);
    EXPECT_EQ(answerPositions.size(), 3u);

    // The first draw picks the question.
    for (int q = 0; q < 4; ++q)
    {
        kvtest::SeedNextRand(kvtest::DrawFor(0, 3, q));
        ASSERT_EQ(m_mng->GetRandGhostQuInfo(w, h, bytes, answer, topics, pics, pos), 1);
        EXPECT_EQ(Where(pics[0])[0], q);
        EXPECT_EQ(Where(answer)[0], q);
    }
}
}  // namespace
