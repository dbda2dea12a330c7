// CryptoRandom: system bytes, replaceable source, and failure that never passes for success.
#include "platform/math/crypto_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Checks that CryptoRandom::Bytes fills a whole buffer from the system, that tests can swap in
// their own source, and that a failed fill is reported with the buffer zeroed. The source is
// global state, so TearDown installs an empty one after each test, which brings the system source
// back even when an ASSERT ended the test early.
class CryptoRandomTest : public ::testing::Test {
protected:
    void TearDown() override { CryptoRandom::SetSourceForTests({}); }
};

TEST_F(CryptoRandomTest, SystemBytesFillTheBuffer) {
    std::vector<uint8_t> a(64, 0), b(64, 0);
    ASSERT_TRUE(CryptoRandom::Bytes(a.data(), a.size()));
    ASSERT_TRUE(CryptoRandom::Bytes(b.data(), b.size()));
    // Two 64-byte fills match by chance once in 2^512, so equal buffers mean the bytes are not
    // random.
    EXPECT_NE(a, b);
    EXPECT_FALSE(std::all_of(a.begin(), a.end(), [](uint8_t v) { return v == 0; }));

    std::vector<uint8_t> large(1 << 20, 0);  // beyond a single small read
    ASSERT_TRUE(CryptoRandom::Bytes(large.data(), large.size()));
    // Looks at the end of the 1 MiB buffer, which would still be zero if filling stopped after a
    // first partial read.
    EXPECT_NE(std::count(large.end() - 64, large.end(), 0), 64) << "the tail is filled too";

    // A null buffer is accepted for a count of 0 and refused for any other count.
    EXPECT_TRUE(CryptoRandom::Bytes(nullptr, 0));
    EXPECT_FALSE(CryptoRandom::Bytes(nullptr, 16));
}

TEST_F(CryptoRandomTest, TestSourceReplacesAndRestores) {
    CryptoRandom::SetSourceForTests([](uint8_t* out, size_t count) {
        for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(i + 1);
        return true;
    });
    uint8_t bytes[4] = {};
    ASSERT_TRUE(CryptoRandom::Bytes(bytes, sizeof bytes));
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{1, 2, 3, 4}));

    CryptoRandom::SetSourceForTests({});
    uint8_t system[32] = {};
    ASSERT_TRUE(CryptoRandom::Bytes(system, sizeof system));
    EXPECT_NE(std::vector<uint8_t>(system, system + 4), (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST_F(CryptoRandomTest, FailingSourceReportsFailureWithAZeroedBuffer) {
    CryptoRandom::SetSourceForTests([](uint8_t* out, size_t count) {
        std::memset(out, 0x5A, count / 2);  // half written, then the system gives up
        return false;
    });
    // Starts as 0xAA so that zeros can only come from Bytes. The source overwrites the first 8
    // bytes with 0x5A and leaves the other 8, and both halves must end up 0.
    std::vector<uint8_t> bytes(16, 0xAA);
    EXPECT_FALSE(CryptoRandom::Bytes(bytes.data(), bytes.size()));
    EXPECT_EQ(bytes, std::vector<uint8_t>(16, 0));
}

}  // namespace
