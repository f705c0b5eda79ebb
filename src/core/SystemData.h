#pragma once

#include <memory>
#include <string>

#include "core/GuiData.h"
#include "core/SplitData.h"
#include "core/environment/EnvironmentData.h"
#include "core/model/SerializableData.h"

namespace wsp {

class ModelRegistry;

// The root model: the main configuration's environment, rating, game, GUI, balance, bank and
// segmentation settings, the saved profile, the tutorial and the player's split group, reached
// by every controller through the chain. One per run, made by the system controller.
//
// Every section's model comes from the model registry, so the game's subclasses stand in under
// the platform's keys; their types live in higher layers, so the root model holds them as models
// and callers cast to what they registered. A key the registry lacks stops start-up at once.
class SystemData : public SerializableData {
public:
    explicit SystemData(const ModelRegistry* registry, EnvironmentSettings settings = {});

    std::string_view fullClassName() const override { return "wsp::SystemData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    // Chooses the player's group from the last digit of the user id and fills `split`.
    void processSplit(ModelAccessLevel::Key, const Value& splitConfig, const std::string& userId);

    EnvironmentData& environment() const { return *_environment; }
    SerializableData& rating() const { return *_rating; }
    SerializableData& game() const { return *_game; }
    GuiData& gui() const { return *_gui; }
    SerializableData& god() const { return *_god; }
    SerializableData& balance() const { return *_balance; }
    SerializableData& tutorial() const { return *_tutorial; }
    SplitData& split() const { return *_split; }
    SerializableData& bankData() const { return *_bankData; }
    SerializableData& segmentation() const { return *_segmentation; }

    // The user-id digit a group is chosen by: the id's last character, 0 unless it is a digit.
    static int splitDigit(const std::string& userId);

private:
    std::shared_ptr<EnvironmentData> _environment;
    std::shared_ptr<SerializableData> _rating;
    std::shared_ptr<SerializableData> _game;
    std::shared_ptr<GuiData> _gui = std::make_shared<GuiData>();
    std::shared_ptr<SerializableData> _god;
    std::shared_ptr<SerializableData> _balance;
    std::shared_ptr<SerializableData> _tutorial;
    std::shared_ptr<SplitData> _split;
    std::shared_ptr<SerializableData> _bankData;
    std::shared_ptr<SerializableData> _segmentation;
};

} // namespace wsp
