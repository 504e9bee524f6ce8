#include <gtest/gtest.h>

#include <memory>

#include "system/game/SceneSkillEffect.h"

namespace
{
TEST(SceneSkillEffect, RecordsCopyEveryMember)
{
    SSceneSkillEffectInfo info;
    info.m_vPos = D3DXVECTOR3(1.0f, 2.0f, 3.0f);
    info.m_dwValue0 = 7;
    info.m_dwValue5 = 0xFFFFFFFFu;
    SSceneSkillEffectInfo copy(info);
    SSceneSkillEffectInfo assigned;
    assigned = info;
    for (const SSceneSkillEffectInfo* c : {&copy, &assigned})
    {
        EXPECT_FLOAT_EQ(c->m_vPos.z, 3.0f);
        EXPECT_EQ(c->m_dwValue0, 7u);
        EXPECT_EQ(c->m_dwValue5, 0xFFFFFFFFu);
    }
    CSceneSkillEffectMng mng;
    mng.m_dwValue = 42;
    CSceneSkillEffectMng other;
    other = mng;
    EXPECT_EQ(other.m_dwValue, 42u);
    // Arrays are freed through the virtual destructor.
    std::unique_ptr<SSceneSkillEffectInfo[]> many(new SSceneSkillEffectInfo[3]);
    many[2] = info;
    EXPECT_EQ(many[2].m_dwValue0, 7u);
}
}  // namespace
