#pragma once
// An effect library of the given effects under their ids, written into a test's folder and
// open for the effect players while it lives.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "testing/temp_dir.h"
#include "tress/TressEffectLib.h"
#include "vantor_fixtures/EffectFixture.h"

namespace objtest
{
class EffectLibFiles
{
public:
    explicit EffectLibFiles(const std::vector<std::pair<DWORD, vfix::EffectDesc>>& effects)
    {
        EXPECT_EQ(lib.Create(dir.File("fx.idx").c_str(), "", 1), S_OK);
        for (const auto& [id, desc] : effects)
        {
            const std::string name = "fx" + std::to_string(id) + ".fx";
            EXPECT_TRUE(vfix::WriteEffectFile(dir.Path(), name, desc));
            DWORD got = 0;
            EXPECT_EQ(lib.Import(dir.File(name).c_str(), &got, id), S_OK) << id;
        }
    }

    // The fixture effect lasting `seconds`, at least the 2 s its keys span.
    static vfix::EffectDesc Lasting(float seconds)
    {
        vfix::EffectDesc desc = vfix::FixtureEffect();
        desc.duration = seconds;
        return desc;
    }

    kvtest::TempDir dir;
    CTressEffectLib lib;
};
}  // namespace objtest
