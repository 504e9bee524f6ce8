// A player's checks of its sub-effects against the items giving them, the corrections of
// item effect values on entering the game, and the general's soul running down.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/front/KVCore.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
constexpr int kCheckEquip = 100001;
constexpr int kCheckEquip2 = 100002;
constexpr int kCheckSoul = 800001;
constexpr int kCheckGem = 430001;
constexpr int kCheckSetGem = 431707;
constexpr int kCheckInertType = 999;

SKVSubEffect CheckEffect(int id, int level, int type)
{
    SKVSubEffect e;
    e.nEffectID = id;
    e.nParam = level;
    e.nEffectType = type;
    return e;
}

// A permanent record of the caster, held at (panel, column, row).
SKVPersonSubEffect CheckRecord(int source, int casterID, int effectID, int panel = 3, int column = 0, int row = 0)
{
    SKVPersonSubEffect r;
    r.nSource = source;
    r.nCasterID = casterID;
    r.nMode = 0;
    r.byItemPlace[0] = static_cast<uint8_t>(panel);
    r.byItemPlace[1] = static_cast<uint8_t>(column);
    r.byItemPlace[2] = static_cast<uint8_t>(row);
    r.sEffect = CheckEffect(effectID, 1, kCheckInertType);
    return r;
}

class PlayerEffectCheckTest : public testing::Test
{
protected:
    PlayerEffectCheckTest()
    {
        CORE_Init();
        m_clock.SetTickCount(1000000);
        m_player = m_world.Player(3, 30);
    }

    // The live records' effect IDs, in list order.
    std::vector<int> Live() const
    {
        std::vector<int> ids;
        for (const SKVPersonSubEffect& r : m_player->GetPersonSubEffectList())
            if (r.nMode != -1) ids.push_back(r.sEffect.nEffectID);
        return ids;
    }
    void Hold(const SKVPersonSubEffect& record) { m_player->GetPersonSubEffectList().push_back(record); }
    // The log entries whose text holds `part`, counted.
    auto Logged(const std::string& part) { return testing::Contains(testing::HasSubstr(part)); }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    plat::TestClock m_clock;
    kvtest::RecordingHost m_host;
    kvtest::TestWorld m_world;
    CKVPlayer* m_player = nullptr;
};

TEST_F(PlayerEffectCheckTest, StrayRecordsGoAtMostOnceInFiveSeconds)
{
    CKVItem* worn = m_world.ItemAt(m_player, kCheckEquip, 3, 0, 0);
    CKVItem* moved = m_world.ItemAt(m_player, kCheckEquip2, 1, 0, 0);
    CKVItem* soul = m_world.ItemAt(m_player, kCheckSoul, 1, 2, 0);
    Hold(CheckRecord(5, worn->ID(), 1));
    Hold(CheckRecord(5, moved->ID(), 2));
    Hold(CheckRecord(5, soul->ID(), 3));
    Hold(CheckRecord(5, 200, 4));  // no such object
    Hold(CheckRecord(1, -1, 5));
    Hold(CheckRecord(1, m_player->ID(), 6));
    CKVItem* setGem = m_world.ItemAt(m_player, kCheckSetGem, 1, 3, 0);  // spared like the soldier soul
    Hold(CheckRecord(5, setGem->ID(), 8));

    m_player->SafeCheckPersonAllSubEffect();
    EXPECT_EQ(Live(), (std::vector<int>{1, 3, 5, 6, 8}));
    EXPECT_THAT(m_log.Texts(), Logged("发现该玩家(30)的这条附加属性很可能是因为穿戴了不属于自己的装备所致！").Times(1));
    EXPECT_THAT(m_log.Texts(), Logged("发现该玩家(30)有一条异常的附加属性，将会被撤销掉！").Times(2));

    // The next check waits 5000 ms from the last one, also across the counter's wrap.
    m_clock.SetTickCount(0xFFFFFFFFull - 999);
    m_player->SafeCheckPersonAllSubEffect();
    Hold(CheckRecord(5, moved->ID(), 7));
    m_clock.Advance(4999);
    m_player->SafeCheckPersonAllSubEffect();
    EXPECT_EQ(Live(), (std::vector<int>{1, 3, 5, 6, 8, 7}));
    m_clock.Advance(1);
    m_player->SafeCheckPersonAllSubEffect();
    EXPECT_EQ(Live(), (std::vector<int>{1, 3, 5, 6, 8}));
}

TEST_F(PlayerEffectCheckTest, SingleCheckRemovesAGemWhoseEquipmentLeftItsPlace)
{
    CKVItem* worn = m_world.ItemAt(m_player, kCheckEquip, 3, 0, 0);
    CKVItem* moved = m_world.ItemAt(m_player, kCheckEquip2, 1, 4, 0);
    CKVItem* gems[2];
    for (int i = 0; i < 2; ++i)
    {
        CKVItem* holder = i ? moved : worn;
        gems[i] = m_world.Item(kCheckGem);
        gems[i]->SetParent(holder->ID());
        holder->AddChild(gems[i]->ID());
    }
    Hold(CheckRecord(9, gems[0]->ID(), 1));
    Hold(CheckRecord(9, gems[1]->ID(), 2));
    Hold(CheckRecord(2, gems[1]->ID(), 3));  // a source the check does not look at
    for (SKVPersonSubEffect& r : m_player->GetPersonSubEffectList()) m_player->SafeCheckPersonSingleSubEffect(&r);

    EXPECT_EQ(Live(), (std::vector<int>{1, 3}));
    const std::string where = "发现该玩家(30)的这条附加属性异常，产生这条附加属性的装备(3,0, 0)此刻不在当前位置(" +
                              std::to_string(m_player->ID()) + ", 100002, 1, 4, 0)，以下为这条附加属性的信息：";
    EXPECT_THAT(m_log.Texts(), Logged(where).Times(1));
    EXPECT_THAT(m_log.Texts(), Logged("SourceEffect: 9").Times(1));
    EXPECT_THAT(m_log.Texts(), Logged("发现该玩家(30)有一条异常的附加属性，将会被撤销掉！").Times(1));
}

TEST_F(PlayerEffectCheckTest, SocketEffectsWaitWhileDead)
{
    CKVItem* equip = m_world.ItemAt(m_player, kCheckEquip, 3, 0, 0);
    m_player->SetHaveKill(1);
    EXPECT_EQ(m_player->AddPersonEquipBesetEffect(equip), 0);
    EXPECT_EQ(m_player->GetExtension()->DeferredBesetItems, (std::vector<int32_t>{equip->ID()}));
    m_player->SetHaveKill(0);
    m_player->OnAfterPlayerRelive();
    EXPECT_TRUE(m_player->GetExtension()->DeferredBesetItems.empty());
}

TEST_F(PlayerEffectCheckTest, EnteringTheGameCorrectsOversizedEffects)
{
    CKVItem* equip = m_world.ItemAt(m_player, kCheckEquip, 3, 4, 0);
    equip->SetCurrentLevel(10);
    equip->SetOldLevel(20);
    const SKVSubEffect small = CheckEffect(11, 3000, 80);
    const SKVSubEffect big = CheckEffect(12, 5000, 80);
    const SKVSubEffect later = CheckEffect(13, 4000, 74);
    equip->SetItemEffect(0, &small);
    equip->SetItemEffect(2, &big);
    equip->SetItemEffect(5, &later);
    CKVItem* high = m_world.ItemAt(m_player, kCheckEquip2, 3, 5, 0);
    high->SetOldLevel(20);
    high->SetItemEffect(20, &big);
    CKVItem* gem = m_world.Item(kCheckGem);
    gem->SetParent(equip->ID());
    equip->AddChild(gem->ID());
    gem->SetCurrentLevel(2);
    gem->SetItemEffect(1, &later);  // type 74 is not corrected in gems
    gem->SetItemEffect(3, &big);

    CKVItem* star = m_world.ItemAt(m_player, 443561, 16, 0, 0);
    const SKVSubEffect bonus = CheckEffect(21, 60, 142);
    star->SetItemEffect(0, &bonus);
    star->SetItemEffect(1, &bonus);
    CKVItem* stored = m_world.ItemAt(m_player, 7199950, 9, 0, 0);
    const SKVSubEffect over = CheckEffect(22, 300, 180);
    const SKVSubEffect within = CheckEffect(23, 210, 181);
    stored->SetItemEffect(0, &over);
    stored->SetItemEffect(1, &within);
    CKVItem* plate = m_world.ItemAt(m_player, 431670, 1, 0, 0);
    const SKVSubEffect defence = CheckEffect(24, 900, 139);
    plate->SetItemEffect(4, &defence);

    m_player->LogicEffect();

    const struct
    {
        CKVItem* item;
        int slot;
        int level;
        float value;
    } cases[] = {
        {equip, 0, 3000, 0.0f},  {equip, 2, 690, 1.45f}, {equip, 5, 4000, 0.0f}, {high, 20, 1150, 1.75f},
        {gem, 1, 4000, 0.0f},    {gem, 3, 322, 1.21f},   {star, 0, 35, 1.35f},   {star, 1, 35, 1.35f},
        {stored, 0, 204, 1.35f}, {stored, 1, 210, 0.0f}, {plate, 4, 820, 1.35f},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.item->GetItemEffect(c.slot)->nParam, c.level) << c.item->GetInt(3) << " " << c.slot;
        if (c.value != 0.0f)
        {
            EXPECT_EQ(c.item->GetEffectParam(c.slot), c.level) << c.item->GetInt(3) << " " << c.slot;
        }
        EXPECT_FLOAT_EQ(c.item->GetItemEffect(c.slot)->fValue, c.value) << c.item->GetInt(3) << " " << c.slot;
    }
}

TEST_F(PlayerEffectCheckTest, GeneralsSoulEndsWhenItsMissionRunsOut)
{
    gFormulaParaSet.JiangHun.DelJiangHunNum = 5;
    CKVAttributeMission mission;
    mission.SetID(20200909);
    mission.SetValue(8);
    m_player->GetMissionList(0).AddTail(mission);
    CKVItem* soul = m_world.ItemAt(m_player, 7300005, 3, 15, 0);
    const SKVSubEffect base = CheckEffect(31, 1, kCheckInertType);
    const SKVSubEffect fed = CheckEffect(32, 2, kCheckInertType);
    soul->SetItemEffect(3, &base);
    soul->SetItemEffect(17, &fed);

    m_player->UpdateJiangHunEffect(true);  // off: nothing
    EXPECT_TRUE(Live().empty());
    m_player->SetJiangHunOn(1);
    m_player->SetJiangHunEffectID(7);
    m_player->UpdateJiangHunEffect(true);
    EXPECT_EQ(Live(), (std::vector<int>{32}));

    m_player->JiangHunLogic();
    EXPECT_EQ(m_player->GetMissionList(0).GetHead().GetValue(), 3);
    EXPECT_EQ(m_player->IsJiangHunOn(), 1);
    EXPECT_TRUE(m_host.PacksOf(13258).empty());

    m_player->JiangHunLogic();
    EXPECT_EQ(m_player->GetMissionList(0).GetHead().GetValue(), 0);
    EXPECT_EQ(m_player->IsJiangHunOn(), 0);
    EXPECT_EQ(m_player->GetJiangHunEffectID(), 0);
    EXPECT_TRUE(Live().empty());
    const auto packs = m_host.PacksOf(13258);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].body, (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_THAT(m_host.SentWords(1011), testing::Contains(std::vector<int>{176, m_player->GetActorCRID()}));

    // Without the mission nothing runs down.
    m_player->SetJiangHunOn(1);
    m_player->GetMissionList(0).RemoveAll();
    m_player->JiangHunLogic();
    EXPECT_EQ(m_player->IsJiangHunOn(), 1);
}
}  // namespace
