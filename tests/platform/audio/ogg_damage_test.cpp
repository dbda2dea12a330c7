// Damaged Ogg Vorbis clips, cut and bit-flipped from the test tone: each decodes to what it can or
// to an empty clip, with at most one log line, and the decoder keeps nothing (the address
// sanitizer's leak check watches this build).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

namespace {
std::vector<uint8_t> Tone() {
    std::ifstream in(std::string(SORTIE_AUDIO_TEST_DATA) + "/tone_440_left.ogg", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Damage {
    const char* name;
    int seed;     // bits flipped at random places past the first page's capture pattern
    size_t keep;  // bytes kept (0: all)
    int flips;
};

class DamagedOgg : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedOgg, DecodesWhatItCanWithAtMostOneLine) {
    std::vector<uint8_t> bytes = Tone();
    ASSERT_GT(bytes.size(), 1000u);
    const Damage& d = GetParam();
    if (d.keep > 0) bytes.resize(d.keep);
    std::mt19937 rng(static_cast<unsigned>(d.seed));
    for (int i = 0; i < d.flips; ++i) {
        const size_t at = 4 + rng() % (bytes.size() - 4);
        bytes[at] ^= static_cast<uint8_t>(1u << (rng() % 8));
    }
    LogCapture log;
    auto clip = AudioClip::FromBytes("damaged", bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_LE(log.Lines().size(), 1u);
    EXPECT_EQ(clip->Empty(), log.Contains("AudioClip 'damaged'"));
    EXPECT_LE(clip->Length(), 0.5);
}

std::vector<Damage> Damages() {
    std::vector<Damage> out = {
        {"CutInTheHeaders", 0, 60, 0}, {"CutInTheSetupHeader", 0, 1500, 0}, {"CutInTheAudio", 0, 3500, 0}};
    static const char* const kFlipNames[] = {"Flip1",  "Flip2",  "Flip3",  "Flip4",  "Flip5",
                                             "Flip6",  "Flip7",  "Flip8",  "Flip9",  "Flip10",
                                             "Flip11", "Flip12", "Flip13", "Flip14", "Flip15"};
    for (int seed = 1; seed <= 15; ++seed) out.push_back({kFlipNames[seed - 1], seed, 0, 8});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedOgg, ::testing::ValuesIn(Damages()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
