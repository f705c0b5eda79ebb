#include "services/segmentation/SegmentsCollectionData.h"

namespace wsp {

SegmentsCollectionData::SegmentsCollectionData(SegmentData::ResultFactory makeResult)
    : _makeResult(std::move(makeResult)) {}

void SegmentsCollectionData::readExternal(const Value& source) {
    _segments.clear();
    _currentSegment.reset();
    const Value& segments = source["segments"];
    _segments.reserve(segments.size());
    for (const Value& record : segments.asArray()) {
        auto segment = std::make_shared<SegmentData>(_makeResult);
        segment->readExternal(record);
        _segments.push_back(std::move(segment));
    }
}

Value& SegmentsCollectionData::writeExternal(Value& target) const {
    Value& list = target.set("segments", Value::array());
    for (const auto& segment : _segments) {
        Value record = Value::object();
        segment->writeExternal(record);
        list.push(std::move(record));
    }
    return target;
}

std::shared_ptr<IBaseData> SegmentsCollectionData::at(std::uint32_t index) const {
    return index < _segments.size() ? _segments[index] : nullptr;
}

void SegmentsCollectionData::init(SegmentationContext& context) {
    _currentSegment.reset();
    for (const auto& segment : _segments) {
        if (!segment->check(context)) continue;
        _currentSegment = segment;
        segment->init(context);
        return;
    }
}

} // namespace wsp
