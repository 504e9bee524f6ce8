#pragma once
// A private X server (Xvfb) for tests of real windows, and its pictures through xwd.

#include <spawn.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kvtest
{
// A window or screen dump of xwd, its pixels as 0xFFRRGGBB, top row first.
struct XwdImage
{
    uint32_t width = 0;
    uint32_t height = 0;
    // The window's place on the screen (0, 0 for the root window).
    int32_t x = 0;
    int32_t y = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(uint32_t px, uint32_t py) const { return pixels[static_cast<size_t>(py) * width + px]; }
};

// Reads a true-colour dump (ZPixmap, 24 or 32 bits a pixel, 8-bit colour masks). False, with
// the reason, for anything else or for sizes the bytes do not hold.
bool ParseXwd(const std::string& bytes, XwdImage* image, std::string* error);

// A program's arguments and environment (this process's with the given "NAME=value" settings
// in place), made before a fork so that the child only execs: the test process may have
// other threads.
class ChildArgs
{
public:
    ChildArgs(const std::vector<std::string>& args, const std::vector<std::string>& settings);
    ChildArgs(const ChildArgs&) = delete;
    ChildArgs& operator=(const ChildArgs&) = delete;
    // Runs the program (found on the path) in place of the calling process; ends it with 127
    // when it cannot.
    [[noreturn]] void Exec() const;
    // Starts the program (found on the path) as a child with the file actions; its pid, or -1
    // when it could not be started.
    pid_t Spawn(const posix_spawn_file_actions_t* actions) const;

private:
    std::vector<std::string> m_args;
    std::vector<std::string> m_env;
    std::vector<char*> m_argv;
    std::vector<char*> m_envp;
};

// A program started in a folder with its output in a file (both streams), killed and reaped
// when the guard goes.
class ChildProcess
{
public:
    ChildProcess(const std::string& folder, const std::vector<std::string>& args,
                 const std::vector<std::string>& settings, const std::string& outFile);
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    bool Running();
    // The wait status once it ended by itself.
    int Status() const { return m_status; }
    void Stop();

private:
    pid_t m_pid = -1;
    int m_status = -1;
};

// True when Xvfb, xwd and xwininfo are installed.
bool HaveXTools();
// True when xdotool, which sends input through the XTest extension, is installed too.
bool HaveXInputTool();

// Xvfb on a display number it picks itself; stopped when the object goes.
class XvfbServer
{
public:
    XvfbServer(int width, int height);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N" once the server takes clients, empty when it did not start.
    const std::string& Display() const { return m_display; }
    // The dump of a window (xwd's "-id") or, for an empty id, of the whole screen.
    bool Grab(const std::string& windowId, XwdImage* image, std::string* error) const;
    // The id of the top-level window of that class ("0x..."), empty while there is none.
    std::string FindWindow(const std::string& windowClass) const;
    // Runs a program (an X client such as xdotool) on the display; true when it exits 0.
    bool Run(const std::vector<std::string>& args) const;

private:
    pid_t m_pid = -1;
    std::string m_display;
};
}  // namespace kvtest
