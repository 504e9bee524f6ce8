// What the GM commands share: the rights names, the field readers, names, replies and the GM
// log line.

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "base/log/OperaLog.h"
#include "brelix/BXCutString.h"
#include "quillet/Convert.h"
#include "rules/commands/KVCmd.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Write.h"

namespace
{
// Fields of the "autokill" readers are cut into buffers of this size.
constexpr int kCmdReaderFieldSize = 1024;
// A GM log text is formatted into this many bytes (the log keeps what its record holds).
constexpr int kCmdLogTextSize = 2048;
constexpr int kCmdReplySize = 4097;
}  // namespace

const char g_szRightsName[10][32] = {"来访者", "普通用户", "高级用户", "半仙", "见习巫师",
                                     "巫师",   "领主",     "大神",     "主宰", "系统管理员"};

int KVCmd_GetIntField(const char* text, int i, int n, int def)
{
    if (i < 1 || i > n) return def;
    return std::atoi(kvcmd::Field(text, i - 1, kCmdReaderFieldSize).c_str());
}

float KVCmd_GetFloatField(const char* text, int i, int n, float def)
{
    if (i < 1 || i > n) return def;
    return static_cast<float>(std::atof(kvcmd::Field(text, i - 1, kCmdReaderFieldSize).c_str()));
}

void KVCmd_GetStringField(const char* text, int i, int n, std::string& out)
{
    out.clear();
    if (i >= 1 && i <= n) out = kvcmd::Field(text, i - 1, kCmdReaderFieldSize);
}

namespace kvcmd
{
std::string NameOf(const CKVObject* object)
{
    if (!object || !object->GetName()) return std::string();
    return quillet::Utf16ToGbk(object->GetName());
}

void GMLog(const CKVPlayer* gm, int kind, DWORD level, int line, const char* format, ...)
{
    if (!gm || !format) return;
    char text[kCmdLogTextSize];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (written < 0) return;
    OutputGMCmdLog(static_cast<ENUM_GMCMD_LOG_TYPE>(kind), level, text, kSource, line, gm->IDGlobal(),
                   static_cast<int>(gm->IDUser()));
}

void Reply(const CKVPlayer* gm, const char* format, ...)
{
    if (!gm || !format) return;
    char text[kCmdReplySize];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (written < 0) return;
    WriteEx(gm->IDNet(), "%s", text);
}

std::string Field(const char* text, int index, int size)
{
    std::string field(static_cast<size_t>(size), '\0');
    CutString(text, field.data(), size, index, ' ');
    field.resize(std::char_traits<char>::length(field.c_str()));
    return field;
}
}  // namespace kvcmd
