#include "win32/process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

#include "win32/last_error.h"

namespace
{
TEST(ProcessPriority, ClassesMapToNiceValuesAndRaisingNeedsThePrivilege)
{
    EXPECT_FALSE(SetPriorityClass(reinterpret_cast<HANDLE>(intptr_t{4}), NORMAL_PRIORITY_CLASS));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(SetPriorityClass(GetCurrentProcess(), 0x1234));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    // Lowering cannot be undone without the privilege: a child process does it.
    const pid_t child = fork();
    if (child == 0)
    {
        int fault = 0;
        if (!SetPriorityClass(GetCurrentProcess(), BELOW_NORMAL_PRIORITY_CLASS)) fault |= 1;
        if (GetPriorityClass(GetCurrentProcess()) != BELOW_NORMAL_PRIORITY_CLASS) fault |= 2;
        const BOOL raised = SetPriorityClass(GetCurrentProcess(), ABOVE_NORMAL_PRIORITY_CLASS);
        if (geteuid() == 0)
        {
            if (!raised || GetPriorityClass(GetCurrentProcess()) != ABOVE_NORMAL_PRIORITY_CLASS) fault |= 4;
        }
        else if (raised || GetLastError() != ERROR_ACCESS_DENIED ||
                 GetPriorityClass(GetCurrentProcess()) != BELOW_NORMAL_PRIORITY_CLASS)
        {
            fault |= 8;
        }
        _exit(fault);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ProcessPriority, ComStartsOncePerThread)
{
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    HRESULT other = E_FAIL;
    std::thread([&] { other = CoInitialize(nullptr); }).join();
    EXPECT_EQ(other, S_OK);
    CoUninitialize();
    CoUninitialize();
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
}
}  // namespace
