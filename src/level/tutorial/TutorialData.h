#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/model/ICollectionData.h"
#include "core/model/SerializableData.h"
#include "level/tutorial/TutorialStepData.h"

namespace wsp {

// The tutorial file of the stage's orientation in memory, the model "tutorial_data": the steps in
// file order. Read once at start and never saved; reading appends, so a second file would add its
// steps behind the first.
class TutorialData : public SerializableData, public ICollectionData {
public:
    std::string_view fullClassName() const override { return "wsp::TutorialData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::uint32_t length() const override { return static_cast<std::uint32_t>(_steps.size()); }
    std::shared_ptr<IBaseData> at(std::uint32_t index) const override;
    const std::vector<std::shared_ptr<TutorialStepData>>& steps() const { return _steps; }
    // The first step of that id (two steps of one id: always the first), or none.
    std::shared_ptr<TutorialStepData> getTutorialStepDataById(std::string_view id) const;

private:
    std::vector<std::shared_ptr<TutorialStepData>> _steps;
};

} // namespace wsp
