#pragma once
// The chat window: CChatDataMng holds the chat lines by channel, CNUIChatDlgMng is the chat
// window manager (null until created). Their own windows are still to come: the lines are
// kept as they arrive.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"

class CChatDataMng
{
public:
    struct SLine
    {
        std::u16string text;
        int channel = 0;
    };

    void AddChatLine(const char16_t* text, int channel)
    {
        if (text) m_Lines.push_back({text, channel});
    }
    const std::vector<SLine>& GetLines() const { return m_Lines; }

private:
    std::vector<SLine> m_Lines;
};

class CNUIChatDlgMng : public TDlgSingleton<CNUIChatDlgMng>
{
public:
    CChatDataMng& GetChatData() { return m_ChatData; }
    void OnChatMessage() { Record("OnChatMessage"); }

    // The ids of players whose messages came from another server group, kept sorted ascending.
    void AddOtherServerID(uint32_t id)
    {
        auto at = std::lower_bound(m_OtherServerIDs.begin(), m_OtherServerIDs.end(), id);
        if (at == m_OtherServerIDs.end() || *at != id) m_OtherServerIDs.insert(at, id);
    }
    int IsOtherServerID(uint32_t id) const
    {
        return std::binary_search(m_OtherServerIDs.begin(), m_OtherServerIDs.end(), id) ? 1 : 0;
    }

private:
    CChatDataMng m_ChatData;
    std::vector<uint32_t> m_OtherServerIDs;
};
