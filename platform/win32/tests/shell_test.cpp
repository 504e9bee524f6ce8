#include "win32/shell.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
std::vector<std::string>& OpenedAddresses()
{
    static std::vector<std::string> opened;
    return opened;
}

int RecordShellOpen(const char* address)
{
    OpenedAddresses().push_back(address);
    return 1;
}

intptr_t ShellCode(HINSTANCE result)
{
    return reinterpret_cast<intptr_t>(result);
}

TEST(ShellExecute, OnlyWebAndMailAddressesAreOpened)
{
    SetShellOpener(RecordShellOpen);
    OpenedAddresses().clear();
    for (const char* good : {"http://a.b/c?x=1;y", "HTTPS://a.b", "ftp:f.g", "MailTo:x@y"})
        EXPECT_GT(ShellCode(ShellExecuteA(nullptr, "open", good, nullptr, nullptr, 1)), 32) << good;
    for (const char* bad : {"file:///etc/passwd", "/bin/sh", "javascript:x", "http:\na", "", "ht"})
        EXPECT_EQ(ShellCode(ShellExecuteA(nullptr, "open", bad, nullptr, nullptr, 1)), SE_ERR_ACCESSDENIED) << bad;
    EXPECT_EQ(ShellCode(ShellExecuteA(nullptr, nullptr, nullptr, nullptr, nullptr, 1)), SE_ERR_ACCESSDENIED);
    EXPECT_EQ(ShellCode(ShellExecuteA(nullptr, "edit", "http://a", nullptr, nullptr, 1)), SE_ERR_ACCESSDENIED);
    // The address is one argument, whatever it holds.
    EXPECT_EQ(OpenedAddresses(),
              (std::vector<std::string>{"http://a.b/c?x=1;y", "HTTPS://a.b", "ftp:f.g", "MailTo:x@y"}));
    SetShellOpener(nullptr);
}
}  // namespace
