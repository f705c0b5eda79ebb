#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"
#include "map/MapQuestPrototype.h"

namespace wsp {

// One quest issued to the player: its ident and state, both always saved. The link to its
// prototype is set at run time by the quests controller; a record whose prototype is gone stays
// unbound and is still saved. The organizer's video-advert row is such a record too, marked by
// its constructor and never added to the profile.
class UserQuestData : public SerializableData {
public:
    explicit UserQuestData(bool isFakeForVideoAd = false);

    std::string_view fullClassName() const override { return "wsp::UserQuestData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_ident() const { return _ident; }
    void m_ident(ModelAccessLevel::Key, std::optional<std::string> ident) { _ident = std::move(ident); }
    const std::optional<std::string>& m_state() const { return _state; }
    void m_state(ModelAccessLevel::Key, std::optional<std::string> state) { _state = std::move(state); }
    const std::shared_ptr<MapQuestPrototype>& m_proto() const { return _proto; }
    void m_proto(ModelAccessLevel::Key, std::shared_ptr<MapQuestPrototype> proto) { _proto = std::move(proto); }
    bool isFakeForVideoAd() const { return _isFakeForVideoAd; }

private:
    std::optional<std::string> _ident;
    std::optional<std::string> _state;
    std::shared_ptr<MapQuestPrototype> _proto;
    bool _isFakeForVideoAd = false;
};

} // namespace wsp
