#include "testing/x_screen.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace kvtest
{
namespace
{
constexpr size_t kHeaderWords = 25;
constexpr uint32_t kMaxSide = 1u << 14;

uint32_t HeaderWord(const std::string& bytes, size_t i)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + i * 4;
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The shift of an 8-bit mask, -1 for any other mask.
int MaskShift(uint32_t mask)
{
    for (int shift = 0; shift <= 24; shift += 8)
        if (mask == (0xFFu << shift)) return shift;
    return -1;
}

bool Fail(std::string* error, const std::string& reason)
{
    if (error) *error = reason;
    return false;
}

// Runs a program with DISPLAY set and returns what it wrote to its standard output. The child
// is spawned rather than forked: a fork copies the page tables of the whole test process (the
// sanitizers' shadow memory among them), which cost more than the tools it runs, and the tests
// run them many times a second while they wait.
bool RunForOutput(const std::vector<std::string>& args, const std::string& display, std::string* out)
{
    const ChildArgs child(args, {"DISPLAY=" + display});
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const pid_t pid = child.Spawn(&actions);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (pid < 0)
    {
        close(pipeFds[0]);
        return false;
    }
    out->clear();
    char buffer[65536];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;)
    {
        if (n < 0)
        {
            if (errno == EINTR) continue;
            break;
        }
        out->append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool OnPath(const char* program)
{
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}
}  // namespace

bool ParseXwd(const std::string& bytes, XwdImage* image, std::string* error)
{
    if (bytes.size() < kHeaderWords * 4) return Fail(error, "shorter than the header");
    const uint32_t headerSize = HeaderWord(bytes, 0);
    if (HeaderWord(bytes, 1) != 7) return Fail(error, "not a version 7 dump");
    if (HeaderWord(bytes, 2) != 2) return Fail(error, "not a ZPixmap");
    const uint32_t width = HeaderWord(bytes, 4), height = HeaderWord(bytes, 5);
    const uint32_t msbFirst = HeaderWord(bytes, 7), bitsPerPixel = HeaderWord(bytes, 11);
    const uint32_t bytesPerLine = HeaderWord(bytes, 12), visual = HeaderWord(bytes, 13);
    const int red = MaskShift(HeaderWord(bytes, 14)), green = MaskShift(HeaderWord(bytes, 15));
    const int blue = MaskShift(HeaderWord(bytes, 16));
    const uint32_t colours = HeaderWord(bytes, 19);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return Fail(error, "bad size");
    if (visual != 4 && visual != 5) return Fail(error, "not a true-colour visual");
    if (bitsPerPixel != 24 && bitsPerPixel != 32) return Fail(error, "not 24 or 32 bits a pixel");
    if (red < 0 || green < 0 || blue < 0) return Fail(error, "colour masks not of 8 bits");
    const uint32_t pixelBytes = bitsPerPixel / 8;
    if (bytesPerLine < uint64_t{width} * pixelBytes) return Fail(error, "rows shorter than the width");
    if (headerSize < kHeaderWords * 4 || colours > 65536) return Fail(error, "bad header or colour count");
    const uint64_t start = uint64_t{headerSize} + uint64_t{colours} * 12;
    if (start + uint64_t{bytesPerLine} * height > bytes.size()) return Fail(error, "pixels past the end");
    image->width = width;
    image->height = height;
    image->x = static_cast<int32_t>(HeaderWord(bytes, 22));
    image->y = static_cast<int32_t>(HeaderWord(bytes, 23));
    image->pixels.assign(static_cast<size_t>(width) * height, 0);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + start;
    for (uint32_t py = 0; py < height; ++py)
        for (uint32_t px = 0; px < width; ++px)
        {
            const unsigned char* p =
                data + static_cast<size_t>(py) * bytesPerLine + static_cast<size_t>(px) * pixelBytes;
            uint32_t value = 0;
            for (uint32_t i = 0; i < pixelBytes; ++i)
                value |= uint32_t{p[i]} << (msbFirst ? 8 * (pixelBytes - 1 - i) : 8 * i);
            image->pixels[static_cast<size_t>(py) * width + px] = 0xFF000000u | (((value >> red) & 0xFF) << 16) |
                                                                  (((value >> green) & 0xFF) << 8) |
                                                                  ((value >> blue) & 0xFF);
        }
    return true;
}

ChildArgs::ChildArgs(const std::vector<std::string>& args, const std::vector<std::string>& settings) : m_args(args)
{
    for (char** e = environ; *e; ++e)
    {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        const bool replaced = std::any_of(settings.begin(), settings.end(),
                                          [&](const std::string& s) { return s.compare(0, name.size(), name) == 0; });
        if (!replaced) m_env.push_back(entry);
    }
    m_env.insert(m_env.end(), settings.begin(), settings.end());
    for (std::string& a : m_args) m_argv.push_back(a.data());
    m_argv.push_back(nullptr);
    for (std::string& e : m_env) m_envp.push_back(e.data());
    m_envp.push_back(nullptr);
}

void ChildArgs::Exec() const
{
    execvpe(m_argv[0], m_argv.data(), m_envp.data());
    _exit(127);
}

pid_t ChildArgs::Spawn(const posix_spawn_file_actions_t* actions) const
{
    pid_t pid = -1;
    return posix_spawnp(&pid, m_argv[0], actions, nullptr, m_argv.data(), m_envp.data()) == 0 ? pid : -1;
}

ChildProcess::ChildProcess(const std::string& folder, const std::vector<std::string>& args,
                           const std::vector<std::string>& settings, const std::string& outFile)
{
    const ChildArgs child(args, settings);
    m_pid = fork();
    if (m_pid != 0) return;
    const int fd = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || chdir(folder.c_str()) != 0) _exit(127);
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    child.Exec();
}

bool ChildProcess::Running()
{
    if (m_pid <= 0) return false;
    if (waitpid(m_pid, &m_status, WNOHANG) == 0) return true;
    m_pid = -1;
    return false;
}

void ChildProcess::Stop()
{
    if (m_pid <= 0) return;
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

bool HaveXTools()
{
    return OnPath("Xvfb") && OnPath("xwd") && OnPath("xwininfo");
}

bool HaveXInputTool()
{
    return OnPath("xdotool");
}

XvfbServer::XvfbServer(int width, int height)
{
    // The server picks a free display and writes its number to the pipe. It keeps running when
    // its last client leaves: a reset then refuses the clients that come meanwhile (a program
    // that closes and reopens its display at start-up).
    int numberPipe[2];
    if (pipe(numberPipe) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const ChildArgs child(
        // No auto-repeat: a key held while a loaded program takes its frame stays one key.
        {"Xvfb", "-displayfd", std::to_string(numberPipe[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset",
         "-r"},
        {});
    m_pid = fork();
    if (m_pid == 0)
    {
        close(numberPipe[0]);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDOUT_FILENO), dup2(null, STDERR_FILENO);
        child.Exec();
    }
    close(numberPipe[1]);
    std::string number;
    pollfd wait{numberPipe[0], POLLIN, 0};
    char c = 0;
    while (m_pid > 0 && poll(&wait, 1, 10000) > 0 && read(numberPipe[0], &c, 1) == 1 && c != '\n') number += c;
    close(numberPipe[0]);
    if (number.empty()) return;
    // Ready once a client gets in.
    const std::string display = ":" + number;
    std::string listing;
    for (int i = 0; i < 100; ++i)
    {
        if (RunForOutput({"xwininfo", "-root"}, display, &listing))
        {
            m_display = display;
            return;
        }
        usleep(100000);
    }
}

XvfbServer::~XvfbServer()
{
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}

bool XvfbServer::Grab(const std::string& windowId, XwdImage* image, std::string* error) const
{
    std::vector<std::string> args{"xwd", "-silent"};
    if (windowId.empty())
        args.emplace_back("-root");
    else
        args.insert(args.end(), {"-id", windowId});
    std::string dump;
    if (!RunForOutput(args, m_display, &dump)) return Fail(error, "xwd failed");
    return ParseXwd(dump, image, error);
}

bool XvfbServer::Run(const std::vector<std::string>& args) const
{
    std::string ignored;
    return !m_display.empty() && RunForOutput(args, m_display, &ignored);
}

std::string XvfbServer::FindWindow(const std::string& windowClass) const
{
    // Lines of "xwininfo -children": 0x200006 "title": ("instance" "class")  800x600+112+84  +112+84
    std::string listing;
    if (!RunForOutput({"xwininfo", "-root", "-children"}, m_display, &listing)) return {};
    std::istringstream lines(listing);
    const std::string tail = " \"" + windowClass + "\")";
    for (std::string line; std::getline(lines, line);)
    {
        const size_t id = line.find("0x");
        if (id != std::string::npos && line.find(tail) != std::string::npos)
            return line.substr(id, line.find(' ', id) - id);
    }
    return {};
}
}  // namespace kvtest
