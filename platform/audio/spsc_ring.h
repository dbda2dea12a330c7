// SpscRing<T>: a fixed-capacity, lock-free queue between exactly one producer thread and one
// consumer thread. Push and Pop never allocate or block, so the consumer may be a real-time
// audio callback. The storage is allocated once by the constructor. T must be copyable.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

template <class T>
class SpscRing {
public:
    // Holds up to `capacity` items (rounded up to a power of two).
    explicit SpscRing(size_t capacity) {
        size_t size = 1;
        while (size < capacity) size <<= 1;
        mask_ = size - 1;
        items_ = std::make_unique<T[]>(size);
    }
    SpscRing(const SpscRing&) = delete;
    SpscRing& operator=(const SpscRing&) = delete;

    size_t Capacity() const { return mask_ + 1; }

    // Producer only. False when the ring is full (nothing is written).
    bool Push(const T& item) {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) > mask_) return false;
        items_[tail & mask_] = item;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer only. False when the ring is empty.
    bool Pop(T& out) {
        const size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return false;
        out = items_[head & mask_];
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    std::unique_ptr<T[]> items_;
    size_t mask_ = 0;
    alignas(64) std::atomic<size_t> head_{0};
    alignas(64) std::atomic<size_t> tail_{0};
};
