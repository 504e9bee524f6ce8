#include <gtest/gtest.h>

#include "client/common/ProfessionActor.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/actor/ActorLib.h"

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
