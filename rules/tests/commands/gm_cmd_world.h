#pragma once
// A GM in a room of a small world, the recording host and the GM command log in a folder of
// the test: runs GM commands both ways (a typed line through KV_Explain, a client message
// through the client entry) and reads back the replies and the GM log lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/commands/KVCmd.h"
#include "rules/commands/KVCmdClientMsg.h"
#include "rules/front/CommandList.h"
#include "rules/front/KVCore.h"
#include "rules/front/person/PersonStack.h"
#include "rules/functions/KVFunc_Object.h"
#include "testing/base/opera_log_records.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "testing/temp_dir.h"

namespace kvtest
{
enum class GMWay
{
    Typed,
    Client,
};

inline const char* GMWayName(GMWay way)
{
    return way == GMWay::Typed ? "typed" : "client";
}

class GMCmdWorld : public testing::Test
{
protected:
    static constexpr int kGMNet = 7;
    static constexpr int kGMGlobal = 70;
    static constexpr DWORD kGMUser = 700;
    static constexpr int kGMScene = 12;

    GMCmdWorld()
    {
        CORE_Init();
        CMD_Prepare();
        m_room = m_world.Room(kGMScene);
        m_room->SetName(u"长安");
        m_room->SetAlias("changan");
        m_gm = m_world.Player(kGMNet, kGMGlobal, m_room);
        m_gm->SetRights(9, 0);
        m_gm->SetName(u"巫师甲");
        m_gm->SetAlias("gm");
        m_gm->SetIDUser(kGMUser);
        StartGMCmdLogFile(m_dir);
    }
    ~GMCmdWorld() override
    {
        ReleaseGMCommandLogSystem();
        CMD_EndPrepare();
    }

    // Runs the command of that ID and word with the argument text, the chosen way.
    void Run(GMWay way, DWORD id, const char* word, const std::string& args)
    {
        if (way == GMWay::Typed)
        {
            const std::string line = std::string(word) + " " + args;
            KV_Explain(m_gm->ID(), line.c_str(), 0, 0);
            return;
        }
        std::vector<uint8_t> pack(10, 0);
        const size_t total = 10 + args.size();
        pack[0] = static_cast<uint8_t>(total);
        pack[1] = static_cast<uint8_t>(total >> 8);
        pack[2] = static_cast<uint8_t>(id);
        pack[3] = static_cast<uint8_t>(id >> 8);
        pack.insert(pack.end(), args.begin(), args.end());
        KVCmd_ExplainClientGMMsg(m_gm, pack.data(), static_cast<int>(pack.size()));
    }

    // The texts sent to the GM's client since the last call.
    std::vector<std::string> Replies()
    {
        std::vector<std::string> out;
        for (const auto& t : m_host.texts)
            if (t.netID == kGMNet) out.push_back(t.text);
        m_host.texts.clear();
        return out;
    }
    // The GM log lines written since the last call, as {kind, text}; the log starts again.
    std::vector<std::pair<int, std::string>> Logs()
    {
        std::vector<std::pair<int, std::string>> out;
        for (const SOperaLogWritten& r : ReadGMCmdLogFile(m_dir))
        {
            EXPECT_EQ(r.user, kGMUser);
            EXPECT_EQ(r.global, static_cast<uint32_t>(kGMGlobal));
            out.emplace_back(r.type, r.text);
        }
        StartGMCmdLogFile(m_dir);
        return out;
    }
    // The beginning of most GM log lines: "...%u:[ 巫师"%s"(角色ID: %u)" for the GM, with the
    // scene ID given and the blank before "[" when asked.
    static std::string Prefix(int scene = kGMScene, bool blank = false)
    {
        return "巫师用户ID: 700 巫师所在场景ID " + std::to_string(scene) + (blank ? ": [" : ":[") +
               " 巫师\"巫师甲\"(角色ID: 70)";
    }

    TypeTablesGuard m_types;
    FormulaParaGuard m_para;
    TempDir m_dir;
    TestWorld m_world;
    RecordingHost m_host;
    CKVRoom* m_room = nullptr;
    CKVPlayer* m_gm = nullptr;
};
}  // namespace kvtest
