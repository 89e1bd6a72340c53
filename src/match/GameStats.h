#pragma once

namespace zv {

enum class GameResultEnum { None = 0, Victory = 1, Defeat = 2, Draw = 3 };

// The match's result record. The results screen reads the result of the match just finished.
class GameStats {
public:
    static GameResultEnum GameResult();
    static void GameResult(GameResultEnum value);
};

} // namespace zv
