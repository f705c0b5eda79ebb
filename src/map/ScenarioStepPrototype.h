/*
 * Holds the data of one scenario step together with the defaults that stand until other values are
 * set. The class has no setters: its members are exposed for serialization through the table that
 * serializableFields hands out, and other code reads them through the accessors. Text members are
 * optional, which keeps an unset text apart from an empty one.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"
#include "map/MapCharacterStatePrototype.h"

namespace wsp {

// One scenario step. Every step has every field and each type reads only some of them; "data" is
// kept as text whatever the file gave, so a zoom of 80 reads "80".
class ScenarioStepPrototype : public SerializableData {
public:
    // The starting value of the duration graphic; this class keeps it as plain text and does not
    // parse it.
    static constexpr char DEFAULT_DURATION_GRAPHIC[] = "3|-51|294|50";

    std::string_view fullClassName() const override { return "wsp::ScenarioStepPrototype"; }
    // Forwards to the static table, so the same table can be reached with or without an instance.
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_type() const { return _type; }
    const std::optional<std::string>& m_data() const { return _data; }
    const std::optional<std::string>& m_animCast() const { return _animCast; }
    const std::optional<std::string>& m_animAfterCast() const { return _animAfterCast; }
    bool m_choseVariants() const { return _choseVariants; }
    const std::optional<std::string>& m_map() const { return _map; }
    double m_duration() const { return _duration; }
    const std::optional<std::string>& m_durationGraphic() const { return _durationGraphic; }
    double m_delay() const { return _delay; }
    bool m_moveCameraWithFairy() const { return _moveCameraWithFairy; }
    bool m_skippable() const { return _skippable; }
    bool m_waitForEnd() const { return _waitForEnd; }
    // Whoever copies this pointer shares the state object with the step and keeps it alive after
    // the step is gone.
    const std::shared_ptr<MapCharacterStatePrototype>& m_character() const { return _character; }

private:
    std::optional<std::string> _type;
    std::optional<std::string> _data;
    // Starts as a present but empty string, whereas animAfterCast starts unset, so a has_value
    // check treats the two differently.
    std::optional<std::string> _animCast = std::string();
    std::optional<std::string> _animAfterCast;
    bool _choseVariants = false;
    std::optional<std::string> _map;
    double _duration = 0;
    std::optional<std::string> _durationGraphic = std::string(DEFAULT_DURATION_GRAPHIC);
    double _delay = 0;
    // This flag and waitForEnd start as true, the other two as false.
    bool _moveCameraWithFairy = true;
    bool _skippable = false;
    bool _waitForEnd = true;
    // Each new step makes a state object of its own, so the pointer starts non-null and two new
    // steps do not share one.
    std::shared_ptr<MapCharacterStatePrototype> _character = std::make_shared<MapCharacterStatePrototype>();
};

} // namespace wsp
