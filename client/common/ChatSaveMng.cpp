#include "client/common/ChatSaveMng.h"

#include <cstdio>
#include <string>

#include "base/log/AppendCap.h"
#include "client/common/ClientAccessors.h"
#include "client/common/SafeFileName.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "quillet/Convert.h"
#include "quillet/TextRes.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/sceneobj/SceneObj.h"
#include "win32/clock.h"
#include "win32/file.h"
#include "win32/host_path.h"

CChatSaveMng* g_pChatSaveMng = nullptr;
CChatSaveMng g_ChatSaveMng;

namespace
{
constexpr DWORD kChatSaidToText = 4929;
constexpr DWORD kChatSaidEndText = 4930;
// A partner's file's cap.
constexpr uint64_t kChatFileCap = 1024 * 1024;

// The 8-bit, path-safe form of a name of 1 to `maxBytes` bytes; empty when it does not fit.
std::string ChatSafeName(const char16_t* name, int maxBytes)
{
    if (!name) return {};
    std::string bytes = quillet::Utf16ToGbk(name);
    if (bytes.empty() || static_cast<int>(bytes.size()) > maxBytes) return {};
    MakeSafeFileName(bytes.data());
    return bytes;
}

std::u16string ChatStamp(const SYSTEMTIME& t)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%d-%d-%d %d-%d-%d: ", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
    std::u16string out;
    for (const char* p = text; *p; ++p) out.push_back(static_cast<char16_t>(*p));
    return out;
}

const char16_t* ChatText(DWORD id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

std::u16string FinishChatLine(std::u16string line)
{
    if (line.size() > static_cast<size_t>(CChatSaveMng::kMaxLineChars - 2))
        line.resize(CChatSaveMng::kMaxLineChars - 2);
    return line + u"\r\n";
}
}  // namespace

CChatSaveMng::CChatSaveMng()
{
    g_pChatSaveMng = this;
}

CChatSaveMng::~CChatSaveMng()
{
    if (g_pChatSaveMng == this) g_pChatSaveMng = nullptr;
}

int CChatSaveMng::PrepareFolder()
{
    if (m_bReady) return 1;
    CSceneObj* player = GetLocalPlayer();
    CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg();
    if (!player || !shell) return 0;
    return PrepareFolderFor(g_PathMng.GetRootPath(), shell->GetUserName(), player->GetNameText());
}

int CChatSaveMng::PrepareFolderFor(const char* root, const char16_t* account, const char16_t* character)
{
    if (m_bReady) return 1;
    if (!root || !*root) return 0;
    std::string folder = std::string(root) + "Chat\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string accountName = ChatSafeName(account, kMaxFolderNameBytes);
    if (accountName.empty()) return 0;
    folder += accountName + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string characterName = ChatSafeName(character, kMaxFolderNameBytes);
    if (characterName.empty()) return 0;
    folder += characterName + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    m_strFolder = folder;
    m_bReady = 1;
    return 1;
}

SChatSavePerson* CChatSaveMng::FindPerson(DWORD id)
{
    for (SChatSavePerson& person : m_Persons)
        if (person.dwID == id) return &person;
    return nullptr;
}

std::vector<SChatSaveUnit>* CChatSaveMng::FindLines(DWORD id)
{
    SChatSavePerson* person = FindPerson(id);
    return person ? &person->lines : nullptr;
}

int CChatSaveMng::HasPerson(DWORD id) const
{
    for (const SChatSavePerson& person : m_Persons)
        if (person.dwID == id) return 1;
    return 0;
}

int CChatSaveMng::CanRecord()
{
    return g_CfgMirvane.m_UI.ui_SaveChat && PrepareFolder();
}

void CChatSaveMng::AddTalk(const char16_t* sender, DWORD senderId, const char16_t* receiver, DWORD receiverId,
                           const char16_t* text)
{
    CSceneObj* player = GetLocalPlayer();
    if (!player) return;
    AddTalkOfPlayer(static_cast<DWORD>(player->GetCharacterID()), sender, senderId, receiver, receiverId, text);
}

void CChatSaveMng::AddTalkOfPlayer(DWORD playerId, const char16_t* sender, DWORD senderId, const char16_t* receiver,
                                   DWORD receiverId, const char16_t* text)
{
    if (!sender || !receiver || !text || !CanRecord()) return;
    DWORD partner;
    const char16_t* partnerName;
    if (senderId == playerId)
    {
        partner = receiverId;
        partnerName = receiver;
    }
    else if (receiverId == playerId)
    {
        partner = senderId;
        partnerName = sender;
    }
    else
    {
        return;
    }
    if (partner != 0xFFFFFFFFu)
        if (CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg()) shell->ApplyToPlayer(partner, -1, 4, partnerName);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    std::u16string line = ChatStamp(now);
    line += sender;
    line += ChatText(kChatSaidToText);
    line += receiver;
    line += ChatText(kChatSaidEndText);
    line += text;
    AddToPerson(partner, partnerName, FinishChatLine(std::move(line)));
}

void CChatSaveMng::AddLine(const char16_t* name, DWORD id, const char16_t* text, const SYSTEMTIME* time)
{
    if (!name || id == 0xFFFFFFFFu || !text || !CanRecord()) return;
    SYSTEMTIME now{};
    if (time)
        now = *time;
    else
        GetLocalTime(&now);
    AddToPerson(id, name, FinishChatLine(ChatStamp(now) + text));
}

void CChatSaveMng::AddToPerson(DWORD id, const char16_t* name, const std::u16string& line)
{
    SChatSavePerson* person = FindPerson(id);
    if (!person)
    {
        m_Persons.emplace_back();
        person = &m_Persons.back();
        person->dwID = id;
        for (int i = 0; i < SChatSavePerson::kNameSize - 1 && name[i]; ++i) person->szName[i] = name[i];
    }
    person->lines.push_back({line, 0});
    if (person->lines.size() > kMaxLines && !person->lines.front().bSaved) SavePerson(id);
    if (person->lines.size() > kMaxLines) person->lines.erase(person->lines.begin());
}

void CChatSaveMng::SavePerson(DWORD id)
{
    if (!CanRecord()) return;
    SChatSavePerson* person = FindPerson(id);
    if (!person) return;
    const std::string name = ChatSafeName(person->szName, SChatSavePerson::kNameSize * 2);
    if (name.empty()) return;
    const std::string file = m_strFolder + name + ".txt";
    std::string bytes;
    for (const SChatSaveUnit& unit : person->lines)
        if (!unit.bSaved) bytes += quillet::Utf16ToGbk(unit.text);
    // A partner's file stays under its cap, its older lines in "<name>.txt.old".
    MakeRoomToAppend(file.c_str(), bytes.size(), kChatFileCap);
    std::FILE* out = std::fopen(plat::HostPath(file).c_str(), "ab");
    if (!out) return;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    for (SChatSaveUnit& unit : person->lines) unit.bSaved = 1;
    std::fclose(out);
}

int CChatSaveMng::SaveAll()
{
    if (!m_bReady) return 0;
    for (size_t i = 0; i < m_Persons.size(); ++i) SavePerson(m_Persons[i].dwID);
    return 1;
}

int CChatSaveMng::RemovePerson(DWORD id)
{
    for (auto it = m_Persons.begin(); it != m_Persons.end(); ++it)
        if (it->dwID == id)
        {
            m_Persons.erase(it);
            return 1;
        }
    return 0;
}

void CChatSaveMng::Clear()
{
    if (!m_bReady) return;
    if (g_CfgMirvane.m_UI.ui_SaveChat) SaveAll();
    m_Persons.clear();
    m_bReady = 0;
}
