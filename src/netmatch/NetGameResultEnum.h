#pragma once

namespace zv {

// The room result "gmres" as it travels: its integer value.
enum class NetGameResultEnum { VictoryA = 1, VictoryB = 2, Draw = 3, InGame = 4 };

inline const char* ToString(NetGameResultEnum result) {
    switch (result) {
    case NetGameResultEnum::VictoryA: return "VictoryA";
    case NetGameResultEnum::VictoryB: return "VictoryB";
    case NetGameResultEnum::Draw: return "Draw";
    case NetGameResultEnum::InGame: return "InGame";
    }
    return "?";
}

} // namespace zv
