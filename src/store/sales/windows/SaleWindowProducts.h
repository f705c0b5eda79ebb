#pragma once

#include <string>
#include <vector>

namespace wsp {

class IBankProductData;
class SalePrototype;

// What the puzzle and thematic sale windows ask of a sale's products and their store prices.
namespace saleWindow {

bool listed(const std::vector<std::string>& idents, const std::string& ident);
// Whether every product of the sale is among the idents the player has already taken.
bool allListed(const SalePrototype& sale, const std::vector<std::string>& idents);
// The store's price in its shortest form and its currency: "2.99 USD", "3 USD"; empty without both.
std::string priceText(const IBankProductData& product);

} // namespace saleWindow

} // namespace wsp
