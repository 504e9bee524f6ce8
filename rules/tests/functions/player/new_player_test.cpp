// The new-character record check: name, profession by custom version, birth scene, choice
// bytes and start points, on hand-made 275-byte records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/scene/OnlineServerScenes.h"
#include "formula_para_guard.h"
#include "rules/front/WordFilter.h"
#include "rules/functions/player/KVFunc_NewPlayer.h"
#include "win32/crt.h"

namespace
{
class NewPlayerFilter : public IWordFilter
{
public:
    int CheckText(const char16_t* text, int*, char16_t*) override { return std::u16string(text) == u"Bad" ? 2 : 0; }
};

struct SNewPlayerRecord
{
    SBaseCharacterInfo info;
    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(&info); }
    uint16_t U16(size_t at)
    {
        uint16_t v;
        std::memcpy(&v, Bytes() + at, 2);
        return v;
    }
    uint32_t U32(size_t at)
    {
        uint32_t v;
        std::memcpy(&v, Bytes() + at, 4);
        return v;
    }
    void Put16(size_t at, uint16_t v) { std::memcpy(Bytes() + at, &v, 2); }
    void Put32(size_t at, uint32_t v) { std::memcpy(Bytes() + at, &v, 4); }

    // A valid record: name "Hero", profession 1, birth scene 7, points 8 each.
    SNewPlayerRecord()
    {
        std::memset(Bytes(), 0, sizeof(info));
        const char16_t name[] = u"Hero";
        std::memcpy(Bytes() + 2, name, sizeof(name));
        Bytes()[79] = 1;
        Put16(149, 7);
        for (size_t i = 151; i < 155; ++i) Bytes()[i] = 8;
    }
};

class NewPlayerTest : public testing::Test
{
protected:
    NewPlayerTest()
    {
        gFormulaParaSet.g_CustomVersion = 0;
        gFormulaParaSet.BirthScene = {7, 9};
        m_scenes.InserServerScenes(1, 7);
        m_scenes.InserServerScenes(1, 9);
    }
    kvtest::FormulaParaGuard m_para;
    COnlineServerScenes m_scenes;
};

TEST_F(NewPlayerTest, ChecksGiveTheirCodes)
{
    NewPlayerFilter filter;
    InitWordFilter(&filter);
    const struct
    {
        const char* what;
        void (*edit)(SNewPlayerRecord&);
        int version;
        int expected;
    } cases[] = {
        {"valid", [](SNewPlayerRecord&) {}, 0, 1},
        {"empty name", [](SNewPlayerRecord& r) { std::memset(r.Bytes() + 2, 0, 40); }, 0, -1},
        {"one letter", [](SNewPlayerRecord& r) { r.Put16(4, 0); }, 0, -2},
        {"filtered", [](SNewPlayerRecord& r) { std::memcpy(r.Bytes() + 2, u"Bad", 8); }, 0, -3},
        {"profession 3, version 0", [](SNewPlayerRecord& r) { r.Bytes()[79] = 3; }, 0, -11},
        {"profession 3, version 4", [](SNewPlayerRecord& r) { r.Bytes()[79] = 3; }, 4, -8},
        {"profession 5, version 7", [](SNewPlayerRecord& r) { r.Bytes()[79] = 5; }, 7, -9},
        {"profession 3, version 12", [](SNewPlayerRecord& r) { r.Bytes()[79] = 3; }, 12, -10},
        {"profession 5, version 12", [](SNewPlayerRecord& r) { r.Bytes()[79] = 5; }, 12, 1},
        {"profession 6, version 50", [](SNewPlayerRecord& r) { r.Bytes()[79] = 6; }, 50, -7},
        {"scene not listed", [](SNewPlayerRecord& r) { r.Put16(149, 8); }, 0, -14},
        {"choice 148", [](SNewPlayerRecord& r) { r.Bytes()[148] = 3; }, 0, -15},
        {"choice 147", [](SNewPlayerRecord& r) { r.Bytes()[147] = 3; }, 0, -16},
        {"points 10 10 10 3",
         [](SNewPlayerRecord& r)
         {
             r.Bytes()[151] = 10;
             r.Bytes()[152] = 10;
             r.Bytes()[153] = 10;
             r.Bytes()[154] = 3;
         },
         0, -17},
        {"one point above 32", [](SNewPlayerRecord& r) { r.Bytes()[151] = 33; }, 0, -17},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        gFormulaParaSet.g_CustomVersion = c.version;
        SNewPlayerRecord record;
        c.edit(record);
        EXPECT_EQ(KV_CheckNewPlayerValid(&record.info), c.expected);
    }
    InitWordFilter(nullptr);
}

TEST_F(NewPlayerTest, NameIsReadOnlyWithinItsTwentyCharacters)
{
    SNewPlayerRecord record;
    for (size_t i = 0; i < 20; ++i) record.Put16(2 + 2 * i, u'a');
    record.Put16(42, u'b');  // the next field: not part of the name
    EXPECT_EQ(KV_CheckNewPlayerValid(&record.info), 1);
}

TEST_F(NewPlayerTest, BirthSceneIsChosenAndFlagged)
{
    SNewPlayerRecord any;
    any.Put16(149, 0xFFFF);
    EXPECT_EQ(KV_CheckNewPlayerValid(&any.info), 1);
    const uint16_t chosen = any.U16(80);
    EXPECT_TRUE(chosen == 7 || chosen == 9);
    EXPECT_EQ(any.U16(149), chosen);
    EXPECT_EQ(any.U32(155) & 1u, 1u);

    SNewPlayerRecord free;
    free.Put16(149, 9);
    free.Put32(155, 8);  // any scene allowed
    EXPECT_EQ(KV_CheckNewPlayerValid(&free.info), 1);
    EXPECT_EQ(free.U16(80), 9);
    EXPECT_EQ(free.U32(155), 9u);

    // A scene no server serves, and no scene library to choose another: -18.
    SNewPlayerRecord unserved;
    unserved.Put16(149, 11);
    unserved.Put32(155, 8);
    EXPECT_EQ(KV_CheckNewPlayerValid(&unserved.info), -18);
}
}  // namespace
