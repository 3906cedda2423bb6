// A platform whose draws are given in advance, so a test knows exactly which layout a
// set-up deals. When the script runs out it falls back to a fixed-seed generator, which
// keeps long sequences of set-ups deterministic without scripting every draw.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "game/board.h"

namespace testing_support {

class ScriptedPlatform : public game::Platform {
public:
    explicit ScriptedPlatform(std::uint32_t seed = 1) : generator_(seed) {}

    // Queue draws given as positions 1..n of an n-position shuffle.
    void queuePositions(const std::vector<int>& positions, int n) {
        for (const int p : positions)
            draws_.push_back((p - 0.5) / n);
    }
    void queueDraws(const std::vector<double>& draws) {
        draws_.insert(draws_.end(), draws.begin(), draws.end());
    }

    void reseed() override { ++reseeds; }
    double draw() override {
        ++drawsTaken;
        if (draws_.empty()) return std::uniform_real_distribution<double>(0.0, 1.0)(generator_);
        const double r = draws_.front();
        draws_.pop_front();
        return r;
    }
    void beep() override { ++beeps; }
    void closeWindow() override { ++closes; }

    bool scriptUsedUp() const { return draws_.empty(); }

    int reseeds = 0;
    int drawsTaken = 0;
    int beeps = 0;
    int closes = 0;

private:
    std::deque<double> draws_;
    std::mt19937 generator_;
};

}  // namespace testing_support
