#pragma once

#include "dungeon/MissonObj.h"
#include "platform/Text.h"

#include <functional>
#include <string>

namespace zt {

// The six kinds of daily mission, each testing one of the profile's counters of the day. The thresholds are
// strict: a chain mission of 10 needs a chain of 11.
class ChainMission : public MissonObj {
public:
    int conditionsNum = 0;
    void CheckComplete() override;
};

class ComboMission : public MissonObj {
public:
    int conditionsNum = 0;
    void CheckComplete() override;
};

class FloorMission : public MissonObj {
public:
    int conditionsNum = 0;
    void CheckComplete() override;
};

class ClearMission : public MissonObj {
public:
    void CheckComplete() override;
};

class PlayMission : public MissonObj {
public:
    void CheckComplete() override;
};

class UpdateMission : public MissonObj {
public:
    void CheckComplete() override;
};

// A row's line about the day so far ("今日の最長: 7チェイン"), read when the screen opens, after the daily
// check.
class MissionProgress : public Component {
public:
    Ref<Text> text;
    std::function<std::string(const GameData&)> describe;

    void Start() override;
};

} // namespace zt
