#pragma once

#include <memory>
#include <string_view>

#include "data/StartBoosterPrototype.h"
#include "data/TypedQuantityData.h"

namespace wsp {

// One start booster of the profile: its ident is the type, its count the value. Whether it is
// unlocked, switched on for the next level or shown as chosen is decided again every run, so
// those flags and the prototype are not saved.
class StartUserBoosterData : public TypedQuantityData {
public:
    static constexpr char BUYED[] = "buyed";

    StartUserBoosterData() = default;

    std::string_view fullClassName() const override { return "wsp::StartUserBoosterData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    // Adds delta to the count, then announces "startBoosterChange" with the new and old counts.
    void increase(ModelAccessLevel::Key key, double delta) override;
    // Uses one.
    void reduceValue(ModelAccessLevel::Key key) { increase(key, -1); }

    // Toggles the choice for the next level and announces "change".
    void changeActivate();
    // Chosen after it was bought in its window; announces "buyed".
    void forceActivate();
    void deactivate() { _isActivated = false; }
    void deselect() { _isSelected = false; }

    bool isActivated() const { return _isActivated; }
    bool isSelected() const { return _isSelected; }
    bool isUnlocked() const { return _isUnlocked; }
    void setIsUnlocked(bool value) { _isUnlocked = value; }
    const std::shared_ptr<StartBoosterPrototype>& startBoosterPrototype() const { return _startBoosterPrototype; }
    void setStartBoosterPrototype(std::shared_ptr<StartBoosterPrototype> prototype) {
        _startBoosterPrototype = std::move(prototype);
    }

private:
    friend class StartUserBoosterCollectionData;
    std::shared_ptr<StartBoosterPrototype> _startBoosterPrototype;
    bool _isUnlocked = false;
    bool _isActivated = false;
    bool _isSelected = false;
};

} // namespace wsp
