#pragma once

namespace wsp {

// How a product of a thematic or puzzle sale is taken: for nothing, for cash or in the store.
class SaleProductType {
public:
    static constexpr char FREE[] = "free";
    static constexpr char VIRTUAL[] = "virtual";
    static constexpr char REAL[] = "real";
};

} // namespace wsp
