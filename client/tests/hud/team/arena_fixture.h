#pragma once
// The arena windows' test ground: the local player (named "Me") of the HUD's player world, the
// UI core, layouts of the hall, its pages, the room dialogs, the tally, the city-battle and
// match-state panels (each control by id, of the kind the window reads, every other id a label),
// the competition data reset around each test, and helpers that build its notice records.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/player/CompetitionData.h"
#include "client/tests/support/hud_layouts.h"
#include "client/tests/support/hud_player_world.h"
#include "client/tests/support/sys_msg_drain.h"
#include "rules/data/schemas/TaskTables.h"
#include "testing/base/table_load.h"
#include "testing/ui_layout_writer.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "win32/cfile.h"

namespace arenatest
{
enum EArenaKind : uint32_t
{
    kButton = 1,
    kRadio = 4,
    kDrop = 7,
    kScroll = 9,
    kLabel = 11,
    kPic = 12,
    kEdit = 13,
    kFrame = 16,
};

// A dialog of ids 0 .. last, `kinds` naming the ids that are not labels.
inline void AddArenaDialog(kvtest::LayoutWriter& writer, std::map<uint32_t, uint32_t>& classes, const std::string& name,
                           int last, const std::map<int, uint32_t>& kinds, uint32_t height = 420)
{
    auto classOf = [&](uint32_t kind)
    {
        auto it = classes.find(kind);
        if (it != classes.end()) return it->second;
        uint32_t number = 0;
        if (kind == kRadio)
            number = writer.AddClass(kind, {0, 0, 0, 0});
        else if (kind == kPic)
            number = writer.AddClass(kind, {0});
        else if (kind == kFrame)
            number = writer.AddClass(kind, {0, 0, 0, 0, 0, 0, 0, 0});
        else
            number = writer.AddClass(kind);
        classes[kind] = number;
        return number;
    };
    kvtest::LayoutDialog d;
    d.name = name;
    d.width = 400;
    d.height = height;
    for (int id = 0; id <= last; ++id)
    {
        auto it = kinds.find(id);
        const uint32_t kind = it == kinds.end() ? kLabel : it->second;
        d.ctrls.push_back(
            {classOf(kind), 30, 16, 0, 0, 4 + (id % 10) * 38, 4 + (id / 10) * 20, "c" + std::to_string(id)});
    }
    writer.AddDialog(d);
}

inline void AddArenaLayouts(kvtest::LayoutWriter& writer)
{
    std::map<uint32_t, uint32_t> classes;
    AddArenaDialog(writer, classes, "CompetitionMain", 27,
                   {{1, kButton}, {23, kButton}, {25, kRadio}, {26, kRadio}, {27, kRadio}});
    AddArenaDialog(writer, classes, "Competition_Room", 110,
                   {{1, kFrame},
                    {88, kButton},
                    {89, kButton},
                    {90, kButton},
                    {91, kButton},
                    {94, kScroll},
                    {109, kPic},
                    {110, kPic}});
    AddArenaDialog(writer, classes, "Competition_Player", 101,
                   {{1, kFrame}, {23, kScroll}, {100, kButton}, {101, kEdit}});
    AddArenaDialog(writer, classes, "Competition_Place", 107,
                   {{2, kFrame}, {24, kScroll}, {103, kDrop}, {105, kDrop}, {106, kPic}});
    std::map<int, uint32_t> create = {{70, kPic}, {80, kScroll}, {63, kEdit}, {64, kEdit}, {65, kEdit}, {67, kEdit}};
    for (int id : {9, 10, 11, 12, 28, 29, 30, 31, 32, 33, 34, 35, 81, 82, 83, 85}) create[id] = kButton;
    AddArenaDialog(writer, classes, "PKCreateRoom", 85, create);
    std::map<int, uint32_t> prepare = {{347, kScroll}, {348, kScroll}, {350, kScroll}};
    for (int id = 342; id <= 345; ++id) prepare[id] = kEdit;
    for (int id = 351; id <= 364; ++id) prepare[id] = kButton;
    AddArenaDialog(writer, classes, "PKRoomPrepareDlg", 366, prepare);
    // Short team panels: the list keeps a pooled panel for every visible team.
    AddArenaDialog(writer, classes, "PKTeamInfoDlg", 75, {{34, kButton}, {35, kButton}}, 4);
    AddArenaDialog(writer, classes, "PKMatchTally", 4, {});
    AddArenaDialog(writer, classes, "CityBattleInfo", 43, {{3, kButton}, {8, kButton}, {23, kScroll}});
    AddArenaDialog(writer, classes, "CompetitionState", 0, {{0, kButton}});
}

using Bytes = std::vector<uint8_t>;

inline void Word(Bytes& out, uint32_t w)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(w >> (8 * i)));
}

inline void Wide(Bytes& out, const std::u16string& text)
{
    for (char16_t c : text) out.insert(out.end(), {static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>(c >> 8)});
}

// A room (team record of notice 13578): mode, levels, team count and state.
inline Bytes Room(uint32_t scene, uint32_t id, const std::u16string& name, uint32_t mode, uint32_t minLevel,
                  uint32_t maxLevel, uint32_t teams = 2, uint32_t state = 0)
{
    Bytes out;
    Word(out, scene);
    Word(out, id);
    Word(out, mode | (maxLevel << 8) | (minLevel << 16));
    Word(out, teams | (state << 8) | (static_cast<uint32_t>(name.size()) << 12));
    Wide(out, name);
    return out;
}

struct SPlayerSpec
{
    uint32_t room;
    uint32_t id;
    uint32_t state;
    std::u16string name;
    uint32_t team = 0;
    uint32_t level = 10;
    uint32_t score = 0;
    uint32_t rank = 0;
    uint32_t leaderBits = 1;
};

// A player record of notice 13580 (kind 1).
inline Bytes Player(const SPlayerSpec& s)
{
    Bytes out;
    Word(out, s.room);
    Word(out, s.score);
    Word(out, s.rank);
    Word(out, 0);
    Word(out, s.id);
    Word(out, s.level | (s.leaderBits << 10) | (s.team << 12) | (static_cast<uint32_t>(s.name.size()) << 19));
    Word(out, s.state);
    Wide(out, s.name);
    return out;
}

// A week-point record of notice 13580 (kind 2).
inline Bytes Week(uint32_t global, uint32_t points, const std::u16string& name, uint32_t level)
{
    Bytes out;
    Word(out, global);
    Word(out, points);
    Word(out, level | (static_cast<uint32_t>(name.size()) << 13));
    Wide(out, name);
    return out;
}

class ArenaFixture : public hudtest::HudPlayerWorld
{
protected:
    ArenaFixture()
    {
        m_player.SetNameText(u"Me");
        m_player.OnNewObjAttrib();
        m_player.SetLevel(50);
        GetCompetitionData().Reset();
        hudtest::DrainSysMessages();
    }
    ~ArenaFixture() override
    {
        GetCompetitionData().Reset();
        GetCompetitionData().LoadScenes(nullptr);
        hudtest::DrainSysMessages();
    }
    void BuildUI()
    {
        kvtest::LayoutWriter writer;
        AddArenaLayouts(writer);
        m_layouts = std::make_unique<CUIResourceFile>();
        CFile file;
        ASSERT_TRUE(file.Open(writer.Write(m_dir.File("UIResource.dat")).c_str(), CFile::modeRead));
        ASSERT_EQ(1, m_layouts->ParseUIResourceFile(file));
        m_core = std::make_unique<CUICore>();
        ASSERT_EQ(1, m_core->Build(nullptr));
    }
    struct SModeSpec
    {
        uint32_t nameText, descText, minTeams, maxTeams, code;
    };
    struct SSceneSpec
    {
        uint32_t id, nameText;
        std::vector<SModeSpec> modes;
    };
    // The competition scenes (type text 900, preview 901, remark text 902 for each).
    static void LoadScenes(const std::vector<SSceneSpec>& scenes)
    {
        CCompetitionSceneData table;
        std::string rows;
        for (const SSceneSpec& s : scenes)
        {
            std::map<int, std::string> cells{
                {0, std::to_string(s.id)}, {1, std::to_string(s.nameText)}, {2, "900"}, {47, "901"}, {48, "902"}};
            for (int k = 0; k < 8; ++k) cells[5 * k + 7] = "-1";
            for (size_t k = 0; k < s.modes.size(); ++k)
            {
                const SModeSpec& m = s.modes[k];
                const uint32_t values[5] = {m.nameText, m.descText, m.minTeams, m.maxTeams, m.code};
                for (int f = 0; f < 5; ++f) cells[5 * static_cast<int>(k) + 7 + f] = std::to_string(values[f]);
            }
            rows += kvtest::TableRow(49, cells);
        }
        kvtest::ScopedTableLoad<CCompetitionSceneData> load(table, rows, kvtest::TABLE_TEXT);
        GetCompetitionData().LoadScenes(&table);
    }
    static void AddRooms(std::initializer_list<Bytes> rooms)
    {
        for (const Bytes& r : rooms) GetCompetitionData().UpdateTeam(r.data(), static_cast<int>(r.size()));
    }
    static void AddPlayers(std::initializer_list<SPlayerSpec> players)
    {
        for (const SPlayerSpec& p : players)
        {
            const Bytes bytes = Player(p);
            GetCompetitionData().UpdatePlayer(bytes.data(), static_cast<int>(bytes.size()));
        }
    }

    hudtest::AudioGuard m_audio;
    std::unique_ptr<CUIResourceFile> m_layouts;
    std::unique_ptr<CUICore> m_core;
};
}  // namespace arenatest
