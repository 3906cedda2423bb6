// The 66 books in canonical order, cut into the seven stages the game plays.
#pragma once

#include <array>
#include <string_view>

namespace game {

class BookCatalogue {
public:
    static constexpr int bookCount = 66;
    static constexpr int stageCount = 7;
    static constexpr int fullStageSize = 10;

    // 10 for stages 1 to 6, 6 for stage 7.
    static constexpr int stageSize(int stage) {
        return stage == stageCount ? bookCount - fullStageSize * (stageCount - 1) : fullStageSize;
    }

    // How many books the stages before this one hold.
    static constexpr int booksBefore(int stage) { return fullStageSize * (stage - 1); }

    // Book number (1 to 66) of the k-th book of the stage.
    static constexpr int bookNumber(int stage, int k) { return booksBefore(stage) + k; }

    // Name of book 1 to 66.
    static std::string_view name(int book) { return names_.at(static_cast<std::size_t>(book - 1)); }

    // Name of the k-th book of the stage, k from 1 to the stage size.
    static std::string_view name(int stage, int k) { return name(bookNumber(stage, k)); }

private:
    static const std::array<std::string_view, bookCount> names_;
};

}  // namespace game
