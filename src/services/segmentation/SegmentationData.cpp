#include "services/segmentation/SegmentationData.h"

#include "core/model/SerializableFields.h"
#include "services/segmentation/BankResultData.h"
#include "services/segmentation/BoostersResultData.h"
#include "services/segmentation/EventStageRewardsResultData.h"
#include "services/segmentation/EventsResultData.h"
#include "services/segmentation/LevelsResultData.h"
#include "services/segmentation/StartBoostersResultData.h"
#include "services/segmentation/TurnsResultData.h"
#include "services/segmentation/VideoadResultData.h"
#include "services/segmentation/WheelOfFortuneResultData.h"

namespace wsp {

namespace {

template <class Result>
std::shared_ptr<SegmentsCollectionData> category() {
    return std::make_shared<SegmentsCollectionData>([] { return std::make_unique<Result>(); });
}

} // namespace

SegmentationData::SegmentationData()
    : _levels(category<LevelsResultData>()),
      _events(category<EventsResultData>()),
      _wheel(category<WheelOfFortuneResultData>()),
      _videoad(category<VideoadResultData>()),
      _turns(category<TurnsResultData>()),
      _boosters(category<BoostersResultData>()),
      _startBoosters(category<StartBoostersResultData>()),
      _bank(category<BankResultData>()),
      _eventStageRewards(category<EventStageRewardsResultData>()) {}

const SerializableFields& SegmentationData::fields() {
    using F = SerializableFields;
    using S = SegmentationData;
    static const SerializableFields table{
        F::readOnlyField("levels", &S::_levels),
        F::readOnlyField("events", &S::_events),
        F::readOnlyField("wheel", &S::_wheel),
        F::readOnlyField("videoad", &S::_videoad),
        F::readOnlyField("turns", &S::_turns),
        F::readOnlyField("boosters", &S::_boosters),
        F::readOnlyField("startBoosters", &S::_startBoosters),
        F::readOnlyField("bank", &S::_bank),
        F::readOnlyField("eventStageRewards", &S::_eventStageRewards)};
    return table;
}

std::array<SegmentsCollectionData*, SegmentationData::CATEGORY_COUNT> SegmentationData::categories() const {
    return {_levels.get(), _events.get(), _wheel.get(), _videoad.get(), _turns.get(),
            _boosters.get(), _startBoosters.get(), _bank.get(), _eventStageRewards.get()};
}

void SegmentationData::init(SegmentationContext& context) {
    for (SegmentsCollectionData* category : categories()) category->init(context);
}

} // namespace wsp
