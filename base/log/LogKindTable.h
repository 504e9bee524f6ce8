#pragma once
// The table behind the create and release functions of the log kinds: one row per kind with
// its settings section, file path formats, fallback name, file type and text or binary form,
// and one global slot per kind. A kind with a create function of its own (one that takes a
// source object and reads more settings) builds its paths with BuildLogKindPaths, stores its
// object with StoreLogOfKind and is released by ReleaseLogOfKind like the others.

#include <string>

#include "base/log/LogRecord.h"

class CLogSystem;

enum ELogKind
{
    LOGKIND_ERROR,
    LOGKIND_HEARTJUMP,
    LOGKIND_CUSTOM,
    LOGKIND_LOSEITEM,
    LOGKIND_SAVEITEMINFO,
    LOGKIND_OPERA,
    LOGKIND_GMCOMMAND,
    LOGKIND_MEMORYUSAGE,
    LOGKIND_CMDSTAT,
    LOGKIND_MSGQUEUESTAT,
    LOGKIND_COUNT
};

struct SLogKindInfo
{
    const char* pszSection;   // section of "para.cfg"
    const char* pszTagPath;   // path format with a tag (program folder, program name, tag); null: no tag
    const char* pszPath;      // path format without a tag (program folder, program name)
    const char* pszFallback;  // path when the program's name cannot be read
    ENUM_LOGFILETYPE eFileType;
    int bBinary;
    CLogSystem* (*pfnCreate)();  // a new object of the kind's class
};

const SLogKindInfo& GetLogKindInfo(ELogKind kind);

// The kind's object, or null.
CLogSystem* GetLogOfKind(ELogKind kind);

// False for a tag outside 1 to 260 characters (a null tag is no tag). Otherwise the file
// path and the settings folder (program folder + "..\data", empty when the program's name
// cannot be read).
bool BuildLogKindPaths(ELogKind kind, const char* tag, std::string& path, std::string& settingsFolder);

// Makes `log` the kind's object (the previous one, if any, is released first).
void StoreLogOfKind(ELogKind kind, CLogSystem* log);

// Creation of a statistics log that reads a source object: untagged paths, a new T kept in
// the kind's slot, then T::Init(path, source, settings folder); returns Init's result.
template <class T, class Source>
int CreateSourceLogOfKind(ELogKind kind, Source* source)
{
    std::string path, settingsFolder;
    BuildLogKindPaths(kind, nullptr, path, settingsFolder);
    auto* log = new T();
    StoreLogOfKind(kind, log);
    return log->Init(path.c_str(), source, settingsFolder.c_str());
}

// The common create function: tag check, paths, new object kept in its slot, text or binary
// form, then Init (path, daily, file type, settings folder); returns Init's result.
int CreateLogOfKind(ELogKind kind, const char* tag);

// Cleans and destroys the kind's object and clears its slot; always 1. An object whose
// writer thread did not end is left allocated, since the thread still uses it.
int ReleaseLogOfKind(ELogKind kind);
