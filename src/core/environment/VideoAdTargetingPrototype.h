#pragma once

#include <string_view>

#include "core/model/SerializableData.h"

namespace wsp {

// Which players a placement is for: completed levels and lifetime payments in cents, both bounds
// inclusive; a maximum of -1 sets no upper bound.
class VideoAdTargetingPrototype : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::VideoAdTargetingPrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    double levelMin() const { return _levelMin; }
    double levelMax() const { return _levelMax; }
    double paidMin() const { return _paidMin; }
    double paidMax() const { return _paidMax; }

    // Whether a player with these counts may see the placement.
    bool allows(double completedLevels, double paidCents) const;

private:
    double _levelMin = 0;
    double _levelMax = -1;
    double _paidMin = 0;
    double _paidMax = -1;
};

} // namespace wsp
