#include "win32/sound_devices.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace
{
class SoundDevicesTest : public ::testing::Test
{
protected:
    void SetUp() override { plat::SetSoundDeviceRootForTest(m_dir.Path().c_str()); }
    void TearDown() override { plat::SetSoundDeviceRootForTest(nullptr); }
    kvtest::TempDir m_dir;
};
}  // namespace

TEST_F(SoundDevicesTest, NoAlsaCountsNothing)
{
    EXPECT_EQ(waveOutGetNumDevs(), 0u);
    EXPECT_EQ(midiOutGetNumDevs(), 0u);
}

TEST_F(SoundDevicesTest, WaveCountsPlaybackDevicesOnly)
{
    m_dir.WriteFile("proc/asound/pcm",
                    "00-00: ALC892 Analog : ALC892 Analog : playback 1 : capture 1\n"
                    "00-02: ALC892 Alt Analog : ALC892 Alt Analog : capture 1\n"
                    "01-03: HDMI 0 : HDMI 0 : playback 1\n");
    EXPECT_EQ(waveOutGetNumDevs(), 2u);
}

TEST_F(SoundDevicesTest, MidiCountsWritablePortsOutsideTheSystemClientElseRawDevices)
{
    m_dir.WriteFile("dev/snd/midiC1D0", "");
    m_dir.WriteFile("dev/snd/midiC1D1", "");
    m_dir.WriteFile("dev/snd/midiC1", "");
    m_dir.WriteFile("dev/snd/pcmC0D0p", "");
    EXPECT_EQ(midiOutGetNumDevs(), 2u);  // no sequencer: the raw devices
    m_dir.WriteFile("proc/asound/seq/clients",
                    "Client info\n  cur  clients : 2\n\n"
                    "Client   0 : \"System\" [Kernel]\n"
                    "  Port   0 : \"Timer\" (Rwe-)\n"
                    "  Port   1 : \"Announce\" (R-e-)\n");
    EXPECT_EQ(midiOutGetNumDevs(), 2u);  // only the system client: the raw devices again
    m_dir.WriteFile("proc/asound/seq/clients",
                    "Client   0 : \"System\" [Kernel]\n"
                    "  Port   0 : \"Timer\" (RWe-)\n"
                    "Client  14 : \"Midi Through\" [Kernel]\n"
                    "  Port   0 : \"Midi Through Port-0\" (RWe-)\n"
                    "Client 128 : \"Keyboard\" [User]\n"
                    "  Port   0 : \"In\" (R-e-)\n"
                    "  Port   1 : \"Synth\" (-We-)\n");
    EXPECT_EQ(midiOutGetNumDevs(), 2u);
}
