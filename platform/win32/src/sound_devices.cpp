#include "win32/sound_devices.h"

#include <dirent.h>

#include <cstring>
#include <fstream>
#include <mutex>
#include <string>

namespace
{
std::mutex g_soundRootLock;
std::string g_soundRoot;

std::string SoundRoot()
{
    std::lock_guard<std::mutex> guard(g_soundRootLock);
    return g_soundRoot;
}

// "Port   0 : "Midi Through Port-0" (RWe-)": the capability flags in the last brackets;
// 'W' second means others may write to the port, so it plays what it is sent.
bool IsWritablePort(const std::string& line)
{
    const size_t open = line.rfind('(');
    return open != std::string::npos && open + 2 < line.size() && line[open + 2] == 'W';
}

UINT CountSequencerOutputs(const std::string& root, bool* found)
{
    std::ifstream in(root + "/proc/asound/seq/clients");
    *found = static_cast<bool>(in);
    UINT ports = 0;
    bool systemClient = false;
    std::string line;
    while (std::getline(in, line))
    {
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        if (line.compare(start, 7, "Client ") == 0)
        {
            const size_t digits = line.find_first_not_of(' ', start + 7);
            systemClient = digits != std::string::npos && line[digits] == '0' &&
                           (digits + 1 >= line.size() || line[digits + 1] < '0' || line[digits + 1] > '9');
        }
        else if (line.compare(start, 5, "Port ") == 0 && !systemClient && IsWritablePort(line))
        {
            ++ports;
        }
    }
    return ports;
}

UINT CountRawMidiDevices(const std::string& root)
{
    UINT count = 0;
    if (DIR* dir = opendir((root + "/dev/snd").c_str()))
    {
        while (const dirent* entry = readdir(dir))
        {
            // midiC<card>D<device>
            const char* name = entry->d_name;
            if (std::strncmp(name, "midiC", 5) != 0) continue;
            const char* p = name + 5;
            const size_t card = std::strspn(p, "0123456789");
            if (card == 0 || p[card] != 'D') continue;
            p += card + 1;
            const size_t device = std::strspn(p, "0123456789");
            if (device > 0 && p[device] == '\0') ++count;
        }
        closedir(dir);
    }
    return count;
}
}  // namespace

UINT waveOutGetNumDevs()
{
    // "00-00: ALC892 Analog : ALC892 Analog : playback 1 : capture 1"
    std::ifstream in(SoundRoot() + "/proc/asound/pcm");
    UINT count = 0;
    std::string line;
    while (std::getline(in, line))
        if (line.find(": playback ") != std::string::npos) ++count;
    return count;
}

UINT midiOutGetNumDevs()
{
    const std::string root = SoundRoot();
    bool sequencer = false;
    const UINT ports = CountSequencerOutputs(root, &sequencer);
    if (ports > 0) return ports;
    return CountRawMidiDevices(root);
}

namespace plat
{
void SetSoundDeviceRootForTest(const char* root)
{
    std::lock_guard<std::mutex> guard(g_soundRootLock);
    g_soundRoot = root ? root : "";
}
}  // namespace plat
