#pragma once

#include <string>

namespace wsp {

// What the map screen needs of the store's sale controller: whether a sale of a type runs and is
// ready to show (its atlases loaded), and the keys of its window and of its map button.
class ISaleController {
public:
    virtual ~ISaleController() = default;
    virtual bool getSaleProtoByType(const std::string& type) const = 0;
    virtual bool checkSaleItemForReadyToShowByType(const std::string& type) const = 0;
    virtual std::string getComponentNameByType(const std::string& type) const = 0;
    virtual std::string getBtnComponentNameByType(const std::string& type) const = 0;
};

} // namespace wsp
