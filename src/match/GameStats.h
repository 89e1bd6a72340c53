#pragma once

namespace zv {

enum class GameResultEnum { None = 0, Victory = 1, Defeat = 2, Draw = 3 };

// The match's result record. The results screen reads the result of the match just finished.
class GameStats {
public:
    static GameResultEnum GameResult();
    static void GameResult(GameResultEnum value);
    // The average frame rate of the last match, stored when it ends.
    static float GameAvgFps();
    static void GameAvgFps(float value);
    // The last match's results still wait for their upload.
    static bool HasToUploadToBackend();
    static void HasToUploadToBackend(bool value);
};

} // namespace zv
