// The marriage manager: the proposal dialog pack and finding an online player by name.
#include "rules/services/MarriageMng.h"

#include <gtest/gtest.h>

#include "recording_host.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
constexpr WORD kProposePack = 13766;

class MarriageMngTest : public testing::Test
{
protected:
    kvtest::TypeTablesGuard m_types;
    kvtest::RecordingHost m_host;
    kvtest::TestWorld m_world;
};

TEST_F(MarriageMngTest, ProposeDialogGoesToThePlayersClient)
{
    CKVPlayer* player = m_world.Player(41, 410);
    OpenProposeDlg(player);
    CMarriageMng::Get().OpenProposeDlg(nullptr);
    const auto packs = m_host.PacksOf(kProposePack);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].netID, 41);
    EXPECT_EQ(packs[0].p1, 5);
    EXPECT_EQ(packs[0].p2, 0xFFFF);
    EXPECT_EQ(packs[0].p3, 0xFFFF);
    EXPECT_TRUE(packs[0].body.empty());
    EXPECT_EQ(&CMarriageMng::Get(), &CMarriageMng::Get());
}

TEST_F(MarriageMngTest, FindsTheFirstListedPlayerOfExactlyThatName)
{
    const CMarriageMng& marriage = CMarriageMng::Get();
    EXPECT_EQ(marriage.FindPlayerByName(u"Ann"), nullptr);  // empty list

    CKVPerson* npc = m_world.Person();
    npc->SetName(u"Ann");
    CKVPlayer* gone = m_world.Player(1, 10);
    gone->SetName(u"Ann");
    CKVPlayer* ann = m_world.Player(2, 20);
    ann->SetName(u"Ann");
    CKVPlayer* twin = m_world.Player(3, 30);
    twin->SetName(u"Ann");
    CKVPlayer* bob = m_world.Player(4, 40);
    bob->SetName(u"Bob\u4E00");
    // Entries the walk passes over: a person, an ID beyond the list, a negative one and an
    // ID whose object is gone.
    gPlayerList.AddHead(npc->ID());
    gPlayerList.AddHead(300);
    gPlayerList.AddHead(0xFFF00);
    gPlayerList.AddHead(-1);
    m_world.Objects().Remove(gone->ID());
    delete gone;

    struct Case
    {
        const char16_t* name;
        CKVPlayer* found;
    };
    for (const Case& c : {Case{u"Ann", ann}, Case{u"Bob\u4E00", bob}, Case{u"ann", nullptr}, Case{u"An", nullptr},
                          Case{u"Anna", nullptr}, Case{u"Bob", nullptr}, Case{u"", nullptr}, Case{nullptr, nullptr}})
        EXPECT_EQ(marriage.FindPlayerByName(c.name), c.found);
}
}  // namespace
