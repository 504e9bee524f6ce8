#include <string>

#include "client/console/ConsoleArgs.h"
#include "client/console/ConsoleTestCmd.h"
#include "client/console/GmMachineLine.h"
#include "objects/playerdata/PlayerData.h"
#include "system/core/ConsoleParms.h"
#include "system/core/IConsole.h"

namespace
{
constexpr char16_t kItemFormatError[] = u"出现错误！输入的格式不对！";
constexpr int kItemPanelLimit = 83;
constexpr int kSkillPanel = 4;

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

SPDItem* GetConsolePanelItem(int panel, int index)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || panel < 0 || panel > kItemPanelLimit || index < 0) return nullptr;
    const CPointerArray* list = data->GetPDItemPanel(panel, nullptr);
    if (!list || static_cast<DWORD>(index) >= list->GetNumber()) return nullptr;
    auto* item = static_cast<SPDItem*>(list->GetPointer(static_cast<DWORD>(index)));
    return item && item->GetExcelID() != 0xFFFFFFFFu ? item : nullptr;
}

void PrintConsoleItem(const char16_t* prefix, int index, const SPDItem& item)
{
    char16_t type[100] = {};
    GetItemTypeText(static_cast<int32_t>(item.GetExcelID()), type);
    const char16_t* name = item.GetName();
    std::u16string format = prefix;
    format += u"  %d,    ID=%d,    KVID=%d,    NAME=%s,   TYPE=%s,";
    ComPrintf(format.c_str(), index, static_cast<int>(item.GetExcelID()), item.GetKVID(), name ? name : u"", type);
}

void ListConsoleItemPanels()
{
    static const char16_t* const kHeaders[3] = {u"------------------道具栏----------------------",
                                                u"------------------特殊道具栏----------------------",
                                                u"------------------装备栏----------------------"};
    CPlayerData* data = CPlayerData::GetPlayerData();
    for (int panel = 1; panel <= 3; ++panel)
    {
        ComPrintf(u"%s", kHeaders[panel - 1]);
        const CPointerArray* list = data ? data->GetPDItemPanel(panel, nullptr) : nullptr;
        const int count = list ? static_cast<int>(list->GetNumber()) : 0;
        for (int i = 0; i < count; ++i)
            if (const SPDItem* item = GetConsolePanelItem(panel, i)) PrintConsoleItem(u"", i, *item);
    }
}

void FlushGmSkillCooldowns()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    const CPointerArray* list = data->GetPDItemPanel(kSkillPanel, nullptr);
    const DWORD count = list ? list->GetNumber() : 0;
    for (DWORD i = 0; i < count; ++i)
        if (auto* item = static_cast<SPDItem*>(list->GetPointer(i))) item->SetState(0, 0.0f);
    data->RefreshPanelAll(kSkillPanel);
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
        ListConsoleItemPanels();
    else if (sub == u"use")
    {
        int32_t panel = -1, index = -1;
        const SPDItem* item = ConsoleIntArg(parms, 2, &panel) && ConsoleIntArg(parms, 3, &index)
                                  ? GetConsolePanelItem(panel, index)
                                  : nullptr;
        if (!item)
        {
            ComPrintf(u"%s", kItemFormatError);
            return;
        }
        PrintConsoleItem(u"使用道具：", index, *item);
        CPlayerData* data = CPlayerData::GetPlayerData();
        if (!data || data->UsePDItem(const_cast<SPDItem*>(item)) != 0) ComPrintf(u"%s", u"使用道具出现错误！");
    }
}
