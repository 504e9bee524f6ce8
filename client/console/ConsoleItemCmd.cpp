#include <string>

#include "client/console/GmMachineLine.h"
#include "system/core/ConsoleParms.h"
#include "system/core/IConsole.h"

namespace
{
constexpr char16_t kItemFormatError[] = u"出现错误！输入的格式不对！";
constexpr int kItemPanelLimit = 83;

struct SItemPanelRef
{
    int count = 0;
};

// The player data's item panel; none exists until the player data holds its panels.
const SItemPanelRef* ConsoleItemPanel(int)
{
    return nullptr;
}

std::u16string ItemCmdWord(const CConsoleParms* parms, int index)
{
    char16_t word[256] = {};
    parms->StringTok(index, word, 256, u' ');
    std::u16string out = word;
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}
}  // namespace

void FlushGmSkillCooldowns()
{
    // Panel 4 holds the skills; nothing to clear while the player data has no panels.
    ConsoleItemPanel(4);
}

void RunUseItemCmd(CConsoleParms* parms)
{
    const std::u16string sub = ItemCmdWord(parms, 1);
    if (sub.empty() || sub == u"?")
    {
        ComPrintf(u"        使用道具");
        ComPrintf(u"        ?                                   帮助");
        ComPrintf(u"        list                                列出物品");
        ComPrintf(u"        use  [面版号] [序号]                使用道具");
        ComPrintf(u"        wear [面版号] [序号] [耐久度值]     设置道具耐久度");
        ComPrintf(u"        面版号：1=道具栏,  2=特殊道具栏,  3=装备栏,  ");
    }
    else if (sub == u"list")
    {
        static const char16_t* const kHeaders[3] = {u"------------------道具栏----------------------",
                                                    u"------------------特殊道具栏----------------------",
                                                    u"------------------装备栏----------------------"};
        for (int panel = 1; panel <= 3; ++panel)
        {
            ComPrintf(u"%s", kHeaders[panel - 1]);
            ConsoleItemPanel(panel);
        }
    }
    else if (sub == u"use")
    {
        const int panel = parms->IntTok(2, u' ');
        const int index = parms->IntTok(3, u' ');
        const SItemPanelRef* items = panel >= 0 && panel <= kItemPanelLimit ? ConsoleItemPanel(panel) : nullptr;
        if (!items || index < 0 || index >= items->count) ComPrintf(u"%s", kItemFormatError);
    }
}
