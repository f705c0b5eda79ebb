#pragma once

#include <memory>
#include <optional>
#include <string>

namespace wsp {

class SalePrototype;

// What the sale windows, the sale buttons, the map screen and the analytics ask of the running
// sales, by sale kind: the running sale, whether its resources are in, the keys of its window and
// button, its time left and the kind's saved record.
class ISaleController {
public:
    virtual ~ISaleController() = default;

    // The sale of the first started item of the kind; none when none is started.
    virtual std::shared_ptr<SalePrototype> getSaleProtoByType(const std::string& saleType) const = 0;
    virtual bool checkSaleItemForReadyToShowByType(const std::string& saleType) const = 0;
    // None for a kind that has no window (or button) of its own.
    virtual std::optional<std::string> getComponentNameByType(const std::string& saleType) const = 0;
    virtual std::optional<std::string> getBtnComponentNameByType(const std::string& saleType) const = 0;
    // Seconds left of the kind's running sale, 0 when none is started; a sale whose time is up is
    // finished by the call.
    virtual double getSaleTimeByType(const std::string& saleType) = 0;
    virtual double getStartSaleTimeByType(const std::string& saleType) const = 0;
    virtual bool checkOtherSaleExistByType(const std::string& saleType) const = 0;
    virtual bool checkBlockerSaleExistByType(const std::string& saleType) const = 0;
    virtual std::optional<std::string> getCurrentUserSaleIdentByType(const std::string& saleType) const = 0;
    virtual void resetUserSaleDataByType(const std::string& saleType) = 0;
};

} // namespace wsp
