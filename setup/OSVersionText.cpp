#include "setup/OSVersionText.h"

#include <strings.h>

#include <cstdio>

#include "setup/SystemProbe.h"

namespace
{
std::string FormatOSPiece(const char* format, const char* text, unsigned number)
{
    char buffer[320];
    std::snprintf(buffer, sizeof buffer, format, text, number);
    return buffer;
}

std::string NtProductText(const SOSVersionRecord& r)
{
    if (r.wProductType == VER_NT_WORKSTATION)
    {
        if (r.dwMajorVersion == 4) return "Workstation 4.0 ";
        if (r.wSuiteMask & VER_SUITE_PERSONAL) return "Home Edition ";
        return "Professional ";
    }
    if (r.wProductType != VER_NT_SERVER && r.wProductType != VER_NT_DOMAIN_CONTROLLER) return "";
    if (r.dwMajorVersion == 5 && r.dwMinorVersion == 2)
    {
        if (r.wSuiteMask & VER_SUITE_DATACENTER) return "Datacenter Edition ";
        if (r.wSuiteMask & VER_SUITE_ENTERPRISE) return "Enterprise Edition ";
        if (r.wSuiteMask == VER_SUITE_BLADE) return "Web Edition ";
        return "Standard Edition ";
    }
    if (r.dwMajorVersion == 5 && r.dwMinorVersion == 0)
    {
        if (r.wSuiteMask & VER_SUITE_DATACENTER) return "Datacenter Server ";
        if (r.wSuiteMask & VER_SUITE_ENTERPRISE) return "Advanced Server ";
        return "Server ";
    }
    if (r.wSuiteMask & VER_SUITE_ENTERPRISE) return "Server 4.0, Enterprise Edition ";
    return "Server 4.0 ";
}

// The NT text; empty when a plain record's product type cannot be read.
std::string NtText(ISystemProbe& probe, const SOSVersionRecord& r, bool extended)
{
    std::string text;
    if (r.dwMajorVersion == 5 && r.dwMinorVersion == 2)
        text = "Microsoft Windows Server&nbsp;2003 family, ";
    else if (r.dwMajorVersion == 5 && r.dwMinorVersion == 1)
        text = "Microsoft Windows XP ";
    else if (r.dwMajorVersion == 5 && r.dwMinorVersion == 0)
        text = "Microsoft Windows 2000 ";
    else if (r.dwMajorVersion <= 4)
        text = "Microsoft Windows NT ";

    if (extended)
    {
        text += NtProductText(r);
    }
    else
    {
        const std::optional<std::string> type = probe.ProductType();
        if (!type) return "";
        if (strcasecmp(type->c_str(), "WINNT") == 0)
            text += "Workstation ";
        else if (strcasecmp(type->c_str(), "LANMANNT") == 0)
            text += "Server ";
        else if (strcasecmp(type->c_str(), "SERVERNT") == 0)
            text += "Advanced Server ";
        char version[32];
        std::snprintf(version, sizeof version, "%u.%u ", r.dwMajorVersion, r.dwMinorVersion);
        text += version;
    }

    const unsigned build = r.dwBuildNumber & 0xFFFFu;
    if (r.dwMajorVersion == 4 && strcasecmp(r.szCSDVersion.c_str(), "Service Pack 6") == 0 && probe.HasHotfixQ246009())
        text += FormatOSPiece("Service Pack 6a%s (Build %u)\n", "", build);
    else
        text += FormatOSPiece("%s (Build %u)\n", r.szCSDVersion.c_str(), build);
    return text;
}

std::string Win9xText(const SOSVersionRecord& r)
{
    const char second = r.szCSDVersion.size() > 1 ? r.szCSDVersion[1] : '\0';
    if (r.dwMajorVersion == 4 && r.dwMinorVersion == 0)
        return std::string("Microsoft Windows 95 ") + (second == 'B' || second == 'C' ? "OSR2 " : "");
    if (r.dwMajorVersion == 4 && r.dwMinorVersion == 10)
        return std::string("Microsoft Windows 98 ") + (second == 'A' ? "SE " : "");
    if (r.dwMajorVersion == 4 && r.dwMinorVersion == 90) return "Microsoft Windows Millennium Edition\n";
    return "";
}
}  // namespace

std::string GetOSVersionText(ISystemProbe& probe, int requiredMajor, int, int& valid)
{
    SOSVersionRecord record;
    bool extended = true;
    if (!probe.GetVersionRecord(true, record))
    {
        extended = false;
        record = SOSVersionRecord{};
        if (!probe.GetVersionRecord(false, record)) return "";
    }
    std::string text;
    switch (record.dwPlatformId)
    {
        case VER_PLATFORM_WIN32s:
            text = "Microsoft Win32s\n";
            break;
        case VER_PLATFORM_WIN32_WINDOWS:
            text = Win9xText(record);
            break;
        case VER_PLATFORM_WIN32_NT:
            text = NtText(probe, record, extended);
            break;
        case VER_PLATFORM_LINUX:
            text = (record.linuxName.empty() ? std::string("Linux") : record.linuxName) + " (Linux " +
                   record.linuxRelease + ")\n";
            break;
        default:
            break;
    }
    if (!text.empty() && static_cast<long long>(record.dwMajorVersion) >= requiredMajor) valid = 1;
    return text;
}
