#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/model/ICollectionData.h"
#include "core/model/SerializableData.h"
#include "services/segmentation/SegmentData.h"

namespace wsp {

struct SegmentationContext;

// One category of segmentation: its segments in file order, all made with the category's result
// class, and the one init() chose. Reading appends segment by segment, so a segment that fails
// to read leaves those before it in place; the throw ends the category's reading and the root
// model's record reading logs it.
class SegmentsCollectionData : public SerializableData, public ICollectionData {
public:
    explicit SegmentsCollectionData(SegmentData::ResultFactory makeResult);

    std::string_view fullClassName() const override { return "wsp::SegmentsCollectionData"; }
    void readExternal(const Value& source) override;
    void updateExternal(const Value& source) override { readExternal(source); }
    Value& writeExternal(Value& target) const override;

    std::uint32_t length() const override { return static_cast<std::uint32_t>(_segments.size()); }
    std::shared_ptr<IBaseData> at(std::uint32_t index) const override;

    // Takes the first segment whose check holds and loads its result; later ones are not tested.
    void init(SegmentationContext& context);
    const std::shared_ptr<SegmentData>& currentSegment() const { return _currentSegment; }
    // The chosen segment's result, none when no segment holds.
    IResultData* currentResult() const { return _currentSegment ? _currentSegment->result() : nullptr; }

private:
    SegmentData::ResultFactory _makeResult;
    std::vector<std::shared_ptr<SegmentData>> _segments;
    std::shared_ptr<SegmentData> _currentSegment;
};

} // namespace wsp
