// CryptoRandom over getrandom(2), retried on interruption and short reads.
#include "platform/math/crypto_random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

// Requests go to an installed replacement source if there is one, and otherwise to getrandom. The
// replacement is the only shared state, and the reader and the setter both take the mutex for it.
// Failure from either route ends the same way, in a cleared buffer.
struct CryptoState {
    std::mutex mutex;
    CryptoRandom::Source testSource;
};

CryptoState& State() {
    static CryptoState* state = new CryptoState();  // outlives every static that might use it
    return *state;
}

bool SystemBytes(uint8_t* out, size_t count) {
    size_t filled = 0;
    while (filled < count) {
        const ssize_t n = getrandom(out + filled, count - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        filled += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool CryptoRandom::Bytes(uint8_t* out, size_t count) {
    if (count == 0) return true;
    if (out == nullptr) return false;
    // The source is copied under the lock but called after release, so it may itself call Bytes or
    // SetSourceForTests without deadlocking.
    Source source;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        source = State().testSource;
    }
    const bool ok = source ? source(out, count) : SystemBytes(out, count);
    if (!ok) std::memset(out, 0, count);
    return ok;
}

void CryptoRandom::SetSourceForTests(Source source) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().testSource = std::move(source);
}
