#pragma once
// A small server for the chat tests: the recording host, a test world, the chat control,
// an online-user table the host answers from, and the chat lines sent to clients read back.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/records/ChatLine.h"
#include "base/records/TeamRecords.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "brelix/WordFilter.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/chat/KVChatCtrl.h"
#include "rules/data/GameDataLoad.h"
#include "rules/front/KVCore.h"
#include "rules/front/WordFilter.h"
#include "rules/operators/HostMessages.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "win32/clock.h"

namespace kvtest
{
// A filter that answers `answer` and, for 1, writes `replacement`.
class ChatTestFilter : public IWordFilter
{
public:
    int CheckText(const char16_t*, int*, char16_t* out) override
    {
        ++calls;
        if (answer == 1 && out) std::memcpy(out, replacement.c_str(), (replacement.size() + 1) * 2);
        return answer;
    }
    int answer = 0;
    int calls = 0;
    std::u16string replacement;
};

class ChatWorld : public ::testing::Test
{
protected:
    ChatWorld()
    {
        CORE_Init();
        // The chat-log tests switch the log on in a folder of their own.
        gFormulaParaSet.EnableChatLog = 0;
        InitWordFilter(&filter);
        std::memcpy(savedPrestige, g_PrestigeLevelData, sizeof(savedPrestige));
        for (int level = 0; level < KV_PRESTIGE_LEVEL_COUNT; ++level) g_PrestigeLevelData[level].nCell[1] = level * 100;
        host.answers[KV_MSG_ONLINE_BY_GLOBAL] = [this](const std::vector<int>& w)
        {
            auto it = online.find(w[0]);
            if (it != online.end()) *RecordingHost::Address<SOnlineUserInfo*>(w, 1) = &it->second;
        };
        host.answers[KV_MSG_ONLINE_BY_NAME] = [this](const std::vector<int>& w)
        {
            const char16_t* name = RecordingHost::Address<const char16_t>(w, 0);
            for (auto& [id, user] : online)
                if (user.strName.c_str() == std::u16string(name))
                    *RecordingHost::Address<SOnlineUserInfo*>(w, 2) = &user;
        };
        host.answers[KV_MSG_ONLINE_BEGIN] = [this](const std::vector<int>& w)
        {
            cursor = online.begin();
            *RecordingHost::Address<SOnlineUserInfo*>(w, 0) = cursor == online.end() ? nullptr : &cursor->second;
        };
        host.answers[KV_MSG_ONLINE_NEXT] = [this](const std::vector<int>& w)
        {
            if (cursor != online.end()) ++cursor;
            *RecordingHost::Address<SOnlineUserInfo*>(w, 0) = cursor == online.end() ? nullptr : &cursor->second;
        };
        host.answers[KV_MSG_MAX_CHARACTER_ID] = [this](const std::vector<int>& w)
        { *RecordingHost::Address<int>(w, 0) = maxNetID; };
    }
    ~ChatWorld() override
    {
        InitWordFilter(nullptr);
        std::memcpy(g_PrestigeLevelData, savedPrestige, sizeof(savedPrestige));
    }

    // A player here, online in the host's table (connected, zone 1, server 2).
    CKVPlayer* Speaker(int netID, int globalID, const char16_t* name, int scene = 10)
    {
        CKVRoom* room = rooms.count(scene) ? rooms[scene] : (rooms[scene] = world.Room(scene));
        CKVPlayer* player = world.Player(netID, globalID, room);
        player->SetName(name);
        player->SetIDUser(static_cast<DWORD>(globalID + 1000));
        Online(globalID, netID, name, 1);
        return player;
    }
    SOnlineUserInfo& Online(int globalID, int netID, const char16_t* name, int connected, int country = 0)
    {
        SOnlineUserInfo& user = online[globalID];
        user.nGlobleID = globalID;
        user.nNetID = netID;
        user.nSceneID = 10;
        user.byValue37 = static_cast<uint8_t>(connected);
        user.byValue26 = static_cast<uint8_t>(country);
        user.nValue12 = 1;
        user.nGameServerID = connected ? 2 : 3;
        user.strName = CKVStringW(TKVString<char16_t>(name));
        return user;
    }

    // A request loaded into the chat control as a client sends it.
    void Request(WORD channel, const char16_t* text, const char16_t* target = nullptr, DWORD targetID = 0xFFFFFFFFu)
    {
        SChatCtoSInfo& in = chat.Incoming();
        in.Clear();
        in.wChannel = channel;
        in.SetChatText(text);
        in.SetChatName(target);
        in.dwParam = targetID;
    }
    // The bytes of a request pack body.
    static std::vector<uint8_t> RequestBytes(SChatCtoSInfo& in)
    {
        CBXMemoryFile file;
        file.Create(4096, 4096);
        {
            CBXArchive ar(&file, CBXArchive::store);
            in.Serialize(ar);
            ar.Close();
        }
        return std::vector<uint8_t>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
    }

    struct Line
    {
        int netID;
        WORD p3;
        SChatStoCInfo record;
        size_t bytes;
    };
    // The chat lines (13311) sent to clients, decoded.
    std::vector<Line> Lines() const
    {
        std::vector<Line> out;
        for (const auto& pack : host.PacksOf(13311))
        {
            Line line{pack.netID, pack.p3, {}, pack.body.size()};
            CBXMemoryFile file;
            file.CreateOnExternBuffer(pack.body.data(), static_cast<uint32_t>(pack.body.size()));
            CBXArchive ar(&file, CBXArchive::load);
            EXPECT_EQ(line.record.Serialize(ar), 1);
            out.push_back(std::move(line));
        }
        return out;
    }
    // True when an error-log line holds the text.
    bool Logged(const std::string& text)
    {
        for (const std::string& line : capture.Lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<int> LineTargets() const
    {
        std::vector<int> out;
        for (const auto& pack : host.PacksOf(13311)) out.push_back(pack.netID);
        return out;
    }

    // Set before the chat control is made: it takes its first poll time from the clock.
    struct StartedClock : plat::TestClock
    {
        StartedClock() { SetTickCount(1000000); }
    };

    FormulaParaGuard guard;
    StartedClock clock;
    RecordingHost host;
    TestWorld world;
    ErrorLogCapture capture;
    ChatTestFilter filter;
    CKVChatCtrl chat;
    std::map<int, SOnlineUserInfo> online;
    std::map<int, SOnlineUserInfo>::iterator cursor = online.end();
    std::map<int, CKVRoom*> rooms;
    int maxNetID = 20;
    SPrestigeLevelTableData savedPrestige[KV_PRESTIGE_LEVEL_COUNT];
};
}  // namespace kvtest
