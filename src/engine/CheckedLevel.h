#pragma once

#include <nlohmann/json.hpp>

#include <memory>

namespace wsp {

// A level object that has passed the level check, shared read-only by every game played on it. A
// runner that plays thousands of games of one level reads and checks it once, and each engine
// keeps a pointer to it instead of a copy; only check() makes one, so holding one means the check
// was passed.
class CheckedLevel {
public:
    // Throws BoardDataError for a level the check refuses.
    static std::shared_ptr<const CheckedLevel> check(nlohmann::json level);

    const nlohmann::json& data() const { return m_data; }

private:
    explicit CheckedLevel(nlohmann::json level) : m_data(std::move(level)) {}

    nlohmann::json m_data;
};

} // namespace wsp
