// A started game on a scripted platform, and helpers that find books on the board.
#pragma once

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/catalogue.h"
#include "scripted_platform.h"

namespace testing_support {

class BoardTest : public ::testing::Test {
protected:
    ScriptedPlatform platform;
    std::optional<game::Form17> board{std::in_place, platform};
    game::Form17& form = *board;

    // A new board and platform, as at program start, for tests that loop over cases.
    void fresh() {
        platform = ScriptedPlatform();
        board.emplace(platform);
    }

    // Starts a new game with stage 1 dealt in canonical order: book k on tile k - 1.
    void startInOrder() {
        fresh();
        platform.queuePositions({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10);
        form.Form_Load();
    }

    // Sets up the stage the counter names next, dealt in canonical order. Earlier
    // positions left in Order may clash, so the draws are found by trying.
    void nextStageInOrder() {
        const int stage = form.Order[0] >= 1 && form.Order[0] <= 7 ? form.Order[0] : 1;
        const int n = game::BookCatalogue::stageSize(stage);
        for (int i = 1; i <= n; ++i)
            form.Order[i] = static_cast<std::int16_t>(i);
        std::vector<int> identity;
        for (int i = 1; i <= n; ++i)
            identity.push_back(i);
        platform.queuePositions(identity, n);
        form.Command1_Click();
    }

    // Goes straight to stage d, dealt in canonical order.
    void goToStage(int d) {
        startInOrder();
        while (form.Order[0] - 1 != d)
            nextStageInOrder();
    }

    std::string book(int k) const {
        return std::string(game::BookCatalogue::name(form.Order[0] - 1, k));
    }

    // Index of the name tile showing a name, or -1.
    int tileShowing(const std::string& name) const {
        for (int i = 0; i < 10; ++i) {
            if (form.Label1[i].Caption == name && game::Form17::holdsName(form.Label1[i])) return i;
        }
        return -1;
    }

    // Pointer over a name tile, then a digit key naming the slot (slot 9 is key 0).
    void keyPlace(int tile, int slot) {
        form.Label1_MouseMove(static_cast<std::int16_t>(tile));
        form.Form_KeyUp(static_cast<std::int16_t>(slot == 9 ? 48 : 49 + slot), 0);
    }

    // Puts book k + 1 into slot k for every slot but those in `wrongPairs`, which swap.
    void fillStage(const std::vector<std::pair<int, int>>& swaps = {}) {
        const int n = form.stageSize();
        std::vector<int> bookForSlot(static_cast<std::size_t>(n));
        std::iota(bookForSlot.begin(), bookForSlot.end(), 1);
        for (const auto& [a, b] : swaps)
            std::swap(bookForSlot[a], bookForSlot[b]);
        for (int s = 0; s < n; ++s)
            keyPlace(tileShowing(book(bookForSlot[s])), s);
    }
};

}  // namespace testing_support
