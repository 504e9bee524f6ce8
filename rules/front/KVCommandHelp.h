#pragma once
// CKVCommandHelp: one GM command of the command list: its handler, alias, help lines, ID
// and name.

#include <vector>

#include "brelix/KVString.h"
#include "win32/types.h"

class CKVCommandHelp
{
public:
    using Handler = int (*)(const char* args);
    using HelpLines = std::vector<CKVStringW>;

    void SetName(const char* name) { m_strName = name ? name : ""; }
    void SetName(const CKVString& name) { m_strName = name; }
    const char* GetName() const { return m_strName.c_str(); }

    void SetValue(Handler handler) { m_pHandler = handler; }
    Handler GetValue() const { return m_pHandler; }
    void Clear() { m_pHandler = nullptr; }

    void SetAlias(const char* alias) { m_strAlias = alias ? alias : ""; }
    const char* GetAlias() const { return m_strAlias.c_str(); }

    void SetCmdID(DWORD id) { m_dwCmdID = id; }
    DWORD GetCmdID() const { return m_dwCmdID; }

    // Appends a help line (null as an empty line).
    void AddHelp(const char16_t* line) { m_Help.emplace_back(line ? line : u""); }
    HelpLines::const_iterator begin() const { return m_Help.begin(); }
    HelpLines::const_iterator end() const { return m_Help.end(); }
    // The first help line; an empty line when the command has none.
    const CKVStringW& front() const;

private:
    Handler m_pHandler = nullptr;
    CKVString m_strAlias;
    HelpLines m_Help;
    DWORD m_dwCmdID = 0;
    CKVString m_strName;
};
