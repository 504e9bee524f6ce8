#pragma once
// A checker whose current player is a registered test object at (0, 0), for the tests of
// what follows the local player.

#include <gtest/gtest.h>

#include <memory>

#include "../input/test_checker.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/input/Checker.h"
#include "system/tests/sceneobj/test_scene_obj.h"

namespace scenetest
{
class PlayerAtOrigin : public testing::Test
{
protected:
    void SetUp() override
    {
        savedConfig = g_CfgMirvane;
        savedRange = gFormulaParaSet.UpdateChaRange;
        checker.SetCurrentPlayerCRID(CRTable_RegisterClientType(&player));
        player.SetPos(0.0f, 0.0f, 0.0f, 0);
    }
    void TearDown() override
    {
        CRTable_Unregister(&player);
        g_CfgMirvane = savedConfig;
        gFormulaParaSet.UpdateChaRange = savedRange;
    }
    static std::unique_ptr<systest::TestSceneObj> At(float x, float z, bool isPlayer)
    {
        auto obj = std::make_unique<systest::TestSceneObj>();
        obj->SetPos(x, 0.0f, z, 0);
        if (isPlayer) obj->MarkPlayer();
        return obj;
    }

    systest::SceneRunModeScope mode{CODE_WORKMODE_CLIENT};
    SSystemConfig savedConfig;
    float savedRange = 0.0f;
    systest::TestChecker checker;
    systest::TestSceneObj player;
};

}  // namespace scenetest
