#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "map/BaseMapObjectPrototype.h"
#include "map/MapItemOptimizationStage.h"

namespace wsp {

// A map item: decor that scenarios repair and decorate, where the guide stands to work on it, and
// its atlas stages. The atlas of the current stage is attached at every map load and is never
// read from or written to a file, so it is an opaque handle here.
class MapItemPrototype : public BaseMapObjectPrototype {
public:
    MapItemPrototype();

    std::string_view fullClassName() const override { return "wsp::MapItemPrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const Point& wizard_point() const { return _wizard_point; }
    std::int32_t fairy_x() const;
    std::int32_t fairy_y() const;
    const std::vector<std::shared_ptr<MapItemOptimizationStage>>& m_optimizations() const { return _optimizations; }

    // The atlas of the last applying stage: a stage without quest, or whose quest is completed.
    // None when no stage applies.
    std::optional<std::string> currentAtlas(const std::function<bool(const std::string&)>& questCompleted) const;

    const std::shared_ptr<void>& libraryAsset() const { return _libraryAsset; }
    void libraryAsset(ModelAccessLevel::Key, std::shared_ptr<void> asset) { _libraryAsset = std::move(asset); }

    std::string toString() const { return getIdent(); }

private:
    Point _wizard_point;
    std::vector<std::shared_ptr<MapItemOptimizationStage>> _optimizations;
    std::shared_ptr<void> _libraryAsset;
};

} // namespace wsp
