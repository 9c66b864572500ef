#pragma once

#include <cstdint>

// A small, fast generator for playouts (xoshiro-like quality is not needed;
// splitmix64 passes the usual tests and is one multiply-add chain).
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, bound) for bound > 0.
    int32_t below(int32_t bound) {
        return static_cast<int32_t>((next() >> 32) * static_cast<uint64_t>(bound) >> 32);
    }

private:
    uint64_t state_;
};
