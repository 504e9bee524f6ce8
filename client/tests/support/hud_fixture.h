#pragma once
// What the in-game shell's tests share: a text-resource file whose text n reads "T<n>" for
// the ids a test names, and a temporary base folder for the per-user files.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "quillet/ResBuilder.h"
#include "quillet/TextRes.h"
#include "system/core/PathMng.h"
#include "testing/temp_dir.h"

namespace hudtest
{
// "T<n>" as UTF-16.
inline std::u16string TextOf(uint32_t id)
{
    const std::string narrow = "T" + std::to_string(id);
    return std::u16string(narrow.begin(), narrow.end());
}

class HudFixture : public testing::Test
{
protected:
    // Loads the texts of `ids` (each "T<n>") in place of those loaded before.
    void LoadTexts(std::initializer_list<uint32_t> ids) { LoadTexts(ids, {}); }
    // The same, with the texts of `given` as they stand (placeholders, formats).
    void LoadTexts(std::initializer_list<uint32_t> ids, const std::vector<quillet::TextEntry>& given)
    {
        std::vector<quillet::TextEntry> entries(given);
        for (uint32_t id : ids) entries.push_back({id, TextOf(id)});
        std::string error;
        ASSERT_TRUE(quillet::WriteRes(m_dir.File("texts.bin").c_str(), entries, error)) << error;
        ASSERT_GT(Quillet_LoadRes(m_dir.File("texts.bin").c_str()), 0);
    }
    // The base folder of the path manager becomes the temporary folder.
    void UseBaseFolder() { g_PathMng.Init((m_dir.Path() + "/").c_str(), nullptr); }
    void TearDown() override { Quillet_UnloadRes(); }

    kvtest::TempDir m_dir;
};
}  // namespace hudtest
