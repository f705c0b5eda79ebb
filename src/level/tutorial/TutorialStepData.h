#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/SerializableData.h"
#include "level/tutorial/TutorialConditionData.h"
#include "level/tutorial/TutorialTriggerData.h"
#include "platform/geom/Point.h"

namespace wsp {

// One tutorial step as the tutorial file writes it: when it may start (conditions, start
// triggers), what the overlay shows (text, highlighted control or cells, arrow, hand and the one
// allowed swap) and what ends it (finish triggers). The two hand points are not in the file: the
// overlay fills them each time the step opens.
class TutorialStepData : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::TutorialStepData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& id() const { return _id; }
    const std::optional<std::string>& name() const { return _name; }
    std::uint32_t getFlags() const { return _flags; }
    const std::optional<std::string>& getComponentName() const { return _componentName; }
    void setComponentName(std::optional<std::string> name) { _componentName = std::move(name); }
    const std::optional<std::string>& controlName() const { return _controlName; }
    const std::optional<std::string>& text() const { return _text; }
    void setText(std::optional<std::string> text) { _text = std::move(text); }
    std::int32_t textShiftX() const { return _textShiftX; }
    std::int32_t textShiftY() const { return _textShiftY; }
    void setTextShiftX(std::int32_t v) { _textShiftX = v; }
    void setTextShiftY(std::int32_t v) { _textShiftY = v; }
    std::int32_t arrowShiftX() const { return _arrowShiftX; }
    std::int32_t arrowShiftY() const { return _arrowShiftY; }
    // The cell mask: character i is "1" when board cell i belongs to the highlight.
    const std::optional<std::string>& illuminationIndexes() const { return _illuminationArea; }
    std::int32_t getRotationArrow() const { return _rotationArrow; }
    std::int32_t startIndexHand() const { return _startIndexHand; }
    std::int32_t finishIndexHand() const { return _finishIndexHand; }
    // The hand shows a swap, and the board takes only that one while the step is open.
    bool showsSwap() const { return _startIndexHand != -1 && _finishIndexHand != -1; }
    const std::vector<std::shared_ptr<TutorialConditionData>>& conditions() const { return _conditions; }
    const std::vector<std::shared_ptr<TutorialTriggerData>>& triggers() const { return _triggers; }

    std::optional<Point> absoluteHand1Point;
    std::optional<Point> absoluteHand2Point;

private:
    std::optional<std::string> _id;
    std::optional<std::string> _name;
    std::uint32_t _flags = 0;
    std::optional<std::string> _componentName;
    std::optional<std::string> _controlName;
    std::optional<std::string> _text;
    std::int32_t _textShiftX = 0;
    std::int32_t _textShiftY = 0;
    std::int32_t _arrowShiftX = 0;
    std::int32_t _arrowShiftY = 0;
    std::optional<std::string> _illuminationArea;
    std::int32_t _rotationArrow = 0;
    std::int32_t _startIndexHand = -1;
    std::int32_t _finishIndexHand = -1;
    std::vector<std::shared_ptr<TutorialConditionData>> _conditions;
    std::vector<std::shared_ptr<TutorialTriggerData>> _triggers;
};

} // namespace wsp
