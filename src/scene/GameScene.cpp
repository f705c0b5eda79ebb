#include "scene/GameScene.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "board/BitwiseMasks.h"

namespace wsp {

namespace {

using M = BitwiseMasks;

int32_t intField(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<int32_t>() : 0;
}

uint32_t wordAt(const nlohmann::json& list, std::size_t index) {
    if (!list.is_array() || index >= list.size() || !list[index].is_number()) return 0;
    return list[index].get<uint32_t>();
}

bool runeAt(const nlohmann::json& runes, std::size_t index) {
    return runes.is_array() && index < runes.size() && runes[index].is_string() && !runes[index].get<std::string>().empty();
}

const nlohmann::json& member(const nlohmann::json& level, const char* key) {
    static const nlohmann::json none;
    const auto found = level.find(key);
    return found == level.end() ? none : *found;
}

// A generator key: the hexadecimal special type, optionally followed by "_counter".
int32_t hexKey(const std::string& key) {
    const std::string digits = key.substr(0, key.find('_'));
    if (digits.empty()) return -1;
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 16);
    return end != nullptr && *end == '\0' ? static_cast<int32_t>(value) : -1;
}

} // namespace

std::string GameScene::goalIdent(int32_t type, int32_t subType) {
    std::string ident = "_target_" + std::to_string(type);
    if (subType > 0) ident += "_" + std::to_string(subType);
    return ident;
}

std::vector<GameScene::Goal> GameScene::buildGoals(const nlohmann::json& level) {
    const nlohmann::json& cells = member(level, "cells");
    const nlohmann::json& chips = member(level, "chips");
    const nlohmann::json& runes = member(level, "runes");
    const std::size_t area =
        static_cast<std::size_t>(std::max(0, intField(level, "width")) * std::max(0, intField(level, "height")));
    int32_t runeCells = 0, chocolate = 0, water = 0, open = 0;
    for (std::size_t i = 0; i < area; ++i) {
        const uint32_t cell = wordAt(cells, i);
        const uint32_t chip = wordAt(chips, i);
        const uint32_t type = M::getCellType(cell);
        if (runeAt(runes, i)) ++runeCells;
        if (type == 4) ++chocolate;
        if (M::getCellHasWater(cell)) ++water;
        if (!M::getCellHasFluff(cell) && type != 0 && type != 5 && M::getChipSpecialType(chip) != 21) ++open;
    }
    std::vector<Goal> goals;
    const nlohmann::json& list = member(level, "goals");
    if (!list.is_array()) return goals;
    for (const auto& entry : list) {
        if (!entry.is_object()) continue;
        Goal goal;
        goal.ident = goalIdent(intField(entry, "type"), intField(entry, "val2"));
        goal.need = intField(entry, "val1");
        if (goal.ident == "_target_5") {
            goal.need = runeCells;
        } else if (goal.ident == "_target_7") {
            goal.need = chocolate;
        } else if (goal.ident == "_target_13") {
            goal.startProgress = goal.startedCount = water;
        } else if (goal.ident == "_target_21") {
            goal.need = goal.startedCount = open;
        }
        goals.push_back(std::move(goal));
    }
    return goals;
}

std::vector<std::string> GameScene::buildFieldEntities(const nlohmann::json& level) {
    std::vector<std::string> keys;
    const auto add = [&keys](std::string_view key) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.emplace_back(key);
    };
    const nlohmann::json& cells = member(level, "cells");
    const nlohmann::json& chips = member(level, "chips");
    const nlohmann::json& runes = member(level, "runes");
    const nlohmann::json& platforms = member(level, "movingPlatforms");
    const std::size_t count = chips.is_array() ? chips.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t cell = wordAt(cells, i);
        const uint32_t chip = wordAt(chips, i);
        if (runeAt(runes, i)) add("runes");
        if (platforms.is_array() && i < platforms.size()) add("moving");
        if (M::getChipColor(chip) == 7) add("mega_flitterwing");
        switch (M::getCellType(cell)) {
        case 1:
            if (M::getCellGlassCounter(cell) > 0) add("glass");
            break;
        case 2: add(M::getCellAdditionalData(cell) != 0 ? "book_obstacle" : "wall"); break;
        case 3: add("grass"); break;
        case 4: add("chocolate"); break;
        case 5: add("chocolate_generator"); break;
        default: break;
        }
        if (M::getCellHasWater(cell)) add("water");
        if (M::getCellHasFluff(cell)) add("fluff_obstacle");
        if (M::getChipBlockCounter(chip) > 0) add("rope");
        if (((chip >> 20) & 1u) != 0) add("goal");
        static constexpr const char* bySpecial[] = {"diamond_obstacle", "slab_obstacle", "buket",      "container",
                                                    "fat_frog",         "light_frog",    "cultivation", "bomb_obstacle",
                                                    "drop_it",          "snake",         "dragon",      "candy"};
        const uint32_t special = M::getChipSpecialType(chip);
        if (special >= 19 && special <= 30) add(bySpecial[special - 19]);
    }
    const nlohmann::json& noSwaps = member(level, "noSwaps");
    if (noSwaps.is_array() && !noSwaps.empty()) add("wall_obstacle");
    const nlohmann::json& goals = member(level, "goals");
    if (goals.is_array()) {
        for (const auto& goal : goals) {
            if (goal.is_object() && goalIdent(intField(goal, "type"), intField(goal, "val2")) == "_target_21") {
                add("fluff_obstacle");
            }
        }
    }
    if (const auto& generators = member(level, "special_generators"); generators.is_object()) {
        for (const auto& [key, value] : generators.items()) {
            const int32_t type = hexKey(key);
            if (type == 24) add("light_frog");
            if (type == 23) add("heavy_frog");
            if (type == 29) add("dragon");
        }
    }
    if (const auto& generators = member(level, "box_generators"); generators.is_object()) {
        for (const auto& [key, value] : generators.items()) {
            char* end = nullptr;
            const unsigned long word = std::strtoul(key.c_str(), &end, 10);
            if (end != key.c_str() && M::getChipSpecialType(static_cast<uint32_t>(word)) == 19) add("diamond_obstacle");
        }
    }
    if (const auto& generators = member(level, "custom_generators"); generators.is_object()) {
        for (const auto& [key, value] : generators.items()) {
            if (key == "goal") {
                add("goal");
                continue;
            }
            switch (hexKey(key)) {
            case 26: add("bomb_obstacle"); break;
            case 22: add("box"); break;
            case 30: add("candy"); break;
            case 27: add("drop_it"); break;
            case 28: add("snake"); break;
            case 29: add("dragon"); break;
            default: break;
            }
        }
    }
    return keys;
}

GameScene::GoalUpdate GameScene::GoalProgress::report(const Goal& goal, int32_t type, int32_t num, int32_t target) {
    const auto [last, made] = _lastGoalsValues.try_emplace(goal.ident, goal.startedCount);
    (void)made;
    GoalUpdate update;
    if (type == 21) {
        // Cells to cover count down: the shown need stays the count at the start.
        update.target = goal.startedCount;
        update.delta = last->second - num;
    } else {
        update.target = target;
        update.delta = num - last->second;
    }
    last->second = num;
    return update;
}

} // namespace wsp
