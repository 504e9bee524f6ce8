#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "client/common/ProfessionActor.h"
#include "datakit/client/ClientKit.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/actor/ActorLib.h"
#include "testing/loopback_peer.h"
#include "testing/temp_dir.h"

namespace
{
class CustomVersionScope
{
public:
    explicit CustomVersionScope(int32_t version) : m_saved(gFormulaParaSet.g_CustomVersion)
    {
        gFormulaParaSet.g_CustomVersion = version;
    }
    ~CustomVersionScope() { gFormulaParaSet.g_CustomVersion = m_saved; }

private:
    int32_t m_saved;
};
}  // namespace

TEST(ProfessionActor, ModelIdsFollowTheCustomVersion)
{
    const struct
    {
        int32_t version;
        DWORD profession;
        DWORD actor;
    } cases[] = {
        {3, 0, 0xFFFFFFFFu},
        {4, 0, 691},
        {0, 1, 398},
        {0, 2, 689},
        {0, 3, 690},
        {5, 4, 0xFFFFFFFFu},
        {6, 4, 692},
        {11, 5, 0xFFFFFFFFu},
        {12, 5, 693},
        {99, 6, 0xFFFFFFFFu},
        {99, 0xFFFFFFFFu, 0xFFFFFFFFu},
    };
    for (const auto& c : cases)
    {
        CustomVersionScope scope(c.version);
        EXPECT_EQ(GetCreateProfessionActorID(c.profession), c.actor) << c.version << " " << c.profession;
    }
}

TEST(ProfessionActor, AttributesWithoutALibraryAreTheDefaults)
{
    ASSERT_EQ(CActorLib::GetActorLib(), nullptr);
    for (DWORD id : {0u, 398u, 691u, 0xFFFFFFFFu})
        EXPECT_EQ(GetActorAttribSafe(id), CActorLib::GetDefaultAttib()) << id;
}

// A character's unit in the world wears the figure creation and select showed it in: the Excel id the peer gives
// the unit of each profession names, in the kit's role table (its id column 6, its actor column 9, which the world
// reads), that profession's figure.
TEST(ProfessionActor, TheWorldsUnitWearsTheFigureOfItsProfession)
{
    CustomVersionScope version(12);
    std::map<uint32_t, DWORD> actorOfRole;
    std::istringstream lines(kvtest::ReadWholeFile(datakit::ClientFixtureFolder() + "/KVData/data/Role_Attrib.txt"));
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line))
    {
        std::vector<std::string> cells;
        std::istringstream split(line);
        for (std::string c; std::getline(split, c, '\t');) cells.push_back(c);
        ASSERT_GT(cells.size(), 9u) << line;
        actorOfRole[static_cast<uint32_t>(std::stoul(cells[6]))] = static_cast<DWORD>(std::stoul(cells[9]));
    }
    for (uint8_t p = 0; p < 6; ++p)
    {
        std::vector<uint8_t> character = kvtest::PeerCharacterRecord(0);
        character[79] = p;  // the profession creation chose
        const std::vector<uint8_t> pack = kvtest::PeerPlayerEnterViewPack(character);
        ASSERT_GE(pack.size(), 18u);
        const uint32_t excel =
            uint32_t{pack[14]} | uint32_t{pack[15]} << 8 | uint32_t{pack[16]} << 16 | uint32_t{pack[17]} << 24;
        ASSERT_TRUE(actorOfRole.count(excel)) << int{p} << " role " << excel;
        EXPECT_EQ(actorOfRole[excel], GetCreateProfessionActorID(p)) << int{p};
    }
}
