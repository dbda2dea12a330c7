// AudioClip: decoding WAV and Ogg Vorbis, generated clips, and the refusal of bad data.
#include "platform/audio/audio_clip.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/platform/audio/audio_test_util.h"

using namespace audio_test;

namespace {
// data/tone_440_left.ogg was encoded with oggenc (vorbis-tools, quality 3) from a generated
// 16-bit WAV: 0.25 s at 44.1 kHz, a 440 Hz sine at half scale on the left, silence on the right.
std::vector<uint8_t> ReadData(const std::string& file) {
    // Binary mode keeps the bytes unchanged on platforms that translate line ends. A file that
    // cannot be opened gives an empty vector, which shows up later as an empty clip.
    std::ifstream in(std::string(SORTIE_AUDIO_TEST_DATA) + "/" + file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST(AudioClipTest, Wav16BitStereoKeepsChannelOrderAndScale) {
    // Three frames: (max, min), (half, -half), (0, quarter).
    auto bytes = WavBytes(1, 2, 22050, 16, Pcm16({32767, -32768, 16384, -16384, 0, 8192}));
    auto clip = AudioClip::FromWav("step", bytes);
    // Samples counts frames, not single values: six values in two channels make three.
    ASSERT_EQ(clip->Samples(), 3);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Name(), "step");
    const std::vector<float> expected{1.0f, -1.0f, 0.5f, -0.5f, 0.0f, 0.25f};
    // The tolerance covers the uneven 16-bit range: 32767 / 32768 is about 0.99997, while -32768
    // gives exactly -1.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(clip->Data()[i], expected[i], 1e-4f) << i;
    EXPECT_NEAR(clip->Length(), 3.0 / 22050.0, 1e-12);
}

TEST(AudioClipTest, Wav8BitAndFloatConvertToFloat) {
    // 8-bit WAV samples are unsigned with silence at 128. The top value 255 comes to 127 / 128,
    // about 0.992, hence the wider tolerance.
    auto eight = AudioClip::FromBytes("u8", WavBytes(1, 1, 8000, 8, {0, 128, 255}));
    ASSERT_EQ(eight->Samples(), 3);
    EXPECT_NEAR(eight->Data()[0], -1.0f, 1e-2f);
    EXPECT_NEAR(eight->Data()[1], 0.0f, 1e-2f);
    EXPECT_NEAR(eight->Data()[2], 1.0f, 1e-2f);

    std::vector<uint8_t> pcm(8);
    const float values[2] = {0.75f, -0.125f};
    // The floats are copied as raw bytes in the order of the host. WAV data is little-endian, so
    // this input is right only on a little-endian machine.
    std::memcpy(pcm.data(), values, sizeof(values));
    auto fl = AudioClip::FromBytes("f32", WavBytes(3, 1, 48000, 32, pcm));
    ASSERT_EQ(fl->Samples(), 2);
    EXPECT_FLOAT_EQ(fl->Data()[0], 0.75f);
    EXPECT_FLOAT_EQ(fl->Data()[1], -0.125f);
}

TEST(AudioClipTest, OggVorbisDecodesTheToneInTheLeftChannel) {
    // 0.25 s at 44.1 kHz: a 440 Hz sine on the left, silence on the right.
    auto clip = AudioClip::FromBytes("tone", ReadData("tone_440_left.ogg"));
    ASSERT_FALSE(clip->Empty());
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 44100);
    EXPECT_NEAR(clip->Length(), 0.25, 0.01);
    auto left = Channel(clip->Data(), 0);
    auto right = Channel(clip->Data(), 1);
    EXPECT_NEAR(Frequency(left, 44100), 440.0, 10.0);
    // Vorbis is lossy, so the half-scale tone is only required to exceed 0.4, and the silent
    // channel may carry a little noise up to 0.05.
    EXPECT_GT(Peak(left), 0.4f);
    EXPECT_LT(Peak(right), 0.05f);
}

TEST(AudioClipTest, FromFileNamesTheClipAfterTheFile) {
    auto clip = AudioClip::FromFile(std::string(SORTIE_AUDIO_TEST_DATA) + "/tone_440_left.ogg");
    // The folder and the extension are both left out of the name.
    EXPECT_EQ(clip->Name(), "tone_440_left");
    EXPECT_FALSE(clip->Empty());
}

TEST(AudioClipTest, BadDataGivesAnEmptyClipAndOneLogLine) {
    auto riffHeaderOnly = WavBytes(1, 1, 8000, 16, {});
    // Twenty bytes keep the RIFF signature but not the whole header, so the data looks like a WAV
    // file at first and must fail further in.
    riffHeaderOnly.resize(20);
    std::vector<uint8_t> oggGarbage{'O', 'g', 'g', 'S', 0, 2, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 1, 2, 3};
    auto badFormat = WavBytes(77, 1, 8000, 16, Pcm16({1, 2, 3}));
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        // A plain function pointer lets one table send data both to the decoder that looks at the
        // signature and to the two that expect one format. The last two rows give good data to the
        // wrong decoder.
        std::shared_ptr<const AudioClip> (*decode)(std::string, std::span<const uint8_t>);
    };
    const std::vector<Case> cases{
        {"empty", {}, &AudioClip::FromBytes},
        {"unknown signature", {'a', 'b', 'c', 'd', 'e'}, &AudioClip::FromBytes},
        {"truncated RIFF", riffHeaderOnly, &AudioClip::FromBytes},
        {"unknown WAV format", badFormat, &AudioClip::FromWav},
        {"Ogg page garbage", oggGarbage, &AudioClip::FromBytes},
        {"WAV bytes as Ogg", WavBytes(1, 1, 8000, 16, Pcm16({1, 2})), &AudioClip::FromOgg},
        {"Ogg bytes as WAV", ReadData("tone_440_left.ogg"), &AudioClip::FromWav},
    };
    for (const Case& c : cases) {
        // A new capture for each case means that the count of one line below covers this case
        // alone.
        LogCapture log;
        auto clip = c.decode(c.label, c.bytes);
        // Failure is reported by an empty clip that still has its name, never by a null pointer,
        // so callers can use the result without a check.
        ASSERT_TRUE(clip) << c.label;
        EXPECT_TRUE(clip->Empty()) << c.label;
        EXPECT_EQ(clip->Name(), c.label);
        EXPECT_EQ(log.Lines().size(), 1u) << c.label;
        EXPECT_TRUE(log.Contains(c.label)) << c.label;
    }
}

TEST(AudioClipTest, TruncatedOggKeepsTheDecodablePart) {
    auto bytes = ReadData("tone_440_left.ogg");
    // Multiplying before dividing keeps the integer result close to nine tenths. The cut takes off
    // the end of the stream and leaves the headers at its front whole.
    bytes.resize(bytes.size() * 9 / 10);
    LogCapture log;
    auto clip = AudioClip::FromOgg("cut", bytes);
    EXPECT_GT(clip->Length(), 0.05);  // the pages before the cut are kept
    EXPECT_LT(clip->Length(), 0.25);
}

TEST(AudioClipTest, CreateChecksFormatAndCleansSamples) {
    LogCapture log;
    // Three refusals with different causes: too many channels, a rate that is too low, and nine
    // values that do not divide into stereo frames. Each one adds a log line.
    EXPECT_TRUE(AudioClip::Create("three", std::vector<float>(9, 0.0f), 3, 48000)->Empty());
    EXPECT_TRUE(AudioClip::Create("slow", std::vector<float>(9, 0.0f), 1, 10)->Empty());
    EXPECT_TRUE(AudioClip::Create("odd", std::vector<float>(9, 0.0f), 2, 48000)->Empty());
    EXPECT_EQ(log.Lines().size(), 3u);

    auto clip = AudioClip::Create("nan", {0.5f, std::nanf(""), INFINITY, -0.5f}, 2, 44100);
    ASSERT_EQ(clip->Samples(), 2);
    // Values that are not finite become 0 in place. Removing them would shift the later samples
    // into the wrong channel.
    EXPECT_EQ(clip->Data(), (std::vector<float>{0.5f, 0.0f, 0.0f, -0.5f}));
}
