#include "rules/database/SortMissionReaders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "rules/services/DataBaseResult.h"
#include "win32/clock.h"

namespace
{
[[noreturn]] void ThrowSortMissionReader(int code, const void* out)
{
    char message[1024];
    switch (code)
    {
        case 1:
            std::snprintf(message, sizeof(message), "[getvalue_throw lost]0x%8X cann't be write",
                          static_cast<unsigned>(reinterpret_cast<uintptr_t>(out)));
            break;
        case 2:
            std::snprintf(message, sizeof(message), "[getvalue_throw lost]内部数据无法读取");
            break;
        case 3:
            std::snprintf(message, sizeof(message), "[getvalue_throw lost]数据格式非法");
            break;
        case 4:
            std::snprintf(message, sizeof(message), "[getvalue_throw lost]试图向空的数据项读取数据");
            break;
        default:
            std::snprintf(message, sizeof(message), "[getvalue_throw lost]未知错误");
            break;
    }
    throw std::runtime_error(message);
}

void CheckSortMissionCell(const CDataBaseResultAtom& atom, const void* out)
{
    if (const int code = atom.CheckTypeCast(out)) ThrowSortMissionReader(code, out);
}
}  // namespace

void getvalue_throw(const CDataBaseResultAtom& atom, int32_t* out)
{
    CheckSortMissionCell(atom, out);
    *out = static_cast<int32_t>(std::strtol(atom.c_str(), nullptr, 10));
}

void getvalue_throw_wide(const CDataBaseResultAtom& atom, int32_t* out)
{
    CheckSortMissionCell(atom, out);
    if (atom.GetWidth() != 0 && atom.GetWidth() < 2) ThrowSortMissionReader(4, out);
    *out = static_cast<int32_t>(std::strtol(atom.c_str(), nullptr, 10));
}

void getvalue_throw(const CDataBaseResultAtom& atom, float* out)
{
    CheckSortMissionCell(atom, out);
    *out = static_cast<float>(std::atof(atom.c_str()));
}

void getvalue_throw(const CDataBaseResultAtom& atom, std::tm* out)
{
    if (const int code = atom.getvalue(out)) ThrowSortMissionReader(code, out);
}

void getvalue_throw(const CDataBaseResultAtom& atom, std::u16string* out)
{
    CheckSortMissionCell(atom, out);
    const uint32_t units = atom.size() / 2;
    out->assign(units, u'\0');
    if (units) std::memcpy(out->data(), atom.c_str(), units * 2);
}

int64_t SortMissionMakeTime(std::tm tm)
{
    return static_cast<int64_t>(std::mktime(&tm));
}

bool SortMissionFormatTime(int64_t t, char (&out)[20])
{
    std::tm tm{};
    if (!plat::LocalTime(static_cast<time_t>(t), &tm)) return false;
    return std::strftime(out, sizeof(out), "%Y-%m-%d %H:%M:%S", &tm) == 19;
}

int32_t SortMissionFirstInt(const CDataBaseResult& result)
{
    if (result.GetRows().empty() || result.GetRows().front().empty()) return -1;
    int32_t value = -1;
    try
    {
        getvalue_throw(result.GetRows().front()[0], &value);
    }
    catch (const std::runtime_error&)
    {
        return -1;
    }
    return value;
}
