#include "store/sales/windows/SaleWindowProducts.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/IBankProductData.h"
#include "data/sales/SaleProductPrototype.h"
#include "data/sales/SalePrototype.h"

namespace wsp::saleWindow {

bool listed(const std::vector<std::string>& idents, const std::string& ident) {
    return std::find(idents.begin(), idents.end(), ident) != idents.end();
}

bool allListed(const SalePrototype& sale, const std::vector<std::string>& idents) {
    for (const auto& product : sale.saleProductPrototype()) {
        if (product && !listed(idents, product->getIdent().value_or(""))) return false;
    }
    return true;
}

std::string priceText(const IBankProductData& product) {
    const std::optional<double> price = product.price();
    const std::optional<std::string>& currency = product.currency();
    if (!price || !currency || !std::isfinite(*price)) return {};
    std::string number = std::to_string(*price);
    if (number.find('.') != std::string::npos) {
        while (!number.empty() && number.back() == '0') number.pop_back();
        if (!number.empty() && number.back() == '.') number.pop_back();
    }
    return number + " " + *currency;
}

} // namespace wsp::saleWindow
