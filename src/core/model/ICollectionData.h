#pragma once

#include <cstdint>
#include <memory>

#include "core/model/IBaseData.h"

namespace wsp {

// A collection model seen through its one list of element models.
class ICollectionData {
public:
    virtual ~ICollectionData() = default;
    virtual std::uint32_t length() const = 0;
    // The element at index, or none when index is not below length().
    virtual std::shared_ptr<IBaseData> at(std::uint32_t index) const = 0;
};

} // namespace wsp
