#include "system/actor/ActorProfile.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/temp_dir.h"
#include "win32/profile.h"

namespace
{
std::string ProfileValue(const std::string& file, const char* section, const char* key)
{
    char text[256] = {};
    GetPrivateProfileStringA(section, key, "<none>", text, sizeof(text), file.c_str());
    return text;
}
}  // namespace

TEST(ActorProfile, ReadsKeysOrTheDefault)
{
    kvtest::TempDir dir;
    const std::string file = dir.WriteFile("a.ini",
                                           "[SceneObj]\nNumMeshs=12\nMeshEffect3=77x\nMeshOpaque3=5\nEmpty=\n"
                                           "Size=4294967296\n[GridObj]\nNumForms=2\nForm1=-4\n");
    const char* f = file.c_str();
    EXPECT_EQ(LoadNumMeshs(f, 9), 12u);
    EXPECT_EQ(LoadMeshID(1, 3, f, 9), 77u);
    EXPECT_EQ(LoadMeshID(0, 3, f, 9), 5u);
    EXPECT_EQ(LoadMeshID(0, 4, f, 9), 9u);
    EXPECT_EQ(LoadNumForms(f, 9), 2u);
    EXPECT_EQ(LoadFormID(1, f, 9), 0u);  // no digit
    EXPECT_EQ(LoadFormID(0, f, 9), 9u);
    EXPECT_EQ(LoadGraphicID("Empty", f, 9), 9u);
    EXPECT_EQ(LoadGraphicID("Size", f, 9), 0xFFFFFFFFu);
    EXPECT_EQ(LoadNumMeshs(dir.File("missing.ini").c_str(), 3), 3u);
}

TEST(ActorProfile, WritesDecimalTextAndComments)
{
    kvtest::TempDir dir;
    const std::string file = dir.File("b.ini");
    const char* f = file.c_str();
    EXPECT_EQ(SaveNumMeshs(f, 4), S_OK);
    EXPECT_EQ(SaveMeshID(1, 2, f, 0xFFFFFFFFu), S_OK);
    EXPECT_EQ(SaveNumForms(f, 1), S_OK);
    EXPECT_EQ(SaveFormID(0, f, 33), S_OK);
    EXPECT_EQ(SaveAttribInt("BirdCount", f, 5, "birds in a flock"), S_OK);
    EXPECT_EQ(SaveAttribInt("Plain", f, -5, nullptr), S_OK);
    EXPECT_EQ(SaveAttribDWord("Id", f, 7, "id"), S_OK);
    EXPECT_EQ(SaveAttribFloat("Speed", f, 1.5f, "fast"), S_OK);
    EXPECT_EQ(SaveAttribString("Name", f, "crow", "bird"), S_OK);

    EXPECT_EQ(ProfileValue(file, "SceneObj", "NumMeshs"), "4");
    EXPECT_EQ(ProfileValue(file, "SceneObj", "MeshEffect2"), "4294967295");
    EXPECT_EQ(ProfileValue(file, "GridObj", "NumForms"), "1");
    EXPECT_EQ(ProfileValue(file, "GridObj", "Form0"), "33");
    EXPECT_EQ(ProfileValue(file, "Attrib", "BirdCount"), "5;\\        birds in a flock");
    EXPECT_EQ(ProfileValue(file, "Attrib", "Plain"), "-5");
    EXPECT_EQ(ProfileValue(file, "Attrib", "Id"), "7;\\        id");
    EXPECT_EQ(ProfileValue(file, "Attrib", "Speed"), "1.500000;\\        fast");
    EXPECT_EQ(ProfileValue(file, "Attrib", "Name"), "crow;\\        bird");

    EXPECT_EQ(SaveNumMeshs(dir.File("no/such/dir/c.ini").c_str(), 1), E_FAIL);
    EXPECT_STREQ(CombineSectionName("Tree", 0), "PrimaryTree");
    EXPECT_STREQ(CombineSectionName("Tree", 1), "SecondaryTree");
    EXPECT_EQ(std::string(CombineSectionName(std::string(400, 'x').c_str(), 1)).size(), 255u);
}
