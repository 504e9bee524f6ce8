#include "system/core/PathMng.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "system/config/SystemConfig.h"
#include "test_module_mng.h"
#include "testing/base/error_log_capture.h"

namespace
{
class PathMng : public testing::Test
{
protected:
    // The root as the tests give it: the capture's folder in Windows form, no trailing separator.
    std::string Root() const { return m_capture.Dir().Path(); }
    void WriteTextRes(const char* language) const
    {
        m_capture.Dir().WriteFile((std::filesystem::path("Region") / language / "TxtRes.bin").string(), "text");
    }
    void WriteDefaultLanguage(int language) const
    {
        m_capture.Dir().WriteFile("Data/System.cfg", "[Game]\ng_DefaultLanguage=" + std::to_string(language) + "\n");
    }
    std::vector<std::string> Infos()
    {
        std::vector<std::string> infos;
        for (const std::string& text : m_capture.Texts())
            if (text.rfind("Info", 0) == 0 && text.find("localization") != std::string::npos) infos.push_back(text);
        return infos;
    }

    kvtest::ErrorLogCapture m_capture;
};

TEST_F(PathMng, BuildsEveryFolderUnderTheRoot)
{
    const CPathMng paths(Root().c_str(), "System");
    const std::string root = Root() + "\\";
    struct Case
    {
        const char* got;
        std::string expected;
    };
    const Case cases[] = {
        {paths.GetRootPath(), root},
        {paths.GetSystemPath(), root + "System\\"},
        {paths.GetGfxPath(), root + "Gfx\\"},
        {paths.GetGfxMeshPath(), root + "Gfx\\Mesh\\"},
        {paths.GetMeshPath(), root + "Mesh\\"},
        {paths.GetMediaPath(), root + "Media\\"},
        {paths.GetMediaVideoPath(), root + "Media\\Video\\"},
        {paths.GetProfilePath(), root + "Profile\\"},
        {paths.GetProfileItemPath(), root + "Profile\\Item\\"},
        {paths.GetProfileSubAttribPath(), root + "Profile\\SubAttrib\\"},
        {paths.GetProfileSkillPath(), root + "Profile\\Skill\\"},
        {paths.GetMapPath(), root + "Map\\"},
        {paths.GetDataPath(), root + "Data\\"},
        {paths.GetKVDataPath(), root + "KVData\\"},
        {paths.GetLogPath(), root + "Log\\"},
        {paths.GetUserPath(), root + "User\\"},
        {paths.GetScreenShotPath(), root + "ScreenShot\\"},
        {paths.GetRegionRootPath(), root + "Region\\"},
        {paths.GetRegionPath(), root + "Region\\CHINESEPRC\\"},
        {paths.GetRegionGfxPath(), root + "Region\\CHINESEPRC\\Gfx\\"},
        {paths.GetRegionDialogPath(), root + "Region\\CHINESEPRC\\Dialog\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(std::string(c.got), c.expected);

    const CPathMng copy(paths);
    EXPECT_STREQ(copy.GetRegionDialogPath(), paths.GetRegionDialogPath());
}

TEST_F(PathMng, SystemFolderIsRelativeUnlessItLooksAbsolute)
{
    struct Case
    {
        const char* folder;
        std::string expected;
    };
    const std::string root = Root() + "\\";
    const std::vector<Case> cases = {
        {"Sys", root + "Sys\\"},
        {"Sys\\", root + "Sys\\"},
        {"C:\\Game\\Sys", "C:\\Game\\Sys\\"},
        {"\\\\server\\share", "\\\\server\\share\\"},
        {"/opt/game", "/opt/game\\"},
    };
    for (const Case& c : cases)
    {
        const CPathMng paths(Root().c_str(), c.folder);
        EXPECT_EQ(std::string(paths.GetSystemPath()), c.expected) << c.folder;
    }
    // No system folder: the executable's folder.
    const CPathMng paths((Root() + "\\").c_str(), nullptr);
    EXPECT_EQ(std::string(paths.GetSystemPath()), m_capture.Dir().File("bin/"));
    EXPECT_EQ(std::string(paths.GetRootPath()), Root() + "\\");
}

TEST_F(PathMng, TooLongPathsAreReportedAndStopInit)
{
    const std::string longRoot(600, 'r');
    const CPathMng noRoot(longRoot.c_str(), nullptr);
    EXPECT_STREQ(noRoot.GetGfxPath(), "");
    const std::string longSystem = "C:\\" + std::string(600, 's');
    const CPathMng noSystem(Root().c_str(), longSystem.c_str());
    EXPECT_STREQ(noSystem.GetGfxPath(), "");
    EXPECT_THAT(
        systest::Reports(m_capture),
        testing::ElementsAre(
            testing::StartsWith("BadlyError： Error: CPathMng::Init(), Invalid para:szRoot = 'rrrr"),
            testing::StartsWith("BadlyError： Error: CPathMng::Init(), Invalid para:szSystemFolder = 'C:\\ssss")));
}

// The configured language when its text resources exist, else the first language that has them.
TEST_F(PathMng, LocalizationTakesTheFirstLanguageWithTextResources)
{
    struct Case
    {
        int configured;
        std::vector<const char*> present;
        int language;
        int found;
        const char* name;
    };
    const std::vector<Case> cases = {
        {1, {"JAPANESE"}, 6, 1, "JAPANESE"},
        {1, {"ENGLISH", "JAPANESE"}, 1, 1, "ENGLISH"},
        {7, {"KOREAN", "FRENCH"}, 7, 1, "KOREAN"},
        {30, {"GERMAN", "FRENCH"}, 2, 1, "FRENCH"},
        {-1, {}, 4, 0, "CHINESEPRC"},
    };
    for (const Case& c : cases)
    {
        kvtest::ErrorLogCapture capture;
        for (const char* language : c.present)
            capture.Dir().WriteFile(std::string("Region/") + language + "/TxtRes.bin", "text");
        if (c.configured >= 0)
            capture.Dir().WriteFile("Data/System.cfg",
                                    "[Game]\ng_DefaultLanguage=" + std::to_string(c.configured) + "\n");
        CPathMng paths(capture.Dir().Path().c_str(), nullptr);
        EXPECT_EQ(paths.GetLanguage(), c.language) << c.configured;
        EXPECT_STREQ(paths.GetLanguageName(), c.name);
        EXPECT_EQ(paths.CheckLocalization(), c.found);
        EXPECT_EQ(paths.SetDefaultLocalization(), c.found);
        EXPECT_EQ(std::string(paths.GetRegionPath()), capture.Dir().Path() + "\\Region\\" + c.name + "\\");
    }
}

TEST_F(PathMng, LocalizationReportsItsOutcome)
{
    CPathMng paths(Root().c_str(), nullptr);
    WriteTextRes("ENGLISH");
    WriteDefaultLanguage(1);
    paths.CheckLocalization();
    EXPECT_THAT(Infos(),
                testing::ElementsAre("Info： Check localization...failed! set language to defualt (CHINESEPRC)\n",
                                     "Info： Check localization...Succeeded! set language to (ENGLISH)\n"));
    EXPECT_TRUE(paths.IsLanguage(LANGUAGE_ENGLISH));
    EXPECT_FALSE(paths.IsCJKCharSet());
}

TEST_F(PathMng, LanguageQueries)
{
    EXPECT_FALSE(CPathMng::IsCJKCharSet(8));
    EXPECT_FALSE(CPathMng::IsCJKCharSet(3));
    for (int language : {4, 5, 6, 7}) EXPECT_TRUE(CPathMng::IsCJKCharSet(language));
    EXPECT_STREQ(GetLanguageTypeName(9), "MUNGARIAN");
    EXPECT_STREQ(GetLanguageTypeName(24), "TAGALOG");
    EXPECT_EQ(GetLanguageTypeName(25), nullptr);
    EXPECT_EQ(GetLanguageTypeName(-1), nullptr);

    // Without root the language is the configured one.
    const int saved = g_CfgMirvane.m_Game.g_DefaultLanguage;
    g_CfgMirvane.m_Game.g_DefaultLanguage = 6;
    const CPathMng empty;
    EXPECT_EQ(empty.GetLanguage(), LANGUAGE_JAPANESE);
    EXPECT_STREQ(empty.GetRootPath(), "");
    g_CfgMirvane.m_Game.g_DefaultLanguage = saved;
}
}  // namespace
