#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wsp {

// List helpers. Chance comes from the caller: random() gives a uniform number in [0, 1).
class ArrayUtils {
public:
    using Random = std::function<double()>;

    template <class T, class U>
    static void removeElementFrom(std::vector<T>& list, const U& element) {
        std::erase(list, element);
    }

    // Keeps the first of equal values, in order.
    template <class T>
    static void removeDublicates(std::vector<T>& list) {
        std::vector<T> kept;
        kept.reserve(list.size());
        for (T& value : list) {
            if (std::find(kept.begin(), kept.end(), value) == kept.end()) kept.push_back(std::move(value));
        }
        list = std::move(kept);
    }

    // None for an empty list.
    template <class T>
    static const T* getRandomElement(const std::vector<T>& list, const Random& random) {
        if (list.empty()) return nullptr;
        return &list[pick(list.size(), random)];
    }

    // "" for no text; else one of the delimited elements, each with the same chance.
    static std::string getRandomElementFromStringifiedArray(std::optional<std::string_view> text,
                                                            std::string_view delimiter, const Random& random);
    // The element at a 1-based position; none for a position of 0 or less or past the last one.
    static std::optional<std::string> getElementOfStringifiedArray(std::string_view text, int position,
                                                                   std::string_view delimiter = ",");

private:
    // An index below count; a source outside [0, 1) is kept in range.
    static std::size_t pick(std::size_t count, const Random& random);
};

} // namespace wsp
