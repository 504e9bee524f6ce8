#pragma once
// CChatSaveMng: the recent private chat lines of the local player, one record per partner,
// appended to "Chat\<account>\<character>\<partner>.txt" under the root folder while the
// configuration's chat-save flag is on. One global instance. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "win32/types.h"

struct SChatSaveUnit
{
    std::u16string text;
    uint32_t bSaved = 0;
};

struct SChatSavePerson
{
    static constexpr int kNameSize = 20;
    uint32_t dwID = 0xFFFFFFFFu;
    char16_t szName[kNameSize] = {};
    std::vector<SChatSaveUnit> lines;
};

class CChatSaveMng
{
public:
    static constexpr size_t kMaxLines = 50;
    static constexpr int kMaxLineChars = 512;
    static constexpr int kMaxFolderNameBytes = 20;

    CChatSaveMng();
    ~CChatSaveMng();
    CChatSaveMng(const CChatSaveMng&) = delete;
    CChatSaveMng& operator=(const CChatSaveMng&) = delete;

    int IsReady() const { return m_bReady; }
    // The folders of the shell's account and the local player's name; 1 when ready.
    int PrepareFolder();
    // As PrepareFolder with the names given (each 1 to 20 bytes in 8-bit text).
    int PrepareFolderFor(const char* root, const char16_t* account, const char16_t* character);
    const std::string& GetFolder() const { return m_strFolder; }

    std::vector<SChatSaveUnit>* FindLines(DWORD id);
    int HasPerson(DWORD id) const;
    // A private line between the local player and a partner; other lines are ignored.
    void AddTalk(const char16_t* sender, DWORD senderId, const char16_t* receiver, DWORD receiverId,
                 const char16_t* text);
    // As AddTalk for a local player of the given character id.
    void AddTalkOfPlayer(DWORD playerId, const char16_t* sender, DWORD senderId, const char16_t* receiver,
                         DWORD receiverId, const char16_t* text);
    // One line for a partner, stamped with `time` (now when null).
    void AddLine(const char16_t* name, DWORD id, const char16_t* text, const SYSTEMTIME* time = nullptr);
    void SavePerson(DWORD id);
    int SaveAll();
    int RemovePerson(DWORD id);
    void Clear();
    size_t GetNumPersons() const { return m_Persons.size(); }

private:
    void AddToPerson(DWORD id, const char16_t* name, const std::u16string& line);
    SChatSavePerson* FindPerson(DWORD id);
    int CanRecord();

    uint32_t m_bReady = 0;
    std::vector<SChatSavePerson> m_Persons;
    std::string m_strFolder;
};

extern CChatSaveMng g_ChatSaveMng;
extern CChatSaveMng* g_pChatSaveMng;
