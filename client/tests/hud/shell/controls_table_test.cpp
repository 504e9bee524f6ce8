// README's controls table against the program: each key it names (<kbd>B</kbd>, <kbd>Num 4</kbd>,
// <kbd>Ctrl</kbd>+<kbd>1</kbd>) has a game function once the shell entered the world on the kit's
// option files, and each button it names (`BAG` (quick bar)) stands on that bar in the kit.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "client/hud/shell/GameDialogs.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/tests/support/hud_layouts.h"
#include "client/tests/support/hud_player_world.h"
#include "datakit/client/ClientKit.h"
#include "datakit/client/ClientKitLayoutTable.h"
#include "datakit/client/ClientKitLayouts.h"
#include "datakit/client/ClientKitTexts.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "testing/source_tree.h"
#include "ui/core/MirvaneShortCut.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "win32/cfile.h"

namespace
{
// The rows of README's table under "## Controls": each row's cells.
std::vector<std::vector<std::string>> ControlsRows()
{
    std::ifstream file(kvtest::SourceTree() / "README.md");
    std::vector<std::vector<std::string>> rows;
    bool inSection = false;
    for (std::string line; std::getline(file, line);)
    {
        if (line.rfind("## ", 0) == 0) inSection = line == "## Controls";
        if (!inSection || line.rfind("| ", 0) != 0 || line.rfind("|---", 0) == 0) continue;
        std::vector<std::string> cells;
        std::stringstream in(line.substr(1));
        for (std::string cell; std::getline(in, cell, '|');) cells.push_back(cell);
        rows.push_back(cells);
    }
    if (!rows.empty()) rows.erase(rows.begin());  // the header
    return rows;
}

struct SDocumentedKey
{
    std::string text;
    int key = -1;
    int flags = 0;
};

// A key's name in the table, as the shortcut table keeps it (-1: a name this test does not know).
int VirtualKey(const std::string& name)
{
    // The arrows as README's UTF-8 bytes (narrow literals are compiled to GBK).
    static const std::map<std::string, int> named = {{"Enter", 13},        {"Esc", 27},          {"Space", 32},
                                                     {"Tab", 9},           {"Delete", 46},       {"PageUp", 33},
                                                     {"PageDown", 34},     {"\xE2\x86\x90", 37}, {"\xE2\x86\x91", 38},
                                                     {"\xE2\x86\x92", 39}, {"\xE2\x86\x93", 40}, {";", 186},
                                                     {"'", 222},           {"`", 192},           {"/", 191},
                                                     {",", 188},           {".", 190},           {"-", 189}};
    if (const auto at = named.find(name); at != named.end()) return at->second;
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) return name[0];
    if (name.size() == 5 && name.rfind("Num ", 0) == 0 && name[4] >= '0' && name[4] <= '9') return 96 + (name[4] - '0');
    if (name.size() >= 2 && name[0] == 'F')
    {
        const int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 12 && name == "F" + std::to_string(n)) return 111 + n;
    }
    return -1;
}

// The keys of a cell: each <kbd>..</kbd>, with the modifiers joined to it by "+" (Ctrl 1, Alt 2,
// Shift 3, Ctrl+Alt 4); "<kbd>1</kbd> … <kbd>0</kbd>" is every digit.
std::vector<SDocumentedKey> CellKeys(const std::string& cell)
{
    static const std::regex combo("((?:<kbd>(?:Ctrl|Alt|Shift)</kbd>\\+)*)<kbd>([^<]+)</kbd>");
    std::vector<SDocumentedKey> keys;
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), combo); it != std::sregex_iterator(); ++it)
    {
        const std::string mods = (*it)[1];
        const bool ctrl = mods.find("Ctrl") != std::string::npos, alt = mods.find("Alt") != std::string::npos;
        const int flags = ctrl && alt ? 4 : ctrl ? 1 : alt ? 2 : mods.find("Shift") != std::string::npos ? 3 : 0;
        keys.push_back({it->str(), VirtualKey((*it)[2]), flags});
    }
    if (cell.find("</kbd> \xE2\x80\xA6 <kbd>") != std::string::npos)  // an ellipsis between two keys
        for (char digit = '0'; digit <= '9'; ++digit) keys.push_back({std::string(1, digit), digit, 0});
    return keys;
}

// The kit's layout each bar name of the table stands for.
const std::map<std::string, std::string>& BarLayouts()
{
    static const std::map<std::string, std::string> bars = {{"quick bar", "NUI_QUICKBAR"},
                                                            {"command bar", "NUI_QUICKBAR_COMMAND"},
                                                            {"top", "NUI_OPEN_SYS"},
                                                            {"radar", "RADAR_DLG"}};
    return bars;
}

// The word a place of the kit shows: a number is a text of the kit's text table.
std::string KitWord(const std::string& word)
{
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) return word;
    std::stringstream table(datakit::ClientKitTextTable());
    for (std::string line; std::getline(table, line);)
        if (line.rfind(word + "\t", 0) == 0) return line.substr(word.size() + 1);
    return word;
}

bool KitBarShows(const std::string& layout, const std::string& word)
{
    static const std::vector<datakit::SKitLayout> all = datakit::ClientKitAllLayouts();
    for (const datakit::SKitLayout& l : all)
        if (l.name == layout)
            for (const datakit::SKitPlace& p : l.places)
                if (KitWord(p.word) == word) return true;
    return false;
}

// The shell's first entry into the world on the kit's layouts and option files, in a root of the
// test's own.
class ControlsTableTest : public hudtest::HudPlayerWorld
{
protected:
    ControlsTableTest()
    {
        const std::filesystem::path kit = datakit::ClientFixtureFolder();
        std::filesystem::create_directories(m_dir.File("Data"));
        for (const char* file : {"GameOption.cfg", "DefaultOptionConfig.cfg", "System.cfg"})
            std::filesystem::copy_file(kit / "Data" / file, m_dir.File(std::string("Data/") + file));
        g_PathMng.Init((m_dir.Path() + "/").c_str(), nullptr);
        g_CfgMirvane.LoadFromDefaultOptCfgFile(m_dir.File("Data/DefaultOptionConfig.cfg").c_str());
        CFile file;
        const std::string layouts = (kit / "Profile" / "UIResource.dat").string();
        EXPECT_TRUE(file.Open(layouts.c_str(), CFile::modeRead)) << layouts;
        EXPECT_EQ(1, m_layouts->ParseUIResourceFile(file));
        EXPECT_EQ(1, m_core.Build(nullptr));
    }
    ~ControlsTableTest() override
    {
        CUIWndBase::SetTooltipsWnd(nullptr);
        CUIWndBase::SetScreenFocus(nullptr);
        g_CfgMirvane = m_savedConfig;
        g_PathMng = CPathMng();
    }

    const SSystemConfig m_savedConfig = g_CfgMirvane;
    hudtest::AudioGuard m_audio;
    std::unique_ptr<CMouseInput> m_mouse;
    CUICore m_core;
    std::unique_ptr<CUIResourceFile> m_layouts = std::make_unique<CUIResourceFile>();
};
}  // namespace

TEST_F(ControlsTableTest, EveryKeyHasAGameFunctionInTheWorld)
{
    const auto rows = ControlsRows();
    ASSERT_GE(rows.size(), 10u) << "README.md has no controls table under \"## Controls\"";
    m_mouse = std::make_unique<CMouseInput>();  // reads the shortcuts of the option files
    const CGameDialogs owner;
    CNUIShellDlg shell;
    shell.SetAccountName(u"keys");
    ASSERT_EQ(shell.LoadUILayout(), 1);
    CMirvaneShortCut& shortcuts = m_mouse->GetShortCut();
    int checked = 0;
    for (const auto& row : rows)
        for (const SDocumentedKey& key : CellKeys(row[0]))
        {
            ASSERT_GE(key.key, 0) << "a key this test does not know: " << key.text << " in |" << row[0];
            EXPECT_NE(shortcuts.GetKeyFunction(key.key, key.flags), nullptr)
                << key.text << " does nothing in the world (row |" << row[0] << "|" << row[2] << ")";
            ++checked;
        }
    EXPECT_GE(checked, 20);
}

TEST_F(ControlsTableTest, EveryButtonStandsOnItsBar)
{
    static const std::regex token("`([^`]+)`|\\(([a-z ]+)\\)");
    int checked = 0;
    for (const auto& row : ControlsRows())
    {
        const std::string& cell = row.at(1);
        std::vector<std::string> words;
        for (auto it = std::sregex_iterator(cell.begin(), cell.end(), token); it != std::sregex_iterator(); ++it)
        {
            if ((*it)[1].matched)
            {
                words.push_back((*it)[1]);
                continue;
            }
            const auto bar = BarLayouts().find((*it)[2]);
            ASSERT_NE(bar, BarLayouts().end()) << "a bar this test does not know: (" << (*it)[2] << ") in |" << cell;
            for (const std::string& word : words)
            {
                EXPECT_TRUE(KitBarShows(bar->second, word)) << "no " << word << " on the " << bar->first;
                ++checked;
            }
            words.clear();
        }
        EXPECT_TRUE(words.empty()) << "buttons without their bar in |" << cell;
    }
    EXPECT_GE(checked, 15);
}
