#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "core/model/SerializableData.h"
#include "services/segmentation/SegmentsCollectionData.h"

namespace wsp {

struct SegmentationContext;

// The main configuration's "segmentation" section: nine categories, each made with its result
// class, which choose in this fixed order: levels, events, wheel, videoad, turns, boosters,
// startBoosters, bank, eventStageRewards. The root model reads it by field name, so a key that
// names no category is logged and skipped, and a category whose reading throws is logged and
// keeps the segments read before the failing one.
class SegmentationData : public SerializableData {
public:
    static constexpr std::size_t CATEGORY_COUNT = 9;

    SegmentationData();

    std::string_view fullClassName() const override { return "wsp::SegmentationData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    // Chooses in all nine categories, in their order.
    void init(SegmentationContext& context);

    SegmentsCollectionData& levels() const { return *_levels; }
    SegmentsCollectionData& events() const { return *_events; }
    SegmentsCollectionData& wheel() const { return *_wheel; }
    SegmentsCollectionData& videoad() const { return *_videoad; }
    SegmentsCollectionData& turns() const { return *_turns; }
    SegmentsCollectionData& boosters() const { return *_boosters; }
    SegmentsCollectionData& startBoosters() const { return *_startBoosters; }
    SegmentsCollectionData& bank() const { return *_bank; }
    SegmentsCollectionData& eventStageRewards() const { return *_eventStageRewards; }

    // The categories in their order of choosing.
    std::array<SegmentsCollectionData*, CATEGORY_COUNT> categories() const;

private:
    std::shared_ptr<SegmentsCollectionData> _levels;
    std::shared_ptr<SegmentsCollectionData> _events;
    std::shared_ptr<SegmentsCollectionData> _wheel;
    std::shared_ptr<SegmentsCollectionData> _videoad;
    std::shared_ptr<SegmentsCollectionData> _turns;
    std::shared_ptr<SegmentsCollectionData> _boosters;
    std::shared_ptr<SegmentsCollectionData> _startBoosters;
    std::shared_ptr<SegmentsCollectionData> _bank;
    std::shared_ptr<SegmentsCollectionData> _eventStageRewards;
};

} // namespace wsp
