#include "sorrel/SorrelStream.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "brelix/IndexLib.h"
#include "sorrel/SorrelSound.h"
#include "win32/clock.h"
#include "win32/whole_file.h"

// A background sound's handle: only its address is used, as a key.
struct CStreamBackSound
{
    uint32_t serial = 0;
};

namespace
{
constexpr int kOutRate = 44100;
constexpr int kOutChannels = 2;

// Samples of one sound in the output format (interleaved stereo, 16-bit), when the output is
// open; the length in milliseconds either way.
struct SPcm
{
    std::vector<int16_t> samples;
    uint32_t lengthMs = 0;
};

struct SChannel
{
    sorrel::SSoundState state;
    uint64_t startTick = 0;
    std::shared_ptr<const SPcm> pcm;
    size_t pos = 0;  // next sample of pcm
    bool streamSound = false;
};

struct SMixer
{
    std::mutex lock;
    std::map<DWORD, SChannel> streams;
    std::map<const CStreamBackSound*, std::pair<std::unique_ptr<CStreamBackSound>, SChannel>> backs;
    std::optional<SChannel> wave;
    std::unique_ptr<CIndexLib> library;
    int32_t panRange = 0;
    uint32_t nextSerial = 1;
    SDL_AudioDeviceID device = 0;
    bool outputTried = false;

    ~SMixer() { CloseOutput(); }
    void CloseOutput()
    {
        if (device)
        {
            SDL_CloseAudioDevice(device);
            device = 0;
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        outputTried = false;
    }
};

SMixer& Mixer()
{
    static SMixer mixer;
    return mixer;
}

bool IsPlaying(const SChannel& ch)
{
    if (ch.state.eMode == SORREL_PLAYMODE_LOOP) return true;
    return GetTickCount64() - ch.startTick < ch.state.dwLengthMs;
}

int ClampVolume(int v)
{
    return std::clamp(v, 0, 100);
}

void MixChannel(SChannel& ch, float master, int32_t panRange, int32_t* out, int frames)
{
    if (!ch.pcm || ch.pcm->samples.empty()) return;
    const std::vector<int16_t>& s = ch.pcm->samples;
    const float gain = static_cast<float>(ClampVolume(ch.state.nVolume)) / 100.0f * master;
    float pan = panRange > 0 ? static_cast<float>(ch.state.nPan) / static_cast<float>(panRange) : 0.0f;
    pan = std::clamp(pan, -1.0f, 1.0f);
    const float left = gain * std::min(1.0f, 1.0f - pan), right = gain * std::min(1.0f, 1.0f + pan);
    for (int f = 0; f < frames; ++f)
    {
        if (ch.pos + 1 >= s.size())
        {
            if (ch.state.eMode != SORREL_PLAYMODE_LOOP) return;
            ch.pos = 0;
        }
        out[2 * f] += static_cast<int32_t>(static_cast<float>(s[ch.pos]) * left);
        out[2 * f + 1] += static_cast<int32_t>(static_cast<float>(s[ch.pos + 1]) * right);
        ch.pos += 2;
    }
}

void SDLCALL MixCallback(void*, Uint8* stream, int bytes)
{
    SMixer& m = Mixer();
    const int frames = bytes / static_cast<int>(sizeof(int16_t) * kOutChannels);
    std::vector<int32_t> acc(static_cast<size_t>(frames) * kOutChannels, 0);
    {
        std::lock_guard<std::mutex> guard(m.lock);
        const float master = static_cast<float>(ClampVolume(Sorrel_STREAMSND_GetVolume())) / 100.0f;
        for (auto& [id, ch] : m.streams) MixChannel(ch, master, m.panRange, acc.data(), frames);
        for (auto& [key, entry] : m.backs) MixChannel(entry.second, 1.0f, m.panRange, acc.data(), frames);
        if (m.wave) MixChannel(*m.wave, 1.0f, m.panRange, acc.data(), frames);
    }
    auto* out = reinterpret_cast<int16_t*>(stream);
    for (size_t i = 0; i < acc.size(); ++i) out[i] = static_cast<int16_t>(std::clamp(acc[i], -32768, 32767));
}

// Opens the output once; a machine without audio stays silent.
void EnsureOutput(SMixer& m)
{
    if (m.outputTried) return;
    m.outputTried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = kOutRate;
    want.format = AUDIO_S16SYS;
    want.channels = kOutChannels;
    want.samples = 1024;
    want.callback = MixCallback;
    SDL_AudioSpec have{};
    m.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!m.device)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(m.device, 0);
}

// Decodes WAV bytes; the samples are converted only when the output is open.
std::shared_ptr<const SPcm> DecodeWav(const void* data, size_t size, bool convert)
{
    if (!data || size == 0 || size > 0x7FFFFFFF) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return nullptr;
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) return nullptr;
    auto pcm = std::make_shared<SPcm>();
    const uint32_t frameBytes = static_cast<uint32_t>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frameBytes && spec.freq > 0)
        pcm->lengthMs = static_cast<uint32_t>(static_cast<uint64_t>(len / frameBytes) * 1000u / spec.freq);
    if (convert)
    {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, kOutChannels, kOutRate) >= 0)
        {
            std::vector<Uint8> work(static_cast<size_t>(len) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
            std::memcpy(work.data(), buf, len);
            cvt.buf = work.data();
            cvt.len = static_cast<int>(len);
            if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0)
            {
                const int outLen = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
                pcm->samples.resize(static_cast<size_t>(outLen) / sizeof(int16_t));
                std::memcpy(pcm->samples.data(), work.data(), pcm->samples.size() * sizeof(int16_t));
            }
        }
    }
    SDL_FreeWAV(buf);
    return pcm;
}

std::shared_ptr<const SPcm> LoadFile(SMixer& m, const char* path)
{
    std::string bytes;
    if (!path || !plat::wholefile::ReadAll(path, bytes)) return nullptr;
    return DecodeWav(bytes.data(), bytes.size(), m.device != 0);
}

std::shared_ptr<const SPcm> LoadSound(SMixer& m, DWORD id)
{
    if (!m.library) return nullptr;
    DWORD size = 0;
    void* data = m.library->GetItemDataBuffer(id, &size);
    if (!data) return nullptr;
    std::shared_ptr<const SPcm> pcm = DecodeWav(data, size, m.device != 0);
    m.library->ReturnItemDataBuffer(data);
    return pcm;
}

void StartChannel(SChannel& ch, std::shared_ptr<const SPcm> pcm)
{
    ch.pcm = std::move(pcm);
    ch.pos = 0;
    ch.startTick = GetTickCount64();
    ch.state.bHasData = ch.pcm != nullptr;
    ch.state.dwLengthMs = ch.pcm ? ch.pcm->lengthMs : 0;
}

void CopyPath(char (&dst)[SORREL_PATH_SIZE], const char* src)
{
    std::memset(dst, 0, sizeof(dst));
    if (src) std::strncpy(dst, src, SORREL_PATH_SIZE - 1);
}

bool Snapshot(const SChannel& ch, sorrel::SSoundState& out)
{
    out = ch.state;
    out.bPlaying = IsPlaying(ch) ? TRUE : FALSE;
    return true;
}
}  // namespace

HRESULT Sorrel_STREAMSND_Init(const char* streamSoundLib, int32_t panRange)
{
    SMixer& m = Mixer();
    std::lock_guard<std::mutex> guard(m.lock);
    m.panRange = panRange;
    m.library.reset();
    if (!streamSoundLib || !*streamSoundLib) return S_OK;
    auto lib = std::make_unique<CIndexLib>();
    if (FAILED(lib->Load(streamSoundLib, 0, 1, 1, 0))) return E_FAIL;
    m.library = std::move(lib);
    return S_OK;
}

void Sorrel_AUDIO_Release()
{
    SMixer& m = Mixer();
    if (m.device) SDL_PauseAudioDevice(m.device, 1);
    {
        std::lock_guard<std::mutex> guard(m.lock);
        m.streams.clear();
        m.backs.clear();
        m.wave.reset();
        m.library.reset();
        m.panRange = 0;
    }
    m.CloseOutput();
}

HRESULT Sorrel_STREAMSND_PlayEx(DWORD soundID, int flag, int volume, int pan, ENUM_SORREL_PLAYMODE mode, int, int)
{
    SMixer& m = Mixer();
    EnsureOutput(m);
    std::lock_guard<std::mutex> guard(m.lock);
    std::shared_ptr<const SPcm> pcm = LoadSound(m, soundID);
    SChannel& ch = m.streams[soundID];
    ch.streamSound = true;
    ch.state.dwSoundID = soundID;
    ch.state.nVolume = ClampVolume(volume);
    ch.state.nPan = pan;
    ch.state.eMode = mode;
    ch.state.nFlag = flag;
    StartChannel(ch, std::move(pcm));
    return S_OK;
}

HRESULT Sorrel_STREAMSND_Play(DWORD soundID, int flag, ENUM_SORREL_PLAYMODE mode)
{
    return Sorrel_STREAMSND_PlayEx(soundID, flag, 100, 0, mode, 0, 0);
}

HRESULT Sorrel_STREAMSND_Stop(DWORD soundID)
{
    SMixer& m = Mixer();
    std::lock_guard<std::mutex> guard(m.lock);
    if (soundID == 0xFFFFFFFF)
    {
        bool any = false;
        for (const auto& [id, ch] : m.streams) any = any || IsPlaying(ch);
        m.streams.clear();
        return any ? S_OK : S_FALSE;
    }
    auto it = m.streams.find(soundID);
    if (it == m.streams.end()) return S_FALSE;
    const bool playing = IsPlaying(it->second);
    m.streams.erase(it);
    return playing ? S_OK : S_FALSE;
}

BOOL Sorrel_STREAMSND_IsPlaying(DWORD soundID)
{
    SMixer& m = Mixer();
    std::lock_guard<std::mutex> guard(m.lock);
    auto it = m.streams.find(soundID);
    return it != m.streams.end() && IsPlaying(it->second) ? TRUE : FALSE;
}

HRESULT Sorrel_STREAMSND_Adjust(DWORD soundID, int volume, int pan, int, int, int)
{
    SMixer& m = Mixer();
    std::lock_guard<std::mutex> guard(m.lock);
    auto it = m.streams.find(soundID);
    if (it == m.streams.end() || !IsPlaying(it->second)) return S_FALSE;
    it->second.state.nVolume = ClampVolume(volume);
    it->second.state.nPan = pan;
    return S_OK;
}

CStreamBackSound* Sorrel_STREAMBKSND_FadePlay(const char* path, int volume, int pan, ENUM_SORREL_PLAYMODE mode, int,
                                              int, DWORD priority)
{
    if (!path || !*path) return nullptr;
    SMixer& m = Mixer();
    EnsureOutput(m);
    std::shared_ptr<const SPcm> pcm = LoadFile(m, path);
    std::lock_guard<std::mutex> guard(m.lock);
    auto handle = std::make_unique<CStreamBackSound>();
    handle->serial = m.nextSerial++;
    CStreamBackSound* key = handle.get();
    SChannel ch;
    CopyPath(ch.state.szPath, path);
    ch.state.nVolume = ClampVolume(volume);
    ch.state.nPan = pan;
    ch.state.eMode = mode;
    ch.state.nFlag = static_cast<int>(priority);
    StartChannel(ch, std::move(pcm));
    m.backs.emplace(key, std::make_pair(std::move(handle), std::move(ch)));
    return key;
}

HRESULT Sorrel_STREAMBKSND_Stop(CStreamBackSound* sound, int)
{
    SMixer& m = Mixer();
    std::lock_guard<std::mutex> guard(m.lock);
    return m.backs.erase(sound) ? S_OK : E_INVALIDARG;
}

HRESULT Sorrel_STREAMBKSND_FadeOut(CStreamBackSound* sound, int fade)
{
    return Sorrel_STREAMBKSND_Stop(sound, fade);
}

BOOL Sorrel_STREAMBKSND_IsPlaying(CStreamBackSound* sound)
{
    SMixer& m = Mixer();
    std::lock_guard<std::mutex> guard(m.lock);
    auto it = m.backs.find(sound);
    return it != m.backs.end() && IsPlaying(it->second.second) ? TRUE : FALSE;
}

HRESULT Sorrel_STREAMBKSND_SetVolume(CStreamBackSound* sound, int volume)
{
    SMixer& m = Mixer();
    std::lock_guard<std::mutex> guard(m.lock);
    auto it = m.backs.find(sound);
    if (it == m.backs.end()) return E_INVALIDARG;
    it->second.second.state.nVolume = ClampVolume(volume);
    return S_OK;
}

HRESULT Sorrel_LWave_Play(const char* path, int loop)
{
    if (!path || !*path) return E_INVALIDARG;
    SMixer& m = Mixer();
    EnsureOutput(m);
    std::shared_ptr<const SPcm> pcm = LoadFile(m, path);
    std::lock_guard<std::mutex> guard(m.lock);
    SChannel ch;
    CopyPath(ch.state.szPath, path);
    ch.state.nVolume = m.wave ? m.wave->state.nVolume : 100;
    ch.state.eMode = loop ? SORREL_PLAYMODE_LOOP : SORREL_PLAYMODE_ONCE;
    StartChannel(ch, std::move(pcm));
    m.wave = std::move(ch);
    return S_OK;
}

HRESULT Sorrel_LWave_Stop()
{
    SMixer& m = Mixer();
    std::lock_guard<std::mutex> guard(m.lock);
    if (!m.wave) return S_FALSE;
    const bool playing = IsPlaying(*m.wave);
    m.wave->pcm.reset();
    m.wave->state.eMode = SORREL_PLAYMODE_ONCE;
    m.wave->state.dwLengthMs = 0;
    return playing ? S_OK : S_FALSE;
}

BOOL Sorrel_LWave_IsPlaying()
{
    SMixer& m = Mixer();
    std::lock_guard<std::mutex> guard(m.lock);
    return m.wave && m.wave->pcm && IsPlaying(*m.wave) ? TRUE : FALSE;
}

HRESULT Sorrel_LWave_SetVolume(int volume, int value)
{
    SMixer& m = Mixer();
    std::lock_guard<std::mutex> guard(m.lock);
    if (!m.wave) m.wave.emplace();
    m.wave->state.nVolume = ClampVolume(volume);
    m.wave->state.nFlag = value;
    return S_OK;
}

namespace sorrel
{
void StopAllSounds()
{
    SMixer& m = Mixer();
    std::lock_guard<std::mutex> guard(m.lock);
    m.streams.clear();
    m.backs.clear();
    if (m.wave)
    {
        m.wave->pcm.reset();
        m.wave->state.eMode = SORREL_PLAYMODE_ONCE;
        m.wave->state.dwLengthMs = 0;
    }
}

bool GetStreamSoundState(DWORD soundID, SSoundState& out)
{
    SMixer& m = Mixer();
    std::lock_guard<std::mutex> guard(m.lock);
    auto it = m.streams.find(soundID);
    return it != m.streams.end() && Snapshot(it->second, out);
}

bool GetBackSoundState(const CStreamBackSound* sound, SSoundState& out)
{
    SMixer& m = Mixer();
    std::lock_guard<std::mutex> guard(m.lock);
    auto it = m.backs.find(sound);
    return it != m.backs.end() && Snapshot(it->second.second, out);
}

bool GetWaveState(SSoundState& out)
{
    SMixer& m = Mixer();
    std::lock_guard<std::mutex> guard(m.lock);
    return m.wave && Snapshot(*m.wave, out);
}

int GetBackSoundCount()
{
    SMixer& m = Mixer();
    std::lock_guard<std::mutex> guard(m.lock);
    return static_cast<int>(m.backs.size());
}

bool IsAudioOutputOpen()
{
    return Mixer().device != 0;
}
}  // namespace sorrel
